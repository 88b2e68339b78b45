/*
 * Runs the window that takes in money against sales bills, for one bill or for a ticked list of
 * open ones. A new record is prepared by afterNewRecord and a stored one by afterLoad; both settle
 * the link ids, the account and the figures on the left, which later checks read back. A single
 * receipt is saved by way of checkBeforeSave, beforeWrite and afterSave, while saveBatch makes its
 * own checks and hands the ticked bills to BatchReceipt. The ids reach the record as computed
 * fields, so they must be right before a save. OldAmount turns a changed amount into the
 * difference still to be booked.
 */
#include "salesreceipteditor.h"

#include "accountrules.h"
#include "moneyamount.h"
#include "moneybooking.h"
#include "moneyfields.h"
#include "moneymodules.h"
#include "salebillfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <rights.h>
#include <usermessages.h>

using namespace MoneyModules;


// Builds the widgets first, then binds them to columns, and connects the signals last, so that
// filling and arranging the widgets here does not set off the handlers.
SalesReceiptEditor::SalesReceiptEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlsalgmoney"), Module::SalesReceipt, parent)
{
    setObjectName(QStringLiteral("TFmEditlsalgmoney"));
    setWindowTitle(QStringLiteral("销售收款"));
    SBtn_Save->setText(QStringLiteral("确定收款"));
    SBtn_New->hide();   // one receipt or one batch, then the window closes
    Sbtn_Print->hide();

    // ---- left: the bill's figures, or the batch list ----
    PCtl_Left = new QTabWidget(this);
    PCtl_Left->setObjectName(QStringLiteral("PCtl_Left"));
    auto *single = new QWidget(PCtl_Left);
    single->setObjectName(QStringLiteral("TabSh_dan"));
    auto *form = new QFormLayout(single);
    form->addRow(QStringLiteral("应收："), Edt_faccorecemon = MoneyFields::shownAmount(single, "Edt_faccorecemon"));
    form->addRow(QStringLiteral("已收："), Edt_fgetmoney = MoneyFields::shownAmount(single, "Edt_fgetmoney"));
    form->addRow(QStringLiteral("未收："), Edt_fMoneyNow = MoneyFields::shownAmount(single, "Edt_fMoneyNow"));
    DTP_dDateGetMon = new QDateEdit(Clock::today(), single);
    DTP_dDateGetMon->setObjectName(QStringLiteral("DTP_dDateGetMon"));
    DTP_dDateGetMon->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dDateGetMon->setReadOnly(true);
    form->addRow(QStringLiteral("期限："), DTP_dDateGetMon);
    Edt_sEmSale = new QLineEdit(single);
    Edt_sEmSale->setObjectName(QStringLiteral("Edt_sEmSale"));
    Edt_sEmSale->setReadOnly(true);
    form->addRow(QStringLiteral("业务员："), Edt_sEmSale);
    Pnl_CusMoneyNo = new QWidget(single);
    Pnl_CusMoneyNo->setObjectName(QStringLiteral("Pnl_CusMoneyNo"));
    auto *prepaid = new QFormLayout(Pnl_CusMoneyNo);
    prepaid->setContentsMargins(0, 0, 0, 0);
    prepaid->addRow(QStringLiteral("预存货款余额："), Edt_CusMyMoney = MoneyFields::shownAmount(Pnl_CusMoneyNo, "Edt_CusMyMoney"));
    prepaid->addRow(QStringLiteral("授信额度："), Edt_CusMyCredit = MoneyFields::shownAmount(Pnl_CusMoneyNo, "Edt_CusMyCredit"));
    LBl_ReMyCredit = new QLabel(QStringLiteral("可用支付:"), Pnl_CusMoneyNo);
    LBl_ReMyCredit->setObjectName(QStringLiteral("LBl_ReMyCredit"));
    prepaid->addRow(LBl_ReMyCredit, Edt_ReMyCredit = MoneyFields::shownAmount(Pnl_CusMoneyNo, "Edt_ReMyCredit"));
    Pnl_CusMoneyNo->hide();
    form->addRow(Pnl_CusMoneyNo);
    PCtl_Left->addTab(single, QStringLiteral("单笔"));

    auto *batch = new QWidget(PCtl_Left);
    batch->setObjectName(QStringLiteral("TabSh_pl"));
    auto *batchLayout = new QVBoxLayout(batch);
    LV_Left = new QTreeWidget(batch);
    LV_Left->setObjectName(QStringLiteral("LV_Left"));
    LV_Left->setHeaderLabels({QString(), QStringLiteral("未收余额"), QStringLiteral("日期"), QStringLiteral("销售单")});
    LV_Left->setRootIsDecorated(false);
    LV_Left->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    batchLayout->addWidget(LV_Left, 1);
    auto *batchButtons = new QHBoxLayout;
    Sbtn_Refresh = new QToolButton(batch);
    Sbtn_Refresh->setObjectName(QStringLiteral("Sbtn_Refresh"));
    Sbtn_Refresh->setText(QStringLiteral("刷新"));
    SBtn_SaveAll = new QToolButton(batch);
    SBtn_SaveAll->setObjectName(QStringLiteral("SBtn_SaveAll"));
    SBtn_SaveAll->setText(QStringLiteral("执行批量收款"));
    batchButtons->addWidget(Sbtn_Refresh);
    batchButtons->addStretch(1);
    batchButtons->addWidget(SBtn_SaveAll);
    batchLayout->addLayout(batchButtons);
    PCtl_Left->addTab(batch, QStringLiteral("批量"));

    // ---- right: the receipt ----
    Cbb_shabitus = new QComboBox(Pnl_Print);
    Cbb_shabitus->setObjectName(QStringLiteral("Cbb_shabitus"));
    // These two texts are the states checkBeforeSave accepts. The box is hidden but still bound to
    // shabitus, so its value is saved and decides whether the receipt counts as booked.
    Cbb_shabitus->addItems({receiptArrived(), receiptPending()});
    Cbb_shabitus->hide();
    Cbb_sMoneyType = new QComboBox(Pnl_Print);
    Cbb_sMoneyType->setObjectName(QStringLiteral("Cbb_sMoneyType"));
    Cbb_sMoneyType->setEditable(true);
    Cbb_sMoneyType->hide();
    Edt_sNo->hide();
    Edt_sNo->setReadOnly(true);

    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 0, 0, 1, Sbtn_sSortName);
    SBtn_sNoSale = new QToolButton(Pnl_Print);
    SBtn_sNoSale->setObjectName(QStringLiteral("SBtn_sNoSale"));
    SBtn_sNoSale->setText(QStringLiteral("选择销售单"));
    Edt_sName = new QLineEdit(Pnl_Print);
    Edt_sName->setReadOnly(true);
    placeField(Edt_sName, QStringLiteral("Edt_sName"), QStringLiteral("销售单"), 1, 0, 1, SBtn_sNoSale);
    Edt_sPayCom = new QLineEdit(Pnl_Print);
    Edt_sPayCom->setReadOnly(true);
    placeField(Edt_sPayCom, QStringLiteral("Edt_sPayCom"), QStringLiteral("付款单位："), 2, 0);
    Edt_fmoney = new QLineEdit(Pnl_Print);
    Edt_fmoney->setAlignment(Qt::AlignRight);
    placeField(Edt_fmoney, QStringLiteral("Edt_fmoney"), QStringLiteral("本次收款："), 3, 0);
    // Fetched by object name once the amount field is placed, because showBatchPage changes its
    // caption. That method tests the pointer, so a label that is not found does no harm there.
    Lbl_fmoney = findChild<QLabel *>(QStringLiteral("Lbl_fmoney"));
    Cbb_sType = new QComboBox(Pnl_Print);
    Cbb_sType->setEditable(true);
    QToolButton *typeDots = dotsButton(QStringLiteral("Sbtn_sType"));
    typeDots->setToolTip(QStringLiteral("设置付款方式"));
    placeField(Cbb_sType, QStringLiteral("Cbb_sType"), QStringLiteral("付款方式："), 4, 0, 1, typeDots);
    lookup(Cbb_sType, PaymentMethods, typeDots);
    lookup(Cbb_sMoneyType, Currencies);
    Cbb_sNovouPay = new QComboBox(Pnl_Print);
    Cbb_sNovouPay->setEditable(true);
    placeField(Cbb_sNovouPay, QStringLiteral("Cbb_sNovouPay"), QStringLiteral("凭证号："), 5, 0);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *agent = dotsButton(QStringLiteral("Sbtn_sEmAgent"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("收款人："), 6, 0, 1, agent);
    userPicker(agent, Edt_sEmAgent, 1);
    Edt_sBnKName = new QLineEdit(Pnl_Print);
    Edt_sBnKName->setReadOnly(true);
    SBtn_sBnkName = dotsButton(QStringLiteral("SBtn_sBnkName"));
    placeField(Edt_sBnKName, QStringLiteral("Edt_sBnKName"), QStringLiteral("收款账户："), 7, 0, 1, SBtn_sBnkName);
    Edt_sBnKNo = new QLineEdit(Pnl_Print);
    Edt_sBnKNo->setReadOnly(true);
    placeField(Edt_sBnKNo, QStringLiteral("Edt_sBnKNo"), QStringLiteral("收款账号："), 8, 0);
    CHB_ByMyMonNo = new QCheckBox(QStringLiteral("从对方预付货款扣除"), Pnl_Print);
    CHB_ByMyMonNo->setObjectName(QStringLiteral("CHB_ByMyMonNo"));
    panelGrid()->addWidget(CHB_ByMyMonNo, 9, 1);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期："), 10, 0);
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(60);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注："), 11, 0);

    auto *row = new QHBoxLayout;
    row->addWidget(PCtl_Left, 2);
    row->addWidget(Pnl_Print, 3);
    body()->addLayout(row, 1);
    body()->addWidget(recipientsPanel(QStringLiteral("qvsalgmoneymsg")));
    registrySwitch(autoMessageBox(QStringLiteral("发消息")), QStringLiteral("qvmsgxsskauto"), false);
    resize(720, 460);

    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(receiptArrived());
    field(QStringLiteral("fmoney"), Edt_fmoney).title(QStringLiteral("本次收款")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sPayCom"), Edt_sPayCom);
    field(QStringLiteral("sNovouPay"), Cbb_sNovouPay);
    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("sBnKName"), Edt_sBnKName);
    field(QStringLiteral("sBnKNo"), Edt_sBnKNo);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sMoneyType"), Cbb_sMoneyType);
    // These four columns have no widget. The lambdas capture this and read the member when they
    // are called, so a bill or account picked after construction is the one that gets saved.
    field(QStringLiteral("iFK6025"), nullptr).computed([this] { return BillId; });
    field(QStringLiteral("iFK6028"), nullptr).computed([this] { return AccountId; });
    field(QStringLiteral("iFK6061"), nullptr).computed([this] { return CustomerId; });
    field(QStringLiteral("iFK6066"), nullptr).computed([this] { return DealerId; });
    numericKeys(Edt_fmoney, true, true);
    setSaveReport(SaveReport::Label);
    // A receipt that cannot be read leaves the window as it was, without a word.
    setLoadErrorsSilent(true);
    setResultOnSave(true);
    setClosingGlide(25, 40);

    connect(SBtn_sNoSale, &QToolButton::clicked, this, &SalesReceiptEditor::pickBill);
    // An account chosen with this button is remembered and offered for the next new receipt. The
    // picks that checkBeforeSave and saveBatch ask for call pickAccount directly and are not
    // remembered.
    connect(SBtn_sBnkName, &QToolButton::clicked, this, [this] {
        if (pickAccount())
            AccountChoice::remember({AccountId, Edt_sBnKName->text(), Edt_sBnKNo->text(), 0});
    });
    // Uses clicked, not toggled: setChecked does not emit clicked, so prepaymentClicked and
    // loadAccount can set the box themselves without starting the handler again.
    connect(CHB_ByMyMonNo, &QCheckBox::clicked, this, &SalesReceiptEditor::prepaymentClicked);
    // Page 1 is the batch list. QTabWidget already reports a change when its first tab is added,
    // so connecting earlier would run showBatchPage on a half-built window.
    connect(PCtl_Left, &QTabWidget::currentChanged, this, [this](int page) { showBatchPage(page == 1); });
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &SalesReceiptEditor::refreshBatch);
    connect(SBtn_SaveAll, &QToolButton::clicked, this, [this] {
        if (saveBatch())
            accept();
    });
    // Gives a hint while typing and blocks nothing; the save makes its own checks. For a loaded
    // receipt only the change counts: with 20.00 unpaid and 50.00 booked, typing 80.00 gives 20.00
    // - 30.00 = -10.00 and the hint appears, while 70.00 gives exactly zero and passes. On the
    // batch page the field holds a sum over several bills, so comparing it with one bill would
    // mean nothing.
    connect(Edt_fmoney, &QLineEdit::editingFinished, this, [this] {
        if (m_batch)
            return;
        const MoneyAmount::Cents unpaid = MoneyAmount::parse(Edt_fMoneyNow->text()).value_or(0);
        if (isNewRecord() && amount() > unpaid)
            Dialogs::error(QStringLiteral("本次收款已经大于[未收总额]！"));
        else if (!isNewRecord() && unpaid - (amount() - OldAmount) < 0)
            Dialogs::info(QStringLiteral("本次收款已经使得[未收总额]小于[零]！"));
    });
}

