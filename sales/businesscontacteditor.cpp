/*
 * Edits one business contact with its partner, related documents, times, state, an optional
 * follow-up contact and an optional reminder. The constructor builds the form and binds widgets to
 * columns; afterNewRecord or afterLoad brings the form in line with the record, and saving goes
 * through checkBeforeSave, beforeWrite and afterSave. Parent ids hold the links while text boxes
 * show their names, so the pickers and applyRelated keep both up to date. The follow-up and the
 * partner's last-contact date are written from the alsoWrite callback of the save. The reminder
 * lives outside that save and is removed again if the contact is abandoned.
 */
#include "businesscontacteditor.h"

#include "businesscontactstore.h"
#include "salesmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <sqlquery.h>
#include <waitcursor.h>
#include <windowopeners.h>

namespace {
// The sales-bill link exists from this data structure version on.
constexpr int SalesBillLinkVersion = 1012;
constexpr int Subjects = 6262;
constexpr int Ways = 6263;
constexpr int Gifts = 6523;
constexpr int Places = 6524;
constexpr int Evaluations = 6525;
constexpr int Importance = -3002;
constexpr int Urgency = -3003;
constexpr int States = -3001;
// Distance in days from the contact's start to the follow-up date that followUpTicked proposes.
constexpr int FollowUpDays = 3;

// Shows no seconds; startsAt drops them as well, so what is stored matches what is seen.
QTimeEdit *timeBox(QWidget *parent, const QString &name)
{
    auto *t = new QTimeEdit(parent);
    t->setObjectName(name);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

// Editable, so a text that is not in the list can be entered too.
QComboBox *listBox(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    return c;
}
} // namespace

BusinessContactEditor::BusinessContactEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlsalebusin"), Module::BusinessContact, parent)
{
    // CHb_RemindClick passes this number on, together with RecordId, to tie a reminder to the
    // contact.
    ModuleNo = Module::BusinessContact;
    setObjectName(QStringLiteral("TFmEdittlsalebusin"));
    setWindowTitle(QStringLiteral("商务联系"));
    setCategoryRefusalPicks(true);
    buildForm();
    setCounterModule(BusinessContactStore::counterModule());
    setResultOnSave(true);
    setSaveReport(SaveReport::Silent);
    // A contact that cannot be read leaves the form as it was, without a word.
    setLoadErrorsSilent(true);
    setSaveFailureMessage(QStringLiteral("访问数据出现错误！"));
    setClosingGlide(45, 45);
    SBtn_Save->setText(QStringLiteral("保存并关闭"));
    SBtn_Close->setText(QStringLiteral("关闭不保存"));
    SBtn_New->hide();
    Sbtn_Print->hide();
    // "保存并关闭" closes only after a save that wrote the contact.
    disconnect(SBtn_Save, nullptr, this, nullptr);
    // The button's earlier connections to this form are dropped first, so a click runs
    // saveAndClose and no second save handler beside it.
    connect(SBtn_Save, &QToolButton::clicked, this, [this] { saveAndClose(); });
    resize(720, 560);
}

BusinessContactEditor::~BusinessContactEditor() = default;

// Guards the sRelSales field, the SalesBill parent link and its use in afterNewRecord, which have
// to agree. Version 1011 hides the row, 1012 shows it.
bool BusinessContactEditor::salesBillRow() const
{
    return session().DataStructureVersion >= SalesBillLinkVersion;
}

// The order of the steps matters: buildLinks creates Edt_sRelCuLm and buildBottom creates Pnl_bot,
// and both are connected further down. The field bindings come near the end, when the widgets they
// name exist.
void BusinessContactEditor::buildForm()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);

    auto *main = new QWidget(PageControl1);
    auto *mainRows = new QVBoxLayout(main);
    mainRows->setContentsMargins(0, 0, 0, 0);
    mainRows->addWidget(Pnl_Print, 1);
    PageControl1->addTab(main, QStringLiteral("联系记录"));

    // Takes the combo by reference, so the new widget lands in the member itself. Labels go
    // through fromUtf8 because they hold Chinese text; the object names are ASCII. A null dots
    // leaves out the button.
    const auto list = [this](QComboBox *&combo, const char *name, const char *label, int row, int pair, int type,
                             const char *dots) {
        combo = listBox(Pnl_Print);
        QToolButton *b = dots ? dotsButton(QString::fromLatin1(dots)) : nullptr;
        placeField(combo, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, b);
        lookup(combo, type, b);
    };
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 0, 0, 1, Sbtn_sSortName);
    // Out of sight but still in use: afterSaveMessage reads the contact's number from this box.
    Edt_sNo->hide();
    list(Cbb_sName, "Cbb_sName", "主题：", 1, 0, Subjects, "Sbtn_stitle");
    list(Cbb_sType, "Cbb_sType", "方式：", 1, 1, Ways, "Sbtn_sType");
    buildLinks();

    DTP_dBegDate = new QDateEdit(Pnl_Print);
    DTP_dBegDate->setCalendarPopup(true);
    DTP_dBegDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dBegdateTime = timeBox(Pnl_Print, QStringLiteral("DTP_dBegdateTime"));
    placeField(DTP_dBegDate, QStringLiteral("DTP_dBegDate"), QStringLiteral("时间："), 6, 0, 1, DTP_dBegdateTime);
    DTP_dEndDate = new OptionalDateEdit(Pnl_Print);
    DTP_dEndTime = timeBox(Pnl_Print, QStringLiteral("DTP_dEndTime"));
    placeField(DTP_dEndDate, QStringLiteral("DTP_dEndDate"), QStringLiteral("结束时间:"), 6, 1, 1, DTP_dEndTime);
    Edt_fhowlong = panelEdit();
    placeField(Edt_fhowlong, QStringLiteral("Edt_fhowlong"), QStringLiteral("持续小时:"), 7, 0);
    Edt_fSpend = panelEdit();
    placeField(Edt_fSpend, QStringLiteral("Edt_fSpend"), QStringLiteral("花费:"), 7, 1);
    numericKeys(Edt_fSpend, true, true);
    list(CBB_sgift, "CBB_sgift", "赠送礼品:", 8, 0, Gifts, "SBtn_sgift");
    Edt_igiftcou = panelEdit();
    placeField(Edt_igiftcou, QStringLiteral("Edt_igiftcou"), QStringLiteral("数量:"), 8, 1);
    numericKeys(Edt_igiftcou, false, true);
    list(CBB_sadd, "CBB_sadd", "活动地点:", 9, 0, Places, "Sbtn_sadd");
    // The state list of other contact windows; this editor reads only its box.
    auto *states = new QComboBox(this);
    states->setObjectName(QStringLiteral("Cbb_shab"));
    states->hide();
    lookup(states, States);
    ChB_sHab = new QCheckBox(QStringLiteral("结束此项活动"), Pnl_Print);
    ChB_sHab->setObjectName(QStringLiteral("ChB_sHab"));
    panelGrid()->addWidget(ChB_sHab, 9, 3);
    // clicked fires for the user's click and not for setChecked, so afterLoad can tick the box
    // without endOfActivity touching the end time just loaded.
    connect(ChB_sHab, &QCheckBox::clicked, this, [this](bool on) { endOfActivity(on); });
    // The duration has no key filter; a blank one still becomes "0".
    connect(Edt_fhowlong, &QLineEdit::editingFinished, this, [this] {
        if (Edt_fhowlong->text().trimmed().isEmpty())
            Edt_fhowlong->setText(QStringLiteral("0"));
    });

    // The performer and the record date have no visible box of their own; showCaption puts the
    // performer on Sbtn_sUser and hands the date to the window caption.
    Edt_performer = new QLineEdit(this);
    Edt_performer->setObjectName(QStringLiteral("Edt_performer"));
    Edt_performer->hide();
    DTP_dDate = new QDateTimeEdit(this);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    DTP_dDate->hide();

    buildBottom();
    mainRows->addWidget(Pnl_bot);

    Cbb_sMemo = new QPlainTextEdit(PageControl1);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    PageControl1->addTab(Cbb_sMemo, QStringLiteral("备注说明"));
    PageControl1->addTab(attachmentPanel(), QStringLiteral("相关附件"));
    auto *info = new QWidget(PageControl1);
    auto *infoRows = new QVBoxLayout(info);
    Memo_ComInof = new QPlainTextEdit(info);
    Memo_ComInof->setObjectName(QStringLiteral("Memo_ComInof"));
    Memo_ComInof->setReadOnly(true);
    Memo_LmInof = new QPlainTextEdit(info);
    Memo_LmInof->setObjectName(QStringLiteral("Memo_LmInof"));
    Memo_LmInof->setReadOnly(true);
    infoRows->addWidget(Memo_ComInof);
    infoRows->addWidget(Memo_LmInof);
    PageControl1->addTab(info, QStringLiteral("联系信息"));
    // Page 3 is 联系信息, counted from 0 in the order of the addTab calls. A tab inserted before it
    // means changing the number here and in the handler below. The person's details are read only
    // when that page is in view.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 3)
            ShowContactPerson();
    });
    // While the page is open, each change of the contact's name reads the details again, whether
    // it was typed or set by code.
    connect(Edt_sRelCuLm, &QComboBox::editTextChanged, this, [this] {
        if (PageControl1->currentIndex() == 3)
            ShowContactPerson();
    });

    // The tool bar: performer, reminder, the bottom panel and the message.
    Sbtn_sUser = addToolButton(QStringLiteral("Sbtn_sUser"), QString());
    Sbtn_sUser->setToolTip(QStringLiteral("选择业务员"));
    userPicker(Sbtn_sUser, Edt_performer, 1);
    // textChanged also fires for setText, so the button and caption follow a picked or loaded
    // performer and not only typing.
    connect(Edt_performer, &QLineEdit::textChanged, this, [this] { showCaption(); });
    SBtn_InportRemind = addToolButton(QStringLiteral("SBtn_InportRemind"), QStringLiteral("设置提醒"));
    SBtn_InportRemind->setCheckable(true);
    connect(SBtn_InportRemind, &QToolButton::clicked, this, [this](bool down) { CHb_RemindClick(down); });
    Sbtn_showOther = addToolButton(QStringLiteral("Sbtn_showOther"), QStringLiteral("更多信息"));
    Sbtn_showOther->setCheckable(true);
    // Pnl_bot is hidden by buildBottom, which matches the button's unchecked start; toggled keeps
    // the two together from then on.
    connect(Sbtn_showOther, &QToolButton::toggled, Pnl_bot, &QWidget::setVisible);

    auto *message = new QWidget(this);
    auto *messageRow = new QHBoxLayout(message);
    messageRow->setContentsMargins(0, 0, 0, 0);
    messageRow->addWidget(autoMessageBox(QStringLiteral("发消息给")));
    QWidget *recipients = recipientsPanel(QStringLiteral("qvmsgswlx"));
    messageRow->addWidget(recipients, 1);
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    registrySwitch(CHB_AutoMsgRmd, QStringLiteral("qvmsgbusin"), false);
    // Set once by hand because toggled reports only changes: with the box unticked from the start,
    // the recipients would otherwise stay in view.
    recipients->setVisible(CHB_AutoMsgRmd->isChecked());
    connect(CHB_AutoMsgRmd, &QCheckBox::toggled, recipients, &QWidget::setVisible);
    body()->addWidget(message);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("sRelCustom"), Edt_sRelCustom);
    field(QStringLiteral("sRelCuLm"), Edt_sRelCuLm);
    field(QStringLiteral("sRelChance"), Edt_sRelChance);
    field(QStringLiteral("sRelCont"), Edt_sRelCont);
    if (salesBillRow())
        field(QStringLiteral("sRelSales"), Edt_sRelSales);
    field(QStringLiteral("sImport"), Cbb_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    // The start is not reset by a new record: it comes from the opener.
    field(QStringLiteral("dBegDate"), nullptr).computed([this] { return QVariant(startsAt()); });
    // The end lives in two widgets but is bound as one column.
    field(QStringLiteral("dEndDate"), DTP_dEndDate).withTime(DTP_dEndTime);
    field(QStringLiteral("fhowlong"), Edt_fhowlong).title(QStringLiteral("持续小时")).startsAs(QStringLiteral("0")).money();
    // Computed instead of bound to ChB_sHab, because the box knows only ended or not while the
    // column may hold other states.
    field(QStringLiteral("sHabitus"), nullptr).computed([this] { return QVariant(stateToWrite()); });
    field(QStringLiteral("performer"), Edt_performer).currentUser();
    field(QStringLiteral("fSpend"), Edt_fSpend).title(QStringLiteral("花费")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sgift"), CBB_sgift);
    field(QStringLiteral("igiftcou"), Edt_igiftcou).title(QStringLiteral("数量")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("sadd"), CBB_sadd);
    field(QStringLiteral("sefftevalu"), CBB_sefftevalu);
    // Without a ticked follow-up the column gets -1; afterLoad takes only a value above 0 as a
    // link.
    field(QStringLiteral("fReserve1"), nullptr).kind(RecordField::Integer).computed([this] {
        return QVariant(CHb_NextBus->isChecked() ? m_followUpId : -1);
    });

    // A fresh form begins at the present moment. afterLoad replaces this when the stored start can
    // be read, and afterNewRecord leaves it alone.
    setStartsAt(Clock::now());
}

void BusinessContactEditor::buildLinks()
{
    SBtn_RelCusCom = dotsButton(QStringLiteral("SBtn_RelCusCom"));
    Edt_sRelCustom = panelEdit();
    Edt_sRelCustom->setReadOnly(true);
    placeField(Edt_sRelCustom, QStringLiteral("Edt_sRelCustom"), QStringLiteral("单位:"), 2, 0, 2, SBtn_RelCusCom);
    // The label can be found only after the placeField call above. It is kept in a member because
    // its text changes with the kind of partner, in afterLoad and in both partner pickers.
    Lbl_5 = Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sRelCustom"));
    Lbl_5->setObjectName(QStringLiteral("Lbl_5"));
    connect(SBtn_RelCusCom, &QToolButton::clicked, this, [this] { SBtn_RelCusComClick(); });

    SBtn_RelCusComLm = dotsButton(QStringLiteral("SBtn_RelCusComLm"));
    // A list and not a plain box, since FillContactNames offers the partner's contacts here while
    // another name can still be typed.
    Edt_sRelCuLm = listBox(Pnl_Print);
    placeField(Edt_sRelCuLm, QStringLiteral("Edt_sRelCuLm"), QStringLiteral("联系人："), 3, 0, 1, SBtn_RelCusComLm);
    connect(SBtn_RelCusComLm, &QToolButton::clicked, this, [this] { SBtn_RelCusComLmClick(); });
    Cbb_sImport = new QComboBox(Pnl_Print);
    placeField(Cbb_sImport, QStringLiteral("Cbb_sImport"), QStringLiteral("重要："), 3, 1);
    lookup(Cbb_sImport, Importance);

    // Builds a read-only text with its pick button. Typing is ruled out so that the text cannot
    // drift away from the link that was set with it.
    const auto picked = [this](QLineEdit *&edit, QToolButton *&button, const char *name, const char *dots,
                               const char *label, int row, int pair) {
        button = dotsButton(QString::fromLatin1(dots));
        edit = panelEdit();
        edit->setReadOnly(true);
        placeField(edit, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, button);
    };
    picked(Edt_sRelChance, Sbtn_RelSaleChanc, "Edt_sRelChance", "Sbtn_RelSaleChanc", "相关商机报价：", 4, 0);
    Cbb_sPri = new QComboBox(Pnl_Print);
    placeField(Cbb_sPri, QStringLiteral("Cbb_sPri"), QStringLiteral("紧急："), 4, 1);
    lookup(Cbb_sPri, Urgency);
    picked(Edt_sRelCont, Sbtn_RelCon, "Edt_sRelCont", "Sbtn_RelCon", "相关合同：", 5, 0);
    picked(Edt_sRelSales, SBtn_sRelSales, "Edt_sRelSales", "SBtn_sRelSales", "相关销售单：", 5, 1);
    Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sRelSales"))->setObjectName(QStringLiteral("LBL_sRelSales"));

    using namespace Module;
    for (int m : {Customer, Dealer, Supplier, Quote, SalesContract, PurchaseContract})
        parentLink(m);
    // On an older data structure the widgets are still created and merely hidden, so applyRelated
    // can set Edt_sRelSales without a null test.
    if (salesBillRow()) {
        parentLink(SalesBill);
    } else {
        // The casts give the list a single element type; a braced list of different pointer types
        // would not compile here.
        for (QWidget *w : {static_cast<QWidget *>(Edt_sRelSales), static_cast<QWidget *>(SBtn_sRelSales),
                           static_cast<QWidget *>(Pnl_Print->findChild<QLabel *>(QStringLiteral("LBL_sRelSales")))})
            w->hide();
    }
    // A cancelled pick empties the text and unlinks.
    const QString going = QStringLiteral(" (shabitus='进行中') AND ");
    // The condition in going ends with AND, so it is the front part of a filter and not a complete
    // one.
    recordPicker(Sbtn_RelSaleChanc, Edt_sRelChance,
                 {Quote, QStringLiteral("报价单号,相关单位名称,联系人,预销日期,状态"),
                  QStringLiteral("sNo,sCustom,sCusLM,destisale,shabitus"), QStringLiteral("进行中的商机报价"), going,
                  QStringLiteral("140,218,68,96,55"), 0, QStringLiteral("0"), {}, true});
    recordPicker(SBtn_sRelSales, Edt_sRelSales,
                 {SalesBill, QStringLiteral("销售单号,相关单位名称,联系人,销售日期,状态"),
                  QStringLiteral("sNo,sCustom,sCusLM,ddate,shabitus"), QStringLiteral("进行中的销售单"), going,
                  QStringLiteral("140,218,68,96,55"), 0, QStringLiteral("0"), {}, true});
    // The contract picker lists sales contracts only: a pick drops a
    // purchase contract's link.
    connect(Sbtn_RelCon, &QToolButton::clicked, this, [this, going] {
        // Handled apart from the recordPicker calls because one pick settles two links. A positive
        // id links the sales contract, and without one the text is emptied and the link becomes
        // -1; the purchase contract is unlinked either way.
        const Picked p = pickRecord({SalesContract, QStringLiteral("状态,合同编号,销售合同名称,合同甲方,合同乙方"),
                                     QStringLiteral("shabitus,sNo,sName,sConCompany,sServiceCompany"),
                                     QStringLiteral("进行中销售合同"), going, QStringLiteral("70,140,120,180,180"), 0,
                                     QStringLiteral("1")},
                                    0, {Edt_sRelCont->text(), parentId(SalesContract)});
        Edt_sRelCont->setText(p.id > 0 ? p.names : QString());
        setParentId(SalesContract, p.id > 0 ? p.id : -1);
        setParentId(PurchaseContract, -1);
    });
}

void BusinessContactEditor::buildBottom()
{
    Pnl_bot = new QWidget(this);
    Pnl_bot->setObjectName(QStringLiteral("Pnl_bot"));
    auto *grid = new QGridLayout(Pnl_bot);
    const auto label = [this, grid](const QString &text, QWidget *buddy, int row, int column) {
        auto *l = new QLabel(text, Pnl_bot);
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
    };
    CBB_sefftevalu = listBox(Pnl_bot);
    CBB_sefftevalu->setObjectName(QStringLiteral("CBB_sefftevalu"));
    auto *evaluationDots = new QToolButton(Pnl_bot);
    evaluationDots->setObjectName(QStringLiteral("Sbtn_sefftevalu"));
    evaluationDots->setText(QStringLiteral("..."));
    label(QStringLiteral("效果评价："), CBB_sefftevalu, 0, 0);
    grid->addWidget(CBB_sefftevalu, 0, 1, 1, 3);
    grid->addWidget(evaluationDots, 0, 4);
    lookup(CBB_sefftevalu, Evaluations, evaluationDots);

    CHb_NextBus = new QCheckBox(QStringLiteral("下次联系时间："), Pnl_bot);
    CHb_NextBus->setObjectName(QStringLiteral("CHb_NextBus"));
    DTP_NextDate = new OptionalDateEdit(Pnl_bot);
    DTP_NextDate->setObjectName(QStringLiteral("DTP_NextDate"));
    DTP_NextTime = timeBox(Pnl_bot, QStringLiteral("DTP_NextTime"));
    grid->addWidget(CHb_NextBus, 1, 0);
    grid->addWidget(DTP_NextDate, 1, 1);
    grid->addWidget(DTP_NextTime, 1, 2);
    CBB_sNameNext = listBox(Pnl_bot);
    CBB_sNameNext->setObjectName(QStringLiteral("CBB_sNameNext"));
    label(QStringLiteral("主题："), CBB_sNameNext, 2, 0);
    grid->addWidget(CBB_sNameNext, 2, 1, 1, 3);
    // Offers the same subjects as the contact itself, since the follow-up is stored as a contact
    // with a subject, category and links of its own.
    lookup(CBB_sNameNext, Subjects);
    // clicked again leaves out setChecked, which is why afterLoad calls followUpTicked itself.
    connect(CHb_NextBus, &QCheckBox::clicked, this, [this](bool on) { followUpTicked(on); });
    Pnl_bot->hide();
}

void BusinessContactEditor::rolesApplied()
{
    // The base version goes first so that its own button settings cannot override the one made
    // below.
    RecordEditor::rolesApplied();
    // Opened from a purchase contract, the contract stays that one.
    Sbtn_RelCon->setEnabled(parentId(Module::PurchaseContract) < 1);
}

// Rebuilds the time from hour and minute only: 14:05:37 taken from the clock is written as
// 14:05:00.
QDateTime BusinessContactEditor::startsAt() const
{
    return QDateTime(DTP_dBegDate->date(), QTime(DTP_dBegdateTime->time().hour(), DTP_dBegdateTime->time().minute()));
}

void BusinessContactEditor::setStartsAt(const QDateTime &when)
{
    DTP_dBegDate->setDate(when.date());
    DTP_dBegdateTime->setTime(when.time());
}

// The order of the tests decides. A ticked box writes the ended state, whatever was loaded.
// Unticked, a loaded state other than ended is kept. What remains becomes ongoing: a new contact,
// an empty state, or a contact loaded as ended whose box has been cleared.
QString BusinessContactEditor::stateToWrite() const
{
    if (ChB_sHab->isChecked())
        return BusinessContactStore::ended();
    // A state another module wrote stays unless the box is changed here.
    if (!m_loadedState.isEmpty() && m_loadedState != BusinessContactStore::ended())
        return m_loadedState;
    return BusinessContactStore::ongoing();
}

void BusinessContactEditor::showCaption()
{
    setWindowTitle(BusinessContactStore::caption(DTP_dDate->date()));
    Sbtn_sUser->setText(Edt_performer->text());
}

// Resets what the field bindings do not cover, then lets the opener's links fill the form. Without
// clearing m_loadedState, stateToWrite could carry the previous contact's state into the new one.
void BusinessContactEditor::afterNewRecord()
{
    m_loadedState.clear();
    m_followUpId = -1;
    m_pendingFollowUpId = -1;
    CHb_NextBus->setChecked(false);
    CHb_NextBus->setEnabled(true);
    DTP_NextDate->clear();
    DTP_NextTime->setTime(QTime(0, 0));
    CBB_sNameNext->setEditText(QString());
    Memo_ComInof->clear();
    Memo_LmInof->clear();
    DTP_dEndTime->setTime(QTime(0, 0));
    // A reminder whose contact was never saved is deleted; after a save only its id is forgotten.
    // This has to happen before the two members are reset.
    if (m_reminderId > 0 && !m_reminderKept)
        BusinessContactStore::removeReminder(m_reminderId);
    m_reminderId = -1;
    m_reminderKept = false;
    SBtn_InportRemind->setChecked(false);
    showCaption();

    // What the opener links the new contact to fills its texts, in this order.
    using namespace Module;
    WaitCursor wait;
    // applyRelated overwrites the texts it has values for, so later calls win: if the quote and
    // the customer both give a company, the customer's stays.
    if (parentId(Quote) > 0)
        applyRelated(Quote, parentId(Quote));
    if (salesBillRow() && parentId(SalesBill) > 0)
        applyRelated(SalesBill, parentId(SalesBill));
    // Runs after the quote and the sales bill because applyRelated may set a partner id from them,
    // and this loop then picks that partner up too.
    for (int partner : {Customer, Dealer, Supplier}) {
        if (parentId(partner) > 0) {
            applyRelated(partner, parentId(partner));
            // Comes second because it keeps the name that stands in the box, which applyRelated
            // may just have set.
            FillContactNames(partner, parentId(partner));
        }
    }
    if (parentId(SalesContract) > 0)
        applyRelated(SalesContract, parentId(SalesContract));
    if (parentId(PurchaseContract) > 0)
        applyRelated(PurchaseContract, parentId(PurchaseContract));
    // Taken last, so the snapshot includes the texts filled in from the links.
    takeEditSnapshot();
}

void BusinessContactEditor::afterLoad(const QVariantMap &row)
{
    QHash<QString, QVariant> values;
    // The lookups below use lower-case names, so the keys are lowered first and the case in which
    // a column arrives does not matter.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values.insert(it.key().toLower(), it.value());
    const QDateTime begins = SqlQuery::parseDate(values.value(QStringLiteral("dbegdate")));
    // A start that cannot be parsed leaves the date and time already in the form.
    if (begins.isValid())
        setStartsAt(begins);
    m_loadedState = values.value(QStringLiteral("shabitus")).toString().trimmed();
    ChB_sHab->setChecked(m_loadedState == BusinessContactStore::ended());
    CHb_NextBus->setChecked(false);
    CHb_NextBus->setEnabled(true);
    m_followUpId = -1;
    m_pendingFollowUpId = -1;
    // A missing or empty value becomes 0 and means no follow-up.
    const int follow = values.value(QStringLiteral("freserve1")).toInt();
    if (follow > 0) {
        // A stored follow-up is ticked and locked, so it cannot be let go from here.
        // followUpTicked first puts in the default date, which needs the start set above, and the
        // stored date and subject then replace it if they can be read.
        CHb_NextBus->setChecked(true);
        CHb_NextBus->setEnabled(false);
        followUpTicked(true);
        if (const auto f = BusinessContactStore::followUp(follow)) {
            m_followUpId = f->id;
            CBB_sNameNext->setEditText(f->subject);
            DTP_NextDate->setOptionalDate(f->begins.date());
            DTP_NextTime->setTime(f->begins.time());
        }
    }
    const int partner = contactPartnerModule();
    // Without a linked partner the label keeps the text it has.
    if (partner)
        Lbl_5->setText(BusinessContactStore::partnerCaption(partner));
    showCaption();
}

// Ticking fills in the present moment only when no end is set, so an end entered earlier survives.
// Unticking clears the date and puts the time back to 00:00. checkBeforeSave relies on this to be
// harmless when repeated.
void BusinessContactEditor::endOfActivity(bool ended)
{
    if (ended) {
        if (DTP_dEndDate->isEmpty()) {
            const QDateTime now = Clock::now();
            DTP_dEndDate->setOptionalDate(now.date());
            DTP_dEndTime->setTime(now.time());
        }
    } else {
        DTP_dEndDate->clear();
        DTP_dEndTime->setTime(QTime(0, 0));
    }
}

// Proposes the start plus three days at the same time of day: a start on 30 January at 09:30 gives
// 2 February at 09:30. It replaces a date already standing there; unticking empties it.
void BusinessContactEditor::followUpTicked(bool on)
{
    if (on) {
        DTP_NextDate->setOptionalDate(DTP_dBegDate->date().addDays(FollowUpDays));
        DTP_NextTime->setTime(DTP_dBegdateTime->time());
    } else {
        DTP_NextDate->clear();
        DTP_NextTime->setTime(QTime(0, 0));
    }
}

// An empty optional is a failed read and is reported; a record that was not found changes nothing.
// Otherwise only the parts that are present are applied, so several calls can build on one
// another.
void BusinessContactEditor::applyRelated(int module, int id)
{
    const std::optional<BusinessContactStore::Related> r = BusinessContactStore::related(module, id);
    if (!r) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return;
    }
    if (!r->found)
        return;
    if (r->quoteText)
        Edt_sRelChance->setText(*r->quoteText);
    if (r->salesBillText)
        Edt_sRelSales->setText(*r->salesBillText);
    if (r->contractText)
        Edt_sRelCont->setText(*r->contractText);
    if (r->company)
        Edt_sRelCustom->setText(*r->company);
    if (r->contact)
        Edt_sRelCuLm->setEditText(*r->contact);
    // Sets the ids it is given and leaves the other partners' links alone; making one partner
    // exclusive is the work of setPartnerLinks.
    if (r->customerId)
        setParentId(Module::Customer, *r->customerId);
    if (r->dealerId)
        setParentId(Module::Dealer, *r->dealerId);
    if (r->supplierId)
        setParentId(Module::Supplier, *r->supplierId);
    // With no lines to show, the box keeps what an earlier call put there.
    if (!r->partnerLines.isEmpty())
        Memo_ComInof->setPlainText(r->partnerLines.join(QLatin1Char('\n')));
}

