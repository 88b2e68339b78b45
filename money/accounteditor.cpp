/*
 * Edits one money account on a form that adapts to its kind: bank or other, own cash, or a unit's
 * prepayment account. The type text in Cbb_sType decides the kind, and applyAccountType() fills in
 * and locks fields after the user or newOfKind() has set it. The owner, customer and dealer ids
 * have no widgets; the pickers and afterLoad() set them, and computed fields carry them into the
 * row. checkBeforeSave() tests the form, and beforeWrite() adds a last test against the stored row
 * that runs before the account is written.
 */
#include "accounteditor.h"

#include "accountrules.h"
#include "balanceprint.h"
#include "moneyamount.h"
#include "moneymodules.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <documentnumber.h>
#include <reportdocument.h>
#include <coremodules.h>
#include <lookupcombofill.h>
#include <rights.h>

using namespace MoneyModules;

namespace {
constexpr int Supplier = Module::Supplier;
const QString kBankTitle = QStringLiteral("[银行或其它]类账户");
} // namespace

AccountEditor::AccountEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlledgermanage"), 0, parent)
{
    setObjectName(QStringLiteral("TFmEditlledgermnge"));
    setWindowTitle(QStringLiteral("编辑账户"));
    Lbl_Tit = new QLabel(QStringLiteral("银行或其它类账户"), this);
    Lbl_Tit->setObjectName(QStringLiteral("Lbl_Tit"));
    body()->addWidget(Lbl_Tit);

    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    Cbb_sType = new QComboBox(Pnl_Print);
    // Editable, so that setCurrentText() can show a type the list lacks, such as a stored one or
    // the kind a menu entry names.
    Cbb_sType->setEditable(true);
    Sbtn_sType = dotsButton(QStringLiteral("Sbtn_sType"));
    placeField(Cbb_sType, QStringLiteral("Cbb_sType"), QStringLiteral("账户类型:"), 0, 1, 1, Sbtn_sType);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("账号:"), 1, 0);
    Edt_sName = new QLineEdit(Pnl_Print);
    SBtn_SelectCom = dotsButton(QStringLiteral("SBtn_SelectCom"));
    SBtn_SelectCom->hide();
    placeField(Edt_sName, QStringLiteral("Edt_sName"), QStringLiteral("账户名:"), 1, 1, 1, SBtn_SelectCom);
    placeField(Edt_sbankreg = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sbankreg"), QStringLiteral("开户行:"), 2, 0);
    placeField(Edt_sbankAdd = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sbankAdd"), QStringLiteral("银行地址:"), 2, 1);
    placeField(Edt_sbankphone = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sbankphone"), QStringLiteral("银行电话:"), 3, 0);
    DTP_dregdate = new QDateEdit(Pnl_Print);
    DTP_dregdate->setCalendarPopup(true);
    DTP_dregdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dregdate, QStringLiteral("DTP_dregdate"), QStringLiteral("开户日期:"), 3, 1);
    Edt_fremain = new QLineEdit(Pnl_Print);
    Edt_fremain->setAlignment(Qt::AlignRight);
    LBl_fremain = new QLabel(QStringLiteral("(建议从收支明细充值)"), Pnl_Print);
    LBl_fremain->setObjectName(QStringLiteral("LBl_fremain"));
    LBl_fremain->setStyleSheet(QStringLiteral("color: red"));
    LBl_fremain->hide();
    placeField(Edt_fremain, QStringLiteral("Edt_fremain"), QStringLiteral("账户余额："), 4, 0, 1, LBl_fremain);
    Edt_fcremoney = new QLineEdit(Pnl_Print);
    Edt_fcremoney->setAlignment(Qt::AlignRight);
    placeField(Edt_fcremoney, QStringLiteral("Edt_fcremoney"), QStringLiteral("授信(透支)额："), 4, 1);
    Cbb_shabitus = new QComboBox(Pnl_Print);
    Cbb_shabitus->addItems({accountInUse(), QStringLiteral("未使用"), QStringLiteral("已注销")});
    placeField(Cbb_shabitus, QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 5, 0);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *agents = dotsButton(QStringLiteral("SBtn_sEmAgent"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("管理人:"), 5, 1, 1, agents);
    userPicker(agents, Edt_sEmAgent, 1);
    Edt_sComOwner = new QLineEdit(Pnl_Print);
    Edt_sComOwner->setReadOnly(true);
    SBtn_sComOwner = dotsButton(QStringLiteral("SBtn_sComOwner"));
    placeField(Edt_sComOwner, QStringLiteral("Edt_sComOwner"), QStringLiteral("所属单位:"), 6, 0, 1, SBtn_sComOwner);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 6, 1);
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(60);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 7, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(680, 380);

    fillTypes(true);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sbankreg"), Edt_sbankreg);
    field(QStringLiteral("sbankAdd"), Edt_sbankAdd);
    field(QStringLiteral("sbankphone"), Edt_sbankphone);
    field(QStringLiteral("dregdate"), DTP_dregdate).today();
    // The opening balance; afterwards only the documents move it.
    field(QStringLiteral("fremain"), Edt_fremain).title(QStringLiteral("账户余额")).startsAs(QStringLiteral("0")).money().insertOnly();
    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(accountInUse());
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sComOwner"), Edt_sComOwner);
    field(QStringLiteral("fcremoney"), Edt_fcremoney).title(QStringLiteral("授信(透支)额")).startsAs(QStringLiteral("0")).money();
    // The ids are read through the lambdas when the value is asked for, so a later pick counts.
    // The columns iFk6061 and iFk6066 are the ones AccountRules::prepaymentAccount() searches for
    // a unit's account.
    field(QStringLiteral("iFk6063"), nullptr).computed([this] { return OwnerCompanyId; });
    field(QStringLiteral("iFk6061"), nullptr).computed([this] { return CustomerId; });
    field(QStringLiteral("iFk6066"), nullptr).computed([this] { return DealerId; });
    numericKeys(Edt_fremain, true, true);
    numericKeys(Edt_fcremoney, true, true);
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);

    PMN_New = new QMenu(this);
    PMN_New->setObjectName(QStringLiteral("PMN_New"));
    const struct
    {
        const char *name;
        const char *text;
        QString type;
    } kinds[] = {{"PMN_New_New1", "新增_[银行或其它]类账户", QStringLiteral("银行账户")},
                 {"PMN_New_New2", "新增_[本单位现金]类账户", cashType()},
                 {"PMN_New_New3Ychk", "新增_[业务单位预存货款]类账户", prepaymentType()}};
    for (const auto &k : kinds) {
        QAction *a = PMN_New->addAction(QString::fromUtf8(k.text));
        a->setObjectName(QLatin1String(k.name));
        // Copied out of kinds, which is gone when the constructor returns, while the lambda runs
        // later, when the menu is used.
        const QString type = k.type;
        connect(a, &QAction::triggered, this, [this, type] { newOfKind(type); });
    }
    // "新增" opens the menu of kinds instead of starting a record itself.
    SBtn_New->disconnect();
    SBtn_New->setMenu(PMN_New);
    SBtn_New->setPopupMode(QToolButton::InstantPopup);

    PMN_Print = createPrintMenu();
    BalancePrint::addCommands(PMN_Print, this, [this](bool withBalance) { printBalance(withBalance); });

    // textActivated comes from a choice by the user, not from setCurrentText(). Setting the type
    // in code therefore opens no picker, and newOfKind() has to call applyAccountType() itself.
    connect(Cbb_sType, &QComboBox::textActivated, this, [this] { applyAccountType(); });
    connect(SBtn_SelectCom, &QToolButton::clicked, this, &AccountEditor::pickPartner);
    connect(SBtn_sComOwner, &QToolButton::clicked, this, &AccountEditor::pickOwner);
    connect(Sbtn_sType, &QToolButton::clicked, this, [this] {
        QString unused;
        LookupComboFill::fill(Cbb_sType, ModuleNo, AccountTypes, LookupFill::PickName, false, unused);
        Cbb_sType->addItem(prepaymentType());
    });
}