// Text that cannot be parsed counts as 0 here. checkBeforeSave therefore parses the field itself
// first, to tell a wrong entry from a real zero.
MoneyAmount::Cents SalesReceiptEditor::amount() const
{
    return MoneyAmount::parse(Edt_fmoney->text()).value_or(0);
}

// Prepares an empty receipt, with bill or account preset when the window was opened from one. An
// id that is already set wins over the parent's. The account comes from the caller, the parent or
// the last remembered choice, in that order.
void SalesReceiptEditor::afterNewRecord()
{
    if (ParentModuleNo == SalesBill && ParentId > 0 && BillId < 1)
        BillId = ParentId;
    if (ParentModuleNo == Account && ParentId > 0 && AccountId < 1)
        AccountId = ParentId;
    OldAmount = 0;
    // Cleared before the bill is taken over, since takeOverBill sets both ids again. Without a
    // bill they stay at -1, which the batch page and the prepayment box treat as "no payer".
    CustomerId = -1;
    DealerId = -1;
    for (QLineEdit *e : {Edt_faccorecemon, Edt_fgetmoney, Edt_fMoneyNow})
        e->setText(QStringLiteral("0"));
    Edt_sEmSale->clear();
    clearPrepayment();
    CHB_ByMyMonNo->setChecked(false);
    // Lifts the locks that afterLoad, loadAccount or afterSave may have put on these widgets. It
    // has to come before loadAccount below, which disables the account button again for a
    // prepayment account.
    for (QWidget *w : std::initializer_list<QWidget *>{Cbb_shabitus, Edt_sName, SBtn_sNoSale, SBtn_sBnkName, SBtn_Save,
                                                       Edt_fmoney, CHB_ByMyMonNo, Cbb_sMoneyType})
        w->setEnabled(true);
    if (AccountId < 1) {
        const AccountChoice::Account remembered = AccountChoice::remembered();
        AccountId = remembered.id;
        Edt_sBnKName->setText(remembered.name);
        Edt_sBnKNo->setText(remembered.number);
    }
    // The whole unpaid sum of the bill is proposed as the amount. takeOverBill leaves the amount
    // alone, so its callers set it.
    if (BillId > 0) {
        takeOverBill(BillId);
        Edt_fmoney->setText(Edt_fMoneyNow->text());
    }
    // Mode 1 replaces the remembered or still empty name and number with those now stored for the
    // account, and opens the prepayment panel if it is such an account. If the account cannot be
    // read, the texts stay as they are.
    if (AccountId > 0)
        loadAccount(AccountId, 0, 1);
}

