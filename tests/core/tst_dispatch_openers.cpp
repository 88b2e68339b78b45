/*
 * Runs the openers that turn a user command or module number into a window, and checks which
 * window appears, what it was handed and what comes back. Stub windows that implement the form
 * interfaces are registered under form names before an opener is called. Modal dialogs are then
 * read back from formsSeen(), one-instance windows from SingleWindows, and tabbed windows from the
 * host's tabs and the session's OpenWindowList. modalPlan() scripts what a dialog does while it is
 * open, so it has to be set before the call. Registry, session, clock and backup state are reached
 * as globals, so a test sets the values it depends on itself.
 */
#include "dispatchfixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlDatabase>
#include <QTimeEdit>
#include <QTimer>
#include <backuptoolform.h>
#include <clock.h>
#include <combinedqueryform.h>
#include <formlauncher.h>
#include <groupmoduletree.h>
#include <moduledispatcher.h>
#include <logwatch.h>
#include <namedrecordform.h>
#include <navigationpage.h>
#include <partnerselectionform.h>
#include <reminderdialogform.h>
#include <searchtoolform.h>
#include <testenv.h>
#include <textprintform.h>
#include <voicecallform.h>

#include <functional>
#include <optional>
#include <modulecounter.h>
#include <recordopener.h>
#include <partnereditoropener.h>
#include <windowopeners.h>
#include <datafolder.h>
#include <usermessages.h>
#include <voicecalls.h>
#include <moduletraitsregistry.h>
#include <duplicatenumber.h>
#include <storeresultnotice.h>
#include <autobackup.h>
#include <serversettings.h>
#include <sqlcondition.h>

namespace {
// The TestWindow base lets it be registered and found as a widget, the SearchToolForm base makes
// it answer as a search tool. oneInstanceWindows casts the found widget back to this class to read
// the preset.
class SearchTool : public TestWindow, public SearchToolForm
{
public:
    SearchTool() : TestWindow("TFmSercCustTool")
    {
        // The screen-edge check in oneInstanceWindows compares the size before and after the move,
        // and needs a window small enough to fit whole on the screen.
        resize(300, 200);
        (new QLineEdit(this))->setObjectName("Edt_Search");
    }
    // As a search tool does: its search box shows the preset text.
    void searchPresetApplied() override { findChild<QLineEdit *>("Edt_Search")->setText(SearchText); }
};

// The memo is the sole store of the text: reading and writing both go through REM_Date, so
// textPrint can check the result by finding that child without knowing this class.
class TextPrint : public TestWindow, public TextPrintForm
{
public:
    TextPrint() : TestWindow("TFmLVDatePrint") { (new QPlainTextEdit(this))->setObjectName("REM_Date"); }
    QString printText() const override { return findChild<QPlainTextEdit *>("REM_Date")->toPlainText(); }
    void setPrintText(const QString &t) override { findChild<QPlainTextEdit *>("REM_Date")->setPlainText(t); }
};

// Adds no behaviour of its own. It exists so that the hook in combinedQuery can cast the open
// dialog to it and play the user who changes the condition.
class CombinedQuery : public TestDialog, public CombinedQueryForm
{
public:
    explicit CombinedQuery(QWidget *p) : TestDialog("TFmUtlmultsearch", p) {}
};

// Takes its form name as an argument because partnerSelections registers this one class under two
// names.
class PartnerSelection : public TestDialog, public PartnerSelectionForm
{
public:
    PartnerSelection(const QString &kind, QWidget *p) : TestDialog(kind, p) {}
};

// The three labels are the window's state. A test can therefore plant any call state by writing a
// label, and read the outcome the same way, while sounds and the timer are recorded rather than
// heard or waited for.
class VoiceWindow : public TestWindow, public VoiceCallForm
{
public:
    VoiceWindow() : TestWindow("TFmMyQvPhone")
    {
        // The labels have to exist before the constructor writes the first state below, since the
        // lookups by name are used without a null check.
        for (const char *n : {"Lbl_statinfo", "Lbl_YouInfo", "Lbl_LBinfo"})
            (new QLabel(this))->setObjectName(n);
        findChild<QLabel *>("Lbl_statinfo")->setText("SDBY");
        // Created stopped, so isActive() later tells whether startConnectionClock() was called.
        // The interval of 100000 ms is far longer than the test runs, so no timeout comes in
        // between.
        timer = new QTimer(this);
        timer->setObjectName("TimerCon");
        timer->setInterval(100000);
    }
    // Records name and kind as one string, so an incoming call leaves "呼入音/2" in the list and a
    // silent one leaves the list empty.
    void playSound(const QString &name, int kind) override { sounds << name + "/" + QString::number(kind); }
    QString callState() const override { return label("Lbl_statinfo"); }
    void setCallState(const QString &s) override { findChild<QLabel *>("Lbl_statinfo")->setText(s); }
    QString peerName() const override { return label("Lbl_YouInfo"); }
    void setPeerName(const QString &n) override { findChild<QLabel *>("Lbl_YouInfo")->setText(n); }
    void setCallInfo(const QString &t) override { findChild<QLabel *>("Lbl_LBinfo")->setText(t); }
    void startConnectionClock() override { timer->start(); }
    // Precondition: n is one of the three label names made in the constructor. Another name gives
    // a null pointer that is dereferenced here.
    QString label(const char *n) const { return findChild<QLabel *>(n)->text(); }
    QStringList sounds;
    QTimer *timer;
};

// Page and address are plain fields, and visited grows just in navigate(). A test can thus set the
// starting address directly and still see afterwards whether the opener navigated at all.
class NavigationWindow : public TestWindow, public NavigationPage
{
public:
    NavigationWindow() : TestWindow("TFmQuendaexplore") {}
    int currentPage() const override { return page; }
    void setCurrentPage(int p) override { page = p; }
    QString browserAddress() const override { return address; }
    void navigate(const QString &a) override { address = a; visited << a; }
    // The rows of moduleGroupHelp rely on this exact text, both as the page fallen back to and as
    // the address that counts as already shown.
    QString startPage() const override { return "start.htm"; }
    int page = 0;
    QString address;
    QStringList visited;
};

// Records each requested copy instead of making one. The list of modes shows how often the copy
// was asked for and with which mode.
class BackupTool : public TestWindow, public BackupToolForm
{
public:
    BackupTool() : TestWindow("TFmBackup") { (new QLabel(this))->setObjectName("Lbl_AutoDb"); }
    void showAutomaticBackupDone(const QString &text) override { findChild<QLabel *>("Lbl_AutoDb")->setText(text); }
    bool BackupDatabase(int Mode) override
    {
        modes << Mode;
        // The second argument false keeps QSqlDatabase::database() from opening a closed
        // connection. With its default of true, the lookup itself could open the database and hide
        // that it had been closed for the copy.
        databaseOpenDuringCopy = QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen();
        return copyMade;
    }
    QList<int> modes;
    bool copyMade = true;
    // Starts as true, so it says something only together with modes, which proves that
    // BackupDatabase() ran and wrote it.
    bool databaseOpenDuringCopy = true;
};

// W needs a default constructor. The factory ignores the parent it is offered, so the window is
// created as a top-level one, which position, visibility and activation checks depend on.
template <class W>
void registerSingle(const QString &name)
{
    WindowRegistry::instance().registerNamed(name, [](QWidget *) { return new W; });
}

// Names come in the order the dialogs were recorded, and repeats are kept: a dialog opened twice
// gives two equal entries, which modalOpeners relies on.
QStringList kinds()
{
    QStringList k;
    for (const FormSeen &s : formsSeen())
        k << s.kind;
    return k;
}
} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once per row
// of that table, and init() and cleanup() run around each row, so rows do not build on each other
// through m_world.
class TestDispatchOpeners : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recordOpenerFillsTheFixedRoles_data();
    void recordOpenerFillsTheFixedRoles();
    void recordOpenerOpensNothing_data();
    void recordOpenerOpensNothing();
    void recordOpenerRefusesModulesTheGroupLacks();
    void workDeskAsksTheGroupsRights();
    void oneInstanceWindows();
    void navigatorModes_data();
    void navigatorModes();
    void tabbedOpenersKeepOneWindowAndTab();
    void modalOpeners_data();
    void modalOpeners();
    void importReturnsTheImportResult();
    void textPrint();
    void combinedQuery_data();
    void combinedQuery();
    void newPartnerRecord_data();
    void newPartnerRecord();
    void timedReminder_data();
    void timedReminder();
    void partnerSelections();
    void voiceCall_data();
    void voiceCall();
    void duplicateNumberText_data();
    void duplicateNumberText();
    void contractSchemaPatch_data();
    void contractSchemaPatch();
    void nextModuleCounter();
    void autoBackupArming_data();
    void autoBackupArming();
    void autoBackupRuns();
    void moduleGroupHelp_data();
    void moduleGroupHelp();
    void openersWithoutWindowsSayNotAvailable();

