/*
 * Edits a receipt or payment slip of a money account and hands its booking to MoneyBooking on
 * save. setIncome() switches the whole form between the two kinds, and income() is what the other
 * methods ask. A slip can be tied to a prepayment account it tops up or to a stock-in bill it
 * pays; both ties can also come from the opener and are then fixed. AccountId and StockInBillId
 * hold these links without a widget of their own. afterSave() turns the save button off once a
 * slip is booked, and afterNewRecord() turns it on again.
 */
#include "accountslipeditor.h"

#include "accountchoice.h"
#include "accountrules.h"
#include "balanceprint.h"
#include "moneyamount.h"
#include "moneybooking.h"
#include "moneyfields.h"
#include "moneymodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <dialogs.h>
#include <reportdocument.h>
#include <sqlquery.h>

using namespace MoneyModules;

namespace {
// Each text is both the caption of a tick box and the summary written into Cbb_sName, so changing
// it also changes what new slips store.
const QString kTopUp = QStringLiteral("专用于充值预存货款");
const QString kStockIn = QStringLiteral("专用于入库支付货款");
} // namespace

AccountSlipEditor::AccountSlipEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlledmielit"), Module::AccountSlip, parent)
{
    setObjectName(QStringLiteral("TFmEditlledmielit"));
    setWindowTitle(QStringLiteral("编辑 账户其它收支记录"));
    Lbl_Tit = new QLabel(QStringLiteral("收支单据"), this);
    Lbl_Tit->setObjectName(QStringLiteral("Lbl_Tit"));
    auto *kinds = new QHBoxLayout;
    Rbtn_IN = new QRadioButton(QStringLiteral("收款单"), this);
    Rbtn_IN->setObjectName(QStringLiteral("Rbtn_IN"));
    Rbtn_Out = new QRadioButton(QStringLiteral("付款单"), this);
    Rbtn_Out->setObjectName(QStringLiteral("Rbtn_Out"));
    kinds->addWidget(Lbl_Tit);
    kinds->addStretch(1);
    kinds->addWidget(Rbtn_IN);
    kinds->addWidget(Rbtn_Out);
    body()->addLayout(kinds);

    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    NB_Main = new QStackedWidget(Pnl_Print);
    NB_Main->setObjectName(QStringLiteral("NB_Main"));
    // Builds one page of the amount stack. The edit and the box are references to the members,
    // which the call fills in. The box starts hidden; setIncome() shows it for its kind.
    const auto page = [this](QLineEdit *&edit, const char *name, const char *caption, QCheckBox *&box, const char *boxName,
                             const QString &boxText) {
        auto *p = new QWidget(NB_Main);
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QString::fromUtf8(caption), p));
        edit = new QLineEdit(QStringLiteral("0"), p);
        edit->setObjectName(QLatin1String(name));
        edit->setAlignment(Qt::AlignRight);
        l->addWidget(edit, 1);
        box = new QCheckBox(boxText, p);
        box->setObjectName(QLatin1String(boxName));
        box->hide();
        l->addWidget(box);
        NB_Main->addWidget(p);
    };
    // The order gives the page numbers setIncome() relies on: 0 for receipts, 1 for payments.
    page(Edt_finmoney, "Edt_finmoney", "收到金额：", CHB_ByMyMonNo, "CHB_ByMyMonNo", kTopUp);
    page(Edt_fexmoney, "Edt_fexmoney", "支出金额：", CHB_InProPay, "CHB_InProPay", kStockIn);
    panelGrid()->addWidget(NB_Main, 1, 0, 1, 4);
    Edt_sBigMoney = new QLineEdit(Pnl_Print);
    Edt_sBigMoney->setReadOnly(true);
    placeField(Edt_sBigMoney, QStringLiteral("Edt_sBigMoney"), QStringLiteral("金额大写:"), 2, 0, 2);
    Edt_sBnkName = new QLineEdit(Pnl_Print);
    Edt_sBnkName->setReadOnly(true);
    SBtn_sBnkName = dotsButton(QStringLiteral("SBtn_sBnkName"));
    SBtn_sBnkName->setToolTip(QStringLiteral("选择账户和账号"));
    placeField(Edt_sBnkName, QStringLiteral("Edt_sBnkName"), QStringLiteral("单位账户:"), 3, 0, 1, SBtn_sBnkName);
    // The caption label is found by name, so this must follow the placeField() call. It may be
    // null, and its users test for that.
    Lbl_BanN = findChild<QLabel *>(QStringLiteral("Lbl_sBnkName"));
    Edt_sBnkNo = new QLineEdit(Pnl_Print);
    Edt_sBnkNo->setReadOnly(true);
    placeField(Edt_sBnkNo, QStringLiteral("Edt_sBnkNo"), QStringLiteral("账号:"), 3, 1);
    Edt_fremain = new QLineEdit(Pnl_Print);
    Edt_fremain->setReadOnly(true);
    Edt_fremain->setAlignment(Qt::AlignRight);
    placeField(Edt_fremain, QStringLiteral("Edt_fremain"), QStringLiteral("账户余额:"), 4, 0);
    Cbb_shabitus = new QComboBox(Pnl_Print);
    placeField(Cbb_shabitus, QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 4, 1);
    Cbb_smode = new QComboBox(Pnl_Print);
    Cbb_smode->setEditable(true);
    QToolButton *modeDots = dotsButton(QStringLiteral("Sbtn_smode"));
    placeField(Cbb_smode, QStringLiteral("Cbb_smode"), QStringLiteral("收支方式:"), 5, 0, 1, modeDots);
    lookup(Cbb_smode, PaymentMethods, modeDots);
    Cbb_sName = new QComboBox(Pnl_Print);
    Cbb_sName->setEditable(true);
    QToolButton *nameDots = dotsButton(QStringLiteral("Sbtn_sName"));
    placeField(Cbb_sName, QStringLiteral("Cbb_sName"), QStringLiteral("摘要:"), 5, 1, 1, nameDots);
    lookup(Cbb_sName, SlipSummaries, nameDots);
    Cbb_sName->addItem(QStringLiteral("预付货款充值"));
    Edt_sCompay = new QLineEdit(Pnl_Print);
    SBtn_RelCusCom = dotsButton(QStringLiteral("SBtn_RelCusCom"));
    SBtn_RelCusCom->setToolTip(QStringLiteral("选择单位"));
    placeField(Edt_sCompay, QStringLiteral("Edt_sCompay"), QStringLiteral("对方单位:"), 6, 0, 1, SBtn_RelCusCom);
    CBB_sInvoice = new QComboBox(Pnl_Print);
    CBB_sInvoice->setEditable(true);
    QToolButton *invoiceDots = dotsButton(QStringLiteral("SBtn_sInvoice"));
    placeField(CBB_sInvoice, QStringLiteral("CBB_sInvoice"), QStringLiteral("发票状态:"), 6, 1, 1, invoiceDots);
    lookup(CBB_sInvoice, InvoiceStates, invoiceDots);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *agent = dotsButton(QStringLiteral("Sbtn_sEmAgent"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("经办人:"), 7, 0, 1, agent);
    userPicker(agent, Edt_sEmAgent, 1);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 7, 1);
    Pnl_InportPro = new QWidget(Pnl_Print);
    Pnl_InportPro->setObjectName(QStringLiteral("Pnl_InportPro"));
    auto *stockIn = new QHBoxLayout(Pnl_InportPro);
    stockIn->setContentsMargins(0, 0, 0, 0);
    auto *stockInTitle = new QLabel(QStringLiteral("相关入库单号："), Pnl_InportPro);
    stockInTitle->setObjectName(QStringLiteral("Lbl_InpTit"));
    stockIn->addWidget(stockInTitle);
    Edt_sSortinfo = new QLineEdit(Pnl_InportPro);
    Edt_sSortinfo->setObjectName(QStringLiteral("Edt_sSortinfo"));
    Edt_sSortinfo->setReadOnly(true);
    stockIn->addWidget(Edt_sSortinfo, 1);
    SBtn_InportPro = new QToolButton(Pnl_InportPro);
    SBtn_InportPro->setObjectName(QStringLiteral("SBtn_InportPro"));
    SBtn_InportPro->setText(QStringLiteral("..."));
    SBtn_InportPro->setToolTip(QStringLiteral("选择入库单"));
    stockIn->addWidget(SBtn_InportPro);
    Lbl_InProNo = new QLabel(QStringLiteral(":"), Pnl_InportPro);
    Lbl_InProNo->setObjectName(QStringLiteral("Lbl_InProNo"));
    stockIn->addWidget(Lbl_InProNo, 2);
    Pnl_InportPro->hide();
    panelGrid()->addWidget(Pnl_InportPro, 8, 0, 1, 4);
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(60);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 9, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(680, 440);

    field(QStringLiteral("finmoney"), Edt_finmoney).title(QStringLiteral("收到金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fexmoney"), Edt_fexmoney).title(QStringLiteral("支出金额")).startsAs(QStringLiteral("0")).money();
    // When the account can be read, beforeWrite() replaces the shown balance with the one worked
    // out for the save.
    field(QStringLiteral("fremain"), Edt_fremain).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sBnkName"), Edt_sBnkName);
    field(QStringLiteral("sBnkNo"), Edt_sBnkNo);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("smode"), Cbb_smode);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sCompay"), Edt_sCompay);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sBigMoney"), Edt_sBigMoney);
    field(QStringLiteral("sInvoice"), CBB_sInvoice);
    field(QStringLiteral("sSortinfo"), Edt_sSortinfo);
    // The links have no widget; the lambdas read the members when the value is needed, so a later
    // pick is the one stored.
    field(QStringLiteral("iFk6028"), nullptr).computed([this] { return AccountId; });
    field(QStringLiteral("iFK6071"), nullptr).computed([this] { return StockInBillId; });
    numericKeys(Edt_finmoney, true, true);
    numericKeys(Edt_fexmoney, true, true);
    setSaveReport(SaveReport::Label);
    setCounterModule(AccountSlip);

    PMN_Print = createPrintMenu();
    BalancePrint::addCommands(PMN_Print, this, [this](bool withBalance) { printBalance(withBalance); });

    // clicked comes from the user, not from setChecked(), so the calls inside setIncome() don't
    // start it again. The same holds for the two tick boxes below.
    connect(Rbtn_IN, &QRadioButton::clicked, this, [this] { setIncome(true); });
    connect(Rbtn_Out, &QRadioButton::clicked, this, [this] { setIncome(false); });
    // Only a pick by this button offers to become the default; the picks made by topUpClicked()
    // and checkBeforeSave() don't. The balance is passed as 0 because remember() doesn't store it.
    connect(SBtn_sBnkName, &QToolButton::clicked, this, [this] {
        if (pickAccount())
            AccountChoice::remember({AccountId, Edt_sBnkName->text(), Edt_sBnkNo->text(), 0});
    });
    connect(CHB_ByMyMonNo, &QCheckBox::clicked, this, &AccountSlipEditor::topUpClicked);
    connect(CHB_InProPay, &QCheckBox::clicked, this, &AccountSlipEditor::stockInClicked);
    connect(SBtn_InportPro, &QToolButton::clicked, this, &AccountSlipEditor::pickStockInBill);
    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &AccountSlipEditor::pickOtherParty);
    connect(Edt_finmoney, &QLineEdit::textChanged, this, &AccountSlipEditor::amountChanged);
    connect(Edt_fexmoney, &QLineEdit::textChanged, this, &AccountSlipEditor::amountChanged);
}