// Restores the ids and the booked amount of a stored receipt, then reads account and bill afresh
// for display. The batch page is hidden because saveBatch accepts new records only.
void SalesReceiptEditor::afterLoad(const QVariantMap &row)
{
    PCtl_Left->setTabVisible(1, false);
    BillId = row.value(QStringLiteral("iFK6025")).toInt();
    AccountId = row.value(QStringLiteral("iFK6028")).toInt();
    CustomerId = row.value(QStringLiteral("iFK6061")).toInt();
    DealerId = row.value(QStringLiteral("iFK6066")).toInt();
    const bool arrived = row.value(QStringLiteral("shabitus")).toString().trimmed() == receiptArrived();
    // What this receipt has booked so far: nothing unless it has arrived.
    OldAmount = arrived ? MoneyAmount::fromStored(row.value(QStringLiteral("fmoney")).toDouble()) : 0;
    // Mode 2 keeps the account name and number as they were saved with the receipt, even if the
    // account has been renamed since.
    if (AccountId > 0)
        loadAccount(AccountId, 0, 2);
    if (BillId > 0) {
        if (const std::optional<SaleBillFigures> b = SaleBillFigures::read(BillId))
            showBill(*b);
    }
    // An arrived receipt is already booked on its bill and account, so these links, the currency
    // and the state are locked. The amount is not in the list: it can still change, and
    // prepaymentLimits then looks at the difference from OldAmount.
    for (QWidget *w : std::initializer_list<QWidget *>{Cbb_shabitus, Edt_sName, SBtn_sNoSale, Edt_sBnKName, Edt_sBnKNo,
                                                       SBtn_sBnkName, Cbb_sMoneyType, CHB_ByMyMonNo})
        w->setEnabled(!arrived);
}

