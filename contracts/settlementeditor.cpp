/*
 * Builds the form for a contract settlement and adapts it to the sales or purchase side. The
 * constructor creates the inputs for both sides, with sales wording, and registers the saved ones
 * with field(). afterNewRecord and afterLoad then call setUpKind, which hides the amount that does
 * not apply and sets the titles. showContract fills in the chosen contract's data and has its
 * totals worked out by ContractSums. The two party buttons share pickPartner and differ only in
 * the module they search.
 */
#include "settlementeditor.h"

#include "contractsums.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <coremodules.h>
#include <dialogs.h>
#include <moneyamount.h>
#include <shellopener.h>
#include <reportdocument.h>

namespace {
// Lookup lists of the settlement's combos.
const int PayOrGetList = 7017;
const int SettlementPaymentWays = 6539;
const int SettlementSubjects = 7018;
} // namespace

SettlementEditor::SettlementEditor(QWidget *parent)
    : ContractRecordEditor({QStringLiteral("tjConPayCheck"), QStringLiteral("tjBuyConPayCheck"), QStringLiteral("结算")},
                           Module::SalesContractSettlementRecord, parent)
{
    setObjectName(QStringLiteral("FmEdittjConPay"));
    setWindowTitle(QStringLiteral("编辑合同结算记录"));
    Lbl_Tit = new QLabel(QStringLiteral("销售合同结算"), Pnl_Print);
    Lbl_Tit->setObjectName(QStringLiteral("Lbl_Tit"));
    Lbl_Tit->setAlignment(Qt::AlignCenter);
    Lbl_Tit->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    panelGrid()->addWidget(Lbl_Tit, 0, 0, 1, 4);
    // Both helpers take the member pointer by reference, so one expression creates the widget,
    // stores it in its member and passes it on to placeField.
    auto edit = [this](QLineEdit *&e) { return e = new QLineEdit(Pnl_Print); };
    auto combo = [this](QComboBox *&c) { return c = editableCombo(); };
    placeHead(QStringLiteral("No."), 1);
    placeField(edit(Edt_fConMoeny), QStringLiteral("Edt_fConMoeny"), QStringLiteral("合同金额："), 3, 0);
    Edt_fConMoeny->setReadOnly(true);
    placeField(edit(Edt_fGetTotal), QStringLiteral("Edt_fGetTotal"), QStringLiteral("已收总额："), 3, 1);
    Edt_fGetTotal->setReadOnly(true);
    placeField(edit(Edt_fPayTotal), QStringLiteral("Edt_fPayTotal"), QStringLiteral("已支总额："), 4, 1);
    Edt_fPayTotal->setReadOnly(true);
    // The dots buttons are created before their inputs because placeField takes the button as its
    // last argument.
    auto *payerDots = dotsButton(QStringLiteral("SBtn_sPaycompany"));
    auto *payeeDots = dotsButton(QStringLiteral("SBtn_sGetMonCo"));
    placeField(edit(Edt_sPaycompany), QStringLiteral("Edt_sPaycompany"), QStringLiteral("付款单位："), 5, 0, 1, payerDots);
    placeField(edit(Edt_sGetMonCo), QStringLiteral("Edt_sGetMonCo"), QStringLiteral("收款单位："), 5, 1, 1, payeeDots);
    placeField(edit(Edt_fGetMoney), QStringLiteral("Edt_fGetMoney"), QStringLiteral("收到金额："), 6, 0);
    placeField(edit(Edt_fPayMoney), QStringLiteral("Edt_fPayMoney"), QStringLiteral("支出金额："), 7, 0);
    // The caption that placeField made for Edt_fGetMoney is found by its object name, so this must
    // follow that call. After the renaming it can be found only as Lbl_MoneyTit, the name
    // setUpKind searches for.
    Lbl_MoneyTit = Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_fGetMoney"));
    Lbl_MoneyTit->setObjectName(QStringLiteral("Lbl_MoneyTit"));
    numericKeys(Edt_fGetMoney);
    numericKeys(Edt_fPayMoney);
    auto *wayDots = dotsButton(QStringLiteral("Sbtn_sPayWay"));
    placeField(combo(Cbb_sPayWay), QStringLiteral("Cbb_sPayWay"), QStringLiteral("结算方式："), 6, 1, 1, wayDots);
    lookup(Cbb_sPayWay, SettlementPaymentWays, wayDots);
    placeField(DTP_dPayDate = dateBox(), QStringLiteral("DTP_dPayDate"), QStringLiteral("结算日期："), 8, 0);
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->addItems({QStringLiteral("未结算"), QStringLiteral("已结算")});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("结算状态："), 7, 1);
    auto *nameDots = dotsButton(QStringLiteral("Sbtn_sName"));
    placeField(combo(Cbb_sName), QStringLiteral("Cbb_sName"), QStringLiteral("结算主题："), 8, 1, 1, nameDots);
    lookup(Cbb_sName, SettlementSubjects, nameDots);
    auto *agentDots = dotsButton(QStringLiteral("SBtn_sResponsePeople"));
    placeField(combo(Edt_sResponsePeople), QStringLiteral("Edt_sResponsePeople"), QStringLiteral("经 办 人："), 9, 0, 1,
               agentDots);
    userCombo(Edt_sResponsePeople);
    userPicker(agentDots, Edt_sResponsePeople->lineEdit(), 1);
    placeField(DTP_dDate = dateBox(), QStringLiteral("DTP_dDate"), QStringLiteral("登记日期："), 9, 1);
    placeField(Cbb_sJudge, QStringLiteral("CBB_sJudge"), QStringLiteral("审核："), 10, 0);
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(70);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注"), 11, 0, 2);
    // This combo is a hidden child of the editor and is never placed in the panel. It is still
    // registered as sPayOrGet below, so the column has a widget behind it.
    Cbb_sPayOrGet = new QComboBox(this);
    Cbb_sPayOrGet->setObjectName(QStringLiteral("Cbb_sPayOrGet"));
    Cbb_sPayOrGet->setEditable(true);
    Cbb_sPayOrGet->hide();
    lookup(Cbb_sPayOrGet, PayOrGetList);
    body()->addWidget(Pnl_Print);
    QToolButton *calculator = addToolButton(QStringLiteral("SpeedButton10"), QStringLiteral("计算器"));
    calculator->setToolTip(QStringLiteral("计算器"));
    connect(calculator, &QToolButton::clicked, this, [] { ShellOpener::startCalculator(); });
    resize(640, 480);

    // Only the widgets registered here are tied to columns by this class. The contract amount and
    // the two totals are left out: they are read-only figures that showContract fills in.
    field(QStringLiteral("sPaycompany"), Edt_sPaycompany);
    field(QStringLiteral("sGetMonCo"), Edt_sGetMonCo);
    field(QStringLiteral("fGetMoney"), Edt_fGetMoney).title(QStringLiteral("收到金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fPayMoney"), Edt_fPayMoney).title(QStringLiteral("支出金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sPayOrGet"), Cbb_sPayOrGet);
    field(QStringLiteral("sPayWay"), Cbb_sPayWay);
    field(QStringLiteral("dPayDate"), DTP_dPayDate).title(QStringLiteral("结算日期")).today();
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("已结算"));
    field(QStringLiteral("sResponsePeople"), Edt_sResponsePeople).currentUser();
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("登记日期")).today();
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sJudge"), Cbb_sJudge).startsAs(QStringLiteral("未审核"));
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sSortinfo"), Edt_sConNo);

    // Only the party buttons are connected by hand; the other dots buttons were handed to lookup()
    // or userPicker() above.
    connect(payerDots, &QToolButton::clicked, this, &SettlementEditor::SBtn_sPaycompanyClick);
    connect(payeeDots, &QToolButton::clicked, this, &SettlementEditor::SBtn_sGetMonCoClick);
}