bool AccountSlipEditor::printBalance(bool withBalance, const QString &pdfPath)
{
    // A receipt prints no stock-in row, even a blank one.
    QList<QWidget *> blank;
    if (income())
        blank << Pnl_InportPro;
    if (!withBalance)
        blank << Edt_fremain << findChild<QLabel *>(QStringLiteral("Lbl_fremain"));
    // Headed by its kind, "收款单" or "付款单".
    return printReport(
        [this, blank] {
            // The label holds the kind's name, which setIncome() keeps in step with the radio
            // buttons, so the title follows the slip.
            ReportDocument doc = BalancePrint::plain(drawnPanelReport(blank));
            doc.Title.text = Lbl_Tit->text();
            return doc;
        },
        pdfPath);
}

// With neither button checked this is true, so a window begins as a receipt.
bool AccountSlipEditor::income() const
{
    return !Rbtn_Out->isChecked();
}

bool AccountSlipEditor::booked() const
{
    const QString s = Cbb_shabitus->currentText().trimmed();
    return s == receiptArrived() || s == slipPaid();
}

void AccountSlipEditor::amountChanged(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    // Setting the text sends textChanged again, and that nested call handles the zero; hence the
    // return.
    if (edit && text.isEmpty()) {
        edit->setText(QStringLiteral("0.00"));
        return;
    }
    // The capitals follow the amount; the other kind's amount, cleared to
    // 0 when the kind is chosen, leaves them as they are.
    if (const std::optional<MoneyAmount::Cents> a = MoneyAmount::parse(text); a && *a != 0)
        Edt_sBigMoney->setText(MoneyFields::capitals(*a));
}