// Refreshes only the figures on the left, so it can run right before and after a save without
// touching what was entered. Edt_fMoneyNow is more than display: the amount checks parse its text
// back as the unpaid sum.
void SalesReceiptEditor::showBill(const SaleBillFigures &b)
{
    Edt_sEmSale->setText(b.salesman);
    Edt_faccorecemon->setText(MoneyAmount::text(b.total));
    Edt_fgetmoney->setText(MoneyAmount::text(b.received));
    Edt_fMoneyNow->setText(MoneyAmount::text(b.unpaid));
    // A date edit cannot show an invalid date, so a bill without a limit shows today.
    DTP_dDateGetMon->setDate(b.paymentLimit.isValid() ? b.paymentLimit : Clock::today());
}

// Copies the bill's payer, number, currency, category and links into the receipt, on top of what
// showBill displays. If the bill cannot be read, everything stays as it was, and no message is
// shown here.
void SalesReceiptEditor::takeOverBill(int billId)
{
    const std::optional<SaleBillFigures> b = SaleBillFigures::read(billId);
    if (!b)
        return;
    BillId = billId;
    showBill(*b);
    Cbb_sMoneyType->setCurrentText(b->currency);
    Edt_sPayCom->setText(b->buyer);
    Edt_sName->setText(b->number);
    Lbl_sSortNo->setText(b->categoryCode);
    MoneyFields::selectCategory(Cbb_sSortName, b->categoryCode, b->categoryName);
    CustomerId = b->customerId;
    DealerId = b->dealerId;
}

