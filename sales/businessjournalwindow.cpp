#include "businessjournalwindow.h"

#include "salesmodules.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clock.h>
#include <optional>
#include <coremodules.h>
#include <datafolder.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <rightsstore.h>
#include <session.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <windowopeners.h>
#include <attachments.h>
#include <gridtools.h>
#include <usermessages.h>
#include <loginuserpicker.h>
#include <lookuplists.h>

namespace {
constexpr int Reports = 6645;
constexpr int Phrases = 6644;
constexpr int FontMin = 9;
constexpr int FontMax = 30;
const QString FontValue = QStringLiteral("qvywrzfontsze");

QToolButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel *buddyLabel(const char *text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setBuddy(buddy);
    return l;
}

QString codeOf(const QString &item)
{
    return item.section(QLatin1Char('|'), 0, 0);
}

QString nameOf(const QString &item)
{
    return item.contains(QLatin1Char('|')) ? item.section(QLatin1Char('|'), 1) : QString();
}

// The top of the category subtree a combo of granted categories holds:
// its first item's code when every item lies under it, empty when the
// group may use the whole tree (several top nodes); nothing for an empty
// combo (no category granted).
std::optional<QString> grantedTop(const QComboBox *combo)
{
    if (combo->count() == 0)
        return std::nullopt;
    const QString top = codeOf(combo->itemText(0));
    for (int i = 1; i < combo->count(); ++i)
        if (!codeOf(combo->itemText(i)).startsWith(top))
            return QString();
    return top;
}

bool granted(const QString &rights, int position)
{
    return Rights::check(rights, position, false);
}

QString user()
{
    return session().CurrentUserName;
}
} // namespace

BusinessJournalWindow::BusinessJournalWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ModuleNo = Module::BusinessJournal;
    setWindowTitle(QStringLiteral("业务日志"));
    auto *rows = new QHBoxLayout(this);
    auto *split = new QSplitter(this);
    rows->addWidget(split);
    // The journal list's column scrolls on a low screen, so that its list
    // and the attachments stay within reach beside the editor.
    auto *leftScroll = new QScrollArea(split);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *left = named(new QWidget(leftScroll), "Pnl_left_List");
    buildLeft(left);
    leftScroll->setWidget(left);
    leftScroll->setMinimumWidth(left->minimumSizeHint().width()
                                + leftScroll->verticalScrollBar()->sizeHint().width());
    auto *right = named(new QWidget(split), "Pnl_RightM");
    auto *rightRows = new QVBoxLayout(right);
    rightRows->setContentsMargins(0, 0, 0, 0);
    PageControl_Right = named(new QTabWidget(right), "PageControl_Right");
    PageControl_Right->setTabPosition(QTabWidget::South);
    rightRows->addWidget(PageControl_Right);
    auto *journalPage = new QWidget(PageControl_Right);
    buildEditor(journalPage);
    PageControl_Right->addTab(journalPage, QStringLiteral("业务日志"));
    auto *reviewPage = new QWidget(PageControl_Right);
    buildReview(reviewPage);
    PageControl_Right->addTab(reviewPage, QStringLiteral("联系回顾"));
    split->setStretchFactor(1, 1);
    split->setSizes({300, 700});

    // Lists, filled at creation.
    QString unused;
    LookupComboFill::fill(Cbb_sType, ModuleNo, Reports, LookupFill::Fill, false, unused);
    LookupComboFill::fill(Cbb_sConfirm2, ModuleNo, Phrases, LookupFill::Fill, false, unused);
    if (Cbb_sType->count() == 0)
        Cbb_sType->addItems(BusinessJournalStore::builtInTypes());
    FillTypeFilter();
    CBB_FilterbyType->setCurrentIndex(0);
    const QDate today = Clock::today();
    Calendar_Main->setSelectedDate(today);
    DTP_begin->setDate(today);
    DTP_End->setDate(today);
    resize(1000, 640);
}

BusinessJournalWindow::~BusinessJournalWindow() = default;