void AccountSlipEditor::showBalance(MoneyAmount::Cents cents)
{
    Edt_fremain->setText(MoneyAmount::text(cents));
    Edt_fremain->setStyleSheet(cents < 0 ? QStringLiteral("color: red") : QString());
}

// A switch of kind starts over: the other amount goes to 0, the states are refilled and the state
// falls back to pending. Callers that have an amount or a state to show must set them afterwards,
// as afterLoad() and afterNewRecord() do.
void AccountSlipEditor::setIncome(bool in)
{
    Rbtn_IN->setChecked(in);
    Rbtn_Out->setChecked(!in);
    Edt_finmoney->setEnabled(in);
    Edt_fexmoney->setEnabled(!in);
    (in ? Edt_fexmoney : Edt_finmoney)->setText(QStringLiteral("0"));
    Cbb_shabitus->clear();
    Cbb_shabitus->addItems({slipPending(), in ? receiptArrived() : slipPaid()});
    Cbb_shabitus->setCurrentText(slipPending());
    if (in) {
        CHB_InProPay->setChecked(false);
        CHB_InProPay->hide();
        CHB_ByMyMonNo->show();
        CHB_ByMyMonNo->setEnabled(true);
    } else {
        CHB_InProPay->show();
        CHB_ByMyMonNo->setEnabled(false);
        CHB_ByMyMonNo->setChecked(false);
    }
    NB_Main->setCurrentIndex(in ? 0 : 1);
    Lbl_Tit->setText(in ? QStringLiteral("收款单") : QStringLiteral("付款单"));
}