// Shows an account and sets up the prepayment panel if it is a prepayment account. In mode 0, id
// is a customer or dealer and unitModule says which, so the account is looked up first. In modes 1
// and 2, id is the account itself and unitModule is not used; mode 1 fills in name and number,
// mode 2 leaves them. False means that no account was found or read, and then AccountId and the
// fields are unchanged.
bool SalesReceiptEditor::loadAccount(int id, int unitModule, int mode)
{
    std::optional<AccountRules::Figures> f;
    int found = id;
    if (mode == 0) {
        // Two different failures: an empty result is a database error and is reported here, while
        // an id below 1 means the unit has no prepayment account, which is left to the caller to
        // explain.
        const std::optional<AccountRules::Found> unit = AccountRules::prepaymentAccount(unitModule, id);
        if (!unit) {
            Dialogs::dbError();
            return false;
        }
        if (unit->id < 1)
            return false;
        found = unit->id;
    }
    f = AccountRules::figures(found);
    if (!f)
        return false;
    if (mode != 2) {
        Edt_sBnKName->setText(f->name);
        Edt_sBnKNo->setText(f->number);
    }
    // Taken over only after the figures were read, so a failed lookup cannot leave a new id beside
    // the old name and number.
    if (mode == 0)
        AccountId = found;
    // An ordinary account skips this block and still counts as loaded. For a prepayment account
    // the button is disabled, because the payer decides which account is used.
    if (f->prepayment()) {
        SBtn_sBnkName->setEnabled(false);
        Edt_CusMyMoney->setText(MoneyAmount::text(f->balance));
        Edt_CusMyCredit->setText(MoneyAmount::text(f->credit));
        // Balance and credit together are what can be spent. A balance of 300.00 with a credit of
        // 500.00 shows 800.00; a balance of -200.00 with the same credit shows 300.00, and the
        // label then speaks of overdraft. A zero balance keeps the first label.
        Edt_ReMyCredit->setText(MoneyAmount::text(f->balance + f->credit));
        LBl_ReMyCredit->setText(f->balance >= 0 ? QStringLiteral("可用支付:") : QStringLiteral("可用透支:"));
        // In modes 1 and 2 the account was given from outside, by the parent, the remembered
        // choice or the stored receipt, so the tick must not be taken back. In mode 0 the user
        // ticked the box and may untick it.
        if (mode != 0)
            m_prepaymentFixed = true;
        CHB_ByMyMonNo->setChecked(true);
        Pnl_CusMoneyNo->show();
    }
    return true;
}

// Resets the display only. The account id, the tick and the account texts are left to the caller,
// since afterNewRecord calls this while it may already hold a preset account.
void SalesReceiptEditor::clearPrepayment()
{
    Pnl_CusMoneyNo->hide();
    for (QLineEdit *e : {Edt_CusMyMoney, Edt_CusMyCredit, Edt_ReMyCredit})
        e->setText(QStringLiteral("0"));
}

// Switches between paying from the payer's prepayment account and paying into another account. It
// runs on a click, when the box has already changed, and is also called by showBatchPage to drop
// the deduction. With a fixed account the tick is simply put back.
void SalesReceiptEditor::prepaymentClicked(bool ticked)
{
    if (m_prepaymentFixed) {
        CHB_ByMyMonNo->setChecked(true);
        return;
    }
    // Takes back everything the tick brought in. AccountId has to go together with the texts, or
    // the prepayment account would still be saved through iFK6028 while the window shows none.
    const auto untick = [this] {
        CHB_ByMyMonNo->setChecked(false);
        clearPrepayment();
        SBtn_sBnkName->setEnabled(true);
        Edt_sBnKName->clear();
        Edt_sBnKNo->clear();
        AccountId = -1;
        Cbb_sType->setCurrentText(QString());
    };
    if (!ticked) {
        untick();
        return;
    }
    // Pairs each unit's id with the module that loadAccount needs to look up its account, and with
    // the message for the case that there is none.
    const struct
    {
        int id;
        int module;
        const char *message;
    } units[] = {{CustomerId, Customer, "此客户单位在账务管理中的[账户管理]没有建立相关[预存货款账户]！"},
                 {DealerId, Dealer, "此经销商单位在账务管理中的[账户管理]没有建立相关[预存货款账户]！"}};
    // Both ids come from the bill, so without a bill there is nobody whose account could be looked
    // up. The box is unticked before the message appears.
    if (CustomerId < 1 && DealerId < 1) {
        untick();
        Dialogs::info(QStringLiteral("请先选择要收款的销售单！"));
        return;
    }
    for (const auto &u : units) {
        if (u.id < 1)
            continue;
        if (loadAccount(u.id, u.module, 0)) {
            Pnl_CusMoneyNo->show();
            Cbb_sType->setCurrentText(prepaymentMethod());
        } else {
            Dialogs::info(QString::fromUtf8(u.message) + QLatin1Char('\n') + QStringLiteral("请先为此客户建立预存货款账户！"),
                          QStringLiteral("提示：还没有建立相关[预存货款账户]"));
            untick();
        }
    }
}

// Offers bills in progress that are not yet fully paid. Titles, fields and widths are parallel
// lists of seven entries and must be changed together. The name column 6, counted from 0, is sNo,
// the bill number shown in Edt_sName. The condition ends in AND, so it is complete only with what
// pickRecord puts after it.
void SalesReceiptEditor::pickBill()
{
    const Picked p = pickRecord({.moduleNo = SalesBill,
                                 .titles = QStringLiteral("购货单位,状态,收款期限,已收款额,折后应收,联系人,销售单号"),
                                 .fields = QStringLiteral("sCustom,shabitus,dGetmonylim,fgetmoney,fRealTotalMoney,sCusLM,sNo"),
                                 .caption = QStringLiteral("进行中的已收款未达折后应收额的销售单"),
                                 .where = QStringLiteral(" (shabitus='进行中') AND (fRealTotalMoney>fgetmoney) AND "),
                                 .widths = QStringLiteral("218,55,96,72,66,68,140"),
                                 .nameColumns = QStringLiteral("6")});
    Edt_sName->setText(p.names.trimmed());
    // A pick without an id becomes -1, the value this class uses for "no bill", and nothing is
    // taken over.
    BillId = p.id > 0 ? p.id : -1;
    if (BillId > 0) {
        takeOverBill(BillId);
        Edt_fmoney->setText(Edt_fMoneyNow->text());
    }
}