// clear() takes the edit text with it, and adding items to an empty combo selects the first one.
// The text is therefore saved before and put back after, so offering names does not change the
// contact chosen. A failed read returns before the list is touched.
void BusinessContactEditor::FillContactNames(int Module, int PartnerId)
{
    const std::optional<QStringList> names = BusinessContactStore::contactNames(Module, PartnerId);
    if (!names) {
        Dialogs::dbError();
        return;
    }
    const QString text = Edt_sRelCuLm->currentText();
    Edt_sRelCuLm->clear();
    Edt_sRelCuLm->addItems(*names);
    Edt_sRelCuLm->setEditText(text);
}

// Returns the module of the linked partner, or 0 when there is none. Should several ids be set,
// the supplier goes before the dealer and the dealer before the customer.
int BusinessContactEditor::contactPartnerModule() const
{
    if (supplierId() > 0)
        return Module::Supplier;
    if (dealerId() > 0)
        return Module::Dealer;
    if (customerId() > 0)
        return Module::Customer;
    return 0;
}

void BusinessContactEditor::ShowContactPerson()
{
    const QString name = Edt_sRelCuLm->currentText().trimmed();
    const int partner = contactPartnerModule();
    // Without a name or a partner there is nothing to look up, and the lines shown stay.
    if (name.isEmpty() || !partner)
        return;
    const std::optional<QStringList> lines = BusinessContactStore::contactDetails(partner, parentId(partner), name);
    // Emptied before the result is tested, so a failed read does not leave another person's
    // details beside the new name.
    Memo_LmInof->clear();
    if (!lines) {
        Dialogs::dbError();
        return;
    }
    Memo_LmInof->setPlainText(lines->join(QLatin1Char('\n')));
}

