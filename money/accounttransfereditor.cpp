/*
 * Runs the window for moving money between two accounts, where drawing cash is a transfer whose
 * target is a cash account. Either side is chosen through pickInto, which stores the account's id
 * and lets showAccount fill that side's fields; the two ids reach the row through computed fields.
 * The kind, a text kept in the hidden Edt_sReserve1, selects the title and captions and is saved
 * with the row. On saving, checkBeforeSave vets the accounts and amount, beforeWrite passes the
 * save to MoneyBooking, and afterSave reads the accounts again and locks a booked transfer.
 */
#include "accounttransfereditor.h"

#include "accountrules.h"
#include "moneyamount.h"
#include "moneybooking.h"
#include "moneymodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <sqlquery.h>
#include <rights.h>

using namespace MoneyModules;

namespace {
// Both texts are data as well as labels: they are saved in sReserve1 and compared again in
// showTransferKind after loading. With a changed text, rows already saved would match neither
// kind.
const QString kWithdrawal = QStringLiteral("提现");
const QString kTransfer = QStringLiteral("转账");
// Columns, titles and widths run in parallel, six entries each in the same order, so a column
// added to one needs its partner in the other two.
const QString kAccountColumns = QStringLiteral("shabitus,sType,sNo,sName,sbankreg,fremain");
const QString kAccountTitles = QStringLiteral("状态,账户类型,账号,账户,开户行,账户余额");
const QString kAccountWidths = QStringLiteral("70,78,140,120,180,80");
// The closing AND is deliberate: this text goes in front of a further condition and is not a
// complete clause by itself.
const QString kNoPrepayment = QStringLiteral(" (shabitus='使用中') AND (sType<>'业务单位预存货款') AND ");
} // namespace