// Passes on whether the prepayment box is ticked, as that affects what is offered. Without a
// choice it returns false and changes nothing, so callers can go by the result or by the account
// text.
bool SalesReceiptEditor::pickAccount()
{
    const AccountChoice::Account a = AccountChoice::pick(CHB_ByMyMonNo->isChecked(), ModuleNo);
    if (a.id < 1)
        return false;
    AccountId = a.id;
    Edt_sBnKName->setText(a.name);
    Edt_sBnKNo->setText(a.number);
    return true;
}

// Turns the shared right-hand side over to the other page: the amount field means one receipt
// there and a total here, and the plain save gives way to the batch button. m_batch comes first,
// as the amount hint depends on it.
void SalesReceiptEditor::showBatchPage(bool batch)
{
    m_batch = batch;
    if (Lbl_fmoney)
        Lbl_fmoney->setText(batch ? QStringLiteral("合计：") : QStringLiteral("本次收款："));
    SBtn_sNoSale->setVisible(!batch);
    SBtn_Save->setVisible(!batch);
    // Going back replaces the batch total with the unpaid sum of the single bill, which would
    // otherwise be left standing as the amount of one receipt.
    if (!batch) {
        CHB_ByMyMonNo->show();
        Edt_fmoney->setText(Edt_fMoneyNow->text());
        return;
    }
    // The batch pays into an account of the company: a prepayment
    // deduction is not offered here, and its account is let go.
    if (CHB_ByMyMonNo->isChecked() && !m_prepaymentFixed)
        prepaymentClicked(false);
    CHB_ByMyMonNo->hide();
    refreshBatch();
}

// Lists the payer's open bills, all ticked, and puts their sum into the amount field. The payer is
// given by CustomerId and DealerId, which come from the bill or the loaded receipt.
void SalesReceiptEditor::refreshBatch()
{
    // Entries have the form code|name, so "001|Goods" gives "001". The first entry of the list is
    // used, not the selected one, and an empty list gives an empty code.
    const QString first = Cbb_sSortName->count() > 0 ? Cbb_sSortName->itemText(0).section(QLatin1Char('|'), 0, 0) : QString();
    std::optional<QList<BatchReceipt::OpenBill>> bills;
    {
        // The inner block ends the wait cursor before a dialog can open.
        WaitCursor wait;
        bills = BatchReceipt::openBills(CustomerId, DealerId, first);
    }
    if (!bills) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20110324-001！"));
        Edt_fmoney->setText(QStringLiteral("0.00"));
        return;
    }
    if (CustomerId < 1 && DealerId < 1) {
        Edt_fmoney->setText(QStringLiteral("0.00"));
        return;
    }
    LV_Left->clear();
    MoneyAmount::Cents total = 0;
    for (const BatchReceipt::OpenBill &b : *bills) {
        auto *item = new QTreeWidgetItem(LV_Left, {QString(), MoneyAmount::text(b.unpaid),
                                                   b.date.toString(QStringLiteral("yyMMdd")), b.number});
        // Id and cents are kept as item data, so saveBatch need not parse the displayed text. Sums
        // of 100.00, 250.50 and 49.50 put 400.00 into the amount field. Unticking a bill later
        // does not lower that amount.
        item->setCheckState(0, Qt::Checked);
        item->setData(0, Qt::UserRole, b.id);
        item->setData(1, Qt::UserRole, QVariant::fromValue(b.unpaid));
        total += b.unpaid;
    }
    Edt_fmoney->setText(MoneyAmount::text(total));
}

