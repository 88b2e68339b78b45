/*
 * Builds the form for one contract change and binds its widgets to the columns of the change row.
 * The constructor first places the widgets, some through helpers of ContractRecordEditor, and then
 * names the column each one loads from and saves to. showContract() copies number, name and party
 * from a contract into the form, and updateCaption() shows that party in the title.
 */
#include "changeeditor.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int ChangeReasons = 7014;
const int ChangeGrounds = 7067;
const int ChangeSubjects = 6606;
} // namespace

ChangeEditor::ChangeEditor(QWidget *parent)
    : ContractRecordEditor({QStringLiteral("tjConChange"), QStringLiteral("tjBuyConChange"), QStringLiteral("变更")},
                           Module::SalesContractChange, parent)
{
    setObjectName(QStringLiteral("FmEdittjConChange"));
    setWindowTitle(QStringLiteral("编辑合同变更"));
    // A change that cannot be read leaves the window empty without a word
    // (the data layer logs the failure).
    setLoadErrorsSilent(true);
    placeHead(QStringLiteral("编号："));
    Cbb_sName = lookupField(QStringLiteral("Cbb_sName"), QStringLiteral("变更主题:"), ChangeSubjects, 2, 0);
    placeField(DTP_dChangeDate = dateBox(), QStringLiteral("DTP_dChangeDate"), QStringLiteral("变更日期："), 2, 1);
    Cbb_sChangeReason = lookupField(QStringLiteral("Cbb_sChangeReason"), QStringLiteral("变更原因："), ChangeReasons, 3, 0);
    Cbb_sChangeBase = lookupField(QStringLiteral("Cbb_sChangeBase"), QStringLiteral("变更依据："), ChangeGrounds, 3, 1);
    Cbb_sChangeEffect = new QPlainTextEdit(Pnl_Print);
    Cbb_sChangeEffect->setMaximumHeight(80);
    placeField(Cbb_sChangeEffect, QStringLiteral("Cbb_sChangeEffect"), QStringLiteral("变更影响："), 4, 0, 2);
    CBB_sResponsePeople = userField(QStringLiteral("CBB_sResponsePeople"), QStringLiteral("批准人："), 5, 0);
    // The base class builds the closing part of the form; its widgets are kept in members here
    // because the bindings below need them.
    const Tail tail = placeTail(5, QStringLiteral("CBB_sWritePeople"));
    Cbb_sHabitus = tail.state;
    CBB_sWritePeople = tail.writer;
    DTP_dDate = tail.date;
    Cbb_sMemo = tail.memo;
    PCtrl_Botm = tail.tabs;
    // These two edits have no place on the form. They carry their columns' values between load and
    // save, and the company also feeds the caption.
    Edt_sConCompany = hiddenEdit(QStringLiteral("Edt_sConCompany"));
    Edt_sFile = hiddenEdit(QStringLiteral("Edt_sFile"));

    // Binding comes after placing, since the widgets must exist by then.
    field(QStringLiteral("sChangeReason"), Cbb_sChangeReason);
    field(QStringLiteral("sChangeBase"), Cbb_sChangeBase);
    field(QStringLiteral("sChangeEffect"), Cbb_sChangeEffect);
    field(QStringLiteral("sFile"), Edt_sFile);
    field(QStringLiteral("sResponsePeople"), CBB_sResponsePeople);
    field(QStringLiteral("dChangedate"), DTP_dChangeDate).title(QStringLiteral("变更日期")).today();
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("日期")).today();
    field(QStringLiteral("sWritePeople"), CBB_sWritePeople).currentUser();
    field(QStringLiteral("sJudge"), Cbb_sJudge).startsAs(QStringLiteral("未审核"));
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sConName"), Edt_sConName);
    field(QStringLiteral("sConNo"), Edt_sConNo);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("已完成"));
    field(QStringLiteral("sConCompany"), Edt_sConCompany);
    // The contract number goes into two columns, sConNo and sSortinfo, from the same edit, so the
    // two are saved alike.
    field(QStringLiteral("sSortinfo"), Edt_sConNo);
}

// The party is the other side of the contract: sConCompany for a sales contract, sServiceCompany
// for a purchase contract. Both end up in the one sConCompany column of the change.
void ChangeEditor::showContract(const QVariantMap &contract)
{
    Edt_sConNo->setText(value(contract, "sNo"));
    Edt_sConName->setText(value(contract, "sName"));
    Edt_sConCompany->setText(value(contract, kind().sales ? "sConCompany" : "sServiceCompany"));
    takeCategory(contract);
}

// Reads the party from the hidden edit, so that edit must be filled before a caption with the
// party is asked for.
void ChangeEditor::updateCaption(bool withParty)
{
    const bool sales = kind().sales;
    if (!withParty) {
        setWindowTitle(QStringLiteral("编辑合同变更"));
        return;
    }
    setWindowTitle((sales ? QStringLiteral("编辑销售合同变更  甲方：") : QStringLiteral("编辑采购合同变更  乙方："))
                   + Edt_sConCompany->text());
}