private:
    DispatchWorld m_world;
    // Bound to the pointers inside m_world, not to the objects they hold, so whatever start() puts
    // there later is seen through these names. m_world stands first because members are
    // initialised in declaration order.
    std::unique_ptr<TestEnv> &m_env = m_world.env;
    std::unique_ptr<FakeHost> &m_host = m_world.host;
};

void TestDispatchOpeners::init()
{
    m_world.start();
}

void TestDispatchOpeners::cleanup()
{
    m_world.stop();
}

// startSlot is the ParentId the dialog has before the opener touches it, and parentId is the value
// expected afterwards. The test passes 77 as the calling record, so 77 in the last column means
// the opener accepted that record as the parent.
void TestDispatchOpeners::recordOpenerFillsTheFixedRoles_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("parentModuleNo");
    QTest::addColumn<int>("startSlot");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("expRequested");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<int>("parentId");
    // For the partner editor a requested number of 0 or below gives way to the module's own: 0
    // becomes 6061 here, and -3 becomes 7002 in the supplier row. A positive one such as 6105 is
    // kept.
    QTest::newRow("customer, requested 0") << 6061 << 0 << 0 << -1 << "TFmCustomer_Edit" << 6061 << "tlcustomercom" << "" << 6511 << -1;
    QTest::newRow("dealer through its view") << 6066 << 6105 << 0 << -1 << "TFmCustomer_Edit" << 6105 << "tlsalecustom" << "" << 6526 << -1;
    QTest::newRow("supplier") << 7002 << -3 << 0 << -1 << "TFmCustomer_Edit" << 7002 << "tjsupplcust" << "" << 7002 << -1;
    // The contact gets its parent only from a fitting module. Called from 6061 it receives 77;
    // called from 6025 two rows down, the 5 it started with is reset to -1 instead of being kept.
    QTest::newRow("contact from its customer") << 6067 << 0 << 6061 << -1 << "TFmEditLm" << 0 << "tlcustlm" << "客户联系人" << 6511 << 77;
    QTest::newRow("supplier contact alone") << 6069 << 0 << 0 << -1 << "TFmEditLm" << 0 << "tlsuppllm" << "供应商联系人" << 7002 << -1;
    QTest::newRow("contact from a record without slot") << 6068 << 0 << 6025 << 5 << "TFmEditLm" << 0 << "tlsalelm" << "经销商联系人" << 6526 << -1;
    QTest::newRow("purchase contract") << 7015 << 0 << 7002 << -1 << "TFmEdittjCon" << 0 << "" << "" << 7093 << 77;
    // Unlike the contact editor, the receipt is left with what it had when the caller is not its
    // bill: the starting 0 survives from 6061, while 6025 in the next row replaces it with 77.
    QTest::newRow("receipt keeps its own slots") << 6079 << 0 << 6061 << 0 << "TFmEditlsalgmoney" << 0 << "" << "" << 6410 << 0;
    QTest::newRow("receipt from its bill") << 6079 << 0 << 6025 << 0 << "TFmEditlsalgmoney" << 0 << "" << "" << 6410 << 77;
    QTest::newRow("note: no category type") << 6075 << 0 << 0 << -1 << "TFmEditMemoNote" << 0 << "" << "" << 0 << -1;
    QTest::newRow("clauses") << 7020 << 0 << 7001 << -1 << "TFmEdittjConItems" << 0 << "" << "" << 6668 << 77;
}

void TestDispatchOpeners::recordOpenerFillsTheFixedRoles()
{
    QFETCH(int, moduleNo);
    QFETCH(int, requested);
    QFETCH(int, parentModuleNo);
    QFETCH(int, startSlot);
    QFETCH(QString, editor);
    QFETCH(int, expRequested);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(int, sortType);
    QFETCH(int, parentId);
    // Registered by form name; the catalogue is not read (it has no rows).
    WindowRegistry::instance().registerNamed(editor, [editor, startSlot](QWidget *p) {
        auto *d = new TestDialog(editor, p);
        // Planted by the factory, before the opener fills in the fields. That lets a row tell a
        // ParentId the opener wrote from one it left alone.
        d->ParentId = startSlot;
        return d;
    });
    modalPlan().save = true;
    // The numbers differ on purpose from one another: 77 may show up as ParentId and 9 has to show
    // up as RecordId, so a mix-up of the two would fail.
    RecordOpener::open(77, moduleNo, requested, 9, "01|类", "1111", parentModuleNo);
    QCOMPARE(kinds(), QStringList{editor});
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.ModuleNo, moduleNo);
    QCOMPARE(s.RecordId, 9);
    QCOMPARE(s.PresetCategory, QStringLiteral("01|类"));
    QCOMPARE(s.RightsText, QStringLiteral("1111"));
    QCOMPARE(s.RequestedModuleNo, expRequested);
    QCOMPARE(s.TableName, table);
    QCOMPARE(s.Caption, caption);
    QCOMPARE(s.SortTypeNo, sortType);
    QCOMPARE(s.ParentId, parentId);
    // A modal editor leaves no entry in the list of open windows; that list belongs to the tabbed
    // windows.
    QVERIFY(session().OpenWindowList.isEmpty());
}

// Two different reasons for opening nothing. Record id -1 is no request for an editor and passes
// in silence even though the editor is registered, while record id 3 with no editor registered has
// to be reported.
void TestDispatchOpeners::recordOpenerOpensNothing_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("told");
    QTest::newRow("list request") << 6061 << -1 << true << false;
    QTest::newRow("editor not registered yet") << 6061 << 3 << false << true;
}

void TestDispatchOpeners::recordOpenerOpensNothing()
{
    QFETCH(int, moduleNo);
    QFETCH(int, recordId);
    QFETCH(bool, registered);
    QFETCH(bool, told);
    if (registered) {
        registerDialog("TFmCustomer_Edit");
        registerDialog("TFmMyEditFormModal_f");
    }
    // What cannot open is told to the user and logged, never passed over.
    std::optional<LogWatch::Expect> missing;
    // The expectation has to exist before the call that logs, and lives to the end of the
    // function. The optional keeps it out of the silent row, where this log line is not awaited.
    if (told)
        missing.emplace(QStringLiteral("module 6061 routes to the editor TFmCustomer_Edit which is not registered"));
    RecordOpener::open(-1, moduleNo, 0, recordId, "", "1", 0);
    QVERIFY(formsSeen().isEmpty());
    QCOMPARE(m_env->dialogs.texts(), told ? QStringList{FormLauncher::NotAvailableText} : QStringList{});
}