void BusinessJournalWindow::buildLeft(QWidget *panel)
{
    auto *rows = new QVBoxLayout(panel);
    Lbl_Today = named(new QLabel(panel), "Lbl_Today");
    rows->addWidget(Lbl_Today);
    Calendar_Main = named(new QCalendarWidget(panel), "Calendar_Main");
    Calendar_Main->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    rows->addWidget(Calendar_Main);
    auto *months = new QHBoxLayout;
    SBtn_PreMonth = button(panel, "SBtn_PreMonth", "上一个月");
    Sbtn_CalendarToady = button(panel, "Sbtn_CalendarToady", "今日");
    SBtn_NextMonth = button(panel, "SBtn_NextMonth", "下一个月");
    for (QWidget *w : {SBtn_PreMonth, Sbtn_CalendarToady, SBtn_NextMonth})
        months->addWidget(w);
    rows->addLayout(months);

    auto *grid = new QGridLayout;
    DTP_begin = named(new QDateEdit(panel), "DTP_begin");
    DTP_End = named(new QDateEdit(panel), "DTP_End");
    for (QDateEdit *d : {DTP_begin, DTP_End}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    grid->addWidget(buddyLabel("开始：", DTP_begin, panel), 0, 0);
    grid->addWidget(DTP_begin, 0, 1);
    grid->addWidget(buddyLabel("截至：", DTP_End, panel), 1, 0);
    grid->addWidget(DTP_End, 1, 1);
    CBB_FilterbyType = named(new QComboBox(panel), "CBB_FilterbyType");
    grid->addWidget(buddyLabel("过滤：", CBB_FilterbyType, panel), 2, 0);
    grid->addWidget(CBB_FilterbyType, 2, 1);
    rows->addLayout(grid);
    auto *spans = new QHBoxLayout;
    SBtn_ChartStatWeek = button(panel, "SBtn_ChartStatWeek", "本周");
    SBtn_ChartStatMonth = button(panel, "SBtn_ChartStatMonth", "本月");
    Sbtn_Refresh = button(panel, "Sbtn_Refresh", "刷新");
    for (QWidget *w : {SBtn_ChartStatWeek, SBtn_ChartStatMonth, Sbtn_Refresh})
        spans->addWidget(w);
    rows->addLayout(spans);

    auto *search = new QHBoxLayout;
    CbB_SearchTxt = named(new QComboBox(panel), "CbB_SearchTxt");
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(QStringLiteral("查询内容"));
    SBtn_ListSearch = button(panel, "SBtn_ListSearch", "查询");
    CHB_ReDate = named(new QCheckBox(QStringLiteral("关联日期"), panel), "CHB_ReDate");
    CHB_ReDate->hide();
    search->addWidget(CbB_SearchTxt, 1);
    search->addWidget(SBtn_ListSearch);
    rows->addLayout(search);

    Pnl_ExtraGL = named(new QWidget(panel), "Pnl_ExtraGL");
    auto *extra = new QHBoxLayout(Pnl_ExtraGL);
    extra->setContentsMargins(0, 0, 0, 0);
    Chb_ExtraGL = named(new QCheckBox(QStringLiteral("按业务员过滤"), Pnl_ExtraGL), "Chb_ExtraGL");
    extra->addWidget(Chb_ExtraGL);
    rows->addWidget(Pnl_ExtraGL);
    auto *listHead = new QHBoxLayout;
    Lbl_LeftTop_GL_Emsale = named(new QLabel(QStringLiteral("所有人员的"), panel), "Lbl_LeftTop_GL_Emsale");
    SBtn_ListDel = button(panel, "SBtn_ListDel", "删除");
    auto *deleteMenu = named(new QMenu(SBtn_ListDel), "PMN_delete");
    deleteMenu->addAction(QStringLiteral("取消操作"));
    named(deleteMenu->addAction(QStringLiteral("确定删除")), "PMN_delete_ok");
    SBtn_ListDel->setMenu(deleteMenu);
    SBtn_ListDel->setPopupMode(QToolButton::InstantPopup);
    listHead->addWidget(Lbl_LeftTop_GL_Emsale, 1);
    listHead->addWidget(SBtn_ListDel);
    rows->addLayout(listHead);

    LV_Main = named(new QTreeWidget(panel), "LV_Main");
    LV_Main->setRootIsDecorated(false);
    LV_Main->setHeaderLabels({QStringLiteral("状态"), QStringLiteral("作者"), QStringLiteral("日期")});
    LV_Main->setHeaderHidden(true);
    LV_Main->setAlternatingRowColors(true);
    LV_Main->setStyleSheet(QStringLiteral("QTreeWidget { background: white; alternate-background-color: #EEEEEE; }"));
    rows->addWidget(LV_Main, 1);

    // The selected entry's attachments.
    lvAtt = named(new QTreeWidget(panel), "lvAtt");
    lvAtt->setColumnCount(4);
    lvAtt->setHeaderHidden(true);
    lvAtt->setRootIsDecorated(false);
    for (int c = 1; c < 4; ++c)
        lvAtt->setColumnHidden(c, true);
    lvAtt->setMaximumHeight(90);
    lvAtt->setToolTip(QStringLiteral("点击鼠标右键操作附件"));
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    rows->addWidget(lvAtt);
    pmAtt = named(new QMenu(lvAtt), "pmAtt");
    const auto attach = [this](int command) {
        if (command == AttachCommand::Add && RecordId < 1) {
            Dialogs::info(QStringLiteral("请先保存附件相关主记录"));
            return;
        }
        const int right = command == AttachCommand::Add ? 12
                          : (command == AttachCommand::Delete || command == AttachCommand::Unlink) ? 13 : 0;
        if (right && !granted(RightsText, right))
            return;
        QString unused;
        Attachments::command(lvAtt, RecordId, ModuleNo, command, unused);
    };
    for (const auto &[text, command] : {std::pair{"打开(&O)", int(AttachCommand::Open)},
                                        std::pair{"添加附件(&N)...", int(AttachCommand::Add)},
                                        std::pair{"附件另存为(&A)...", int(AttachCommand::SaveAs)},
                                        std::pair{"删除(&D)", int(AttachCommand::Delete)},
                                        std::pair{"仅删除附件关联记录(&D)", int(AttachCommand::Unlink)}})
        connect(pmAtt->addAction(QString::fromUtf8(text)), &QAction::triggered, this, [attach, c = command] { attach(c); });
    connect(lvAtt, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmAtt->popup(lvAtt->viewport()->mapToGlobal(at)); });
    // On a file it opens; beside the files it adds one.
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect, [attach](QTreeWidgetItem *item) {
        attach(item ? AttachCommand::Open : AttachCommand::Add);
    });

    // The period controls.
    connect(Calendar_Main, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = Calendar_Main->selectedDate();
        setPeriod(d, d);
    });
    connect(SBtn_PreMonth, &QToolButton::clicked, this,
            [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(-1)); });
    connect(SBtn_NextMonth, &QToolButton::clicked, this,
            [this] { Calendar_Main->setSelectedDate(Calendar_Main->selectedDate().addMonths(1)); });
    connect(Sbtn_CalendarToady, &QToolButton::clicked, this, [this] {
        Calendar_Main->setSelectedDate(Clock::today());
        setPeriod(Clock::today(), Clock::today());
    });
    connect(SBtn_ChartStatWeek, &QToolButton::clicked, this, [this] {
        const QDate today = Clock::today();
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        setPeriod(monday, monday.addDays(6));
    });
    connect(SBtn_ChartStatMonth, &QToolButton::clicked, this, [this] {
        const QDate t = Clock::today();
        setPeriod(QDate(t.year(), t.month(), 1), QDate(t.year(), t.month(), t.daysInMonth()));
    });
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &BusinessJournalWindow::refresh);
    connect(CBB_FilterbyType, &QComboBox::activated, this, [this] { ListJournals(0); });
    connect(SBtn_ListSearch, &QToolButton::clicked, this, &BusinessJournalWindow::searchClicked);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this, &BusinessJournalWindow::searchClicked);
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, &BusinessJournalWindow::setSalesmanFilter);
    connect(deleteMenu->actions().last(), &QAction::triggered, this, [this] { deleteClicked(); });
    // A click beside the entries leaves none marked and starts a new one.
    ClickWatcher::onClick(LV_Main, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { ShowSelectedJournal(); });
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { GridTools::columnClick(m_sortColumn, m_ascending, LV_Main, column); });
}