bool AccountEditor::printBalance(bool withBalance, const QString &pdfPath)
{
    // The top-up hint is for the screen only.
    QList<QWidget *> blank{LBl_fremain};
    if (!withBalance)
        blank << Edt_fremain << Edt_fcremoney;
    return printReport([this, blank] { return BalancePrint::plain(drawnPanelReport(blank)); }, pdfPath);
}

void AccountEditor::fillTypes(bool withBasic)
{
    // clear() also empties the text of an editable combo, so the type shown is held here and put
    // back at the end.
    const QString current = Cbb_sType->currentText();
    Cbb_sType->clear();
    QString unused;
    LookupComboFill::fill(Cbb_sType, Account, AccountTypes, LookupFill::Fill, false, unused);
    // The count is tested before the cash and prepayment types are added; after them it could
    // never be 0. The basic type then stands in for an empty lookup.
    if (withBasic && Cbb_sType->count() == 0)
        Cbb_sType->addItem(QStringLiteral("基本户"));
    Cbb_sType->addItem(cashType());
    Cbb_sType->addItem(prepaymentType());
    Cbb_sType->setCurrentText(current);
}

bool AccountEditor::prepaymentKind() const
{
    return Cbb_sType->currentText().trimmed() == prepaymentType();
}

void AccountEditor::afterNewRecord()
{
    Edt_sNo->clear();   // an account's number is typed, or the unit's
    // Undoes the locks that afterLoad() put on a saved account: a new one takes an opening balance
    // and a free choice of type.
    Edt_fremain->setReadOnly(false);
    Cbb_sType->setEnabled(true);
    Sbtn_sType->setEnabled(true);
    Edt_fcremoney->setText(QStringLiteral("0"));
    // Opened from one of the own companies, the account belongs to it. With no owner known, name,
    // owner and type start blank; with one, they are left as they stand.
    if (ParentModuleNo == OwnCompany && ParentId > 0)
        OwnerCompanyId = ParentId;
    if (OwnerCompanyId <= 0) {
        Edt_sComOwner->clear();
        Edt_sName->clear();
        Cbb_sType->setCurrentIndex(-1);
    }
    LBl_fremain->hide();
    SBtn_SelectCom->hide();
    Lbl_Tit->setText(kBankTitle);
}

