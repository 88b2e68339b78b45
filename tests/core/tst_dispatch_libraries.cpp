/*
 * Drives ModuleDispatcher against a real shared library and checks how requests reach the exported
 * functions and how ModuleLibraries caches the loaded file. Each test opens modules registered in
 * init(), then looks at three traces: the lines the library wrote to the call log, the LibCount of
 * the shared ModuleLibraries instance, and the dialogs recorded by the test environment. That
 * instance outlives a single test, so cleanup() has to empty it before the next one counts
 * libraries.
 */
#include "dispatchfixture.h"

#include <QFile>
#include <modulelibraries.h>
#include <testenv.h>
#include <moduledispatcher.h>

namespace {
const QString kLibrary = QStringLiteral("qvtestmodule.so");

// Returns one entry per logged call. A log that cannot be opened gives an empty list, so "the
// library was never called" needs no special case, and skipping empty parts drops the piece after
// a final newline.
QStringList loggedCalls(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}
} // namespace

class TestDispatchLibraries : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every data row, not just once per test function, so
    // each row starts with its own modules and an empty cache.
    void init();
    void cleanup();
    void callsTheFunctionWithTheRequest_data();
    void callsTheFunctionWithTheRequest();
    void keepsLoadedLibrariesUntilFreed();
    void failuresShowTheirMessageAndLeaveNoCacheEntry_data();
    void failuresShowTheirMessageAndLeaveNoCacheEntry();

private:
    QString logPath() const { return m_env->root() + "/calls.log"; }
    DispatchWorld m_world;
    // References to the pointers inside m_world, so they follow whatever it holds; use them only
    // between start() and stop().
    std::unique_ptr<TestEnv> &m_env = m_world.env;
    std::unique_ptr<FakeHost> &m_host = m_world.host;
};

void TestDispatchLibraries::init()
{
    m_world.start();
    // QFile::copy() does not overwrite, so this also fails if the data directory already contains
    // the module.
    QVERIFY(QFile::copy(QStringLiteral(QV_TEST_MODULE), m_env->dataDir() + "/" + kLibrary));
    // Exists but cannot be loaded, unlike missing.so below, which is never created; the two take
    // different error paths.
    QFile broken(m_env->dataDir() + "/broken.so");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared object");
    broken.close();
    // Has to be set before the first module call, so that the library writes to the file the tests
    // read.
    qputenv("QV_TESTMODULE_LOG", logPath().toUtf8());
    registerListWindow();
    // Library modules: iMysys 3.
    addModule({.serNo = 1601, .caption = "记录模块", .kind = 3, .dll = kLibrary, .fun = "qvModuleRecord"}, {1601, 6104});
    addModule({.serNo = 1602, .caption = "列表模块", .kind = 3, .listFlag = 1, .dll = kLibrary, .fun = "qvModuleRecord"});
    addModule({.serNo = 5002, .caption = "出错模块", .kind = 3, .dll = kLibrary, .fun = "qvModuleThrow"});
    addModule({.serNo = 5003, .caption = "缺少的模块", .kind = 3, .dll = "missing.so", .fun = "qvModuleRecord"});
    addModule({.serNo = 5004, .caption = "坏模块", .kind = 3, .dll = "broken.so", .fun = "qvModuleRecord"});
    addModule({.serNo = 5006, .caption = "无接口模块", .kind = 3, .dll = kLibrary, .fun = "qvNoSuchFunction"});
}

void TestDispatchLibraries::cleanup()
{
    ModuleLibraries::instance().freeAll();
    m_world.stop();
}

void TestDispatchLibraries::callsTheFunctionWithTheRequest_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<int>("recordId");
    QTest::addColumn<QString>("logged");   // empty: not called
    QTest::addColumn<int>("listWindows");
    QTest::newRow("window of a library module")
        << 1601 << -1 << "7|2|张三|1601|-1|01|北京|1601|3|1|1" << 0;
    // For 1601 a record id of 4 is logged as 0, while 1602, which has the list flag, receives the
    // 4 unchanged in the last row.
    QTest::newRow("record of a library module") << 1601 << 4 << "7|2|张三|1601|0|01|北京|1601|3|1|1" << 0;
    QTest::newRow("list flag: the list window opens instead") << 1602 << -1 << "" << 1;
    QTest::newRow("list flag: a record goes to the library") << 1602 << 4 << "7|2|张三|1602|4|01|北京|1601|3|1|1" << 0;
}