// Leaves one partner at most: the given module gets the id and the other two get -1. Called with
// -1 it unlinks all three and only the caption follows the module.
void BusinessContactEditor::setPartnerLinks(int module, int id)
{
    using namespace Module;
    for (int m : {Customer, Dealer, Supplier})
        setParentId(m, m == module ? id : -1);
    Lbl_5->setText(BusinessContactStore::partnerCaption(module));
}

void BusinessContactEditor::SBtn_RelCusComClick()
{
    const int shown = contactPartnerModule();
    const Picked p = pickRecord({Module::Customer, QStringLiteral("业务单位名称,联系人,拼音码,业务员,客服"),
                                 QStringLiteral("sName,sMainlm,sSpelling,sResponPeople,sWritePeople"), QString(),
                                 QString(), QString(), 0, QStringLiteral("0,1")},
                                0, {Edt_sRelCustom->text(), shown ? parentId(shown) : 0});
    // The list in use decides the link; a cancelled pick keeps the texts,
    // links no partner and offers no contacts.
    const int module = BusinessContactStore::partnerTable(p.moduleNo).isEmpty() ? int(Module::Customer) : p.moduleNo;
    const int id = p.id > 0 ? p.id : -1;
    // Two name columns are asked for, so the names arrive as company and contact: "A,B" puts A
    // into the company box and B into the contact box. Without a comma only the company changes.
    if (id > 0 && p.names.contains(QLatin1Char(','))) {
        Edt_sRelCustom->setText(p.names.section(QLatin1Char(','), 0, 0));
        Edt_sRelCuLm->setEditText(p.names.section(QLatin1Char(','), 1, 1));
    } else if (id > 0) {
        Edt_sRelCustom->setText(p.names);
    }
    // Has to come before applyRelated, since its -1 settings would wipe the partner ids that
    // applyRelated brings.
    setPartnerLinks(module, id);
    WaitCursor wait;
    if (id > 0) {
        applyRelated(module, id);
        FillContactNames(module, id);
        return;
    }
    // clear() would also drop the text in the box, so the name is carried across while the offered
    // contacts go.
    const QString contact = Edt_sRelCuLm->currentText();
    Edt_sRelCuLm->clear();
    Edt_sRelCuLm->setEditText(contact);
}