// Records of a module that trees show open only for a group whose tree
// holds it (or the view asked for); a module no tree shows is part of other
// windows and opens for everyone.
void TestDispatchOpeners::recordOpenerRefusesModulesTheGroupLacks()
{
    registerDialog("TFmCustomer_Edit");
    addModule({.serNo = 6061, .table = "tlcustomercom", .caption = "客户单位"});
    addModule({.serNo = 6104, .table = "tlcustomercom", .caption = "我的客户"});
    // addModule() has given the group its rights to both modules, so the licence for 6061 is taken
    // away afterwards. Module 6104, a view on the same table, keeps its own.
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6061")));
    const int group = session().CurrentUserGroupNo;
    // The rights were changed by direct SQL, so the tree is read in again before the first request
    // asks it.
    QVERIFY(GroupModuleTree::instance().reload(group));
    const auto open = [](int requested) { RecordOpener::open(-1, 6061, requested, 3, "", "1", 0); };

    open(0);
    QVERIFY(formsSeen().isEmpty());
    QCOMPARE(m_env->dialogs.texts(), QStringList{ModuleDispatcher::NoRightsText});
    m_env->dialogs.clear();
    // Same module and same record as the refused call; only the requested number differs. The
    // right to 6104 is enough to open the editor of 6061.
    open(6104);   // through the group's own view
    QCOMPARE(kinds(), QStringList{"TFmCustomer_Edit"});
    formsSeen().clear();
    // Takes 6061 out of what trees show, without giving the licence back. No reload() follows, so
    // the request refused above has to succeed on the strength of this change alone.
    QVERIFY(SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET ishow=0 WHERE iSerNo=6061")));
    open(0);
    QCOMPARE(kinds(), QStringList{"TFmCustomer_Edit"});
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// Every way to the work desk (home page, start-here window, top bar) goes
// through its opener, which refuses a group without it.
void TestDispatchOpeners::workDeskAsksTheGroupsRights()
{
    registerWindow("TFmRemindCRMWork");
    addModule({.serNo = 4970, .caption = "我的工作台", .kind = 2});
    // Must come after addModule(), which would otherwise put the right back, as the second half of
    // this test uses it to do.
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=4970")));
    GroupModuleTree::instance().reload(session().CurrentUserGroupNo);
    WindowOpeners::showWorkbench();
    QVERIFY(session().OpenWindowList.isEmpty());
    QCOMPARE(m_env->dialogs.texts(), QStringList{ModuleDispatcher::NoRightsText});
    // The dispatcher returns -1 here just as it does in other tests where the window opens, so the
    // return value cannot tell refusal from success. The empty OpenWindowList checked next does.
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 4970, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QVERIFY(session().OpenWindowList.isEmpty());

    m_env->dialogs.clear();
    // Adding the module again restores the deleted right. After the reload the very same opener
    // call opens the desk under its module number and says nothing.
    addModule({.serNo = 4970, .caption = "我的工作台", .kind = 2});
    GroupModuleTree::instance().reload(session().CurrentUserGroupNo);
    WindowOpeners::showWorkbench();
    QCOMPARE(session().OpenWindowList, QStringList{"4970"});
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// Each window is opened more than once and compared by pointer with the first instance, so a
// second copy would be noticed even if it looked the same.
void TestDispatchOpeners::oneInstanceWindows()
{
    registerWindow("TFmMyNewCustCall");
    registerSingle<SearchTool>("TFmSercCustTool");
    registerWindow("TFmconprosalesat");
    registerWindow("TFmMyTimeRemind");

    // The telephone workbench: one window, no tab, also through module 6122.
    WindowOpeners::showNewCustomerCall(0);
    QWidget *call = SingleWindows::find("TFmMyNewCustCall");
    QVERIFY(call && call->isVisible());
    QVERIFY(!call->isMaximized());
    // Argument 1 maximises the existing window. The dispatcher's route through 6122 brings it back
    // to normal size, so the size state follows the latest call and not the first.
    WindowOpeners::showNewCustomerCall(1);
    QCOMPARE(SingleWindows::find("TFmMyNewCustCall"), call);
    QVERIFY(call->isMaximized());
    addModule({.serNo = 6122, .caption = "电话销售", .kind = 2});
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 6122, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QCOMPARE(SingleWindows::find("TFmMyNewCustCall"), call);
    QVERIFY(!call->isMaximized());
    // The workbench came through the dispatcher as well, yet it must leave neither an entry in the
    // window list nor a tab at the host.
    QVERIFY(session().OpenWindowList.isEmpty());
    QVERIFY(m_host->tabs.isEmpty());

    // The quick search: a blank text leaves the search mark as it was.
    QCOMPARE(WindowOpeners::showCustomerSearch("  ", 0, 0, 0), 0);
    auto *search = dynamic_cast<SearchTool *>(SingleWindows::find("TFmSercCustTool"));
    QVERIFY(search && search->isVisible());
    QCOMPARE(search->SearchAtOnce, 0);
    // The last argument becomes SearchAtOnce and the two numbers before it the position. The edit
    // box is checked as well as SearchText, because it is filled only if the opener calls
    // searchPresetApplied() after setting the text.
    QCOMPARE(WindowOpeners::showCustomerSearch("华光", 40, 50, 1), 0);
    QCOMPARE(search->SearchAtOnce, 1);
    QCOMPARE(search->SearchText, QStringLiteral("华光"));
    QCOMPARE(search->findChild<QLineEdit *>("Edt_Search")->text(), QStringLiteral("华光"));
    QCOMPARE(search->pos(), QPoint(40, 50));
    // Asked for at the screen's right edge, it moves left to stay whole on
    // the screen, and keeps its size.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = search->size();
    // Asked for at 20 pixels left of the edge, a window 300 wide would end about 279 pixels beyond
    // it. Its frame must end exactly on the edge instead, with the top still at 50.
    QCOMPARE(WindowOpeners::showCustomerSearch("华光", screen.right() - 20, 50, 1), 0);
    QVERIFY(screen.contains(search->frameGeometry()));
    QCOMPARE(search->frameGeometry().right(), screen.right());
    QCOMPARE(search->frameGeometry().top(), 50);
    QCOMPARE(search->size(), size);
    // Leaves the mark at 1, so that the next call, an empty text with mark 0, can tell a mark left
    // alone from one overwritten with the same value.
    QCOMPARE(WindowOpeners::showCustomerSearch("华光", 40, 50, 1), 0);
    QCOMPARE(WindowOpeners::showCustomerSearch("", 0, 0, 0), 0);
    QCOMPARE(search->SearchAtOnce, 1);
    QCOMPARE(SingleWindows::find("TFmSercCustTool"), search);

    // The contract product analysis: one instance, not modal.
    WindowOpeners::showCustomerSearch("x", 0, 0, 0);
    WindowOpeners::showContractProductAnalysis();
    QWidget *analysis = SingleWindows::find("TFmconprosalesat");
    QVERIFY(analysis && analysis->isVisible());
    // The second call has to return at once with the same window. A modal window would hold the
    // caller and would be recorded in formsSeen(), which is checked to be empty at the end.
    WindowOpeners::showContractProductAnalysis();
    QCOMPARE(SingleWindows::find("TFmconprosalesat"), analysis);

    // The alarm clock started in the background runs hidden.
    WindowOpeners::showAlarmClock(1);
    QWidget *clock = SingleWindows::find("TFmMyTimeRemind");
    QVERIFY(clock && !clock->isVisible());
    WindowOpeners::showAlarmClock(0);
    QCOMPARE(SingleWindows::find("TFmMyTimeRemind"), clock);
    QVERIFY(clock->isVisible());
    QVERIFY(formsSeen().isEmpty());
}

// Read together, the rows give the rule for the mode: 0 creates the window hidden, 1 does nothing
// without a window, 2 shows the one that exists, 3 creates and shows, and 11 does so too and
// passes itself on as OpenMode. A mode such as 7 creates nothing.
void TestDispatchOpeners::navigatorModes_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("page");
    QTest::newRow("show before creation") << QList<int>{1} << false << false << 0;
    QTest::newRow("create hidden") << QList<int>{0} << true << false << 0;
    QTest::newRow("create, then show") << QList<int>{0, 2} << true << true << 0;
    QTest::newRow("create and show") << QList<int>{3} << true << true << 0;
    QTest::newRow("open a page") << QList<int>{11} << true << true << 11;
    QTest::newRow("unknown mode") << QList<int>{7} << false << false << 0;
}

void TestDispatchOpeners::navigatorModes()
{
    QFETCH(QList<int>, modes);
    QFETCH(bool, exists);
    QFETCH(bool, visible);
    QFETCH(int, page);
    registerWindow("TFmUsenavigte");
    // The second argument has to come back unchanged in every row, also where no window was
    // created.
    for (int m : modes)
        QCOMPARE(WindowOpeners::showNavigator(m, 42), 42);
    auto *w = dynamic_cast<TestWindow *>(SingleWindows::find("TFmUsenavigte"));
    QCOMPARE(w != nullptr, exists);
    if (w) {
        QCOMPARE(w->isVisible(), visible);
        // OpenMode stays 0 for plain showing: mode 3 is not handed to the window, whereas 11 is,
        // as the page to open.
        QCOMPARE(w->OpenMode, page);
    }
}

// Follows three tabbed windows through opening, reopening, the dispatcher's route and closing. The
// host logs a caption for each new tab and an index each time an existing tab is brought forward,
// so the steps depend on the order they run in.
void TestDispatchOpeners::tabbedOpenersKeepOneWindowAndTab()
{
    for (const char *n : {"TFmMyNoteList", "TFmRemindCRMWork", "TFMcustdevelop"})
        registerWindow(n);
    WindowOpeners::openNoteList(2);
    WindowOpeners::openNoteList(3);
    QCOMPARE(session().OpenWindowList, QStringList{"6075"});
    QCOMPARE(m_host->captions, QStringList{"我的便签"});
    QCOMPARE(m_host->showModes, QList<int>{1});
    auto *notes = dynamic_cast<TestWindow *>(m_host->tabs.first().data());
    // The second call reached the window made by the first: there is one caption, but the mode has
    // gone from 2 to 3. The single entry 0 in activated comes from that second call, as the first
    // added the tab.
    QCOMPARE(notes->OpenMode, 3);
    QCOMPARE(notes->ModuleNo, 6075);
    QCOMPARE(notes->RequestedModuleNo, 6075);
    QCOMPARE(notes->SortTypeNo, 6552);
    QCOMPARE(m_host->activated, QList<int>{0});
    // The dispatcher finds the same window.
    addModule({.serNo = 6075, .caption = "便签留言", .kind = 2, .listFlag = 1});
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 6075, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QCOMPARE(m_host->tabs.size(), 1);

    WindowOpeners::showWorkbench();
    WindowOpeners::showWorkbench();
    WindowOpeners::showCustomerDevelopment();
    QCOMPARE(session().OpenWindowList, (QStringList{"6075", "4970", "4980"}));
    QCOMPARE(m_host->captions, (QStringList{"我的便签", "我的工作台", "客户开发"}));
    // The first 0 is the second note list call, the next 0 the dispatcher's call for 6075, and the
    // 1 the second showWorkbench(). Opening the desk and the customer development for the first
    // time adds tabs without logging an activation.
    QCOMPARE(m_host->activated, (QList<int>{0, 0, 1}));
    QCOMPARE(dynamic_cast<TestWindow *>(m_host->tabs.at(1).data())->ModuleNo, 4970);
    // Module 4970 through the dispatcher: the same desk.
    addModule({.serNo = 4970, .caption = "我的工作台", .kind = 2});
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 4970, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QCOMPARE(m_host->tabs.size(), 3);
    QCOMPARE(m_host->activated.last(), 1);

    // Closed, the desk opens anew.
    m_host->closeTab(1);
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 4970, .PresetCategory = "", .RightsShort = ""}),
             -1);
    // Closing tab 1 removed 4970 from the list and moved 4980 up into its place. The desk comes
    // back at the end, so its next activation is index 2 and no longer 1.
    QCOMPARE(session().OpenWindowList, (QStringList{"6075", "4980", "4970"}));
    WindowOpeners::showWorkbench();
    QCOMPARE(m_host->tabs.size(), 3);
    QCOMPARE(m_host->activated.last(), 2);
}