// Applies the sales or purchase wording once per editor. Both afterNewRecord and afterLoad call
// it, and m_kindShown turns later calls into no-ops, so the form keeps the look of the first kind
// it showed.
void SettlementEditor::setUpKind()
{
    if (m_kindShown)
        return;
    m_kindShown = true;
    const bool sales = kind().sales;
    Lbl_Tit->setText(sales ? QStringLiteral("销售合同结算") : QStringLiteral("采购合同结算"));
    Lbl_MoneyTit->setText(sales ? QStringLiteral("收到金额：") : QStringLiteral("支出金额："));
    setWindowTitle(sales ? QStringLiteral("编辑销售合同结算记录") : QStringLiteral("编辑采购合同结算记录"));
    // The other kind's amount is neither seen nor printed; it is saved as
    // it stands (0 on a new record).
    QLineEdit *other = sales ? Edt_fPayMoney : Edt_fGetMoney;
    other->hide();
    // The caption goes with its edit. For sales that is Lbl_fPayMoney; for a purchase it is the
    // received amount's caption, which the constructor renamed to Lbl_MoneyTit.
    if (auto *caption = Pnl_Print->findChild<QLabel *>(sales ? QStringLiteral("Lbl_fPayMoney") : QStringLiteral("Lbl_MoneyTit")))
        caption->hide();
    if (!sales) {
        // The paid amount takes the shown money caption.
        Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_fPayMoney"))->setText(QStringLiteral("支出金额："));
    }
}