void BusinessJournalWindow::buildEditor(QWidget *page)
{
    auto *rows = new QVBoxLayout(page);
    auto *tools = new QHBoxLayout;
    SBtn_New = button(page, "SBtn_New", "新增");
    SBtn_Save = button(page, "SBtn_Save", "保存");
    SBtn_ShowSname = button(page, "SBtn_ShowSname", ">>");
    SBtn_ShowSname->setCheckable(true);
    Sbtn_Close = button(page, "Sbtn_Close", "退出");
    SpEdt_FontSize = named(new QSpinBox(page), "SpEdt_FontSize");
    SpEdt_FontSize->setRange(FontMin, FontMax);
    SpEdt_FontSize->setValue(10);
    CHB_AutoMsgRmd = named(new QCheckBox(QStringLiteral("自动发消息"), page), "CHB_AutoMsgRmd");
    CHB_AutoMsgRmd->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(SBtn_New), static_cast<QWidget *>(SBtn_Save),
                       static_cast<QWidget *>(SBtn_ShowSname)})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(buddyLabel("字号：", SpEdt_FontSize, page));
    tools->addWidget(SpEdt_FontSize);
    tools->addWidget(CHB_AutoMsgRmd);
    tools->addWidget(Sbtn_Close);
    rows->addLayout(tools);

    Pnl_Top_YWRZ = named(new QWidget(page), "Pnl_Top_YWRZ");
    auto *top = new QHBoxLayout(Pnl_Top_YWRZ);
    top->setContentsMargins(0, 0, 0, 0);
    Cbb_sType = named(new QComboBox(Pnl_Top_YWRZ), "Cbb_sType");
    Cbb_sType->setEditable(true);
    auto *typeDots = button(Pnl_Top_YWRZ, "Sbtn_sType", "...");
    Cbb_sSortName = named(new CategoryComboBox(Pnl_Top_YWRZ), "Cbb_sSortName");
    Sbtn_sSortName = button(Pnl_Top_YWRZ, "Sbtn_sSortName", "...");
    top->addWidget(buddyLabel("类型：", Cbb_sType, Pnl_Top_YWRZ));
    top->addWidget(Cbb_sType, 1);
    top->addWidget(typeDots);
    top->addWidget(buddyLabel("类别：", Cbb_sSortName, Pnl_Top_YWRZ));
    top->addWidget(Cbb_sSortName, 1);
    top->addWidget(Sbtn_sSortName);
    Pnl_Top_YWRZ->hide();
    rows->addWidget(Pnl_Top_YWRZ);

    Lbl_ID = named(new QLabel(QStringLiteral("0"), page), "Lbl_ID");
    Lbl_sSortNo = named(new QLabel(page), "Lbl_sSortNo");
    Edt_sNo = named(new QLineEdit(page), "Edt_sNo");
    Edt_sName = named(new QLineEdit(page), "Edt_sName");
    for (QWidget *w : {static_cast<QWidget *>(Lbl_ID), static_cast<QWidget *>(Lbl_sSortNo),
                       static_cast<QWidget *>(Edt_sNo), static_cast<QWidget *>(Edt_sName)})
        w->hide();

    auto *head = new QHBoxLayout;
    Edt_sEmAgent = named(new QLineEdit(page), "Edt_sEmAgent");
    Edt_sEmAgent->setReadOnly(true);
    DTP_dDate = named(new QDateEdit(page), "DTP_dDate");
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Edt_sConfLm = named(new QComboBox(page), "Edt_sConfLm");
    Edt_sConfLm->setEditable(true);
    Sbtn_sConfLm = button(page, "Sbtn_sConfLm", "...");
    Cbb_sHabitus = named(new QComboBox(page), "Cbb_sHabitus");
    Cbb_sHabitus->addItems({BusinessJournalStore::awaiting(), BusinessJournalStore::approved()});
    Cbb_sHabitus->setEnabled(false);
    Igm_sHabitus_W = named(new QLabel(QStringLiteral("◔"), page), "Igm_sHabitus_W");
    Igm_sHabitus_Y = named(new QLabel(QStringLiteral("✔"), page), "Igm_sHabitus_Y");
    Igm_sHabitus_Y->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    head->addWidget(buddyLabel("作者：", Edt_sEmAgent, page));
    head->addWidget(Edt_sEmAgent);
    head->addWidget(buddyLabel("日期：", DTP_dDate, page));
    head->addWidget(DTP_dDate);
    head->addWidget(buddyLabel("批示人：", Edt_sConfLm, page));
    head->addWidget(Edt_sConfLm);
    head->addWidget(Sbtn_sConfLm);
    head->addWidget(Cbb_sHabitus);
    head->addWidget(Igm_sHabitus_W);
    head->addWidget(Igm_sHabitus_Y);
    rows->addLayout(head);

    Cbb_sMemo = named(new QPlainTextEdit(page), "Cbb_sMemo");
    // Fixed-width letters keep an imported contact table lined up.
    QFont fixed = Cbb_sMemo->font();
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFamily(QStringLiteral("monospace"));
    Cbb_sMemo->setFont(fixed);
    Cbb_sMemo->setPlaceholderText(QStringLiteral("内容："));
    rows->addWidget(Cbb_sMemo, 3);

    auto *approval = named(new QWidget(page), "Pnl_Conf");
    auto *grid = new QGridLayout(approval);
    grid->setContentsMargins(0, 0, 0, 0);
    Cbb_sConfirm2 = named(new QComboBox(approval), "Cbb_sConfirm2");
    Sbtn_sConfirm = button(approval, "Sbtn_sConfirm", "...");
    Cbb_sConfirm = named(new QPlainTextEdit(approval), "Cbb_sConfirm");
    DTP_dConf = named(new QDateEdit(approval), "DTP_dConf");
    DTP_dConf->setCalendarPopup(true);
    DTP_dConf->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Label_psnr = named(new QLabel(QStringLiteral("120字内"), approval), "Label_psnr");
    Sbtn_SaveConf = button(approval, "Sbtn_SaveConf", "保存批示");
    grid->addWidget(buddyLabel("批示：", Cbb_sConfirm2, approval), 0, 0);
    grid->addWidget(Cbb_sConfirm2, 0, 1);
    grid->addWidget(Sbtn_sConfirm, 0, 2);
    grid->addWidget(Label_psnr, 0, 3);
    grid->addWidget(buddyLabel("批示日期：", DTP_dConf, approval), 0, 4);
    grid->addWidget(DTP_dConf, 0, 5);
    grid->addWidget(Sbtn_SaveConf, 0, 6);
    grid->addWidget(Cbb_sConfirm, 1, 0, 1, 7);
    rows->addWidget(approval, 1);

    connect(SBtn_New, &QToolButton::clicked, this, &BusinessJournalWindow::newClicked);
    connect(SBtn_Save, &QToolButton::clicked, this, [this] { saveClicked(); });
    connect(Sbtn_SaveConf, &QToolButton::clicked, this, [this] { approveClicked(); });
    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_ShowSname, &QToolButton::toggled, Pnl_Top_YWRZ, &QWidget::setVisible);
    connect(Cbb_sType, &QComboBox::currentTextChanged, this, [this] { MakeJournalTitle(1); });
    connect(DTP_dDate, &QDateEdit::dateChanged, this, [this] { MakeJournalTitle(1); });
    connect(Cbb_sConfirm2, &QComboBox::activated, this, [this] {
        const QString phrase = Cbb_sConfirm2->currentText().trimmed();
        if (!phrase.isEmpty())
            Cbb_sConfirm->appendPlainText(phrase);
    });
    connect(Cbb_sConfirm, &QPlainTextEdit::textChanged, this, &BusinessJournalWindow::countApprovalText);
    connect(Sbtn_sConfLm, &QToolButton::clicked, this, [this] {
        QString chosen;
        LoginUserPicker::choose(Edt_sConfLm->currentText(), 1, chosen);
        Edt_sConfLm->setEditText(chosen);
    });
    connect(SpEdt_FontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QFont f = Cbb_sMemo->font();
        f.setPointSize(size);
        Cbb_sMemo->setFont(f);
        if (m_shown)
            UserSettings::write(FontValue, QString::number(size));
    });
    // A click into the text after a save lets it be saved again. Typing
    // does too, so that text entered without a click (the focus stayed in
    // the box through the save) is never left with no way to be saved.
    Cbb_sMemo->viewport()->installEventFilter(this);
    connect(Cbb_sMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!SBtn_Save->isEnabled() && saveGiven())
            SBtn_Save->setEnabled(true);
    });
    connect(typeDots, &QToolButton::clicked, this, [this] {
        QString unused;
        const QString kept = Cbb_sType->currentText();
        LookupComboFill::fill(Cbb_sType, ModuleNo, Reports, LookupFill::PickName, false, unused);
        if (Cbb_sType->currentText().isEmpty())
            Cbb_sType->setEditText(kept);
    });
    connect(Sbtn_sConfirm, &QToolButton::clicked, this, [this] {
        QString unused;
        LookupComboFill::fill(Cbb_sConfirm2, ModuleNo, Phrases, LookupFill::PickName, false, unused);
    });
    connect(Sbtn_sSortName, &QToolButton::clicked, this, [this] {
        QString code;
        LookupComboFill::fill(Cbb_sSortName, RequestedModuleNo, SortTypeNo, LookupFill::PickCategory, false, code);
    });
}