void AccountEditor::afterLoad(const QVariantMap &row)
{
    // A NULL id reads as 0 here, while a new form holds -1; the checks therefore ask for ids below
    // 1 rather than for one value.
    OwnerCompanyId = row.value(QStringLiteral("iFk6063")).toInt();
    CustomerId = row.value(QStringLiteral("iFk6061")).toInt();
    DealerId = row.value(QStringLiteral("iFk6066")).toInt();
    // The balance of a saved account is what its documents made it.
    Edt_fremain->setReadOnly(true);
    const QString type = row.value(QStringLiteral("sType")).toString().trimmed();
    const bool prepayment = type == prepaymentType();
    if (prepayment) {
        Lbl_Tit->setText(QStringLiteral("[业务单位预存货款]类账户"));
        SBtn_SelectCom->show();
        LBl_fremain->show();
    } else if (type == cashType()) {
        Lbl_Tit->setText(QStringLiteral("[本单位现金]类账户"));
    }
    // What the documents booked follows the account's kind, so an account
    // carrying bookings keeps it.
    const bool fixedKind = prepayment || type == cashType() || AccountRules::carriesBookings(RecordId).value_or(true);
    // Cash and prepayment accounts are locked without a query. For the others a failed query
    // counts as booked, so the type can't be changed while the bookings are unknown.
    Cbb_sType->setEnabled(!fixedKind);
    Sbtn_sType->setEnabled(!fixedKind);
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_sbankphone, Edt_sbankAdd, Edt_sName})
        w->setEnabled(!prepayment);
}

void AccountEditor::newOfKind(const QString &type)
{
    if (!Rights::check(RightsText, 11, false))
        return;
    // The defaults come first, so they can't overwrite the type set below. The partner ids are
    // reset because an id left from the account shown before would pass the partner check in
    // checkBeforeSave() for the wrong unit.
    newRecordDefaults();
    CustomerId = -1;
    DealerId = -1;
    Cbb_sType->setCurrentText(type);
    applyAccountType();
}

// Works from the type text alone, so callers set the combo first. The prepayment kind asks for a
// unit at once; the cash kind asks for an owner if none is shown and fills only fields that are
// still blank; other types just get the plain title and open fields.
void AccountEditor::applyAccountType()
{
    Lbl_Tit->setText(kBankTitle);
    const bool prepayment = prepaymentKind();
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_sbankphone, Edt_sbankAdd, Edt_sName})
        w->setEnabled(!prepayment);
    SBtn_SelectCom->setVisible(prepayment);
    LBl_fremain->setVisible(prepayment);
    QString colour;
    if (prepayment) {
        Lbl_Tit->setText(QStringLiteral("[业务单位预存货款]类账户"));
        if (Edt_sbankreg->text().trimmed().isEmpty())
            Edt_sbankreg->setText(QStringLiteral("本单位财务中心[销售]"));
        pickPartner();
        // A name still blank means no unit was taken. The type is then dropped again, so the cash
        // test further down sees an empty text and does nothing.
        if (Edt_sName->text().trimmed().isEmpty()) {
            Cbb_sType->setCurrentIndex(-1);
            Edt_sbankreg->clear();
        } else {
            colour = QStringLiteral("background-color: rgb(226, 248, 203)");
        }
    }
    // An empty style sheet takes off the green left by an earlier prepayment choice.
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_sName, Edt_sNo, Edt_sbankreg, Edt_fremain})
        w->setStyleSheet(colour);
    if (Cbb_sType->currentText().trimmed() == cashType()) {
        Lbl_Tit->setText(QStringLiteral("[本单位现金]类账户"));
        if (Edt_sComOwner->text().trimmed().isEmpty()) {
            pickOwner();
            if (Edt_sName->text().trimmed().isEmpty())
                Edt_sName->setText(QStringLiteral("本单位出纳管理现金"));
        }
        if (Edt_sbankreg->text().trimmed().isEmpty())
            Edt_sbankreg->setText(QStringLiteral("本单位出纳的保险柜"));
        if (Edt_sNo->text().trimmed().isEmpty())
            Edt_sNo->setText(RecordStore::proposedNumber(DocumentNumber::recordPrefix(Account), Account));
    }
}