// The number is the index into the openers array of the test below, so a new row needs its entry
// at the same position there.
void TestDispatchOpeners::modalOpeners_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("opener");
    QTest::newRow("cost calculation") << "TFmProCostCalc" << 0;
    QTest::newRow("service calendar") << "TFmServiceCalendar" << 1;
    QTest::newRow("sales funnel") << "TFmSalesFunnel" << 2;
    QTest::newRow("stock warnings") << "TFmchanageprowarn" << 3;
    QTest::newRow("deleted notice") << "TFmshowdelete" << 4;
    QTest::newRow("sales outstanding") << "TFmsalesoutstand" << 5;
    QTest::newRow("new product") << "TFmEditproductinfo" << 6;
}

void TestDispatchOpeners::modalOpeners()
{
    QFETCH(QString, window);
    QFETCH(int, opener);
    WindowRegistry::instance().registerNamed(window, [window](QWidget *p) { return new TestDialog(window, p); });
    // The order has to match the opener column of the data table: index 5 is the sales outstanding
    // window and index 6 the new product, which the checks further down single out by these
    // numbers.
    const std::function<void()> openers[] = {
        [] { WindowOpeners::showProductCostCalculator(); }, [] { WindowOpeners::showServiceCalendar(); },
        [] { WindowOpeners::showSalesFunnel(); },           [] { WindowOpeners::showStockLimits(); },
        [] { WindowOpeners::showDeletedNotice(); },         [] { WindowOpeners::showSalesOutstanding(6102, 2); },
        [] { WindowOpeners::newProduct("0101"); },
    };
    openers[opener]();
    // Called twice because a modal dialog is made anew each time: two entries are expected, where
    // a one-instance window would be reused.
    openers[opener]();
    QCOMPARE(kinds(), (QStringList{window, window}));
    const FormSeen &s = formsSeen().first();
    if (opener == 5) {
        QCOMPARE(s.ModuleNo, 6102);
        QCOMPARE(s.OpenMode, 2);   // the window picks its list type from it
    }
    if (opener == 6) {
        QCOMPARE(s.ModuleNo, 7003);
        QCOMPARE(s.SortTypeNo, 7003);
        // A new product is asked for with record id 0, whereas newPartnerRecord expects -1 for a
        // new partner. The two openers do not share one convention.
        QCOMPARE(s.RecordId, 0);
        QCOMPARE(s.PresetCategory, QStringLiteral("所有仓库"));
        QCOMPARE(s.RightsText, QStringLiteral("0101"));
    }
}

void TestDispatchOpeners::importReturnsTheImportResult()
{
    registerDialog("TFmExlDataInport");
    QCOMPARE(WindowOpeners::importExcelData("tlcustomercom", "客户单位", 6511, 6061), 0);
    // The dialog now reports a save, which turns the result from 0 into 10. Both calls pass the
    // same values, so the fields below may be read from the first dialog.
    modalPlan().save = true;
    QCOMPARE(WindowOpeners::importExcelData("tlcustomercom", "客户单位", 6511, 6061), 10);
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.TableName, QStringLiteral("tlcustomercom"));
    QCOMPARE(s.Caption, QStringLiteral("客户单位"));
    QCOMPARE(s.SortTypeNo, 6511);
    QCOMPARE(s.ModuleNo, 6061);
}