void BusinessJournalWindow::rolesApplied()
{
    ModuleNo = Module::BusinessJournal;
    if (!Caption.isEmpty())
        setWindowTitle(Caption);
    else if (myJournal())
        setWindowTitle(QStringLiteral("我的业务日志"));
}

bool BusinessJournalWindow::myJournal() const
{
    return RequestedModuleNo == Module::MyBusinessJournal;
}

// Who may save the shown entry's text: while it awaits approval its author,
// its approver, and in the all-journals view anyone when it names no
// approver; once approved only an author who is his own approver.
bool BusinessJournalWindow::saveGiven() const
{
    const QString me = user();
    const QString author = Edt_sEmAgent->text().trimmed();
    const QString approver = Edt_sConfLm->currentText().trimmed();
    if (Cbb_sHabitus->currentText() == BusinessJournalStore::approved())
        return author == me && approver == me;
    return author == me || approver == me || (approver.isEmpty() && !myJournal());
}

bool BusinessJournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Cbb_sMemo->viewport() && event->type() == QEvent::MouseButtonPress && !SBtn_Save->isEnabled()
        && saveGiven())
        SBtn_Save->setEnabled(true);
    return QWidget::eventFilter(watched, event);
}

void BusinessJournalWindow::fillCategories()
{
    QString unused;
    LookupComboFill::fill(Cbb_sSortName, RequestedModuleNo ? RequestedModuleNo : ModuleNo, SortTypeNo,
                          LookupFill::GroupCategories, false, unused);
    LookupComboFill::fill(Cbb_sSortName_business, Module::BusinessContact, SalesModules::BusinessContactCategories,
                          LookupFill::GroupCategories, false, unused);
    if (Cbb_sSortName_business->count() > 0)
        Cbb_sSortName_business->setCurrentIndex(0);
    LookupLists::fillUserCombo(Edt_sConfLm, 0);
}

void BusinessJournalWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    fillCategories();
    // The "my" view shows my entries and those I am to approve; author and
    // approver are stored as login names, so the filter uses that name too.
    if (myJournal()) {
        SBtn_ListDel->hide();
        Sbtn_sSortName->setEnabled(false);
        JournalOwner = user();
        ContactOwner = user();
        Lbl_LeftTop_GL_Emsale->setText(QStringLiteral("按[") + user() + QStringLiteral("]的过滤"));
        Pnl_ExtraGL->hide();
    } else {
        SBtn_ListDel->show();
        JournalOwner.clear();
        ContactOwner.clear();
        Lbl_LeftTop_GL_Emsale->setText(QStringLiteral("所有人员的"));
    }
    if (Cbb_sSortName->count() > 0)
        Cbb_sSortName->setCurrentIndex(0);
    GrantedCategoryCode = grantedTop(Cbb_sSortName).value_or(BusinessJournalStore::noRightsCode());
    const std::optional<QString> contactTop = grantedTop(Cbb_sSortName_business);
    ContactCategoryGranted = contactTop.has_value();
    ContactCategoryCode = contactTop.value_or(QString());
    const QDate today = Clock::today();
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day()));
    const QString size = UserSettings::read(FontValue);
    if (!size.isEmpty()) {
        bool ok = false;
        const int n = size.toInt(&ok);
        SpEdt_FontSize->setValue(ok && n >= FontMin && n <= FontMax ? n : FontMin);
    }
    m_shown = true;
    {
        WaitCursor wait;
        Calendar_Main->setSelectedDate(today);
        DTP_begin->setDate(today);
        DTP_End->setDate(today);
        ListJournals(0);
        NewRecordDefaults();
        MakeJournalTitle(1);
    }
    if (LV_Main->topLevelItemCount() > 0) {
        LV_Main->setCurrentItem(LV_Main->topLevelItem(0));
        ShowSelectedJournal();
    }
    // The review shows only to users who may see business contacts.
    const bool contacts
        = (Rights::inTree(Module::BusinessContact, 0) || Rights::inTree(Module::MyBusinessContact, 0));
    PageControl_Right->setTabVisible(1, contacts);
    if (contacts) {
        // On a low screen the tabs take the top, where they stay in view.
        const QScreen *screen = this->screen();
        if (screen && screen->geometry().height() < 650)
            PageControl_Right->setTabPosition(QTabWidget::North);
        ContactRightsText = RightsStore::rightsOf(session().CurrentUserGroupNo, contactModule());
        ListContacts();
    }
}

