/*
 * Builds the form for a progress step of a contract and ties its inputs to record columns. The
 * constructor lays out the widgets, keeps their pointers in members and then registers them with
 * field(), so creation has to come before registration. showContract copies the number, name and
 * party from a contract row into the form. updateCaption reads the party back from the hidden
 * edit, so the title shows whatever that edit holds at the time.
 */
#include "progresseditor.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int ProgressStages = 7026;
} // namespace

ProgressEditor::ProgressEditor(QWidget *parent)
    : ContractRecordEditor({QStringLiteral("tjConProgress"), QStringLiteral("tjBuyConProgress"), QStringLiteral("进展")},
                           Module::SalesContractProgress, parent)
{
    setObjectName(QStringLiteral("FmEdittjConProgress"));
    setWindowTitle(QStringLiteral("编辑合同进展"));
    placeHead(QStringLiteral("编号："));
    Cbb_sName = lookupField(QStringLiteral("Cbb_sName"), QStringLiteral("进展阶段："), ProgressStages, 2, 0);
    placeField(DTP_dPlanDate = dateBox(), QStringLiteral("DTP_dPlanDate"), QStringLiteral("进展日期："), 2, 1);
    Cbb_sProPlan = new QPlainTextEdit(Pnl_Print);
    Cbb_sProPlan->setMaximumHeight(80);
    placeField(Cbb_sProPlan, QStringLiteral("Cbb_sProPlan"), QStringLiteral("进展内容："), 3, 0, 2);
    CBB_sResponsePeople = userField(QStringLiteral("CBB_sResponsePeople"), QStringLiteral("负责人："), 4, 0);
    // placeTail creates the closing inputs and hands back their pointers; they go into members
    // here because the field() calls below need them.
    const Tail tail = placeTail(4, QStringLiteral("Cbb_sWritePeople"));
    Cbb_sHabitus = tail.state;
    Cbb_sWritePeople = tail.writer;
    DTP_dDate = tail.date;
    Cbb_sMemo = tail.memo;
    PCtrl_Botm = tail.tabs;
    Edit_sConCompany = hiddenEdit(QStringLiteral("Edit_sConCompany"));

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sWritePeople"), Cbb_sWritePeople).currentUser();
    field(QStringLiteral("sProPlan"), Cbb_sProPlan);
    field(QStringLiteral("dPlanDate"), DTP_dPlanDate).title(QStringLiteral("进展日期")).today();
    field(QStringLiteral("sResponsePeople"), CBB_sResponsePeople);
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("日期")).today();
    field(QStringLiteral("sJudge"), Cbb_sJudge).startsAs(QStringLiteral("未审核"));
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sConCompany"), Edit_sConCompany);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("已完成"));
    field(QStringLiteral("sSortinfo"), Edt_sConNo);
}

void ProgressEditor::showContract(const QVariantMap &contract)
{
    Edt_sConNo->setText(value(contract, "sNo"));
    Edt_sConName->setText(value(contract, "sName"));
    // A sales contract supplies sConCompany and a purchase contract sServiceCompany, matching the
    // 甲方 or 乙方 label that updateCaption puts before the name.
    Edit_sConCompany->setText(value(contract, kind().sales ? "sConCompany" : "sServiceCompany"));
}

void ProgressEditor::updateCaption(bool withParty)
{
    const bool sales = kind().sales;
    QString caption = sales ? QStringLiteral("编辑销售合同进展") : QStringLiteral("编辑采购合同进展");
    // With an empty party the label still appears, with nothing after the colon.
    if (withParty)
        caption += (sales ? QStringLiteral(" 甲方:") : QStringLiteral(" 乙方:")) + Edit_sConCompany->text();
    setWindowTitle(caption);
}
