/*
 * Edits one service order: it lays out the form, ties its widgets to the columns of tlserforcust
 * and adds the order's own rules to the base editor's load, save and print steps. After a new
 * record or a load the hooks fill in times, partner and total. On saving, checkBeforeSave can stop
 * the save, beforeWrite supplies a number if none was typed, and afterSave sends the notes. Fee
 * boxes feed sumFees, whose total is stored and also printed in words. Printing goes either
 * through the drawn panel or through an HTML template.
 */
#include "serviceordereditor.h"

#include "servicemodules.h"
#include "serviceorderrules.h"
#include "serviceordertemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <reportdocument.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <documentnumber.h>
#include <duplicatenumber.h>
#include <moneyamount.h>
#include <optionaldateedit.h>
#include <printheader.h>
#include <session.h>
#include <sqlquery.h>
#include <documentutils.h>
#include <rights.h>
#include <usermessages.h>

namespace {
// One key for both editTitle and restoreTitle, so that a title the user changes is looked up under
// the name it was kept under.
const QString kTitleValue = QStringLiteral("qvfwdtitle");
}

// buildPanel has to run before the field calls, since they take the widget pointers it sets; until
// then those are null.
ServiceOrderEditor::ServiceOrderEditor(QWidget *parent)
    : ServiceEditor(QStringLiteral("tlserforcust"), Module::ServiceOrder, parent)
{
    setObjectName(QStringLiteral("FmEditserforcust"));
    setWindowTitle(QStringLiteral("服务单"));
    buildPanel();

    field(QStringLiteral("sName"), Cbb_sName).title(QStringLiteral("主题"));
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(ServiceOrderRules::accepted());
    field(QStringLiteral("sImport"), CBB_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), CBB_sPri).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sCompanyCus"), Edt_sCompanyCus);
    field(QStringLiteral("sLmCus"), Edt_sLmCus);
    field(QStringLiteral("sPhoneCus"), Edt_sPhoneCus);
    field(QStringLiteral("sAskType"), CBB_sAskType);
    // One column fed by two boxes: withTime joins the time box to the date box.
    field(QStringLiteral("dDate"), DTP_dDate).withTime(DTP_dDateTime);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("dBook"), DTP_dBook).withTime(DTP_dBookTime);
    field(QStringLiteral("sBookAddr"), Edt_sBookAddr);
    field(QStringLiteral("sSerLM"), Edt_sSerLM);
    field(QStringLiteral("sBookType"), CBB_sBookType);
    field(QStringLiteral("sermode"), Cbb_sermode);
    field(QStringLiteral("dBegdate"), DTP_dBegdate).withTime(DTP_dBegdateTime);
    field(QStringLiteral("dEnddate"), DTP_dEnddate).withTime(DTP_dEndTime);
    field(QStringLiteral("sCusevalu"), Cbb_sCusevalu);
    // Gives the columns sItem01 to sItem05 and fItem01 to fItem05. The titles 费用1 to 费用5 are the
    // same names checkBeforeSave uses when it refuses a fee.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        field(QStringLiteral("sItem0") + n, Edt_sItem[i]);
        field(QStringLiteral("fItem0") + n, Edt_fItem[i]).title(QStringLiteral("费用") + n).startsAs(QStringLiteral("0")).money();
    }
    field(QStringLiteral("fSerMoney"), Edt_fSerMoney).title(QStringLiteral("费用")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sMemo"), Mem_sMemo);
    parentLink(Module::Customer);
    parentLink(Module::Dealer);

    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    setSaveFailureMessage(QStringLiteral("保存数据操作失败！"));
    setClosingGlide(25, 24);
    autoMessageBox();

    PMN_Print = new QMenu(this);
    PMN_Print->setObjectName(QStringLiteral("PMN_Print"));
    PMN_Print->addAction(QStringLiteral("直接打印"), this, &RecordEditor::printClicked);
    PMN_Print->addSeparator();
    PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"), this, &ServiceOrderEditor::printHtml);
    // Drops the connections from this button to the editor, so that a click only opens the menu
    // below; otherwise an earlier handler would run as well. Direct printing stays reachable as
    // the menu's first entry.
    Sbtn_Print->disconnect(this);
    connect(Sbtn_Print, &QToolButton::clicked, this,
            [this] { PMN_Print->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height()))); });

    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &ServiceOrderEditor::pickPartner);
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the loop variable is gone when the click comes.
        // pickFeeItem counts from 1, so box 0 asks for row 1.
        connect(Sbtn_sItem[i], &QToolButton::clicked, this, [this, i] { pickFeeItem(i + 1); });
        // textChanged also fires when code sets a fee, so the total follows picked fees as well as
        // typed ones.
        connect(Edt_fItem[i], &QLineEdit::textChanged, this, &ServiceOrderEditor::sumFees);
    }
    connect(Sbtn_SumMoney, &QToolButton::clicked, this, &ServiceOrderEditor::sumFees);
    connect(header, &PrintHeader::titleDoubleClicked, this, [this] { header->editTitle(kTitleValue); });
    header->restoreTitle(kTitleValue);
}