BusinessJournalStore::Filter BusinessJournalWindow::filter() const
{
    BusinessJournalStore::Filter f;
    f.begin = DTP_begin->date();
    f.end = DTP_End->date();
    f.type = CBB_FilterbyType->currentText();
    f.grantedCode = GrantedCategoryCode;
    f.owner = JournalOwner;
    return f;
}

void BusinessJournalWindow::fillList(const QList<BusinessJournalStore::Row> &rows)
{
    LV_Main->clear();
    for (const BusinessJournalStore::Row &r : rows) {
        auto *item = new QTreeWidgetItem(LV_Main, {r.state, r.author, r.date});
        item->setData(0, Qt::UserRole, r.id);
        item->setToolTip(0, r.type + QLatin1Char(' ') + r.subject);
        item->setForeground(0, r.state == BusinessJournalStore::approved() ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
    }
}

int BusinessJournalWindow::ListJournals(int Mode)
{
    const auto rows = Mode == 1 ? BusinessJournalStore::search(CbB_SearchTxt->currentText().trimmed(), filter(),
                                                               CHB_ReDate->isChecked())
                                : BusinessJournalStore::list(filter());
    if (!rows) {
        Dialogs::dbError();
        return 0;
    }
    fillList(*rows);
    return int(rows->size());
}

void BusinessJournalWindow::FillTypeFilter()
{
    const auto types = BusinessJournalStore::usedTypes();
    if (!types) {
        Dialogs::dbError();
        return;
    }
    CBB_FilterbyType->clear();
    CBB_FilterbyType->addItem(BusinessJournalStore::allTypes());
    for (const QString &t : *types)
        if (!t.isEmpty())
            CBB_FilterbyType->addItem(t);
}

void BusinessJournalWindow::setPeriod(const QDate &begin, const QDate &end)
{
    DTP_begin->setDate(begin);
    DTP_End->setDate(end);
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(begin.year()).arg(begin.month()).arg(begin.day()));
    refresh();
}

void BusinessJournalWindow::refresh()
{
    WaitCursor wait;
    if (PageControl_Right->currentIndex() == 1)
        ListContacts();
    else
        ListJournals(0);
}

void BusinessJournalWindow::searchClicked()
{
    if (CbB_SearchTxt->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请录入查询内容"));
        return;
    }
    if (ListJournals(1) > 0)
        NewRecordDefaults();
    else
        CbB_SearchTxt->setEditText(QStringLiteral("没有找到"));
}

void BusinessJournalWindow::setSalesmanFilter(bool on)
{
    QString name;
    if (on)
        LoginUserPicker::choose(QString(), 1, name);
    name = name.trimmed();
    if (on && name.isEmpty())
        Chb_ExtraGL->setChecked(false);
    JournalOwner = ContactOwner = name;
    Lbl_LeftTop_GL_Emsale->setText(name.isEmpty() ? QStringLiteral("所有人员的")
                                                  : QStringLiteral("按[") + name + QStringLiteral("]的过滤"));
    session().CurrentListCondition = name;
    ListJournals(0);
    ListContacts();
}

void BusinessJournalWindow::MakeJournalTitle(int Mode)
{
    // The subject follows the entry's own date, so that a report written
    // afterwards names the day or week it reports on.
    const QString made = BusinessJournalStore::title(Cbb_sType->currentText().trimmed(), DTP_dDate->date());
    if (Mode == 1 || Edt_sName->text().trimmed().isEmpty()) {
        if (!made.isEmpty())
            Edt_sName->setText(made);
    }
    if (Mode == 0 && Edt_sName->text().trimmed().isEmpty())
        Edt_sName->setText(DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("日志"));
}

void BusinessJournalWindow::showState(const QString &state)
{
    Cbb_sHabitus->setCurrentIndex(Cbb_sHabitus->findText(state));
    const bool approvedState = state == BusinessJournalStore::approved();
    Igm_sHabitus_Y->setVisible(approvedState);
    Igm_sHabitus_W->setVisible(!approvedState);
}

void BusinessJournalWindow::lockApprover(bool locked)
{
    Edt_sConfLm->setEnabled(!locked);
    Sbtn_sConfLm->setEnabled(!locked);
}