void TestDispatchOpeners::textPrint()
{
    registerSingle<TextPrint>("TFmLVDatePrint");
    // The last argument is the content, the second the mode. Mode 0 replaces the whole text and
    // drops the title, while mode 1 appends title and content as lines of their own, so the memo
    // grows from two lines to four and then shrinks to the single new one.
    WindowOpeners::showTextPrint("ignored", 0, "第一行\n第二行");
    QWidget *w = SingleWindows::find("TFmLVDatePrint");
    QVERIFY(w && w->isVisible());
    auto *memo = w->findChild<QPlainTextEdit *>("REM_Date");
    QCOMPARE(memo->toPlainText(), QStringLiteral("第一行\n第二行"));
    WindowOpeners::showTextPrint("标题", 1, "内容");
    QCOMPARE(memo->toPlainText(), QStringLiteral("第一行\n第二行\n标题\n内容"));
    WindowOpeners::showTextPrint("", 0, "新");
    QCOMPARE(memo->toPlainText(), QStringLiteral("新"));
    QCOMPARE(SingleWindows::find("TFmLVDatePrint"), w);
}

void TestDispatchOpeners::combinedQuery_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("cancelled") << false;
}

// The dialog changes its fields in both rows, also when it is cancelled. Whether the changes reach
// the caller is thus decided by the opener from the dialog's result.
void TestDispatchOpeners::combinedQuery()
{
    QFETCH(bool, ok);
    WindowRegistry::instance().registerNamed("TFmUtlmultsearch", [](QWidget *p) { return new CombinedQuery(p); });
    QString seenCondition;
    modalPlan().acceptResult = ok ? QDialog::Accepted : QDialog::Rejected;
    modalPlan().whileOpen = [&seenCondition](QDialog *d) {
        auto *q = dynamic_cast<CombinedQuery *>(d);
        // The caller's text must already be in the dialog at this point, so it is kept for the
        // check before being overwritten.
        seenCondition = q->ConditionText;
        q->ConditionText = "rows2";
        q->ResultCondition = {" AND (sName LIKE :v)", {{"v", "a%"}}};
    };
    QString condition = "rows1";
    // Starts with a leftover condition and value. That shows what cancelling does to it, which an
    // empty start could not.
    SqlCondition sql{"old", {{"w", 1}}};
    WindowOpeners::openCombinedQuery(condition, "tlcustomercom", "111", 6061, 0, sql);
    QCOMPARE(seenCondition, QStringLiteral("rows1"));
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.TableName, QStringLiteral("tlcustomercom"));
    QCOMPARE(s.ModuleNo, 6061);
    QCOMPARE(s.RightsText, QStringLiteral("111"));
    // The two outputs behave differently on cancel: the text keeps rows1, but the SQL condition is
    // emptied together with its values rather than left at the old one.
    QCOMPARE(condition, ok ? QStringLiteral("rows2") : QStringLiteral("rows1"));
    // The condition comes back with the value it names.
    QCOMPARE(sql.sql, ok ? QStringLiteral(" AND (sName LIKE :v)") : QString());
    QCOMPARE(sql.params, ok ? QVariantMap({{"v", "a%"}}) : QVariantMap());
}

// A view such as 6104 is opened with its base 6061 as ModuleNo and itself as RequestedModuleNo. A
// module without partner data of its own, 6013, still opens the editor, but with table and caption
// blank and category type 0.
void TestDispatchOpeners::newPartnerRecord_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sortType");
    QTest::newRow("my customers") << 6104 << 6061 << "tlcustomercom" << "客户单位信息" << 6511;
    QTest::newRow("my dealers") << 6105 << 6066 << "tlsalecustom" << "经销商信息" << 6526;
    QTest::newRow("suppliers") << 7002 << 7002 << "tjsupplcust" << "供应商信息" << 7002;
    QTest::newRow("other module") << 6013 << 6013 << "" << "" << 0;
}

void TestDispatchOpeners::newPartnerRecord()
{
    QFETCH(int, moduleNo);
    QFETCH(int, base);
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(int, sortType);
    // The opener learns the entered name through recordName(), so the stub needs the name field
    // and the interface besides the plain dialog.
    struct StubPartnerEditor : TestDialog, NamedRecordForm
    {
        explicit StubPartnerEditor(QWidget *p) : TestDialog("TFmCustomer_Edit", p) { (new QLineEdit(this))->setObjectName("Edt_sName"); }
        QString recordName() const override { return findChild<QLineEdit *>("Edt_sName")->text(); }
    };
    WindowRegistry::instance().registerNamed("TFmCustomer_Edit", [](QWidget *p) { return new StubPartnerEditor(p); });
    // Plays the user typing a name while the dialog is open; the opener has to read it before the
    // dialog is gone.
    modalPlan().whileOpen = [](QDialog *d) { d->findChild<QLineEdit *>("Edt_sName")->setText("新华公司"); };
    QString name = "old";
    PartnerEditorOpener::openNew(moduleNo, "1111", name);
    QCOMPARE(name, QStringLiteral("新华公司"));
    const FormSeen &s = formsSeen().first();
    QCOMPARE(s.ModuleNo, base);
    QCOMPARE(s.RequestedModuleNo, moduleNo);
    QCOMPARE(s.TableName, table);
    QCOMPARE(s.Caption, caption);
    QCOMPARE(s.SortTypeNo, sortType);
    QCOMPARE(s.RecordId, -1);
    QCOMPARE(s.PresetCategory, QString());
    QCOMPARE(s.RightsText, QStringLiteral("1111"));
    // Closed without a name: empty.
    modalPlan().whileOpen = nullptr;
    // The variable still holds the name from the first round, so an empty string here proves that
    // the opener overwrites it and does not merely leave it when nothing was typed.
    PartnerEditorOpener::openNew(moduleNo, "1111", name);
    QCOMPARE(name, QString());
}

void TestDispatchOpeners::timedReminder_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::newRow("saved") << true << 55;
    QTest::newRow("cancelled") << false << -1;
}

void TestDispatchOpeners::timedReminder()
{
    QFETCH(bool, ok);
    QFETCH(int, result);
    // presetReminder() writes into real date, time and memo fields, so the test reads back what a
    // user would see and not just the arguments that were passed.
    struct ReminderDialog : TestDialog, ReminderDialogForm
    {
        explicit ReminderDialog(QWidget *p) : TestDialog("TRemindDsgnForm", p)
        {
            (new QDateEdit(this))->setObjectName("dtpRemindDate");
            (new QTimeEdit(this))->setObjectName("dtpRemindTime");
            (new QPlainTextEdit(this))->setObjectName("memRemindContent");
        }
        void presetReminder(const QDate &date, const QTime &time, const QString &content) override
        {
            findChild<QDateEdit *>("dtpRemindDate")->setDate(date);
            findChild<QTimeEdit *>("dtpRemindTime")->setTime(time);
            findChild<QPlainTextEdit *>("memRemindContent")->setPlainText(content);
        }
    };
    WindowRegistry::instance().registerNamed("TRemindDsgnForm", [](QWidget *p) { return new ReminderDialog(p); });
    QString seen;
    modalPlan().acceptResult = ok ? QDialog::Accepted : QDialog::Rejected;
    modalPlan().whileOpen = [&seen](QDialog *d) {
        // The preset is read first, because the record id is part of the text and is overwritten
        // right after. It must still be the 0 passed in.
        seen = d->findChild<QDateEdit *>("dtpRemindDate")->date().toString("yyyy-MM-dd") + " " +
               d->findChild<QTimeEdit *>("dtpRemindTime")->time().toString("hh:mm") + " " +
               d->findChild<QPlainTextEdit *>("memRemindContent")->toPlainText() + " " +
               QString::number(dynamic_cast<ModuleForm *>(d)->RecordId);
        // Acts as a dialog that has stored its record under id 55. It does so in both rows, so the
        // -1 expected for the cancelled one comes from the dialog's result and not from a missing
        // id.
        dynamic_cast<ModuleForm *>(d)->RecordId = 55;
    };
    QCOMPARE(WindowOpeners::editTimedReminder("回访客户", 0, QDate(2026, 3, 4), QTime(9, 30)), result);
    QCOMPARE(seen, QStringLiteral("2026-03-04 09:30 回访客户 0"));
}