void ServiceOrderEditor::rolesApplied()
{
    // The base goes first so that the setting of the category button below is the last one made.
    ServiceEditor::rolesApplied();
    // The user's own orders keep the categories they were given.
    Sbtn_sSortName->setEnabled(RequestedModuleNo != Module::MyServiceOrder);
}

// Lays out the panel on fixed grid rows: acceptance in 2 to 8, booking from 9, execution from 12,
// fee items in 15, total in 16 and the printed remarks in 17. A new row in between means
// renumbering those after it.
void ServiceOrderEditor::buildPanel()
{
    using namespace ServiceLists;
    QGridLayout *grid = panelGrid();
    header = new PrintHeader(Pnl_Print, grid, 0, 4, QStringLiteral("服 务 单"), QStringLiteral("双击鼠标可以修改名称"),
                             QStringLiteral("Edt_FaxFrom"));

    // Acceptance.
    Cbb_sName = listField("Cbb_sName", "主题：", 2, 0, Subjects, "SBtn_sName", 2);
    // listField returns only the combo, so the button it made is fetched by its object name; both
    // strings must stay equal.
    SBtn_sName = Pnl_Print->findChild<QToolButton *>(QStringLiteral("SBtn_sName"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 3, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号："), 3, 1);
    // Not editable, unlike the lookup combos: the user can choose only between these two states,
    // whose texts come from the same functions the rules use.
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->addItems({ServiceOrderRules::accepted(), ServiceOrderRules::completed()});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态："), 4, 0);
    CBB_sAskType = listField("CBB_sAskType", "受理方式：", 4, 1, Ways);
    CBB_sImport = listField("CBB_sImport", "重要：", 5, 0, Importance);
    CBB_sPri = listField("CBB_sPri", "紧急：", 5, 1, Urgency);
    Edt_sCompanyCus = new QLineEdit(Pnl_Print);
    SBtn_RelCusCom = dotsButton(QStringLiteral("SBtn_RelCusCom"));
    SBtn_RelCusCom->setToolTip(QStringLiteral("选择客户"));
    placeField(Edt_sCompanyCus, QStringLiteral("Edt_sCompanyCus"), QStringLiteral("客户单位："), 6, 0, 2, SBtn_RelCusCom);
    Edt_sLmCus = textField("Edt_sLmCus", "姓名：", 7, 0);
    Edt_sPhoneCus = textField("Edt_sPhoneCus", "电  话：", 7, 1);
    const DateTime accepted = dateTimeField("DTP_dDate", "DTP_dDateTime", "受理时间：", 8, 0, false);
    DTP_dDate = accepted.date;
    DTP_dDateTime = accepted.time;
    // Read only, so the name can change only through the picker, which allows a single user here.
    Edt_sEmAgent = personField("Edt_sEmAgent", "受理人：", 8, 1, "SBtn_sEmAgent", 1, true);

    // Booking.
    sectionTitle("Pnl_SerBook", "预约", 9);
    const DateTime booked = dateTimeField("DTP_dBook", "DTP_dBookTime", "预约时间：", 10, 0, false);
    DTP_dBook = booked.date;
    DTP_dBookTime = booked.time;
    CBB_sBookType = listField("CBB_sBookType", "预约方式:", 10, 1, Ways);
    Edt_sBookAddr = textField("Edt_sBookAddr", "预约地点：", 11, 0);
    // Up to five people can be picked, and their names may be longer than the box; the tooltip set
    // below shows them in full.
    Edt_sSerLM = personField("Edt_sSerLM", "服务人员：", 11, 1, "Sbtn_sUser", 5, true);
    connect(Edt_sSerLM, &QLineEdit::textChanged, Edt_sSerLM, [this](const QString &t) { Edt_sSerLM->setToolTip(t); });

    // Execution.
    sectionTitle("Pnl_SerCust", "服务执行", 12);
    Cbb_sermode = listField("Cbb_sermode", "服务方式：", 13, 0, Ways, "Sbtn_sermode");
    Cbb_sCusevalu = listField("Cbb_sCusevalu", "客户评分：", 13, 1, Ratings, "Sbtn_sCusevalu");
    // Start and end may stay blank because an accepted order need not have been carried out yet;
    // afterSave relies on telling blank from a date.
    const DateTime start = dateTimeField("DTP_dBegdate", "DTP_dBegdateTime", "开始时间：", 14, 0, true);
    DTP_dBegdate = start.date;
    DTP_dBegdateTime = start.time;
    const DateTime end = dateTimeField("DTP_dEnddate", "DTP_dEndTime", "结束时间：", 14, 1, true);
    DTP_dEnddate = end.date;
    DTP_dEndTime = end.time;

    // The fee items get a grid of their own, so their four columns (number, name, button, fee) do
    // not have to line up with those of the panel.
    auto *items = new QWidget(Pnl_Print);
    items->setObjectName(QStringLiteral("Pnl_Items"));
    auto *ig = new QGridLayout(items);
    ig->setContentsMargins(0, 0, 0, 0);
    auto *nameHead = new QLabel(QStringLiteral("服务项目名称"), items);
    auto *feeHead = new QLabel(QStringLiteral("费用"), items);
    ig->addWidget(nameHead, 0, 1);
    ig->addWidget(feeHead, 0, 3);
    for (int i = 0; i < 5; ++i) {
        // Two-digit suffix for the object names: i = 0 gives 01, hence Edt_sItem01 and
        // Edt_fItem01.
        const QString n = QStringLiteral("0") + QString::number(i + 1);
        auto *no = new QLabel(QString::number(i + 1), items);
        no->setObjectName(QStringLiteral("Lbl_Item") + n);
        Edt_sItem[i] = new QLineEdit(items);
        Edt_sItem[i]->setObjectName(QStringLiteral("Edt_sItem") + n);
        Sbtn_sItem[i] = new QToolButton(items);
        Sbtn_sItem[i]->setObjectName(QStringLiteral("Sbtn_sItem") + n);
        Sbtn_sItem[i]->setText(QStringLiteral("..."));
        Sbtn_sItem[i]->setToolTip(QStringLiteral("选择服务项目（服务知识库）"));
        Edt_fItem[i] = new QLineEdit(items);
        Edt_fItem[i]->setObjectName(QStringLiteral("Edt_fItem") + n);
        Edt_fItem[i]->setAlignment(Qt::AlignRight);
        numericKeys(Edt_fItem[i]);
        no->setBuddy(Edt_sItem[i]);
        // Grid row 0 holds the two headings, so item i goes into row i + 1.
        ig->addWidget(no, i + 1, 0);
        ig->addWidget(Edt_sItem[i], i + 1, 1);
        ig->addWidget(Sbtn_sItem[i], i + 1, 2);
        ig->addWidget(Edt_fItem[i], i + 1, 3);
    }
    // Spare width is shared 3 to 1 between item name and fee; the number and button columns take
    // none of it.
    ig->setColumnStretch(1, 3);
    ig->setColumnStretch(3, 1);
    grid->addWidget(items, 15, 0, 1, 4);
    Sbtn_SumMoney = new QToolButton(Pnl_Print);
    Sbtn_SumMoney->setObjectName(QStringLiteral("Sbtn_SumMoney"));
    Sbtn_SumMoney->setText(QStringLiteral("合计费用"));
    Edt_fSerMoney = new QLineEdit(Pnl_Print);
    Edt_fSerMoney->setAlignment(Qt::AlignRight);
    numericKeys(Edt_fSerMoney, true, true);
    placeField(Edt_fSerMoney, QStringLiteral("Edt_fSerMoney"), QStringLiteral("费用："), 16, 1, 1, Sbtn_SumMoney);
    // Stands in for the remarks on paper only. It keeps its place in the grid but stays hidden
    // with its caption until panelReport shows both.
    LV_Print = new QLabel(Pnl_Print);
    LV_Print->setWordWrap(true);
    placeField(LV_Print, QStringLiteral("LV_Print"), QStringLiteral("备注说明："), 17, 0, 2);
    LV_Print->hide();
    // The caption is found by name and used without a test, here and in panelReport, so the name
    // given to placeField above cannot be changed alone.
    Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_Print"))->hide();
    body()->addWidget(Pnl_Print, 3);

    Pctrl_Bot = new QTabWidget(this);
    Pctrl_Bot->setObjectName(QStringLiteral("Pctrl_Bot"));
    Mem_sMemo = new QPlainTextEdit(Pctrl_Bot);
    Mem_sMemo->setObjectName(QStringLiteral("Mem_sMemo"));
    Pctrl_Bot->addTab(Mem_sMemo, QStringLiteral("备注说明"));
    Pctrl_Bot->addTab(attachmentPanel(), QStringLiteral("相关附件"));
    body()->addWidget(Pctrl_Bot, 1);
    resize(720, 760);
}

QLabel *ServiceOrderEditor::partnerLabel() const
{
    // Gives null if the panel has no label of that name; setPartnerCaption then does nothing.
    return Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sCompanyCus"));
}

void ServiceOrderEditor::setPartnerCaption(const QString &caption)
{
    if (QLabel *l = partnerLabel())
        l->setText(caption);
}

// Adds the fee boxes as cents: 12.50, 3 and three times 0 make 1250 + 300 = 1550 cents. A total
// typed by hand lasts only until the next fee change that leaves all five valid.
void ServiceOrderEditor::sumFees()
{
    QStringList fees;
    for (QLineEdit *e : Edt_fItem)
        fees << e->text();
    // A fee that is no amount (while it is typed) leaves the total as it was.
    if (const std::optional<MoneyAmount::Cents> total = ServiceOrderRules::feeTotal(fees))
        Edt_fSerMoney->setText(MoneyAmount::text(*total));
}

void ServiceOrderEditor::pickFeeItem(int row)
{
    if (row < 1 || row > 5)
        return;
    // Captions and column names are matched by position, so a column added to one list needs its
    // caption in the other.
    const Picked p = pickRecord({Module::ServiceKnowledge, QStringLiteral("状态,服务主题,相关费用,最近使用"),
                                 QStringLiteral("sHabitus,sName,fMoney,dLastDate"), QStringLiteral("服务项目(服务知识库)"), {},
                                 QStringLiteral("68,168,68,92"), 0, QStringLiteral("1,2")});
    if (p.id < 1)
        return;
    // The entry is read by its id: a subject holding blanks or commas stays whole.
    const StoreResult r = RecordStore::readLinked(QStringLiteral("tlservhelplib"),
                                                  {QStringLiteral("sName"), QStringLiteral("fmoney")}, p.id);
    // The entry was deleted between the pick and this read: the row keeps what it had.
    if (r.outcome == StoreResult::Missing)
        return;
    if (!r.ok()) {
        Dialogs::dbError();
        return;
    }
    Edt_sItem[row - 1]->setText(r.row.value(QStringLiteral("sName")).toString());
    // The stored number goes through cents to text, so the box holds the form that sumFees and
    // checkBeforeSave can parse.
    Edt_fItem[row - 1]->setText(MoneyAmount::text(MoneyAmount::fromStored(r.row.value(QStringLiteral("fmoney")).toDouble())));
    // Needed although setText usually triggers it: a fee equal to the old one emits no
    // textChanged, and a total typed by hand would otherwise stay.
    sumFees();
}

// Overwrites company, contact, phone and booking address together, even with blank values from the
// partner's record. If the partner cannot be read, all four stay as they are.
void ServiceOrderEditor::fillPartnerInfo(int partnerId, int partnerModule)
{
    const std::optional<Partner> p = partnerOf(partnerModule, partnerId);
    if (!p)
        return;
    Edt_sCompanyCus->setText(p->name);
    Edt_sLmCus->setText(p->contact);
    Edt_sPhoneCus->setText(p->phone);
    Edt_sBookAddr->setText(p->address);
}

void ServiceOrderEditor::pickPartner()
{
    // The last argument is the module the window was opened for, or the editor's own module when
    // none was requested.
    const Picked p = pickRecord({Module::Customer, QStringLiteral("单位名称,主联系人,拼音码,业务员,客服"),
                                 QStringLiteral("sName,sMainlm,sSpelling,sResponPeople,sWritePeople"), {}, {}, {}, 0,
                                 QStringLiteral("0,1")},
                                RequestedModuleNo > 0 ? RequestedModuleNo : ModuleNo);
    // A supplier is not a partner of a service order: picking one changes
    // nothing. A cancelled pick keeps the texts and links no partner.
    if (p.moduleNo != Module::Customer && p.moduleNo != Module::Dealer)
        return;
    const bool dealer = p.moduleNo == Module::Dealer;
    const int id = p.id > 0 ? p.id : -1;
    // At most one of the two links is ever set here. Picking dealer 42 gives customer -1 and
    // dealer 42, so an earlier customer link does not linger beside the new dealer.
    setParentId(Module::Customer, dealer ? -1 : id);
    setParentId(Module::Dealer, dealer ? id : -1);
    setPartnerCaption(dealer ? QStringLiteral("经 销 商：") : QStringLiteral("客户单位："));
    if (id > 0)
        fillPartnerInfo(id, p.moduleNo);
}

void ServiceOrderEditor::afterNewRecord()
{
    // A choice made on the dispatch board belongs to one order; left set, it would replace the
    // staff and booking time of the next order loaded in this window.
    KeepBooking = 0;
    setPartnerCaption(QStringLiteral("客户单位："));
    // Read once, so the acceptance and booking times start out identical.
    const QDateTime now = Clock::now();
    DTP_dDate->setDate(now.date());
    DTP_dDateTime->setTime(now.time());
    DTP_dBook->setDate(now.date());
    DTP_dBookTime->setTime(now.time());
    sumFees();
    // An order started from a partner already carries its link, so the partner's details are
    // filled in at once. If both links were set, the dealer's would stand, being written last.
    if (customerId() > 0)
        fillPartnerInfo(customerId(), Module::Customer);
    if (dealerId() > 0)
        fillPartnerInfo(dealerId(), Module::Dealer);
}

void ServiceOrderEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    setPartnerCaption(QStringLiteral("客户单位："));
    if (KeepBooking) {
        // The board's choice stands in place of the stored staff and day.
        Edt_sSerLM->setText(PresetStaff);
        // Without a valid preset time the booking falls on today at 00:00.
        const QDateTime at = PresetBooking.isValid() ? PresetBooking : QDateTime(Clock::today(), QTime(0, 0));
        DTP_dBook->setDate(at.date());
        DTP_dBookTime->setTime(at.time());
    }
    // The total shown after a load is the sum of the stored fees.
    sumFees();
}

// Runs from cheap to costly: required texts, then amounts, then the number, which needs the
// database and perhaps an answer from the user. Any false ends the save with the form still open
// to correction.
bool ServiceOrderEditor::checkBeforeSave()
{
    if (!subjectAndStatusGiven(Cbb_sName, Cbb_sHabitus))
        return false;
    // Fees are amounts of cents: one that is not (three decimals, a lone
    // "-") is refused naming it before anything is written.
    for (int i = 0; i <= 5; ++i) {
        // Indexes 0 to 4 are the fee items and 5 is the total, which can be typed and so needs the
        // same test.
        QLineEdit *e = i < 5 ? Edt_fItem[i] : Edt_fSerMoney;
        if (!MoneyAmount::parse(e->text().trimmed())) {
            Dialogs::info(QStringLiteral("[") + (i < 5 ? QStringLiteral("费用") + QString::number(i + 1) : QStringLiteral("费用"))
                          + QStringLiteral("]不是有效的数值！"));
            e->setFocus();
            return false;
        }
    }
    // A new order's typed number is looked for among the others (a blank
    // one is looked for when it is made, see beforeWrite).
    const QString number = Edt_sNo->text().trimmed();
    // An existing order is not checked again, so saving it does not ask about its number each
    // time.
    if (isNewRecord() && !number.isEmpty()) {
        // Three results: no value means the lookup failed, an empty text means the number is free,
        // and any other text tells who holds it and becomes part of the question.
        const std::optional<QString> taken = DuplicateNumber::text(number, store().table(), ModuleNo);
        if (!taken) {
            Dialogs::dbError(QStringLiteral("访问数据出现错误940711！"));
            return false;
        }
        if (!taken->isEmpty()) {
            // Yes clears the number, which makes beforeWrite create one. No falls through and
            // saves with the duplicate the user has accepted.
            const DialogCall::Answer a = Dialogs::askYesNoCancel(
                *taken + QStringLiteral("，重新编号？") + QLatin1Char('\n')
                    + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
                QStringLiteral("提示:") + *taken);
            if (a == DialogCall::Cancel)
                return false;
            // Numbered from the new id when it is written.
            if (a == DialogCall::Yes)
                Edt_sNo->clear();
        }
    }
    return true;
}

void ServiceOrderEditor::beforeWrite(RecordSave &save)
{
    // Only a new order with a blank number goes on; otherwise the number in the box is kept.
    if (save.id >= 1 || !Edt_sNo->text().trimmed().isEmpty())
        return;
    // A blank number is made from the new id; should another order hold
    // it already (typed by hand), nothing is saved and the user is told,
    // as for a typed number that is taken.
    const int module = ModuleNo;
    const QString prefix = numberPrefix();
    // The number depends on the id, which does not exist yet, so a function is handed over instead
    // of a text. It holds its own copy of the prefix and does not reach back into the editor.
    save.newNumber = [prefix](int id) {
        return DocumentNumber::make(prefix, Module::ServiceOrder, DocumentNumber::ShortDate, id,
                                    Clock::today());
    };
    save.alsoWrite = [module, prefix](int id) {
        const QString made = DocumentNumber::make(prefix, Module::ServiceOrder, DocumentNumber::ShortDate,
                                                  id, Clock::today());
        bool ok = false;
        // Leaves out the order's own id, as its own row must not count as another holder of the
        // number.
        const int holders = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlserforcust WHERE sNo=:no AND iID<>:id"),
                                             {{QStringLiteral("no"), made}, {QStringLiteral("id"), id}}, &ok)
                                .toInt();
        // A failed count must not pass for zero holders, so it ends the save as an error.
        if (!ok)
            return StoreResult::failed(QStringLiteral("访问数据出现错误940711！"));
        if (holders > 0) {
            // Looked up only for the wording. If this lookup fails, the refusal still stands and
            // shows just the request to enter a number.
            const std::optional<QString> taken = DuplicateNumber::text(made, QStringLiteral("tlserforcust"), module);
            return StoreResult::refused(taken.value_or(QString()) + QStringLiteral("，请录入编号后再保存"));
        }
        return StoreResult();
    };
}

void ServiceOrderEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    if (!CHB_AutoMsgRmd->isChecked())
        return;
    // The facts come from the boxes on the form, which still show what was just saved, so no
    // second read is needed.
    ServiceOrderRules::Facts f;
    f.status = Cbb_sHabitus->currentText();
    f.subject = Cbb_sName->currentText();
    f.accepted = QDateTime(DTP_dDate->date(), DTP_dDateTime->time());
    f.acceptor = Edt_sEmAgent->text();
    f.staff = Edt_sSerLM->text();
    f.partner = Edt_sCompanyCus->text();
    f.contact = Edt_sLmCus->text();
    // A blank optional box becomes a null QDateTime, so the rules can tell "not started" from a
    // real time. A plain QDateEdit fails the cast and always yields its date.
    const auto when = [](QDateEdit *d, QTimeEdit *t) {
        const auto *o = qobject_cast<OptionalDateEdit *>(d);
        return o && o->isEmpty() ? QDateTime() : QDateTime(d->date(), t->time());
    };
    f.start = when(DTP_dBegdate, DTP_dBegdateTime);
    f.end = when(DTP_dEnddate, DTP_dEndTime);
    // The rules decide which notes are due and who gets them; this loop only sends one message for
    // each.
    for (const ServiceOrderRules::Note &n : ServiceOrderRules::notes(f, session().CurrentUserName))
        UserMessages::send(QString(), n.text, n.receivers, -1, -2);
}