void BusinessJournalWindow::enableApproval(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(Cbb_sConfirm2), static_cast<QWidget *>(Sbtn_sConfirm),
                       static_cast<QWidget *>(DTP_dConf), static_cast<QWidget *>(Sbtn_SaveConf)})
        w->setEnabled(on);
    Cbb_sConfirm->setReadOnly(!on);
}

void BusinessJournalWindow::countApprovalText()
{
    const int count = JournalContactReview::byteWidth(Cbb_sConfirm->toPlainText().trimmed()) / 2;
    Label_psnr->setText(QStringLiteral("批示内容最多120字[已录入") + QString::number(count) + QStringLiteral("]"));
}

void BusinessJournalWindow::NewRecordDefaults()
{
    SBtn_Save->setEnabled(true);
    enableApproval(false);
    lockApprover(false);
    Edt_sConfLm->setStyleSheet(QString());
    Edt_sEmAgent->setText(user());
    RecordId = -1;
    Lbl_ID->setText(QStringLiteral("0"));
    Edt_sNo->setText(BusinessJournalStore::proposedNumber());
    if (Cbb_sSortName->currentIndex() < 0 && Cbb_sSortName->count() > 0)
        Cbb_sSortName->setCurrentIndex(0);
    Lbl_sSortNo->setText(Cbb_sSortName->currentIndex() >= 0 ? codeOf(Cbb_sSortName->currentText()) : QStringLiteral("0001"));
    showState(BusinessJournalStore::awaiting());
    Edt_sConfLm->setEditText(QString());
    DTP_dConf->setDate(Clock::today());
    Cbb_sConfirm->clear();
    Cbb_sType->setEditText(QStringLiteral("日报"));
    Edt_sName->clear();
    DTP_dDate->setDate(Clock::today());
    Cbb_sMemo->clear();
    Label_psnr->setText(QStringLiteral("120字内"));
}

void BusinessJournalWindow::setCategoryFromCode(const QString &code, const QString &name)
{
    Lbl_sSortNo->setText(code);
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(code + QLatin1Char('|') + name));
}

bool BusinessJournalWindow::LoadRecord(int Id)
{
    const auto e = BusinessJournalStore::load(Id);
    if (!e) {
        Dialogs::dbError();
        return false;
    }
    if (e->id < 1)
        return false;
    RecordId = e->id;
    Lbl_ID->setText(QString::number(e->id));
    setCategoryFromCode(e->categoryCode, e->categoryName);
    Edt_sNo->setText(e->number);
    Edt_sName->setText(e->subject);
    {
        const QSignalBlocker keep(Cbb_sType);   // a loaded subject stays as stored
        Cbb_sType->setEditText(e->type);
    }
    Edt_sEmAgent->setText(e->author);
    {
        const QSignalBlocker keep(DTP_dDate);
        DTP_dDate->setDate(e->date.isValid() ? e->date : Clock::today());
    }
    Cbb_sMemo->setPlainText(e->text);
    Edt_sConfLm->setEditText(e->approver);
    Edt_sConfLm->setStyleSheet(QString());
    showState(e->state);
    DTP_dConf->setDate(e->approvalDate.isValid() ? e->approvalDate : Clock::today());
    Cbb_sConfirm->setPlainText(e->approvalText);
    return true;
}

void BusinessJournalWindow::ShowSelectedJournal()
{
    WaitCursor wait;
    PageControl_Right->setCurrentIndex(0);
    QTreeWidgetItem *item = LV_Main->currentItem();
    if (!item) {
        RecordId = 0;
        NewRecordDefaults();
        lvAtt->clear();
        return;
    }
    if (!LoadRecord(item->data(0, Qt::UserRole).toInt()))
        return;
    const QString me = user();
    const QString author = Edt_sEmAgent->text().trimmed();
    const QString approver = Edt_sConfLm->currentText().trimmed();
    SBtn_Save->setEnabled(author == me);
    if (Cbb_sHabitus->currentText() == BusinessJournalStore::approved()) {
        lockApprover(true);
        enableApproval(approver == me);
        SBtn_Save->setEnabled(false);
    } else {
        if (!approver.isEmpty() && approver != me) {
            lockApprover(true);
            enableApproval(false);
        } else if (approver == me) {
            SBtn_Save->setEnabled(true);
            lockApprover(true);
            enableApproval(true);
        } else if (!myJournal()) {
            // Any reader of all journals may approve an entry that names nobody.
            SBtn_Save->setEnabled(true);
            lockApprover(true);
            Edt_sConfLm->setEditText(me);
            Edt_sConfLm->setStyleSheet(QStringLiteral("color: red;"));
            enableApproval(true);
        } else {
            enableApproval(false);
        }
        if (author == me)
            Sbtn_sConfLm->setEnabled(true);
    }
    Attachments::list(lvAtt, ModuleNo, RecordId, 0);
}