void TestDispatchLibraries::callsTheFunctionWithTheRequest()
{
    QFETCH(int, moduleNo);
    QFETCH(int, recordId);
    QFETCH(QString, logged);
    QFETCH(int, listWindows);
    // The log must show this session name; the "ignored" passed as UserName must not appear in it.
    session().CurrentUserName = QStringLiteral("张三");
    session().LoginUserId = 2;
    // The result is -1 for library calls, list windows and failures alike, so the checks that
    // follow are what tell them apart.
    QCOMPARE(ModuleDispatcher().open({.ParentId = 7,
                                      .UserId = 2,
                                      .UserName = "ignored",
                                      .ModuleNo = moduleNo,
                                      .RecordId = recordId,
                                      .PresetCategory = "01",
                                      .RightsShort = "北京",
                                      .ParentModuleNo = 1601,
                                      .WorkFlowActId = 3}),
             -1);
    QCOMPARE(loggedCalls(logPath()), logged.isEmpty() ? QStringList() : QStringList{logged});
    QCOMPARE(m_host->tabs.size(), listWindows);
    // Opening the list window must not load the library, hence 0 in that row.
    QCOMPARE(ModuleLibraries::instance().LibCount, logged.isEmpty() ? 0 : 1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestDispatchLibraries::keepsLoadedLibrariesUntilFreed()
{
    ModuleLibraries &libs = ModuleLibraries::instance();
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 1601, .PresetCategory = "", .RightsShort = ""}),
             -1);
    // The record id sends 1602 to the library despite its list flag, giving a second call through
    // the same file: two log lines but one cached library.
    QCOMPARE(
        ModuleDispatcher().open(
            {.UserId = 2, .UserName = "", .ModuleNo = 1602, .RecordId = 8, .PresetCategory = "", .RightsShort = ""}),
        -1);
    QCOMPARE(libs.LibCount, 1);
    QCOMPARE(libs.LibNames.first(), kLibrary);
    QCOMPARE(loggedCalls(logPath()).size(), 2);

    ModuleLibraries::instance().freeAll();
    QCOMPARE(libs.LibCount, 0);
    QCOMPARE(libs.LibNames.first(), kLibrary);   // the names stay
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 1601, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QCOMPARE(libs.LibCount, 1);
    // Freeing the library does not reset the log, so the call after reloading is the third line.
    QCOMPARE(loggedCalls(logPath()).size(), 3);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestDispatchLibraries::failuresShowTheirMessageAndLeaveNoCacheEntry_data()
{
    QTest::addColumn<int>("moduleNo");
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<QString>("message");
    // Messages are compared as prefixes; rows ending in a colon leave the detail after it open,
    // while the "call fails" rows also pin the text coming from the module.
    QTest::newRow("missing file") << 5003 << false << "无法找到[缺少的模块]功能模块，请确认此模块存在，操作无法实现";
    QTest::newRow("not a library") << 5004 << false << "无法装载模块:";
    QTest::newRow("missing function") << 5006 << false << "连接模块接口出错:";
    QTest::newRow("missing function, library cached") << 5006 << true << "连接模块接口出错:";
    QTest::newRow("call fails") << 5002 << false << "连接模块接口出错:module failed";
    QTest::newRow("call fails, library cached") << 5002 << true << "连接模块接口出错:module failed";
}

void TestDispatchLibraries::failuresShowTheirMessageAndLeaveNoCacheEntry()
{
    QFETCH(int, moduleNo);
    QFETCH(bool, loadedBefore);
    QFETCH(QString, message);
    ModuleLibraries &libs = ModuleLibraries::instance();
    // Loads the library through a working module first, so the failing request finds it cached.
    if (loadedBefore) {
        QCOMPARE(ModuleDispatcher().open(
                     {.UserId = 2, .UserName = "", .ModuleNo = 1601, .PresetCategory = "", .RightsShort = ""}),
                 -1);
        QCOMPARE(libs.LibCount, 1);
    }
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = moduleNo, .PresetCategory = "", .RightsShort = ""}),
             -1);
    QCOMPARE(m_env->dialogs.calls().size(), 1);
    const DialogCall &call = m_env->dialogs.calls().first();
    QVERIFY2(call.text.startsWith(message), qPrintable(call.text));
    QCOMPARE(call.kind, DialogCall::Error);
    QCOMPARE(call.title, session().ProductName);
    // A missing function leaves the cached library in place; a failed call
    // does not keep its library.
    const bool keeps = loadedBefore && moduleNo == 5006;
    // With the library cached, 5006 leaves a count of 1 and 5002 leaves 0; without it, every row
    // ends at 0.
    QCOMPARE(libs.LibCount, keeps ? 1 : 0);

    // The program goes on: the next request loads the library again.
    m_env->dialogs.clear();
    QCOMPARE(ModuleDispatcher().open(
                 {.UserId = 2, .UserName = "", .ModuleNo = 1601, .PresetCategory = "", .RightsShort = ""}),
             -1);
    // One entry either way: reused after the cached 5006 row, loaded anew after the others.
    QCOMPARE(libs.LibCount, 1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

QTEST_MAIN(TestDispatchLibraries)
#include "tst_dispatch_libraries.moc"