AccountTransferEditor::AccountTransferEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlledgerzz"), Module::Transfer, parent)
{
    setObjectName(QStringLiteral("TFmEditlledgerzz"));
    setWindowTitle(QStringLiteral("转账"));
    Lbl_Tit = new QLabel(QStringLiteral("转账单据"), this);
    Lbl_Tit->setObjectName(QStringLiteral("Lbl_Tit"));
    body()->addWidget(Lbl_Tit);
    SBtn_New->setText(QStringLiteral("新增账户转账"));
    SBtn_OutCash = addToolButton(QStringLiteral("SBtn_OutCash"), QStringLiteral("新增提现金"));

    const auto readOnly = [this] {
        auto *e = new QLineEdit(Pnl_Print);
        e->setReadOnly(true);
        return e;
    };
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    Cbb_sName = new QComboBox(Pnl_Print);
    Cbb_sName->setEditable(true);
    QToolButton *nameDots = dotsButton(QStringLiteral("Sbtn_sName"));
    placeField(Cbb_sName, QStringLiteral("Cbb_sName"), QStringLiteral("摘要:"), 1, 0, 1, nameDots);
    lookup(Cbb_sName, TransferSummaries, nameDots);
    Edt_fMoney = new QLineEdit(Pnl_Print);
    Edt_fMoney->setAlignment(Qt::AlignRight);
    placeField(Edt_fMoney, QStringLiteral("Edt_fMoney"), QStringLiteral("转账金额:"), 1, 1);
    SBtn_sLegSour = dotsButton(QStringLiteral("SBtn_sLegSour"));
    SBtn_sLegSour->setToolTip(QStringLiteral("选择转出账户"));
    placeField(Edt_sLegSour = readOnly(), QStringLiteral("Edt_sLegSour"), QStringLiteral("转出账户:"), 2, 0, 1, SBtn_sLegSour);
    SBtn_sLegNow = dotsButton(QStringLiteral("SBtn_sLegNow"));
    SBtn_sLegNow->setToolTip(QStringLiteral("选择转入账户"));
    placeField(Edt_sLegNow = readOnly(), QStringLiteral("Edt_sLegNow"), QStringLiteral("转入账户："), 2, 1, 1, SBtn_sLegNow);
    placeField(Edt_sLegNoSour = readOnly(), QStringLiteral("Edt_sLegNoSour"), QStringLiteral("转出账号:"), 3, 0);
    placeField(Edt_sLegNoNow = readOnly(), QStringLiteral("Edt_sLegNoNow"), QStringLiteral("转入账号:"), 3, 1);
    placeField(Edt_sBankSour = readOnly(), QStringLiteral("Edt_sBankSour"), QStringLiteral("开户银行:"), 4, 0);
    placeField(Edt_sBankNow = readOnly(), QStringLiteral("Edt_sBankNow"), QStringLiteral("开户银行:"), 4, 1);
    // The two balances are for display only. They are bound to no column below, so the code fills
    // and resets them by hand.
    placeField(Edt_fSour = readOnly(), QStringLiteral("Edt_fSour"), QStringLiteral("账户余额:"), 5, 0);
    placeField(Edt_fNow = readOnly(), QStringLiteral("Edt_fNow"), QStringLiteral("账户余额:"), 5, 1);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *agent = dotsButton(QStringLiteral("SBtn_sEmGetMoney"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("经办人:"), 6, 0, 1, agent);
    userPicker(agent, Edt_sEmAgent, 1);
    Edt_shabitus = new QComboBox(Pnl_Print);
    Edt_shabitus->addItems({transferPending(), transferDone()});
    // The user cannot change the status here; it comes from the field's starting value or from the
    // loaded row.
    Edt_shabitus->setEnabled(false);
    placeField(Edt_shabitus, QStringLiteral("Edt_shabitus"), QStringLiteral("状态:"), 6, 1);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 7, 0);
    // Never shown: it carries the kind of transfer into the column sReserve1 and so needs no place
    // in the grid.
    Edt_sReserve1 = new QLineEdit(Pnl_Print);
    Edt_sReserve1->setObjectName(QStringLiteral("Edt_sReserve1"));
    Edt_sReserve1->hide();
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(60);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 8, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(700, 400);

    field(QStringLiteral("sName"), Cbb_sName);
    // Name, number and bank of both accounts are stored in the transfer itself, beside the ids, so
    // a loaded slip shows them from its own row.
    field(QStringLiteral("sLegSour"), Edt_sLegSour);
    field(QStringLiteral("sLegNoSour"), Edt_sLegNoSour);
    field(QStringLiteral("sBankSour"), Edt_sBankSour);
    field(QStringLiteral("sLegNow"), Edt_sLegNow);
    field(QStringLiteral("sLegNoNow"), Edt_sLegNoNow);
    field(QStringLiteral("sBankNow"), Edt_sBankNow);
    field(QStringLiteral("fMoney"), Edt_fMoney).title(QStringLiteral("转账金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("shabitus"), Edt_shabitus).startsAs(transferDone());
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sReserve1"), Edt_sReserve1);
    // These columns have no widget. The lambdas read the members when they are called, so both ids
    // must be up to date before a save; afterLoad reads the same columns back.
    field(QStringLiteral("iFk6028"), nullptr).computed([this] { return SourceAccountId; });
    field(QStringLiteral("iFkE6028"), nullptr).computed([this] { return TargetAccountId; });
    numericKeys(Edt_fMoney, true, true);

    // Drops every connection made on this button so far, so that a click runs newTransfer alone
    // and not an earlier handler as well.
    SBtn_New->disconnect();
    connect(SBtn_New, &QToolButton::clicked, this, &AccountTransferEditor::newTransfer);
    connect(SBtn_OutCash, &QToolButton::clicked, this, &AccountTransferEditor::newCashWithdrawal);
    connect(SBtn_sLegSour, &QToolButton::clicked, this, [this] {
        pickInto({Edt_sLegSour, Edt_sLegNoSour, Edt_sBankSour, Edt_fSour}, &SourceAccountId,
                 QStringLiteral("使用中账户(转出)"), kNoPrepayment);
    });
    connect(SBtn_sLegNow, &QToolButton::clicked, this, [this] {
        if (!pickInto({Edt_sLegNow, Edt_sLegNoNow, Edt_sBankNow, Edt_fNow}, &TargetAccountId,
                      QStringLiteral("使用中账户(转入)"), kNoPrepayment))
            return;
        // The target alone decides the kind: a cash account makes it a withdrawal, any other a
        // plain transfer. A cancelled choice has already returned, leaving the kind as it was.
        const std::optional<AccountRules::Figures> f = AccountRules::figures(TargetAccountId);
        const QString kind = f && f->type.trimmed() == cashType() ? kWithdrawal : kTransfer;
        Edt_sReserve1->setText(kind);
        showTransferKind(kind);
    });
}

// Sets title and captions for one of the two known kinds. Any other text, such as an empty one,
// leaves them all as they stand.
void AccountTransferEditor::showTransferKind(const QString &kind)
{
    // The amount's caption, then each side's account and account number.
    static const char *const labels[] = {"Lbl_fMoney", "Lbl_sLegSour", "Lbl_sLegNoSour", "Lbl_sLegNow", "Lbl_sLegNoNow"};
    QStringList texts;
    if (kind == kWithdrawal) {
        Lbl_Tit->setText(QStringLiteral("提取现金"));
        texts = {QStringLiteral("提现金额"), QStringLiteral("银行账户:"), QStringLiteral("银行账号:"),
                 QStringLiteral("现金账户:"), QStringLiteral("现金账号:")};
    } else if (kind == kTransfer) {
        Lbl_Tit->setText(QStringLiteral("转账单据"));
        texts = {QStringLiteral("转账金额"), QStringLiteral("转出账户:"), QStringLiteral("转出账号:"),
                 QStringLiteral("转入账户:"), QStringLiteral("转入账号:")};
    }
    // The captions in texts must keep the order of labels, as they are paired by index. For an
    // unknown kind texts is empty and the loop does nothing.
    for (int i = 0; i < texts.size(); ++i) {
        if (auto *l = findChild<QLabel *>(QLatin1String(labels[i])))
            l->setText(texts.at(i));
    }
}

// Fills one side's fields with the account's present data. It does not set the side's id, which is
// up to the caller, and an account that is not found leaves the fields untouched.
void AccountTransferEditor::showAccount(const Side &side, int id)
{
    const std::optional<AccountRules::Figures> f = AccountRules::figures(id);
    if (!f)
        return;
    side.name->setText(f->name);
    side.number->setText(f->number);
    side.balance->setText(MoneyAmount::text(f->balance));
    SqlQuery q(QStringLiteral("SELECT sbankreg FROM tlledgermanage WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (q.open() && q.next())
        side.bank->setText(q.str(QStringLiteral("sbankreg")));
}

// Lets the user choose an account for one side. When nothing is chosen it returns false, and both
// the id and the fields keep their former values.
bool AccountTransferEditor::pickInto(const Side &side, int *id, const QString &caption, const QString &where)
{
    const int picked = pickRecord({.moduleNo = Account,
                                   .titles = kAccountTitles,
                                   .fields = kAccountColumns,
                                   .caption = caption,
                                   .where = where,
                                   .widths = kAccountWidths,
                                   .nameColumns = QStringLiteral("2,3,4,5")})
                           .id;
    if (picked < 1)
        return false;
    *id = picked;
    showAccount(side, picked);
    return true;
}

// Accepts only a prepayment account and shows it as the target. Setting TargetAccountId is left to
// the caller.
bool AccountTransferEditor::readPresetTarget(int accountId)
{
    const std::optional<AccountRules::Figures> f = AccountRules::figures(accountId);
    if (!f || !f->prepayment())
        return false;
    showAccount({Edt_sLegNow, Edt_sLegNoNow, Edt_sBankNow, Edt_fNow}, accountId);
    return true;
}

void AccountTransferEditor::afterNewRecord()
{
    // Undoes the locking that a booked transfer leaves behind in afterLoad or afterSave.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_sLegNow, SBtn_Save, SBtn_sLegSour, Edt_fMoney})
        w->setEnabled(true);
    if (ParentModuleNo == Account && ParentId > 0 && m_presetTarget < 0) {
        // Set before the account is tested, so the preset is tried once per window, even if the
        // parent turns out not to be a prepayment account. The ordinary pickers filter such
        // accounts out.
        m_presetTarget = ParentId;
        // Opened from a prepayment account's list: it is the fixed target.
        if (readPresetTarget(ParentId)) {
            TargetAccountId = ParentId;
            SBtn_sLegNow->setEnabled(false);
        }
    }
}

void AccountTransferEditor::newTransfer()
{
    if (!Rights::check(RightsText, 11, false))
        return;
    newRecordDefaults();
    // Without this reset the computed fields would write the previous transfer's accounts into the
    // new row.
    SourceAccountId = TargetAccountId = -1;
    for (QLineEdit *e : {Edt_sLegSour, Edt_sLegNoSour, Edt_sBankSour, Edt_sLegNow, Edt_sLegNoNow, Edt_sBankNow})
        e->clear();
    Edt_fSour->setText(QStringLiteral("0"));
    Edt_fNow->setText(QStringLiteral("0"));
    Edt_sReserve1->setText(kTransfer);
    showTransferKind(kTransfer);
}

void AccountTransferEditor::newCashWithdrawal()
{
    newTransfer();
    // newTransfer returns no result, so the record's state is asked instead; a loaded transfer
    // still on display ends here.
    if (!isNewRecord())
        return;
    TargetAccountId = -1;
    pickInto({Edt_sLegNow, Edt_sLegNoNow, Edt_sBankNow, Edt_fNow}, &TargetAccountId,
             QStringLiteral("使用中[本单位现金]类账户"),
             QStringLiteral(" (shabitus='使用中') AND (sType='本单位现金') AND "));
    // newTransfer emptied this field, so text in it now means an account was picked. After a
    // cancel the slip remains an ordinary new transfer.
    if (!Edt_sLegNow->text().trimmed().isEmpty()) {
        Cbb_sName->setCurrentText(QStringLiteral("提现金"));
        Edt_sReserve1->setText(kWithdrawal);
        showTransferKind(kWithdrawal);
    } else {
        Dialogs::info(QStringLiteral("您没有选择[本单位现金]类账户，如果没有，可以到账户管理中建立"));
    }
}

void AccountTransferEditor::afterLoad(const QVariantMap &row)
{
    SourceAccountId = row.value(QStringLiteral("iFk6028")).toInt();
    TargetAccountId = row.value(QStringLiteral("iFkE6028")).toInt();
    // A booked transfer is shown, never saved again.
    const bool done = row.value(QStringLiteral("shabitus")).toString().trimmed() == transferDone();
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_Save, SBtn_sLegNow, SBtn_sLegSour, Edt_fMoney})
        w->setEnabled(!done);
    showTransferKind(row.value(QStringLiteral("sReserve1")).toString().trimmed());
    // The row holds no balances, so these are the accounts' present ones, not those at the time of
    // the transfer. value_or covers an account that can no longer be found.
    Edt_fSour->setText(MoneyAmount::text(AccountRules::figures(SourceAccountId).value_or(AccountRules::Figures()).balance));
    Edt_fNow->setText(MoneyAmount::text(AccountRules::figures(TargetAccountId).value_or(AccountRules::Figures()).balance));
}

bool AccountTransferEditor::checkBeforeSave()
{
    if (Edt_sLegSour->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您选择要转出的账户"));
        return false;
    }
    if (Edt_sLegNow->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您选择要转入的账户"));
        return false;
    }
    // The test for a positive id keeps two unset ids, both -1 or both 0, from being taken for the
    // same account.
    if (SourceAccountId > 0 && SourceAccountId == TargetAccountId) {
        Dialogs::info(QStringLiteral("同一账户不能向自身账户转入款项"));
        return false;
    }
    // A transfer moves a positive amount; 0 or less would move nothing or
    // move money backwards under the source's name.
    if (!moneyFits(Edt_fMoney, QStringLiteral("fMoney")))
        return false;
    // Text that cannot be parsed gets the same message as zero or less. A new slip starts at "0",
    // so it is refused here until an amount is entered.
    const std::optional<MoneyAmount::Cents> amount = MoneyAmount::parse(Edt_fMoney->text());
    if (!amount || *amount <= 0) {
        Dialogs::info(QStringLiteral("转账金额必须大于零"));
        Edt_fMoney->setFocus();
        return false;
    }
    return true;
}

void AccountTransferEditor::beforeWrite(RecordSave &save)
{
    // This class changes no balance itself; the booking is left to MoneyBooking, which receives
    // the save before the row is written.
    MoneyBooking::bookOnSave(MoneyBooking::Transfer, save);
}

void AccountTransferEditor::afterSave(bool)
{
    // Reading both accounts again replaces the balances shown before the save with the current
    // ones.
    showAccount({Edt_sLegSour, Edt_sLegNoSour, Edt_sBankSour, Edt_fSour}, SourceAccountId);
    showAccount({Edt_sLegNow, Edt_sLegNoNow, Edt_sBankNow, Edt_fNow}, TargetAccountId);
    // Another save from this window would pass through beforeWrite again with a transfer that is
    // already booked.
    if (Edt_shabitus->currentText().trimmed() == transferDone()) {
        SBtn_Save->setEnabled(false);
        SBtn_sLegNow->setEnabled(false);
    }
}