void AccountSlipEditor::readAccount(int id)
{
    const std::optional<AccountRules::Figures> f = AccountRules::figures(id);
    // An account that can't be read leaves the name, number and balance as they are.
    if (!f)
        return;
    Edt_sBnkName->setText(f->name);
    Edt_sBnkNo->setText(f->number);
    showBalance(f->balance);
}

bool AccountSlipEditor::pickAccount()
{
    // The top-up box picks the list: ticked shows prepayment accounts, unticked the other accounts
    // in use. A cancelled pick changes nothing and returns false.
    const AccountChoice::Account a = AccountChoice::pick(CHB_ByMyMonNo->isChecked(), ModuleNo);
    if (a.id < 1)
        return false;
    AccountId = a.id;
    Edt_sBnkName->setText(a.name);
    Edt_sBnkNo->setText(a.number);
    showBalance(a.balance);
    return true;
}

// Prepares a blank slip. m_opened is false until a slip has been started or loaded in this window;
// till then the opener's record may give the account or the bill. Later slips start without those
// ties and with both kinds free.
void AccountSlipEditor::afterNewRecord()
{
    if (!m_opened) {
        if ((ParentModuleNo == Account || ParentModuleNo == PrepaymentWarning) && ParentId > 0)
            AccountId = ParentId;
        if (ParentModuleNo == StockIn && ParentId > 0) {
            StockInBillId = ParentId;
            m_stockInFixed = true;
        }
        m_topUpFixed = ParentModuleNo == PrepaymentWarning && ParentId > 0;
    } else {
        // "新增": the next slip starts without the opener's account or bill.
        AccountId = -1;
        StockInBillId = -1;
        m_topUpFixed = m_stockInFixed = false;
    }
    Pnl_InportPro->hide();
    if (Lbl_BanN)
        Lbl_BanN->setText(QStringLiteral("单位账户："));
    // Undoes the locks set by afterLoad(), afterSave() and a fixed tie. The list is typed as
    // QWidget * because the pointers are of different classes and a common type couldn't be
    // deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_Save, Cbb_shabitus, Rbtn_Out, Rbtn_IN, SBtn_sBnkName})
        w->setEnabled(true);
    // Keeps the kind chosen last but refills its states and zeroes the other amount.
    setIncome(income());
    Edt_finmoney->setText(QStringLiteral("0"));
    Edt_fexmoney->setText(QStringLiteral("0"));
    showBalance(0);
    Edt_sBnkName->clear();
    Edt_sBnkNo->clear();
    // Has to be cleared by itself, since amountChanged() leaves the capitals alone when the amount
    // is 0. The stock-in proposal further down then fills them anew.
    Edt_sBigMoney->clear();
    Edt_sSortinfo->clear();
    Lbl_InProNo->setText(QStringLiteral(":"));
    // No account from the opener: the remembered default steps in. Its name and number are set
    // first, in case the account can't be read; otherwise readAccount() replaces them with the
    // stored ones and adds the balance.
    if (AccountId <= 0) {
        const AccountChoice::Account remembered = AccountChoice::remembered();
        AccountId = remembered.id;
        Edt_sBnkName->setText(remembered.name);
        Edt_sBnkNo->setText(remembered.number);
    }
    if (AccountId > 0)
        readAccount(AccountId);
    if (StockInBillId > 0) {
        // setIncome(false) goes first, as it shows the box and clears the top-up tick. Ticking by
        // setChecked() sends no clicked signal, so the bill picker stays shut.
        setIncome(false);
        CHB_InProPay->setChecked(true);
        Pnl_InportPro->show();
        SqlQuery q(QStringLiteral("SELECT sNo, sInProCom FROM tlInpoProMang WHERE iID=:aiID"));
        q.bind(QStringLiteral("aiID"), StockInBillId);
        if (q.open() && q.next()) {
            Edt_sSortinfo->setText(q.str(QStringLiteral("sNo")));
            Edt_sCompay->setText(q.str(QStringLiteral("sInProCom")));
        }
        // The bill fixes the kind: it is paid out, so the slip can't become a receipt.
        Rbtn_Out->setEnabled(false);
        Rbtn_IN->setEnabled(false);
        stockInPaymentSummary(StockInBillId, true);
        Cbb_sName->setCurrentText(kStockIn);
    } else if (m_topUpFixed) {
        setIncome(true);
        CHB_ByMyMonNo->setChecked(true);
        // A prepayment account carries its unit's name, which AccountEditor copies there, so it
        // serves as the other party too.
        Edt_sCompay->setText(Edt_sBnkName->text());
        Rbtn_Out->setEnabled(false);
        Cbb_sName->setCurrentText(kTopUp);
    }
    // A new slip is proposed in its booked state.
    Cbb_shabitus->setCurrentText(income() ? receiptArrived() : slipPaid());
    // From now on a new record counts as a follow-on slip.
    m_opened = true;
}