bool BusinessJournalWindow::saveClicked()
{
    const QString me = user();
    const QString author = Edt_sEmAgent->text().trimmed();
    const QString approver = Edt_sConfLm->currentText().trimmed();
    if (RecordId > 0) {
        if (!granted(RightsText, 12))
            return false;
        if (Cbb_sHabitus->currentText() == BusinessJournalStore::approved() && !(approver == author && author == me)) {
            Dialogs::info(QStringLiteral("已批示的日志不能再修改"));
            return false;
        }
    } else if (!granted(RightsText, 11)) {
        return false;
    }
    if (Cbb_sSortName->currentText().trimmed().isEmpty() && Cbb_sSortName->count() > 0)
        Cbb_sSortName->setCurrentIndex(0);
    MakeJournalTitle(0);
    if (RecordId < 1 && approver == author && author == me)
        showState(BusinessJournalStore::approved());

    BusinessJournalStore::Entry e;
    e.id = RecordId;
    const QString item = Cbb_sSortName->currentText();
    e.categoryCode = item.trimmed().isEmpty() ? QStringLiteral("0001") : codeOf(item);
    e.categoryName = item.trimmed().isEmpty() ? QStringLiteral("所有业务日志") : nameOf(item);
    e.number = Edt_sNo->text();
    e.subject = Edt_sName->text();
    e.state = Cbb_sHabitus->currentText();
    e.author = author;
    e.type = Cbb_sType->currentText();
    e.date = DTP_dDate->date();
    e.text = Cbb_sMemo->toPlainText();
    e.approver = approver;
    StoreResult r;
    {
        WaitCursor wait;
        r = BusinessJournalStore::save(e);
    }
    if (!r.ok()) {
        if (RecordId < 1)
            RecordId = 0;
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return false;
    }
    RecordId = e.id;
    Lbl_ID->setText(QString::number(e.id));
    Lbl_sSortNo->setText(e.categoryCode);
    Edt_sNo->setText(e.number);
    SBtn_Save->setEnabled(false);
    FillTypeFilter();
    ListJournals(0);
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
        if (LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt() == e.id)
            LV_Main->setCurrentItem(LV_Main->topLevelItem(i));
    if (author == me && !approver.isEmpty() && e.state == BusinessJournalStore::awaiting() && CHB_AutoMsgRmd->isChecked())
        UserMessages::send(QString(),
                           e.date.toString(QStringLiteral("yy-MM-dd")) + author + e.state + QStringLiteral("[业务日志]")
                               + e.subject + QStringLiteral(" 类型:") + e.type,
                           approver, -1, -2);
    return true;
}

bool BusinessJournalWindow::approveClicked()
{
    const QString me = user();
    const QString approver = Edt_sConfLm->currentText().trimmed();
    const QString author = Edt_sEmAgent->text().trimmed();
    if (RecordId < 1) {
        Dialogs::info(QStringLiteral("没有业务日志可供批示，请选择业务日志"));
        return false;
    }
    if (approver != me) {
        Dialogs::info(QStringLiteral("您不是作者期望的批示人，不能批示"));
        return false;
    }
    if (approver == author) {
        Dialogs::info(QStringLiteral("作者本人不能批示自己的业务日志，不能批示"));
        return false;
    }
    if (Cbb_sConfirm->toPlainText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您录入批示内容"));
        return false;
    }
    BusinessJournalStore::Entry e;
    e.id = RecordId;
    e.state = BusinessJournalStore::approved();
    e.approver = approver;
    e.approvalDate = DTP_dConf->date().isValid() ? DTP_dConf->date() : Clock::today();
    e.approvalText = Cbb_sConfirm->toPlainText();
    StoreResult r;
    {
        WaitCursor wait;
        r = BusinessJournalStore::approve(e);
    }
    if (!r.ok()) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return false;
    }
    showState(e.state);
    lockApprover(true);
    Sbtn_SaveConf->setEnabled(false);
    ListJournals(0);
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
        if (LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt() == e.id)
            LV_Main->setCurrentItem(LV_Main->topLevelItem(i));
    if (!author.isEmpty() && CHB_AutoMsgRmd->isChecked())
        UserMessages::send(QString(),
                           e.approvalDate.toString(QStringLiteral("yyyy-MM-dd")) + approver + e.state
                               + QStringLiteral("[业务日志]") + Edt_sName->text(),
                           author, -1, -2);
    return true;
}

void BusinessJournalWindow::newClicked()
{
    if (!granted(RightsText, 11))
        return;
    NewRecordDefaults();
    MakeJournalTitle(1);
    lvAtt->clear();
}

bool BusinessJournalWindow::deleteClicked()
{
    if (!granted(RightsText, 13))
        return false;
    QTreeWidgetItem *item = LV_Main->currentItem();
    if (!item) {
        Dialogs::info(QStringLiteral("请先在左面列表中选择需要删除的日志！"));
        return false;
    }
    WaitCursor wait;
    const int id = item->data(0, Qt::UserRole).toInt();
    WindowOpeners::showDeletedNotice();
    // The entry's attachments go with it.
    if (!BusinessJournalStore::remove(id, DataFolder::path())) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-201108170-1！"));
        return false;
    }
    delete item;
    RecordId = 0;
    NewRecordDefaults();
    MakeJournalTitle(1);
    lvAtt->clear();
    return true;
}