// Writes the batch with its own checks instead of those in checkBeforeSave. Returning true makes
// the button's handler close the window; each refusal returns false and leaves it open with the
// entries in place.
bool SalesReceiptEditor::saveBatch()
{
    if (!isNewRecord() || !Rights::check(RightsText, 11, false))
        return false;
    if (LV_Left->topLevelItemCount() == 0) {
        Dialogs::info(QStringLiteral("该客户没有多笔销售应收款"));
        return false;
    }
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择类别"));
        return false;
    }
    // Batch receipts are saved as arrived, so they need an account. The choice can be made here,
    // and the save then goes on.
    if (Edt_sBnKName->text().trimmed().isEmpty()) {
        if (!Dialogs::confirm(QStringLiteral("请您先在下面选择【收款账户】,现在就选择?确定"))) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        if (!pickAccount()) {
            Dialogs::info(QStringLiteral("不能保存：未选择收款账户"));
            return false;
        }
    }
    // Zero passes, negative or unreadable text does not. The typed total may differ from the sum
    // of the ticked bills.
    const std::optional<MoneyAmount::Cents> total = MoneyAmount::parse(Edt_fmoney->text());
    if (!total || *total < 0) {
        Dialogs::info(QStringLiteral("请输入正确的金额"));
        return false;
    }
    if (!moneyFits(Edt_fmoney, QStringLiteral("fmoney")))
        return false;
    QList<BatchReceipt::OpenBill> ticked;
    for (int i = 0; i < LV_Left->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LV_Left->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // Only id, unpaid cents and number are filled in; the date shown in the list is not
        // carried over.
        BatchReceipt::OpenBill b;
        b.id = item->data(0, Qt::UserRole).toInt();
        b.unpaid = item->data(1, Qt::UserRole).value<MoneyAmount::Cents>();
        b.number = item->text(3);
        ticked << b;
    }
    // Values shared by the receipts of the batch; the bills and the total travel separately. The
    // state is forced to arrived, whatever the hidden box holds, and the account may have been
    // picked just above.
    RecordSave common;
    common.values = currentValues();
    common.values.insert(QStringLiteral("shabitus"), receiptArrived());
    common.values.insert(QStringLiteral("iFK6028"), AccountId);
    BatchReceipt::Result r;
    {
        WaitCursor wait;
        r = BatchReceipt::save(ticked, *total, common);
    }
    if (!r.result.ok()) {
        saveFailed(r.result);
        return false;
    }
    // Tells about money that found no bill. If 400.00 was entered and the ticked bills take
    // 350.50, 49.50 is left, and the message below names 350.50, the part really recorded.
    if (r.left > 0)
        Dialogs::info(QStringLiteral("收款合计中有[") + MoneyAmount::text(r.left)
                      + QStringLiteral("]元没有对应的销售单，未作收款记录"));
    if (CHB_AutoMsgRmd && CHB_AutoMsgRmd->isChecked() && Edt_RemdSenPro
        && !Edt_RemdSenPro->text().trimmed().isEmpty())
        UserMessages::send(QString(),
                           DTP_dDate->date().toString(QStringLiteral("yy-MM-dd"))
                               + QStringLiteral("[批量收款销售单] 付方:") + Edt_sPayCom->text()
                               + QStringLiteral(" 金额:") + MoneyAmount::text(*total - r.left) + QStringLiteral("元"),
                           Edt_RemdSenPro->text().trimmed(), -1, -2);
    SBtn_Save->setEnabled(false);
    // The qualifier is needed: inside this class the bare name means the member, which would then
    // be assigned to itself.
    SavedResult = MoneyModules::SavedResult;
    return true;
}

// Checks the growth of a receipt against the payer's prepayment account. Only the part not booked
// yet counts: going from 100.00 to 150.00 tests 50.00, and an equal or smaller amount needs no
// check. It may lower Edt_fmoney before it returns true, so callers must read the amount again
// afterwards.
bool SalesReceiptEditor::prepaymentLimits()
{
    const MoneyAmount::Cents delta = amount() - OldAmount;
    if (delta <= 0)
        return true;
    const std::optional<AccountRules::Figures> f = AccountRules::figures(AccountId);
    if (!f)
        return true;
    // The account as stored now, not as it was when the window opened.
    const QString payer = Edt_sPayCom->text();
    const QString balance = MoneyAmount::text(f->balance);
    const QString credit = MoneyAmount::text(f->credit);
    const MoneyAmount::Cents available = f->balance + f->credit;
    switch (AccountRules::checkCredit(f->balance, f->credit, delta)) {
    case AccountRules::Credit::Fits:
        return true;
    case AccountRules::Credit::NoCredit:
        Dialogs::info(QStringLiteral("不能保存：不能用对方预存货款账户支付[") + MoneyAmount::text(delta) + QStringLiteral("]\n[")
                      + payer + QStringLiteral("]的预存货款余额[") + balance
                      + QStringLiteral("]不足,并对此单位无授信额度，\n不能用对方预存货款账户支付(扣除)"));
        return false;
    // Both cases go into credit, so they share the question below. The over-limit case is handled
    // further once that is answered with yes.
    case AccountRules::Credit::UsesCredit:
    case AccountRules::Credit::OverLimit:
        break;
    }
    if (!Dialogs::confirm(QStringLiteral("[") + payer + QStringLiteral("]的预存货款余额[") + balance
                          + QStringLiteral("]不足，将使用授信额度(账户透支)?是[Yes]"))) {
        Dialogs::info(QStringLiteral("放弃操作，未保存！"));
        return false;
    }
    if (AccountRules::checkCredit(f->balance, f->credit, delta) != AccountRules::Credit::OverLimit)
        return true;
    // With nothing available there is no smaller sum to offer, so the save is refused. The excess
    // in the title is delta minus available: 50.00 wanted with -20.00 available gives 70.00.
    if (available <= 0) {
        Dialogs::info(QStringLiteral("不能增加[") + payer + QStringLiteral("]的收款[") + MoneyAmount::text(delta)
                          + QStringLiteral("]\n对方预存货款余额[") + balance + QStringLiteral("]加上授信额度[") + credit
                          + QStringLiteral("]不足支付货款(扣除)"),
                      QStringLiteral("不能保存：透支超额[") + MoneyAmount::text(delta - available) + QStringLiteral("]"));
        return false;
    }
    // At most what this receipt has booked already plus what is still available.
    const MoneyAmount::Cents most = OldAmount + available;
    if (!Dialogs::confirm(QStringLiteral("[") + payer + QStringLiteral("]的收款[") + MoneyAmount::text(delta)
                          + QStringLiteral("]大于可用透支[") + MoneyAmount::text(available) + QStringLiteral("]\n本次最多收款[")
                          + MoneyAmount::text(most) + QStringLiteral("]?是[Yes]"))) {
        Dialogs::info(QStringLiteral("放弃操作，未保存！"));
        return false;
    }
    // With 100.00 booked, 30.00 available and 180.00 typed, delta is 80.00 and the amount is cut
    // to 130.00, so the save draws exactly the 30.00 left.
    Edt_fmoney->setText(MoneyAmount::text(most));
    return true;
}