void TestDispatchOpeners::partnerSelections()
{
    // The names are string literals, so the pointer captured by the factory stays valid after the
    // loop and after this test.
    for (const char *n : {"TFMEmsalechange", "TFmMyCustShare"})
        WindowRegistry::instance().registerNamed(n, [n](QWidget *p) { return new PartnerSelection(n, p); });
    QStringList seen;
    modalPlan().whileOpen = [&seen](QDialog *d) {
        auto *p = dynamic_cast<PartnerSelection *>(d);
        // Joins ids, names, module and mode, so the first call gives "3,4/甲,乙/6066/-3". Empty
        // selections give "//6104/0", which shows that blank lists are passed on and the dialog
        // still opens.
        seen << p->SelectedIds + "/" + p->SelectedNames + "/" + QString::number(p->ModuleNo) + "/" +
                    QString::number(p->OpenMode);
    };
    WindowOpeners::openCustomerReassign("3,4", "甲,乙", 6066, -3);
    WindowOpeners::openSharedCustomerPool("", "", 6104, 0);
    QCOMPARE(kinds(), (QStringList{"TFMEmsalechange", "TFmMyCustShare"}));
    QCOMPARE(seen, (QStringList{"3,4/甲,乙/6066/-3", "//6104/0"}));
}

// Of these rows just an incoming call (REPC) at an idle window (SDBY) sets the info text, starts
// the clock and plays a sound. Placing a call changes only name and state.
void TestDispatchOpeners::voiceCall_data()
{
    QTest::addColumn<QString>("startState");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expPeer");
    QTest::addColumn<QString>("expState");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("ringing");
    QTest::newRow("open idle") << "SDBY" << "对方名称" << "SDBY" << "对方名称" << "SDBY" << "" << false;
    QTest::newRow("place a call") << "SDBY" << "李四" << "CALL" << "李四" << "CALL" << "" << false;
    QTest::newRow("incoming call") << "SDBY" << "李四" << "REPC" << "李四" << "REPC" << "[李四]呼叫通话，等待中！" << true;
    // The window is in a call already, so neither state nor name may change. The expected name is
    // empty because that label was not filled before, not because it is cleared.
    QTest::newRow("busy: the call stays") << "CALL" << "王五" << "REPC" << "" << "CALL" << "" << false;
}

void TestDispatchOpeners::voiceCall()
{
    QFETCH(QString, startState);
    QFETCH(QString, peer);
    QFETCH(QString, state);
    QFETCH(QString, expPeer);
    QFETCH(QString, expState);
    QFETCH(QString, info);
    QFETCH(bool, ringing);
    registerSingle<VoiceWindow>("TFmMyQvPhone");
    // Created ahead of the call so that the starting state can be planted in it.
    // VoiceCalls::start() must then use this instance, which the pointer comparison confirms.
    auto *w = dynamic_cast<VoiceWindow *>(SingleWindows::obtain("TFmMyQvPhone", nullptr));
    w->findChild<QLabel *>("Lbl_statinfo")->setText(startState);
    VoiceCalls::start(peer, state);
    QCOMPARE(SingleWindows::find("TFmMyQvPhone"), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->label("Lbl_YouInfo"), expPeer);
    QCOMPARE(w->label("Lbl_statinfo"), expState);
    QCOMPARE(w->label("Lbl_LBinfo"), info);
    QCOMPARE(w->timer->isActive(), ringing);
    QCOMPARE(w->sounds, ringing ? QStringList{"呼入音/2"} : QStringList{});
}

void TestDispatchOpeners::duplicateNumberText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    // The stored value is 2026-05-06 10:11:12, and the message shows the date without the time.
    QTest::newRow("sales bill: its date") << "XS-001" << "tlsalebill" << 6025 << "编号[XS-001]已经存在2026-05-06" << "";
    // The quote in the number has to reach the statement as data and come out unchanged in the
    // message; pasted into the SQL text it would end the string early.
    QTest::newRow("customer: its name") << "KH'01" << "tlcustomercom" << 6061 << "编号[KH'01]已经存在华光公司" << "";
    QTest::newRow("free number") << "XS-002" << "tlsalebill" << 6025 << "" << "";
    // In a LIKE comparison the underscore matches any one character, so this number would hit the
    // stored XS-001. No message is expected, so the comparison has to be exact.
    QTest::newRow("number is no pattern") << "XS-00_" << "tlsalebill" << 6025 << "" << "";
    QTest::newRow("missing table") << "1" << "nosuchtable" << 6025 << "" << "访问数据出现错误940711！";
    // Gives the same message to the user as the missing table, but no failed statement is awaited
    // in the log for it.
    QTest::newRow("table name not an identifier") << "1" << "tlsalebill; DROP TABLE x" << 6025 << "" << "访问数据出现错误940711！";
}

void TestDispatchOpeners::duplicateNumberText()
{
    QFETCH(QString, number);
    QFETCH(QString, table);
    QFETCH(int, moduleNo);
    QFETCH(QString, message);
    QFETCH(QString, error);
    QVERIFY(SqlQuery::run("DROP TABLE IF EXISTS tlsalebill"));
    // Both tables have sName and dDate, so reporting the date for a bill and the name for a
    // customer is the check's own choice and not forced by the columns available.
    QVERIFY(SqlQuery::run("CREATE TABLE tlsalebill (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT, dDate TEXT)"));
    QVERIFY(SqlQuery::run("DROP TABLE IF EXISTS tlcustomercom"));
    QVERIFY(SqlQuery::run("CREATE TABLE tlcustomercom (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT, dDate TEXT)"));
    QVERIFY(SqlQuery::run("INSERT INTO tlsalebill (sNo, sName, dDate) VALUES ('XS-001', '单', '2026-05-06 10:11:12')"));
    QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (sNo, sName, dDate) VALUES ('KH''01', '华光公司', '2026-01-01 00:00:00')"));
    QString text = "old";
    std::optional<LogWatch::Expect> failing;
    // Only the missing table gets as far as a failing statement. As above, the expectation has to
    // be in place before the check runs.
    if (table == "nosuchtable")
        failing.emplace(QStringLiteral("statement failed: no such table: nosuchtable"));
    // As a window asks: the refusal's text back, a failure told.
    text = StoreResultNotice::refusal(DuplicateNumber::check(number, table, moduleNo));
    QCOMPARE(text, message);
    // A number already taken is returned as text and opens no message box; a failed check returns
    // an empty text and opens one. A caller that looks at the text alone would take failure for a
    // free number.
    QCOMPARE(m_env->dialogs.texts(), error.isEmpty() ? QStringList() : QStringList{error});
    if (!error.isEmpty())
        QCOMPARE(m_env->dialogs.calls().first().title, QStringLiteral("错误"));
}

// The limit lies between 1005 and 1006: sales contracts are still reported at 1005 and no longer
// at 1006. Other modules stay silent even at 1000.
void TestDispatchOpeners::contractSchemaPatch_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("shown");
    QTest::newRow("old sales contract") << 7001 << 1005 << true;
    QTest::newRow("old purchase contract") << 7015 << 1004 << true;
    QTest::newRow("patched") << 7001 << 1006 << false;
    QTest::newRow("other module") << 6025 << 1000 << false;
}