void BusinessContactEditor::SBtn_RelCusComLmClick()
{
    // Contacts are listed per partner, so with no company the company picker opens instead; it
    // fills the contact list by itself after a pick.
    if (Edt_sRelCustom->text().trimmed().isEmpty()) {
        SBtn_RelCusComClick();
        return;
    }
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier}) {
        if (parentId(m) > 0) {
            Lbl_5->setText(BusinessContactStore::partnerCaption(m));
            FillContactNames(m, parentId(m));
        }
    }
}

// Pressing the button opens the reminder window, and letting it go drops the reminder. One that a
// save has already kept is not deleted, only forgotten by the form.
void BusinessContactEditor::CHb_RemindClick(bool down)
{
    if (!down) {
        // A reminder set here and let go is taken back.
        if (m_reminderId > 0 && !m_reminderKept)
            BusinessContactStore::removeReminder(m_reminderId);
        m_reminderId = -1;
        m_reminderKept = false;
        return;
    }
    const QString content = BusinessContactStore::reminderContent(
        Cbb_sName->currentText(), Edt_sRelCustom->text(), Edt_sRelCuLm->currentText(),
        DTP_dBegDate->date().toString(QStringLiteral("yyyy-MM-dd")), DTP_dBegdateTime->time().toString(QStringLiteral("HH:mm")));
    // The reminder exists as soon as its window returns an id, before the contact is saved. Until
    // afterSave sets m_reminderKept it is provisional: releasing the button, starting a new record
    // or closing the form removes it.
    const int id = WindowOpeners::editTimedReminder(content, m_reminderId, DTP_dBegDate->date(), DTP_dBegdateTime->time(),
                                                    ModuleNo, RecordId);
    m_reminderId = id;
    // A negative id means no reminder came of it, so the button goes back up. setChecked does not
    // fire clicked, so this handler is not entered again.
    if (id < 0)
        SBtn_InportRemind->setChecked(false);
}