// The bill is asked for ahead of the category, because taking over a bill also selects its
// category.
bool SalesReceiptEditor::checkBeforeCategory()
{
    if (Edt_sName->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择销售单"));
        return false;
    }
    return true;
}

// Goes from simple entry checks to those that need stored figures. The prepayment check stands
// last because it can change the amount, which by then has been parsed and compared with the bill.
bool SalesReceiptEditor::checkBeforeSave()
{
    const QString state = Cbb_shabitus->currentText().trimmed();
    if (state.isEmpty() || (state != receiptArrived() && state != receiptPending())) {
        Dialogs::info(QStringLiteral("请您先选择收款状态"));
        return false;
    }
    if (!MoneyAmount::parse(Edt_fmoney->text())) {
        Dialogs::info(QStringLiteral("请输入正确的金额"));
        return false;
    }
    if (!moneyFits(Edt_fmoney, QStringLiteral("fmoney")))
        return false;
    const bool arrived = state == receiptArrived();
    // A pending receipt may be saved without an account; one that has arrived needs it for the
    // booking.
    if (arrived && Edt_sBnKName->text().trimmed().isEmpty()) {
        if (!Dialogs::confirm(QStringLiteral("请您先在下面选择【收款账户】,现在就选择?确定"))) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        // The result can be ignored, since a cancelled pick leaves the name empty and the next
        // test catches that.
        pickAccount();
        if (Edt_sBnKName->text().trimmed().isEmpty()) {
            Dialogs::info(QStringLiteral("不能保存：未选择收款账户"));
            return false;
        }
    }
    if (isNewRecord()) {
        // The bill as stored now: another receipt may have been booked since.
        if (const std::optional<SaleBillFigures> b = SaleBillFigures::read(BillId))
            showBill(*b);
        // Paying more than is open is allowed, but only after a question: 100.00 against 80.00
        // unpaid asks, exactly 80.00 does not. If the bill could not be read again, the figure
        // already shown is used.
        if (amount() > MoneyAmount::parse(Edt_fMoneyNow->text()).value_or(0)
            && !Dialogs::confirm(QStringLiteral("本次收款额[") + Edt_fmoney->text() + QStringLiteral("]大于未收余额[")
                                     + Edt_fMoneyNow->text() + QStringLiteral("]") + QLatin1Char('\n')
                                     + QStringLiteral("您要保存吗？是(保存)，否(放弃)"),
                                 QStringLiteral("警告！"), true, true)) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
    }
    // A pending receipt books nothing, so it is not measured against the prepayment account. One
    // that now changes to arrived has OldAmount 0 and is tested with its full amount.
    if (arrived && CHB_ByMyMonNo->isChecked() && !prepaymentLimits())
        return false;
    return true;
}

void SalesReceiptEditor::beforeWrite(RecordSave &save)
{
    // A blank number is the one proposed once the save took its id.
    if (Edt_sNo->text().trimmed().isEmpty())
        save.newNumber = numberAfterNewId();
    // Composed here, after the checks, so it carries the amount as prepaymentLimits may have
    // lowered it. afterSaveMessage only hands it on.
    m_messageText = DTP_dDate->date().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[销售单]") + Edt_sName->text()
                    + QStringLiteral(" 付方:") + Edt_sPayCom->text() + QStringLiteral(" 到账:") + Edt_fmoney->text()
                    + QStringLiteral("元");
    // The booking is given the same RecordSave as the receipt, not a save of its own, so bill and
    // account are meant to change together with the record.
    MoneyBooking::bookOnSave(MoneyBooking::Receipt, save);
}

// Brings the window in line with what was just stored: OldAmount becomes the newly booked sum, and
// the bill is read again because the booking changes its received and unpaid figures. Saving is
// disabled so that a second click before closing cannot start another save.
void SalesReceiptEditor::afterSave(bool)
{
    const bool arrived = Cbb_shabitus->currentText().trimmed() == receiptArrived();
    OldAmount = arrived ? amount() : 0;
    if (const std::optional<SaleBillFigures> b = SaleBillFigures::read(BillId))
        showBill(*b);
    SBtn_Save->setEnabled(false);
    // The window serves one receipt: it closes once the save is told.
    QTimer::singleShot(0, this, [this] { accept(); });
}

// Returns an empty message for a pending receipt or when there is no recipient field, since the
// text announces money that has arrived. The text itself must have been set by beforeWrite.
RecordEditor::Message SalesReceiptEditor::afterSaveMessage() const
{
    Message m;
    if (Cbb_shabitus->currentText().trimmed() != receiptArrived() || !Edt_RemdSenPro)
        return m;
    m.receivers = Edt_RemdSenPro->text().trimmed();
    m.text = m_messageText;
    m.kind = QStringLiteral("已到账");
    return m;
}