void TestDispatchOpeners::contractSchemaPatch()
{
    QFETCH(int, moduleNo);
    QFETCH(int, version);
    QFETCH(bool, shown);
    session().DataStructureVersion = version;
    ModuleTraitsRegistry::tellOldData(moduleNo);
    QCOMPARE(m_env->dialogs.calls().size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(m_env->dialogs.lastText(),
                 QStringLiteral("请打补丁144:增加了甲、乙方银行账户、税号等信息！\r您可以联系Varnello软件服务支持人员"));
        QCOMPARE(m_env->dialogs.calls().first().title, QStringLiteral("提示"));
    }
}

void TestDispatchOpeners::nextModuleCounter()
{
    // The present values are read first, so the test depends on the step of one and not on what
    // the database was set up with.
    const int users = SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1004").toInt();
    const int lookups = SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1002").toInt();
    QCOMPARE(ModuleCounter::next(-1004), users + 1);
    QCOMPARE(ModuleCounter::next(-1004), users + 2);
    // The new value is stored and not just returned. If the row held 4, the two calls give 5 and 6
    // and leave 6 behind.
    QCOMPARE(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1004").toInt(), users + 2);
    // Counters are independent: two steps of -1004 have not moved -1002.
    QCOMPARE(ModuleCounter::next(-1002), lookups + 1);
    // A number without a usable counter gives -1, so callers must not take the result as a count
    // without looking at it.
    QCOMPARE(ModuleCounter::next(6999), -1);
}

// State 2 means armed and 0 not armed. Modes 1 and 2 arm, and a blank time then becomes 12:30.
// Modes 0 and 3 are valid ways of not arming and stay silent, while a mode or time that cannot be
// read also ends at 0 but with a message.
void TestDispatchOpeners::autoBackupArming_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("can");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("state");
    QTest::addColumn<QTime>("armedAt");
    QTest::addColumn<bool>("error");
    QTest::newRow("today, mode 1") << "1" << "1" << "18:45" << 2 << QTime(18, 45) << false;
    QTest::newRow("today, mode 2, default time") << "1" << "2" << "" << 2 << QTime(12, 30) << false;
    QTest::newRow("today, time with seconds") << "1" << "1" << "07:05:30" << 2 << QTime(7, 5, 30) << false;
    QTest::newRow("today, time that does not read") << "1" << "1" << "noon" << 0 << QTime() << true;
    QTest::newRow("today, mode 0") << "1" << "0" << "" << 0 << QTime() << false;
    QTest::newRow("today, mode 3") << "1" << "3" << "" << 0 << QTime() << false;
    QTest::newRow("today, mode not a number") << "1" << "x" << "" << 0 << QTime() << true;
    QTest::newRow("not today") << "0" << "1" << "" << 0 << QTime() << false;
}

void TestDispatchOpeners::autoBackupArming()
{
    QFETCH(QString, today);
    QFETCH(QString, can);
    QFETCH(QString, time);
    QFETCH(int, state);
    QFETCH(QTime, armedAt);
    QFETCH(bool, error);
    // The timer lives on the stack, so the host's pointer to it is set back to null after the
    // step, before the timer is destroyed.
    QTimer clock;
    QTimer *timer = &clock;
    timer->setInterval(100000);
    m_host->backupClock = timer;
    Clock::set(QDateTime(QDate(2026, 1, 14), QTime(12, 0)));   // a Wednesday
    // Counted from Monday as 1, so the Wednesday set above is day 3. The line tested is therefore
    // Atbakdaz3.
    const int day = 3;
    QStringList lines;
    // Every other day is switched on. A step that looked at the wrong day would arm itself in the
    // row "not today" and fail there.
    for (int d = 1; d <= 7; ++d)
        lines << QString("Atbakdaz%1=%2").arg(d).arg(d == day ? today : "1");
    // Removes the line altogether, so "not today" is tested as a missing setting and not as one
    // with the value 0. Index 2 is the line for day 3, because the loop starts at 1.
    if (today != "1")
        lines.removeAt(day - 1);
    lines << "AtbakdaCan=" + can << "AtbakdaTime=" + time;
    ServerSettings::SettingsList.setLines(lines);
    // A value that no row expects, so both 0 and 2 have to be written by the step itself and
    // cannot be left over.
    AutoBackup::State = 7;
    AutoBackup::step(1);
    m_host->backupClock = nullptr;
    QCOMPARE(AutoBackup::State, state);
    QCOMPARE(timer->isActive(), state == 2);
    if (state == 2)
        QCOMPARE(AutoBackup::Time, armedAt);
    QCOMPARE(m_env->dialogs.calls().size(), error ? 1 : 0);
}

void TestDispatchOpeners::autoBackupRuns()
{
    registerSingle<BackupTool>("TFmBackup");
    QTimer clock;
    QTimer *timer = &clock;
    timer->setInterval(100000);
    // Started by hand, because arming is skipped here. Only a running timer can show that the
    // finished backup stops it.
    timer->start();
    m_host->backupClock = timer;
    Clock::set(QDateTime(QDate(2026, 1, 14), QTime(12, 0)));

    // Not yet time: nothing happens.
    AutoBackup::State = 2;
    // One second later than the clock set above, so the backup is not due by the smallest margin
    // and not even the tool window may be created.
    AutoBackup::Time = QTime(12, 0, 1);
    AutoBackup::step(2);
    QCOMPARE(AutoBackup::State, 2);
    QVERIFY(!SingleWindows::find("TFmBackup"));
    // Time has come: the copy runs once, with the database left open.
    AutoBackup::Time = QTime(0, 0);
    AutoBackup::step(2);
    // The first call sets the state back to 0, so this one finds nothing armed. That is why modes
    // holds a single 1.
    AutoBackup::step(2);
    m_host->backupClock = nullptr;
    auto *tool = dynamic_cast<BackupTool *>(SingleWindows::find("TFmBackup"));
    QVERIFY(tool);
    // The tool is created to do the work but stays hidden; an automatic run must not put a window
    // in front of the user.
    QVERIFY(!tool->isVisible());
    QCOMPARE(tool->modes, QList<int>{1});
    QCOMPARE(tool->AutomaticRun, 1);
    QVERIFY(tool->databaseOpenDuringCopy);
    QCOMPARE(AutoBackup::State, 0);
    QVERIFY(!timer->isActive());
    QVERIFY(tool->findChild<QLabel *>("Lbl_AutoDb")->text().endsWith(" 数据自动备份完成"));
    bool ok = false;
    // A real query, since the flag above tells only about the moment of the copy. It shows that
    // the connection still works afterwards.
    SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser", {}, &ok);
    QVERIFY(ok);
    // Step 0 shows the tool.
    AutoBackup::step(0);
    QVERIFY(tool->isVisible());
}