// The heading is read from Lbl_Tit, so the report carries the purchase title only after setUpKind
// has run; until then the label holds the constructor's sales title.
ReportDocument SettlementEditor::panelReport()
{
    // Headed by its kind's title.
    ReportDocument doc = drawnPanelReport({Lbl_Tit});
    doc.Title.text = Lbl_Tit->text();
    return doc;
}

// The zeros are written before the base class step, so they cannot overwrite figures that step may
// put in.
void SettlementEditor::afterNewRecord()
{
    setUpKind();
    Edt_fConMoeny->setText(QStringLiteral("0"));
    Edt_fGetTotal->setText(QStringLiteral("0"));
    Edt_fPayTotal->setText(QStringLiteral("0"));
    ContractRecordEditor::afterNewRecord();
}

void SettlementEditor::afterLoad(const QVariantMap &row)
{
    setUpKind();
    ContractRecordEditor::afterLoad(row);
}

// Fills the form from a contract row. The texts are set before the totals are worked out, so when
// recalc fails the user sees its message, the contract's name, amount and parties are already in
// place, and the two totals keep their earlier text.
void SettlementEditor::showContract(const QVariantMap &contract)
{
    Edt_sConNo->setText(value(contract, "sNo"));
    Edt_sConName->setText(value(contract, "sName"));
    Edt_fConMoeny->setText(MoneyAmount::text(MoneyAmount::fromStored(value(contract, "fMoney").toDouble())));
    // Party A pays, party B receives, whatever the kind.
    Edt_sPaycompany->setText(value(contract, "sConCompany"));
    Edt_sGetMonCo->setText(value(contract, "sServiceCompany"));
    takeCategory(contract);
    const ContractFigures f = ContractSums::recalc(kind(), contractId(), QString(), 0, 0, 0);
    if (!f.ok) {
        Dialogs::info(f.error);
        return;
    }
    Edt_fGetTotal->setText(MoneyAmount::text(f.received));
    Edt_fPayTotal->setText(MoneyAmount::text(f.paid));
}

// The state combo is not editable, so its text is empty when no entry is selected. That case is
// refused here before the base class makes its own checks, and the user gets one message for it.
bool SettlementEditor::checkBeforeSave()
{
    if (Cbb_sHabitus->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("状态不能为空"));
        return false;
    }
    return ContractRecordEditor::checkBeforeSave();
}

// Lets the user pick a partner from the given module and writes its name into the edit. The pick
// yields an id, and the name is then read from the table that ContractKind::partyTable gives for
// the same module, so both steps must use the same moduleNo.
void SettlementEditor::pickPartner(QLineEdit *edit, int moduleNo)
{
    const Picked p = pickRecord({moduleNo, QStringLiteral("单位名称,单位编号"), QStringLiteral("sName,sNo"), QString(),
                                 QString(), QString(), 0, QStringLiteral("0")});
    // Only a name is taken; a cancelled pick leaves the name as it was.
    if (p.id > 0)
        edit->setText(value(RecordStore::readLinked(ContractKind::partyTable(moduleNo), {QStringLiteral("sName")}, p.id).row,
                            "sName"));
}

// The paying side is a customer for a sales contract and one of the own companies for a purchase.
void SettlementEditor::SBtn_sPaycompanyClick()
{
    pickPartner(Edt_sPaycompany, kind().sales ? Module::Customer : Module::OwnCompany);
}

// The mirror image of the payer button: an own company receives on a sale, a supplier on a
// purchase.
void SettlementEditor::SBtn_sGetMonCoClick()
{
    pickPartner(Edt_sGetMonCo, kind().sales ? Module::OwnCompany : Module::Supplier);
}