// Takes a unit as the account's partner. Nothing on the form changes when the pick is cancelled or
// a supplier is chosen.
void AccountEditor::pickPartner()
{
    const Picked p = pickRecord({.moduleNo = Customer,
                                 .titles = QStringLiteral("单位名称,主联系人,信用等级,单位电话,单位地址,单位编号,发票单位名,发票类型"),
                                 .fields = QStringLiteral("sName,sMainlm,sHonorStage,sPhone,sAddress,sNo,sComInvo,sTypeinvo"),
                                 .nameColumns = QStringLiteral("0,5")});
    const int kind = p.moduleNo;
    const int id = p.id;
    if (id < 1)
        return;
    if (kind == Supplier) {
        Dialogs::info(QStringLiteral("供应商在本单位无须预存货款账户！"));
        return;
    }
    // Just one of the two ids is set, so the account names a single unit: a picked dealer 12 gives
    // CustomerId -1 and DealerId 12, and drops a customer chosen before.
    CustomerId = kind == Dealer ? -1 : id;
    DealerId = kind == Dealer ? id : -1;
    // Name columns 0 and 5 are sName and sNo, so the unit's name is the first part and its number
    // the second.
    Edt_sName->setText(p.names.section(QLatin1Char(','), 0, 0));
    Edt_sNo->setText(p.names.section(QLatin1Char(','), 1, 1));
}

void AccountEditor::pickOwner()
{
    const Picked p = pickRecord({.moduleNo = OwnCompany,
                                 .titles = QStringLiteral("单位名称,编号"),
                                 .fields = QStringLiteral("sName,sNo"),
                                 .caption = QStringLiteral("所有单位"),
                                 .where = QStringLiteral(" (sName<>'') AND "),
                                 .widths = QStringLiteral("218,140")});
    // Text and id come from the same pick. Without a record the id becomes -1, which
    // afterNewRecord() treats as no owner.
    Edt_sComOwner->setText(p.names.trimmed());
    OwnerCompanyId = p.id > 0 ? p.id : -1;
}

bool AccountEditor::checkBeforeCategory()
{
    if (Cbb_sType->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择账户类型"));
        return false;
    }
    return true;
}

bool AccountEditor::checkBeforeSave()
{
    if (Edt_sNo->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先填写账号"));
        Edt_sNo->setFocus();
        return false;
    }
    for (QLineEdit *e : {Edt_fremain, Edt_fcremoney}) {
        // Tests whether parse() gave an amount at all, so 0 passes and unreadable text is refused.
        if (!MoneyAmount::parse(e->text())) {
            Dialogs::info(QStringLiteral("请输入正确的金额"));
            e->setFocus();
            return false;
        }
        // The column name is the widget's name without its first four characters: Edt_fremain
        // gives fremain.
        if (!moneyFits(e, e->objectName().mid(4)))
            return false;
    }
    if (!prepaymentKind())
        return true;
    if (CustomerId < 1 && DealerId < 1) {
        Dialogs::info(AccountRules::noPartnerMessage());
        return false;
    }
    // One prepayment account per unit, for a new account and for one
    // pointed at another unit alike.
    for (const auto &[unit, module] : {std::pair{CustomerId, Customer}, std::pair{DealerId, Dealer}}) {
        if (unit < 1)
            continue;
        // A saved account leaves itself out of the search, or it would be found as its own
        // duplicate. A new one passes 0.
        const std::optional<AccountRules::Found> f = AccountRules::prepaymentAccount(module, unit, qMax(RecordId, 0));
        // No answer isn't the same as no account: a failed query stops the save, while a Found
        // with id 0 lets it go on.
        if (!f) {
            Dialogs::dbError();
            return false;
        }
        if (f->id > 0) {
            Dialogs::info(AccountRules::secondAccountMessage(*f));
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
    }
    return true;
}

// Hangs the kind check in front of a priorWrite step already there. It has to run before the row
// is written, because keepsItsKind() compares the new type with the stored one. The type and id
// are copied now, so the step needs nothing from the form.
void AccountEditor::beforeWrite(RecordSave &save)
{
    const QString type = Cbb_sType->currentText();
    const int id = RecordId;
    const auto further = save.priorWrite;
    save.priorWrite = [type, id, further](int newId) {
        const StoreResult kept = AccountRules::keepsItsKind(id, type);
        if (!kept.ok() || !further)
            return kept;
        return further(newId);
    };
}