// Completes values and refuses nothing: it brings the end time in line with the state, gives a
// ticked follow-up a date, and returns true.
bool BusinessContactEditor::checkBeforeSave()
{
    // The end-of-activity rule once more: an ended contact has an end, an
    // open one none; one in a state another module set keeps its end.
    if (ChB_sHab->isChecked() || stateToWrite() == BusinessContactStore::ongoing())
        endOfActivity(ChB_sHab->isChecked());
    // The date box may have been emptied after ticking; the default goes back in so that
    // beforeWrite does not pass on an empty date.
    if (CHb_NextBus->isChecked() && DTP_NextDate->isEmpty())
        followUpTicked(true);
    return true;
}

// Gathers the follow-up and the last-contact move from the form now and leaves the writing to the
// alsoWrite callback. The callback works on copies, so it does not read the widgets again.
void BusinessContactEditor::beforeWrite(RecordSave &save)
{
    using namespace Module;
    // Cleared for each save, so an id from an earlier attempt that failed is not taken for this
    // one's.
    m_pendingFollowUpId = -1;
    const bool followUp = CHb_NextBus->isChecked();
    BusinessContactStore::FollowUpWrite w;
    if (followUp) {
        // The follow-up already linked to this contact, or -1 when there is none yet.
        w.followUpId = m_followUpId;
        w.subject = CBB_sNameNext->currentText();
        w.begins = QDateTime(DTP_NextDate->optionalDate(), DTP_NextTime->time());
        w.categoryCode = save.categoryCode;
        w.categoryName = save.categoryName;
        w.company = Edt_sRelCustom->text();
        w.contact = Edt_sRelCuLm->currentText();
        w.quoteText = Edt_sRelChance->text();
        w.contractText = Edt_sRelCont->text();
        w.importance = Cbb_sImport->currentText();
        w.performer = Edt_performer->text();
        w.recordDate = DTP_dDate->dateTime();
        // Hands six of the contact's links to the follow-up; the sales bill is not among them.
        for (int m : {Quote, SalesContract, Customer, Dealer, Supplier, PurchaseContract})
            w.links.insert(m, parentId(m));
    }
    // The partner whose last-contact date moves: a contact that has taken
    // place moves it forward.
    int partner = 0;
    // Keeps the first linked partner it meets, in the order customer, dealer, supplier, so one
    // save moves at most one partner's date.
    for (int m : {Customer, Dealer, Supplier}) {
        if (!partner && parentId(m) > 0)
            partner = m;
    }
    const int partnerId = partner ? parentId(partner) : -1;
    const QDate start = DTP_dBegDate->date();
    // Only dates are compared: a contact set for later today already counts, one for tomorrow does
    // not.
    const bool moves = partner && start <= Clock::today();
    // Written from the callback because the follow-up needs the contact's id, which is handed in
    // here. this is captured for the pending id alone, so the form has to be alive when the
    // callback runs.
    save.alsoWrite = [this, followUp, w, moves, partner, partnerId, start](int id) {
        if (followUp) {
            // The id goes into the pending member and not into m_followUpId, because the save can
            // still fail after this step. A failed follow-up returns at once and the last-contact
            // date is not moved.
            const StoreResult r = BusinessContactStore::writeFollowUp(id, w, &m_pendingFollowUpId);
            if (!r.ok())
                return r;
        }
        return moves ? BusinessContactStore::moveLastContactDate(partner, partnerId, start) : StoreResult();
    };
}

void BusinessContactEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    m_loadedState = stateToWrite();
    // Only now does the pending id become the linked one, and the box is locked as afterLoad does
    // it. A further save then passes this id to writeFollowUp.
    if (CHb_NextBus->isChecked() && m_pendingFollowUpId > 0) {
        m_followUpId = m_pendingFollowUpId;
        CHb_NextBus->setEnabled(false);
    }
    // From here on the reminder outlives the form: releasing the button, a new record and closing
    // all leave it in place.
    m_reminderKept = true;
    showCaption();
}

// Puts together the receivers and the text from what the form shows after the save, and sends
// nothing itself. The receivers are passed on as typed, apart from blanks at the ends.
RecordEditor::Message BusinessContactEditor::afterSaveMessage() const
{
    Message m;
    m.receivers = Edt_RemdSenPro->text().trimmed();
    m.text = BusinessContactStore::messageText(DTP_dDate->date(), session().CurrentUserDbName, Edt_sNo->text(),
                                               Cbb_sName->currentText().trimmed(), Edt_sRelCustom->text().trimmed(),
                                               Edt_performer->text().trimmed());
    return m;
}

// A save that did not go through keeps the form open with its contents. After a good one, accept
// ends the dialog with Accepted, so done leaves the reminder alone.
bool BusinessContactEditor::saveAndClose()
{
    if (!saveClicked())
        return false;
    accept();
    return true;
}

// QDialog brings both accept and reject through here, so one test covers each way of closing. A
// contact saved earlier has m_reminderKept set, and its reminder stays even when the form is then
// closed with another result.
void BusinessContactEditor::done(int result)
{
    // Closed without saving: a reminder set for this contact goes too.
    if (result != Accepted && m_reminderId > 0 && !m_reminderKept) {
        BusinessContactStore::removeReminder(m_reminderId);
        // Forgotten after the removal, so a second call does not try to remove it again.
        m_reminderId = -1;
    }
    RecordEditor::done(result);
}