// In these rows group 5 takes the folder text as a web address, and negative groups look for a
// page file below the folder. Where the group has no such file the start page is used. An empty
// visited column means the window must not navigate at all.
void TestDispatchOpeners::moduleGroupHelp_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("visited");   // "{data}" stands for the data folder
    QTest::addColumn<int>("pageAfter");
    // Besides navigating, this switches from page 0 to page 1. In the next row the blank address
    // does neither.
    QTest::newRow("group with address") << true << 0 << "" << "http://example.org/help" << 5 << "http://example.org/help" << 1;
    QTest::newRow("group, blank address") << true << 0 << "" << " " << 5 << "" << 0;
    QTest::newRow("group page file") << true << 1 << "start.htm" << "help" << -6097 << "{data}/help/uxmui/xsgl.htm" << 1;
    // The address x.htm differs from the start page, so falling back is visible as a navigation.
    // Two rows down the start page is already shown and is not loaded again.
    QTest::newRow("group page file missing") << true << 1 << "x.htm" << "help" << -6046 << "start.htm" << 1;
    QTest::newRow("group without page file") << true << 1 << "x.htm" << "help" << -7000 << "start.htm" << 1;
    QTest::newRow("already shown") << true << 1 << "start.htm" << "help" << -7000 << "" << 1;
    // The last three rows leave the window as it is: the user is on a web page, on another
    // notebook page, or working in another window.
    QTest::newRow("web page stays") << true << 1 << "https://example.org" << "help" << -6097 << "" << 1;
    QTest::newRow("other notebook page") << true << 0 << "" << "help" << -6097 << "" << 0;
    QTest::newRow("page not active") << false << 0 << "" << "http://example.org" << 5 << "" << 0;
}

void TestDispatchOpeners::moduleGroupHelp()
{
    QFETCH(bool, active);
    QFETCH(int, page);
    QFETCH(QString, address);
    QFETCH(QString, folder);
    QFETCH(int, group);
    QFETCH(QString, visited);
    QFETCH(int, pageAfter);
    QDir().mkpath(m_env->dataDir() + "/help/uxmui");
    QFile f(m_env->dataDir() + "/help/uxmui/xsgl.htm");
    // Opening for writing creates the file, and its being there is enough, so it stays empty. It
    // serves group -6097; the file for -6046 is left out for the row that needs it missing.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    registerSingle<NavigationWindow>("TFmQuendaexplore");
    auto *nav = dynamic_cast<NavigationWindow *>(SingleWindows::obtain("TFmQuendaexplore", nullptr));
    // Written to the fields directly and not through navigate(), so visited is still empty when
    // the opener is called.
    nav->page = page;
    nav->address = address;
    if (active) {
        nav->show();
        nav->activateWindow();
        // Activation is asynchronous. Without waiting, the opener could still find the window
        // inactive and do nothing, and the row would fail by chance.
        QVERIFY(QTest::qWaitForWindowActive(nav));
    }
    WindowOpeners::showModuleGroupHelp(folder, group);
    // The data folder is known only once the environment runs, so the rows carry a marker that is
    // replaced here.
    visited.replace("{data}", DataFolder::path());
    QCOMPARE(nav->visited, visited.isEmpty() ? QStringList() : QStringList{visited});
    QCOMPARE(nav->page, pageAfter);
}

void TestDispatchOpeners::openersWithoutWindowsSayNotAvailable()
{
    // Nothing registered: every command the user gives says once that it is
    // not available; what runs unseen at login says nothing.
    LogWatch::Expect logged(QStringLiteral("not available, nothing is registered for|which is not registered"),
                            LogWatch::MayAppear);
    QString condition = "c", name = "n";
    SqlCondition sql{"s", {}};
    // Each entry pairs a command with a name for the failure message. A failing QCOMPARE inside a
    // lambda leaves just that lambda; the failure is recorded and the loop goes on to the next
    // check.
    const QList<std::pair<const char *, std::function<void()>>> told{
        {"telephone workbench", [] { WindowOpeners::showNewCustomerCall(1); }},
        {"customer search", [] { QCOMPARE(WindowOpeners::showCustomerSearch("x", 1, 1, 1), 0); }},
        {"start here, shown", [] { QCOMPARE(WindowOpeners::showNavigator(3, 8), 8); }},
        {"note list", [] { WindowOpeners::openNoteList(1); }},
        {"product cost", [] { WindowOpeners::showProductCostCalculator(); }},
        {"sales outstanding", [] { WindowOpeners::showSalesOutstanding(6025, 1); }},
        {"service calendar", [] { WindowOpeners::showServiceCalendar(); }},
        {"new product", [] { WindowOpeners::newProduct("1"); }},
        {"sales funnel", [] { WindowOpeners::showSalesFunnel(); }},
        {"stock limits", [] { WindowOpeners::showStockLimits(); }},
        {"deleted notice", [] { WindowOpeners::showDeletedNotice(); }},
        {"routed editor", [] { RecordOpener::open(0, 6061, 0, 0, "", "", 0); }},
        {"import", [] { QCOMPARE(WindowOpeners::importExcelData("t", "c", 1, 6061), 0); }},
        {"text print", [] { WindowOpeners::showTextPrint("a", 1, "b"); }},
        {"combined query",
         [&] {
             // With no window to ask, the result equals a cancelled query: the text is kept and
             // the SQL condition emptied.
             WindowOpeners::openCombinedQuery(condition, "t", "1", 6061, 0, sql);
             QCOMPARE(condition, QStringLiteral("c"));
             QVERIFY(sql.isEmpty());
         }},
        {"new partner", [&] { PartnerEditorOpener::openNew(6104, "1", name); }},
        {"work desk", [] { WindowOpeners::showWorkbench(); }},
        {"customer development", [] { WindowOpeners::showCustomerDevelopment(); }},
        {"alarm clock", [] { WindowOpeners::showAlarmClock(0); }},
        {"timed reminder",
         [] { QCOMPARE(WindowOpeners::editTimedReminder("x", 3, QDate::currentDate(), QTime::currentTime()), -1); }},
        {"customer reassignment", [] { WindowOpeners::openCustomerReassign("", "", 6061, 0); }},
        {"customer pool", [] { WindowOpeners::openSharedCustomerPool("", "", 6104, 0); }},
        {"contract analysis", [] { WindowOpeners::showContractProductAnalysis(); }},
        {"voice call", [] { VoiceCalls::start("对方名称", "SDBY"); }},
        {"instant message", [] { UserMessages::send(QString(), QString(), QString(), -1, 0); }},
        {"backup tool", [] { AutoBackup::step(0); }},
        {"armed backup",
         [] {
             // Armed by hand with midnight as the time, which lies at or before any time of day,
             // so the run is due at once and reaches the tool that is not there.
             AutoBackup::State = 2;
             AutoBackup::Time = QTime(0, 0);
             AutoBackup::step(2);
         }},
    };
    for (const auto &[what, command] : told) {
        // Cleared for each command, so comparing with a list of exactly one text proves both that
        // the message came and that it came once.
        m_env->dialogs.clear();
        command();
        QVERIFY2(m_env->dialogs.texts() == QStringList{FormLauncher::NotAvailableText},
                 qPrintable(QString::fromUtf8(what) + ": " + m_env->dialogs.texts().join(" / ")));
    }
    m_env->dialogs.clear();
    // These are the calls that stay silent: the alarm clock in the background, the navigator in
    // modes 0 and 2, and the group help. The navigator still returns its second argument.
    WindowOpeners::showAlarmClock(1);
    QCOMPARE(WindowOpeners::showNavigator(0, 8), 8);
    QCOMPARE(WindowOpeners::showNavigator(2, 8), 8);
    WindowOpeners::showModuleGroupHelp("help", -6097);
    QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(m_env->dialogs.texts().join(" / ")));
    bool ok = false;
    // The armed backup above could not run. The query shows that the attempt did not leave the
    // database closed.
    SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser", {}, &ok);
    QVERIFY(ok);
    // After all the failed commands nothing may be left behind: no dialog recorded, no window
    // listed and no tab added.
    QVERIFY(formsSeen().isEmpty());
    QVERIFY(session().OpenWindowList.isEmpty());
    QVERIFY(m_host->tabs.isEmpty());
}

// Supplies main() with the application object the windows need. The moc output is included below
// because the class with Q_OBJECT is defined in this .cpp; without it the meta-object that lists
// the test slots would not be compiled in.
QTEST_MAIN(TestDispatchOpeners)
#include "tst_dispatch_openers.moc"