ReportDocument ServiceOrderEditor::panelReport()
{
    // The remarks sit in a tab below the panel: they print in a row of
    // their own (blank lines to write on when there are none), and the
    // page carries no footer.
    QLabel *caption = Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_Print"));
    const QString memo = Mem_sMemo->toPlainText();
    // Remarks made up of blanks alone count as none and get the empty lines too.
    LV_Print->setText(memo.trimmed().isEmpty() ? QString(6, QLatin1Char('\n')) : memo);
    LV_Print->show();
    caption->show();
    // The panel is drawn as it stands, so both labels must be visible during this call and are
    // hidden again straight after.
    ReportDocument doc = drawnPanelReport();
    LV_Print->hide();
    caption->hide();
    doc.PageFooter = {};
    doc.PageNumbers = false;
    return doc;
}

TemplatePrint::Fill ServiceOrderEditor::htmlFill()
{
    // The function captures the editor and reads the total when it runs, so the editor must still
    // exist then. The amount in words comes from the total box, with zero used if its text is no
    // amount; the other values come from the row.
    return [this](const QString &page, const QVariantMap &row) {
        const std::optional<MoneyAmount::Cents> total = MoneyAmount::parse(Edt_fSerMoney->text().trimmed());
        const QString words = DocumentUtils::centsToChinese(total.value_or(0));
        return ServiceOrderTemplate::fill(page, row, words);
    };
}

bool ServiceOrderEditor::FillHtmlTemplate(const QString &templatePath, QString &html)
{
    // Uses the same htmlFill as printHtml, so the page returned here and the printed one are
    // filled alike.
    return ServiceOrderTemplate::print().fill(templatePath, RecordId, htmlFill(), &html);
}

void ServiceOrderEditor::printHtml()
{
    // The right is checked before the template is touched; without it nothing is filled or opened.
    if (!Rights::check(RightsText, 14, false))
        return;
    ServiceOrderTemplate::print().print(RecordId, htmlFill());
}