void AccountSlipEditor::afterLoad(const QVariantMap &row)
{
    m_opened = true;
    AccountId = row.value(QStringLiteral("iFk6028")).toInt();
    StockInBillId = row.value(QStringLiteral("iFK6071")).toInt();
    const QString state = row.value(QStringLiteral("shabitus")).toString().trimmed();
    // The kind follows from the amounts or, with both at 0, from a booked state. A pending slip
    // with 200.00 in fexmoney is a payment. A pending one without an amount gives neither, and the
    // form keeps the kind it has. If both hold, the receipt wins.
    const bool in = row.value(QStringLiteral("finmoney")).toDouble() > 0 || state == receiptArrived();
    const bool out = row.value(QStringLiteral("fexmoney")).toDouble() > 0 || state == slipPaid();
    const QVariant income = row.value(QStringLiteral("finmoney"));
    const QVariant expense = row.value(QStringLiteral("fexmoney"));
    if (in || out) {
        // Comes before the amounts, because it sets one of them to 0.
        setIncome(in);
        Edt_finmoney->setText(MoneyAmount::storedText(income));
        Edt_fexmoney->setText(MoneyAmount::storedText(expense));
        // What a reopened slip shows and prints is its amount's capitals.
        const MoneyAmount::Cents amount = MoneyAmount::fromValue(in ? income : expense);
        if (amount != 0)
            Edt_sBigMoney->setText(MoneyFields::capitals(amount));
    }
    // Set after setIncome(), which refills the list and selects pending.
    Cbb_shabitus->setCurrentText(state);
    CHB_ByMyMonNo->setEnabled(false);
    // A booked slip keeps its account, state and kind.
    const bool isBooked = state == receiptArrived() || state == slipPaid();
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_sBnkName, Cbb_shabitus, Rbtn_Out, Rbtn_IN})
        w->setEnabled(!isBooked);
    if (StockInBillId > 0) {
        CHB_InProPay->setChecked(true);
        Pnl_InportPro->show();
        // With false the summary is shown, but the stored amount isn't overwritten with what is
        // still unpaid.
        stockInPaymentSummary(StockInBillId, false);
    }
    // The balance stored with the slip, not the account's present one.
    showBalance(MoneyAmount::fromStored(row.value(QStringLiteral("fremain")).toDouble()));
}

void AccountSlipEditor::topUpClicked(bool ticked)
{
    // Qt has already flipped the box when clicked arrives, so a fixed tie puts the tick back.
    if (m_topUpFixed) {
        CHB_ByMyMonNo->setChecked(true);
        return;
    }
    if (ticked) {
        // The box is ticked by now, so pickAccount() lists prepayment accounts.
        pickAccount();
        if (Edt_sCompay->text().trimmed().isEmpty())
            Edt_sCompay->setText(Edt_sBnkName->text());
        if (Lbl_BanN)
            Lbl_BanN->setText(QStringLiteral("预存账户："));
        if (Cbb_sName->currentText().trimmed().isEmpty())
            Cbb_sName->setCurrentText(kTopUp);
        if (!Edt_sBnkName->text().trimmed().isEmpty())
            return;
        // With no account named the tick is taken back, and the code runs on into the reset that
        // an untick gets.
        CHB_ByMyMonNo->setChecked(false);
    }
    Cbb_sName->setCurrentText(QString());
    if (Lbl_BanN)
        Lbl_BanN->setText(QStringLiteral("单位账户："));
    Edt_sBnkNo->clear();
    Edt_sBnkName->clear();
    showBalance(0);
    // Without this the slip would still be stored with the account whose name was just cleared.
    AccountId = -1;
}

void AccountSlipEditor::stockInClicked(bool ticked)
{
    if (m_stockInFixed) {
        CHB_InProPay->setChecked(true);
        return;
    }
    // Works like topUpClicked(): ticking asks for a bill, and if no bill number is shown
    // afterwards the tick is undone and the tie cleared as on an untick.
    if (ticked) {
        Pnl_InportPro->show();
        pickStockInBill();
        if (Cbb_sName->currentText().trimmed().isEmpty())
            Cbb_sName->setCurrentText(kStockIn);
        if (!Edt_sSortinfo->text().trimmed().isEmpty())
            return;
        CHB_InProPay->setChecked(false);
    }
    Cbb_sName->setCurrentText(QString());
    Pnl_InportPro->hide();
    Edt_sSortinfo->clear();
    Lbl_InProNo->setText(QStringLiteral(":"));
    StockInBillId = -1;
}

void AccountSlipEditor::pickStockInBill()
{
    const Picked p = pickRecord({.moduleNo = StockIn,
                                 .titles = QStringLiteral("付款状态,付款期限,入库状态,供货单位,产品总数,产品总额,入库日期,入库单号"),
                                 .fields = QStringLiteral("sAlPay,dmonylim,shabitus,sInProCom,fprocount,fMoney,dDate,sNo"),
                                 .caption = QStringLiteral("同意付款的入库单"),
                                 .where = QStringLiteral(" (sAlPay='同意付款') AND "),
                                 .widths = QStringLiteral("88,78,78,168,78,78,88,140"),
                                 .nameColumns = QStringLiteral("3,7")});
    if (p.id < 1)
        return;
    StockInBillId = p.id;
    // Only a new slip gets the unpaid rest proposed; a saved one keeps its amount.
    if (isNewRecord())
        stockInPaymentSummary(p.id, true);
    // Name columns 3 and 7 are sInProCom and sNo: supplier first, bill number second.
    Edt_sCompay->setText(p.names.section(QLatin1Char(','), 0, 0));
    Edt_sSortinfo->setText(p.names.section(QLatin1Char(','), 1, 1));
}

// Adds up the paid slips of the bill and sets them against its total; pending slips don't count. A
// bill of 1000.00 with 300.00 paid shows 700.00 unpaid, and with propose that goes into the
// payment amount, where amountChanged() also writes the capitals.
void AccountSlipEditor::stockInPaymentSummary(int bill, bool propose)
{
    bool okPaid = false, okTotal = false;
    const QVariant paid = SqlQuery::scalar(QStringLiteral("SELECT MONEYSUM(fexmoney) as mypmon FROM tlledmielit WHERE sHabitus=:astate "
                                                          "AND iFK6071=:abill"),
                                           {{QStringLiteral("astate"), slipPaid()}, {QStringLiteral("abill"), bill}}, &okPaid);
    const QVariant total = SqlQuery::scalar(QStringLiteral("SELECT MONEYSUM(fMoney) as mypmon FROM tlInpoProMang WHERE iID=:abill"),
                                            {{QStringLiteral("abill"), bill}}, &okTotal);
    // If either sum fails nothing is shown or proposed, as a wrong rest would be taken for the
    // real one.
    if (!okPaid || !okTotal) {
        Dialogs::info(QStringLiteral("读取数据错误！"));
        return;
    }
    const MoneyAmount::Cents p = MoneyAmount::fromValue(paid);
    const MoneyAmount::Cents t = MoneyAmount::fromValue(total);
    Lbl_InProNo->setText(QStringLiteral("[产品总额]") + MoneyAmount::text(t) + QStringLiteral(" [已支付]") + MoneyAmount::text(p)
                         + QStringLiteral(" [未支付]") + MoneyAmount::text(t - p));
    if (propose)
        Edt_fexmoney->setText(MoneyAmount::text(t - p));
}

void AccountSlipEditor::pickOtherParty()
{
    // Money comes in from customers and goes out to suppliers, so the kind picks the list.
    const Picked p = pickRecord({.moduleNo = income() ? Customer : Module::Supplier,
                                 .titles = QStringLiteral("对方单位名称,地址信息,联系电话,联系人,对方单位编号"),
                                 .fields = QStringLiteral("sName,sAddress,sPhone,sMainlm,sNo")});
    // An empty pick keeps what was typed.
    if (!p.names.trimmed().isEmpty())
        Edt_sCompay->setText(p.names.trimmed());
}

bool AccountSlipEditor::checkBeforeSave()
{
    if (Cbb_shabitus->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择收支状态"));
        return false;
    }
    // Both amounts are tested, also the one on the hidden page, since both are stored.
    // Edt_finmoney gives the column finmoney.
    for (QLineEdit *e : {Edt_finmoney, Edt_fexmoney}) {
        if (!MoneyAmount::parse(e->text())) {
            Dialogs::info(QStringLiteral("请输入正确的金额"));
            e->setFocus();
            return false;
        }
        if (!moneyFits(e, e->objectName().mid(4)))
            return false;
    }
    if (Edt_sBnkName->text().trimmed().isEmpty()) {
        if (!Dialogs::confirm(QStringLiteral("请您先在下面选择【本单位账户】,现在就选择?确定"))) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        pickAccount();
    }
    if (CHB_InProPay->isChecked() && Edt_sSortinfo->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择相关入库单"));
        return false;
    }
    return Dialogs::confirm(QStringLiteral("您真的要保存此单据处理?确定"));
}

void AccountSlipEditor::beforeWrite(RecordSave &save)
{
    // The slip keeps the balance its account has after it was booked.
    if (const std::optional<AccountRules::Figures> f = AccountRules::figures(AccountId)) {
        const std::optional<MoneyBooking::Effect> before = MoneyBooking::stored(MoneyBooking::Slip, RecordId);
        // A pending slip moves nothing, so its share is 0; a booked one adds the receipt or takes
        // off the payment.
        const MoneyAmount::Cents now = booked() ? MoneyAmount::parse(Edt_finmoney->text()).value_or(0)
                                          - MoneyAmount::parse(Edt_fexmoney->text()).value_or(0)
                                    : 0;
        // The stored balance already holds what this slip booked earlier, so that is taken out as
        // the new share is added. Balance 10000, slip booked with 5000 and now 7000: 10000 + 7000
        // - 5000 = 12000 cents.
        const MoneyAmount::Cents after = f->balance + now - (before ? before->accounts.value(AccountId) : 0);
        save.values.insert(QStringLiteral("fremain"), MoneyAmount::toStored(after));
    }
    MoneyBooking::bookOnSave(MoneyBooking::Slip, save);
}

void AccountSlipEditor::afterSave(bool)
{
    // The booking may have changed the balance by now, so it is read again.
    if (const std::optional<AccountRules::Figures> f = AccountRules::figures(AccountId))
        showBalance(f->balance);
    // A booked slip is booked once per opening of the window.
    if (booked())
        SBtn_Save->setEnabled(false);
}
