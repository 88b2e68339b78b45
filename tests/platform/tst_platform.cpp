#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QProcess>
#include <QSet>
#include <QStringEncoder>
#include <QThread>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <datalog.h>
#include <bulkstatement.h>
#include <keptstatement.h>
#include <dbconnection.h>
#include <dialogs.h>
#include <filelisttexts.h>
#include <idlecheckpoint.h>
#include <logfile.h>
#include <logwatch.h>
#include <qttranslations.h>
#include <filesaside.h>
#include <settingsfile.h>
#include <sqlerrortext.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <testenv.h>
#include <transactionguard.h>
#include <usersettings.h>
#include <wholewrite.h>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void settingsFileLookup_data();
    void settingsFileLookup();
    void settingsFileWriteKeepsOtherLines();
    void settingsFileRefusesOverlongLines();
    void settingsFileEncodings_data();
    void settingsFileEncodings();
    void userSettingsRoundTrip();
    void userSettingsNonTextReadsEmpty();
    void userSettingsWrittenOnlyWhenChanged();
    void removalTakesSecondNamesLeftBefore();
    void userSettingsTakeALeftLock_data();
    void userSettingsTakeALeftLock();
    void exclusiveOpenRefusesSecondConnection();
    void bulkWriteCacheHoldsMoreThanTheUsualCache();
    void checkpointWaitsForAReadingStatement();
    void randomBytesFileIsNotTouched();
    void cutWriteIsAFailure_data();
    void cutWriteIsAFailure();
    void transactionGuardRollsBackAndNests();
    void guardThatCannotBeginWritesNothing();
    void commitBesideRunsTheCommitOnAThread_data();
    void commitBesideRunsTheCommitOnAThread();
    void queryBindsOnlyNamedParameters();
    void queryRunAgainTakesItsNewValues();
    void directReadGivesWhatTheDriverGives();
    void bulkStatementBindsAsTheDataLayerDoes_data();
    void bulkStatementBindsAsTheDataLayerDoes();
    void bulkStatementIsNotPlannedAgainForAnUnchangedPattern();
    void bulkStatementFailuresAreLoggedAndTold();
    void bulkStatementTypedBindsStoreAsTheDataLayerDoes_data();
    void bulkStatementTypedBindsStoreAsTheDataLayerDoes();
    void keptStatementIsPreparedOncePerConnection();
    void keptStatementReadsRowsAndStopsWhereTold();
    void unboundParameterFailsTheStatement_data();
    void unboundParameterFailsTheStatement();
    void textFunctions_data();
    void textFunctions();
    void programWarningsFailTheTest();
    void logFileKeepsWarningsAndErrors_data();
    void logFileKeepsWarningsAndErrors();
    void logFileRotatesAtItsLimit();
    void logFileLinesStayWholeAcrossThreads();
    void identifiersAndLikeEscaping_data();
    void identifiersAndLikeEscaping();
    void recorderAnswersInOrder();
    void databaseFailureShowsAnError_data();
    void databaseFailureShowsAnError();
    void messageBoxesOnScreen_data();
    void messageBoxesOnScreen();
    void qtDialogsSpeakChinese();
};

void TestPlatform::settingsFileLookup_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing key") << QStringList{"ChatPort=1"} << "ServerIP" << "dflt";
    QTest::newRow("lower-case name") << QStringList{"serverport=9000"} << "ServerPort" << "9000";
    QTest::newRow("first line wins") << QStringList{"ServerIP=1.1.1.1", "ServerIP=2.2.2.2"} << "ServerIP" << "1.1.1.1";
    QTest::newRow("empty value takes default") << QStringList{"ServerPort="} << "ServerPort" << "dflt";
    QTest::newRow("value keeps equals signs") << QStringList{"ServerUrl=a=b"} << "ServerUrl" << "a=b";
    QTest::newRow("prefix is not the key") << QStringList{"ServerIPX=3"} << "ServerIP" << "dflt";
}

void TestPlatform::settingsFileLookup()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    SettingsFile f;
    f.setLines(lines);
    QCOMPARE(f.value(key, "dflt"), expected);
}

void TestPlatform::settingsFileWriteKeepsOtherLines()
{
    TestEnv env;
    const QString path = env.dataDir() + "/Settings.ini";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("ServerIP=10.0.0.1\natbakdatime=09:00\n");
    out.close();
    SettingsFile f;
    f.load(path);
    QVERIFY(f.setValue(path, "AtbakdaTime", "18:45"));
    QVERIFY(f.setValue(path, "AtbakdaCan", "1"));
    SettingsFile again;
    again.load(path);
    QCOMPARE(again.lines(), QStringList({"ServerIP=10.0.0.1", "AtbakdaTime=18:45", "AtbakdaCan=1"}));
}

void TestPlatform::settingsFileRefusesOverlongLines()
{
    // A 50 MB value, and one just within the bound: the long one is
    // refused by its key, and reading the file costs about what reading its
    // bytes does.
    TestEnv env;
    const QString path = env.dataDir() + "/Settings.ini";
    const QByteArray longest = "ServerUrl=" + QByteArray(SettingsFile::MaxLineChars - 10, 'h');
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("ChatPort=8100\nServerIP=" + QByteArray(50 * 1024 * 1024, '9') + "\n" + longest + "\r\nPhonePort=1");
    out.close();
    QElapsedTimer bare;
    bare.start();
    {
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(in.readAll().size() > 50 * 1024 * 1024);
    }
    const qint64 bareMs = bare.elapsed();
    QElapsedTimer timer;
    timer.start();
    SettingsFile f;
    QStringList refused;
    f.load(path, &refused);
    const qint64 loadMs = timer.elapsed();
    QCOMPARE(refused, QStringList{"ServerIP"});
    QCOMPARE(f.lines(), (QStringList{"ChatPort=8100", QString::fromLatin1(longest), "PhonePort=1"}));
    QCOMPARE(f.value("ServerIP", "127.0.0.1"), QString("127.0.0.1"));
    QVERIFY(SettingsFile::refusedMessage(refused).contains("[ServerIP]"));
    QVERIFY2(loadMs <= 3 * bareMs + 500, qPrintable(QStringLiteral("%1 ms, a bare read %2 ms").arg(loadMs).arg(bareMs)));
}

void TestPlatform::settingsFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("ServerIP=服务器\r\nServerPort=12\r\n");
    const auto utf16 = [&](QStringConverter::Encoding e) {
        QStringEncoder encode(e, QStringConverter::Flag::WriteBom);
        return QByteArray(encode(text));
    };
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
    // Saved so by some Windows editors; such a file used to be ignored
    // without a word.
    QTest::newRow("UTF-16 LE with its mark") << utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE with its mark") << utf16(QStringConverter::Utf16BE);
}

void TestPlatform::settingsFileEncodings()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    const QString path = env.dataDir() + "/Settings.ini";
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    SettingsFile f;
    QStringList refused;
    f.load(path, &refused);
    QCOMPARE(f.lines(), (QStringList{"ServerIP=服务器", "ServerPort=12"}));
    QCOMPARE(f.value("ServerPort", "8208"), QString("12"));
    QVERIFY(refused.isEmpty());
}

void TestPlatform::userSettingsRoundTrip()
{
    TestEnv env;
    QVERIFY(UserSettings::filePath().startsWith(env.configDir()));
    QCOMPARE(UserSettings::read("qvnever"), QString());
    QVERIFY(UserSettings::write("qvhsysedt_w6061", "800"));
    QVERIFY(UserSettings::write("qvtext", "中文 与 空格"));
    QCOMPARE(UserSettings::read("qvhsysedt_w6061"), QString("800"));
    QCOMPARE(UserSettings::read("qvtext"), QString("中文 与 空格"));
    QVERIFY(QFile::exists(env.configDir() + "/lumbrook/quenda.ini"));
}

void TestPlatform::userSettingsNonTextReadsEmpty()
{
    TestEnv env;
    QDir().mkpath(env.configDir() + "/lumbrook");
    QFile f(env.configDir() + "/lumbrook/quenda.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[General]\nqvnum=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nqvlist=a, b\n");
    f.close();
    QCOMPARE(UserSettings::read("qvnum"), QString());
    QCOMPARE(UserSettings::read("qvlist"), QString());
}

// Writing back the value a setting holds leaves the file as it is (no
// write, no wait for the disk); another value, or a setting not there yet
// (empty too), is written.
void TestPlatform::userSettingsWrittenOnlyWhenChanged()
{
    TestEnv env;
    QDir().mkpath(env.configDir() + "/lumbrook");
    const QString path = UserSettings::filePath();
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[General]\nqvfListstyle=2\n");
    f.close();
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const auto setOld = [&] {
        QFile touched(path);
        return touched.open(QIODevice::ReadWrite) && touched.setFileTime(old, QFileDevice::FileModificationTime);
    };
    const auto written = [&] { return QFileInfo(path).lastModified() != old; };
    QVERIFY(setOld());
    QVERIFY(UserSettings::write("qvfListstyle", "2"));
    QVERIFY(!written());
    QVERIFY(UserSettings::write("qvfListstyle", "3"));
    QVERIFY(written());
    QCOMPARE(UserSettings::read("qvfListstyle"), QString("3"));
    QVERIFY(setOld());
    QVERIFY(UserSettings::write("qvnew", ""));
    QVERIFY(written());
    QVERIFY(QSettings(path, QSettings::IniFormat).contains("qvnew"));
}

// A removal killed before its commit kept the record and the file, and left
// a second name of the file; the record deleted again, that second name
// used to stay for ever with the file's whole contents.
void TestPlatform::removalTakesSecondNamesLeftBefore()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("6061202612000007.txt");
    for (const QString &name : {file, file + ".removing-0f3a", dir.filePath("other.txt.removing-77")}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("contract") == 8);
    }
    FilesAside aside;
    QVERIFY(aside.take({file}));
    aside.discard();
    // Another file's second name is not this one's.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"other.txt.removing-77"});
}

void TestPlatform::userSettingsTakeALeftLock_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("ageSecs"); // below zero: dated after now
    // A first start killed while it wrote the lock left it empty; the next
    // start waited half a minute before taking it.
    QTest::newRow("empty") << QByteArray() << 60;
    // Left before the clock was set back: it counted as being written, and
    // the settings waited until it was half a minute old.
    QTest::newRow("empty, dated 20 s ahead") << QByteArray() << -20;
    QProcess gone;
    gone.start("true");
    gone.waitForFinished();
    QTest::newRow("its process gone") << QByteArray::number(gone.processId()) + "\nquenda\n"
                                              + QSysInfo::machineHostName().toUtf8() + "\n" << 60;
}

void TestPlatform::userSettingsTakeALeftLock()
{
    QFETCH(QByteArray, lock);
    QFETCH(int, ageSecs);
    TestEnv env;
    QDir().mkpath(env.configDir() + "/lumbrook");
    QFile f(UserSettings::filePath() + ".lock");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lock);
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
    f.close();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(UserSettings::write("qvtext", "taken"));
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(UserSettings::read("qvtext"), QString("taken"));
}

void TestPlatform::exclusiveOpenRefusesSecondConnection()
{
    TestEnv env;
    const QString path = env.dataDir() + "/x.db";
    QVERIFY(DbConnection::open(path, true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (i INTEGER)"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(!q.exec("SELECT COUNT(*) FROM t"));
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    DbConnection::close();
    // Once closed, the file opens again.
    QVERIFY(DbConnection::open(path, true));
    DbConnection::close();
}

namespace {
// What the connection's page cache holds now, in MB.
double cachedMb()
{
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    int used = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used / 1048576.0;
}
} // namespace

void TestPlatform::bulkWriteCacheHoldsMoreThanTheUsualCache()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/c.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (b BLOB)"));
    {
        // 48 MB of pages, one row to a page, written and kept in the cache:
        // more than the usual 32 MB, which would have spilled them.
        const DbConnection::BulkWriteCache cache(64);
        QVERIFY(SqlQuery::run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12000) "
                              "INSERT INTO t SELECT zeroblob(3000) FROM n"));
        QVERIFY2(cachedMb() > 44, qPrintable(QString::number(cachedMb())));
    }
    // The usual size again once the bulk write is over.
    QVERIFY2(cachedMb() < 34, qPrintable(QString::number(cachedMb())));
    DbConnection::close();
}

// A save made while a statement still reads (a list counting between
// events) is folded back into the file once the reading ends, without
// waiting for another save; meanwhile the tries grow further apart rather
// than polling all along, and the next save starts from the first wait.
void TestPlatform::checkpointWaitsForAReadingStatement()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/w.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (i INTEGER)"));
    QVERIFY(SqlQuery::run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100) "
                          "INSERT INTO t SELECT i FROM n"));
    QVERIFY(IdleCheckpoint::checkpoint());
    QSqlQuery reading;
    QVERIFY(reading.exec("SELECT i FROM t"));
    QVERIFY(reading.next());
    {
        TransactionGuard tx;
        QVERIFY(SqlQuery::run("INSERT INTO t VALUES (101)"));
        QVERIFY(tx.commit());
    }
    QVERIFY(IdleCheckpoint::pendingPages() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(IdleCheckpoint::retryMs() >= IdleCheckpoint::QuietMs * 4, IdleCheckpoint::QuietMs * 8);
    QVERIFY(IdleCheckpoint::pendingPages() > 0);
    reading.finish();
    QTRY_COMPARE_WITH_TIMEOUT(IdleCheckpoint::pendingPages(), 0, IdleCheckpoint::MaxRetryMs + IdleCheckpoint::QuietMs);
    {
        TransactionGuard tx;
        QVERIFY(SqlQuery::run("INSERT INTO t VALUES (102)"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(IdleCheckpoint::retryMs(), IdleCheckpoint::QuietMs);
    QTRY_COMPARE_WITH_TIMEOUT(IdleCheckpoint::pendingPages(), 0, IdleCheckpoint::QuietMs * 5);
    DbConnection::close();
}

void TestPlatform::cutWriteIsAFailure_data()
{
    QTest::addColumn<int>("piece"); // bytes each write hands over
    QTest::addColumn<int>("room");  // bytes the file may grow to
    QTest::addColumn<bool>("whole");
    constexpr int total = 256 * 1024;
    QTest::newRow("one large write, room for all") << total << 2 * total << true;
    QTest::newRow("one large write, room for part") << total << 100000 << false;
    QTest::newRow("small buffered writes, room for all") << 1000 << 2 * total << true;
    QTest::newRow("small buffered writes, room for part") << 1000 << 100000 << false;
}

// The system takes part of a write when the file may not grow further, as
// a disk that fills up does, and the file device passes the short count on
// without an error: a write through WholeWrite then fails, with the
// system's reason, and never counts as whole. The limit on the file's size
// is set in a child process of its own.
void TestPlatform::cutWriteIsAFailure()
{
    QFETCH(int, piece);
    QFETCH(int, room);
    QFETCH(bool, whole);
    constexpr int total = 256 * 1024;
    QTemporaryDir dir;
    const QString path = dir.filePath("written");
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(room), rlim_t(room)};
        setrlimit(RLIMIT_FSIZE, &limit);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            _exit(3);
        const QByteArray data(piece, 'x');
        bool ok = true;
        for (int at = 0; ok && at < total; at += piece)
            ok = WholeWrite::write(out, data);
        ok = ok && WholeWrite::flush(out);
        // 0: whole; 1: failed with a reason; 2: failed without one.
        _exit(ok ? 0 : out.error() != QFileDevice::NoError ? 1 : 2);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), whole ? 0 : 1);
    const int written = (total + piece - 1) / piece * piece;
    QCOMPARE(QFileInfo(path).size(), qint64(whole ? written : room));
}

void TestPlatform::randomBytesFileIsNotTouched()
{
    TestEnv env;
    const QString path = env.dataDir() + "/junk.db";
    QByteArray junk(8192, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 131 + 7) % 251);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(junk);
    f.close();
    QString why;
    QVERIFY(!DbConnection::open(path, true, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!DbConnection::isOpen());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), junk);
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files), QStringList{"junk.db"});
}

void TestPlatform::transactionGuardRollsBackAndNests()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/t.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (i INTEGER)"));
    {
        TransactionGuard outer;
        QVERIFY(outer.active());
        QVERIFY(SqlQuery::run("INSERT INTO t VALUES (1)"));
        {
            TransactionGuard inner;
            QVERIFY(inner.active());
            QVERIFY(SqlQuery::run("INSERT INTO t VALUES (2)"));
            // inner not committed: only its row goes
        }
        {
            TransactionGuard inner;
            QVERIFY(SqlQuery::run("INSERT INTO t VALUES (3)"));
            QVERIFY(inner.commit());
        }
        QVERIFY(outer.commit());
    }
    QCOMPARE(SqlQuery::scalar("SELECT group_concat(i) FROM t").toString(), QString("1,3"));
    {
        TransactionGuard tx;
        QVERIFY(SqlQuery::run("INSERT INTO t VALUES (4)"));
    }
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM t").toInt(), 2);
    QCOMPARE(TransactionGuard::depth(), 0);
    DbConnection::close();
}

// A long commit runs on a thread beside a progress: the outermost
// transaction's COMMIT is what the thread runs, a savepoint is released as
// before, and a COMMIT that fails (a deferred key left broken) or a thread
// that does not run it rolls everything back and says so.
void TestPlatform::commitBesideRunsTheCommitOnAThread_data()
{
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("brokenKey");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("committed");
    QTest::newRow("outermost") << false << false << true << true;
    QTest::newRow("savepoint") << true << false << true << true;
    QTest::newRow("the commit fails") << false << true << true << false;
    QTest::newRow("not run") << false << false << false << false;
}

void TestPlatform::commitBesideRunsTheCommitOnAThread()
{
    QFETCH(bool, nested);
    QFETCH(bool, brokenKey);
    QFETCH(bool, runs);
    QFETCH(bool, committed);
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/t.db", true));
    QVERIFY(SqlQuery::run("PRAGMA foreign_keys=ON"));
    QVERIFY(SqlQuery::run("CREATE TABLE p (i INTEGER PRIMARY KEY)"));
    QVERIFY(SqlQuery::run("CREATE TABLE c (i INTEGER REFERENCES p(i) DEFERRABLE INITIALLY DEFERRED)"));
    int ranOnThreads = 0;
    const auto beside = [&](const std::function<bool()> &commit) {
        if (!runs)
            return false;
        bool ok = false;
        std::thread worker([&] { ok = commit(); });
        worker.join();
        ++ranOnThreads;
        return ok;
    };
    {
        std::optional<TransactionGuard> outer;
        if (nested)
            outer.emplace();
        std::optional<LogWatch::Expect> failure;
        if (brokenKey || !runs)
            failure.emplace(QStringLiteral("statement failed"));
        TransactionGuard tx;
        QVERIFY(SqlQuery::run("INSERT INTO p VALUES (1)"));
        QVERIFY(SqlQuery::run(brokenKey ? "INSERT INTO c VALUES (2)" : "INSERT INTO c VALUES (1)"));
        QCOMPARE(tx.commitBeside(beside), committed);
        QCOMPARE(TransactionGuard::depth(), nested ? 1 : 0);
        if (outer)
            QVERIFY(outer->commit());
    }
    // The log a commit on the thread left is folded back once the program
    // is idle, as after any other commit.
    if (committed) {
        QVERIFY(IdleCheckpoint::pendingPages() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(IdleCheckpoint::pendingPages(), 0, IdleCheckpoint::QuietMs * 4);
    }
    QCOMPARE(ranOnThreads, nested ? 0 : int(runs));
    QCOMPARE(TransactionGuard::depth(), 0);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM p").toInt(), committed ? 1 : 0);
    // The connection takes the next transaction as usual.
    TransactionGuard next;
    QVERIFY(SqlQuery::run("INSERT INTO p VALUES (7)"));
    QVERIFY(next.commit());
    DbConnection::close();
}

// A guard whose transaction cannot begin (here: one is already open on the
// connection) is inactive, and until it ends the connection takes no write,
// so a caller that writes without looking cannot commit statement by
// statement. Reading goes on, and writing comes back when the guard ends.
void TestPlatform::guardThatCannotBeginWritesNothing()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/t.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (i INTEGER)"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES (1)"));
    QVERIFY(SqlQuery::run("BEGIN"));
    {
        LogWatch::Expect refused(QStringLiteral("statement failed"));
        TransactionGuard outer;
        QVERIFY(!outer.active());
        QVERIFY(!SqlQuery::run("INSERT INTO t VALUES (2)"));
        {
            TransactionGuard inner;
            QVERIFY(!inner.active());
            QVERIFY(!SqlQuery::run("UPDATE t SET i=3"));
            QVERIFY(!inner.commit());
        }
        // The inner guard's end leaves the outer one refusing.
        QVERIFY(!SqlQuery::run("DELETE FROM t"));
        QVERIFY(!SqlQuery::run("CREATE TABLE u (i INTEGER)"));
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM t").toInt(), 1);
        QVERIFY(!outer.commit());
        QCOMPARE(TransactionGuard::depth(), 0);
    }
    // The transaction opened by hand keeps whatever was written meanwhile.
    QVERIFY(SqlQuery::run("COMMIT"));
    QCOMPARE(SqlQuery::scalar("SELECT group_concat(i) FROM t").toString(), QString("1"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES (4)"));
    {
        TransactionGuard tx;
        QVERIFY(tx.active());
        QVERIFY(SqlQuery::run("INSERT INTO t VALUES (5)"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(SqlQuery::scalar("SELECT group_concat(i) FROM t").toString(), QString("1,4,5"));
    DbConnection::close();
}

void TestPlatform::queryBindsOnlyNamedParameters()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/q.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (s TEXT, sa TEXT, d TEXT)"));
    SqlQuery q("INSERT INTO t (s, sa, d) VALUES (:a, :ab, :d)");
    q.bind("a", "O'Brien").bind(":ab", "100%").bind("d", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)))
        .bind("unused", 1);
    {
        // A name the statement does not hold is a programming error: the
        // statement still runs, and the name is logged with the statement.
        LogWatch::Expect unused(QStringLiteral("parameter :unused is not in the statement: INSERT INTO t"));
        QVERIFY2(q.exec(), qPrintable(q.lastError()));
    }
    SqlQuery r("SELECT * FROM t WHERE s=:a");
    r.bind("a", "O'Brien");
    QVERIFY(r.open());
    QVERIFY(r.next());
    QCOMPARE(r.str("sa"), QString("100%"));
    QCOMPARE(r.str("d"), QString("2026-03-04 05:06:07"));
    QCOMPARE(r.dateTime("d"), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // A failed statement is logged with the driver's error and its SQL.
    SqlQuery bad("SELECT * FROM nowhere");
    {
        LogWatch::Expect failed(QStringLiteral("statement failed: no such table: nowhere.*SQL: SELECT \\* FROM nowhere"));
        QVERIFY(!bad.open());
    }
    QVERIFY(!bad.lastError().isEmpty());
    DbConnection::close();
}

void TestPlatform::unboundParameterFailsTheStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("bound");
    QTest::addColumn<QString>("missing");   // empty: the statement runs
    QTest::newRow("condition handed over without its value")
        << "SELECT COUNT(*) FROM t WHERE (s = :qvMulti1v)" << QStringList{} << "qvMulti1v";
    QTest::newRow("one of two bound") << "SELECT COUNT(*) FROM t WHERE s=:a OR s=:ab" << QStringList{"ab"} << "a";
    QTest::newRow("all bound") << "SELECT COUNT(*) FROM t WHERE s=:a OR s=:ab" << QStringList{"a", "ab"} << "";
    // (Qt itself takes a colon in a comment for a parameter, so the
    // program's statements carry none.)
    QTest::newRow("colons in quoted texts")
        << "SELECT COUNT(*) FROM t WHERE s<>'12:30' AND s<>'it''s :x' AND \"s\"=:a" << QStringList{"a"} << "";
}

void TestPlatform::unboundParameterFailsTheStatement()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, bound);
    QFETCH(QString, missing);
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/q.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (s TEXT)"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES ('v')"));
    // The same for a cursor that goes both ways, as a list model takes it,
    // and for rows read straight through SQLite.
    for (const int way : {0, 1, 2}) {
        const bool scrollable = way == 1;
        SqlQuery q(sql);
        for (const QString &name : bound)
            q.bind(name, "v");
        const auto open = [&] { return way == 2 ? q.openDirect() : scrollable ? q.openScrollable() : q.open(); };
        if (missing.isEmpty()) {
            QVERIFY2(open(), qPrintable(q.lastError()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.query().isForwardOnly(), !scrollable);
            if (scrollable)
                QVERIFY(q.query().last() && q.query().first());
        } else {
            // Read as NULL it would quietly find nothing: it fails, logged.
            LogWatch::Expect failed(QStringLiteral("statement failed: 参数 :%1 没有绑定值").arg(missing));
            QVERIFY(!open());
            QCOMPARE(q.lastError(), QStringLiteral("参数 :%1 没有绑定值").arg(missing));
        }
    }
    DbConnection::close();
}

void TestPlatform::queryRunAgainTakesItsNewValues()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/q.db", true));
    // A statement that failed because its table was missing runs once the
    // table is there.
    SqlQuery insert("INSERT INTO t (i, s) VALUES (:i, :s)");
    {
        LogWatch::Expect failed(QStringLiteral("statement failed: no such table: t"));
        QVERIFY(!insert.bind("i", 0).bind("s", "-").exec());
    }
    QVERIFY(SqlQuery::run("CREATE TABLE t (i INTEGER, s TEXT)"));
    // One object run for several rows writes each row's own values.
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(insert.bind("i", i).bind("s", QString("line %1").arg(i)).exec(), qPrintable(insert.lastError()));
    QCOMPARE(SqlQuery::scalar("SELECT group_concat(i || '=' || s, ',') FROM t").toString(),
             QString("1=line 1,2=line 2,3=line 3"));
    // A query read only in part starts from its first row when run again
    // with another value.
    SqlQuery read("SELECT s FROM t WHERE i>=:from ORDER BY i");
    QVERIFY(read.bind("from", 1).open());
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), QString("line 1"));
    QVERIFY(read.bind("from", 2).open());
    QStringList rows;
    while (read.next())
        rows << read.value(0).toString();
    QCOMPARE(rows, QStringList({"line 2", "line 3"}));
    // Another text given to the same object is the statement that runs.
    read.setSql("SELECT COUNT(*) FROM t WHERE s=:s");
    QVERIFY(read.bind("s", "line 3").open() && read.next());
    QCOMPARE(read.value(0).toInt(), 1);
    // The same text given anew keeps no value bound before: run without
    // one, it fails rather than count with the old value (or with NULL).
    read.setSql("SELECT COUNT(*) FROM t WHERE s=:s");
    {
        LogWatch::Expect failed(QStringLiteral("statement failed: 参数 :s 没有绑定值"));
        QVERIFY(!read.open());
    }
    QVERIFY(read.bind("s", "line 2").open() && read.next());
    QCOMPARE(read.value(0).toInt(), 1);
    // A value bound between two runs of the same text takes part in the
    // next run; a value bound again replaces its old one, the others stay;
    // a name the text does not hold, bound after a run, is told at the next.
    SqlQuery two("SELECT COUNT(*) FROM t WHERE i=:i AND s=:s");
    {
        LogWatch::Expect failed(QStringLiteral("statement failed: 参数 :s 没有绑定值"));
        QVERIFY(!two.bind("i", 2).open());
    }
    QVERIFY(two.bind("s", "line 2").open() && two.next());
    QCOMPARE(two.value(0).toInt(), 1);
    QVERIFY(two.bind("i", 3).open() && two.next());
    QCOMPARE(two.value(0).toInt(), 0);
    QVERIFY(two.bind("s", "line 3").open() && two.next());
    QCOMPARE(two.value(0).toInt(), 1);
    {
        LogWatch::Expect unused(QStringLiteral("parameter :other is not in the statement: SELECT COUNT"));
        QVERIFY(two.bind("other", 1).open() && two.next());
    }
    QCOMPARE(two.value(0).toInt(), 1);
    DbConnection::close();
}

namespace {
// The statements of the connection stepped and not yet reset.
int statementsLeftOpen()
{
    int open = 0;
    for (sqlite3_stmt *st = sqlite3_next_stmt(DbConnection::handle(), nullptr); st;
         st = sqlite3_next_stmt(DbConnection::handle(), st))
        open += sqlite3_stmt_busy(st) ? 1 : 0;
    return open;
}
} // namespace

// Rows read straight through SQLite carry the values, of the same types,
// that Qt's driver gives for them; their statement is kept like any other,
// taken again by either way of reading, and left reset however far it was
// read; a failure while stepping is logged and told.
void TestPlatform::directReadGivesWhatTheDriverGives()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/d.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, sName TEXT, n NUMERIC, r REAL, b BLOB, v)"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES (1, '恒信 𠮷野家 it''s', 12, 1.5, x'00ff', 'x'), (2, '', 3.25, NULL, NULL, 7), "
                          "(3, NULL, NULL, -2, x'', NULL), (4, '0012', -9000000000, 0, 'ab', 2.5)"));
    const QString sql = QStringLiteral("SELECT id AS IID, sName AS SNAME, n, r, b, v FROM t WHERE id>=:from ORDER BY id");
    const auto rowsOf = [&](bool direct) {
        SqlQuery q(sql, SqlQuery::Statement::Kept);
        q.bind("from", 1);
        if (!(direct ? q.openDirect() : q.open()))
            return QList<QVariantList>();
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < 6; ++c)
                row << q.value(c);
            row << q.value("sname");
            rows << row;
        }
        return rows;
    };
    const QList<QVariantList> driver = rowsOf(false);
    const qint64 prepared = SqlQuery::prepares();
    const QList<QVariantList> direct = rowsOf(true);
    QCOMPARE(SqlQuery::prepares(), prepared);   // the kept statement taken again
    QCOMPARE(direct.size(), 4);
    for (qsizetype r = 0; r < direct.size(); ++r)
        for (qsizetype c = 0; c < direct.at(r).size(); ++c) {
            const QVariant &got = direct.at(r).at(c), &want = driver.at(r).at(c);
            QVERIFY2(got.metaType() == want.metaType() && got.isNull() == want.isNull() && got == want,
                     qPrintable(QStringLiteral("row %1 column %2: %3 (%4), the driver %5 (%6)")
                                    .arg(r).arg(c).arg(got.toString(), got.typeName(), want.toString(), want.typeName())));
        }
    QCOMPARE(rowsOf(false), driver);   // and read the driver's way after
    QCOMPARE(SqlQuery::prepares(), prepared);
    {
        SqlQuery q(sql, SqlQuery::Statement::Kept);
        QVERIFY(q.bind("from", 2).openDirect());
        QCOMPARE(q.column("iid"), 0);
        QCOMPARE(q.column("sName"), 1);
        QCOMPARE(q.column("nowhere"), -1);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(statementsLeftOpen(), 1);
        // Run again with another value, it starts from its first row.
        QVERIFY(q.bind("from", 3).openDirect() && q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }
    QCOMPARE(statementsLeftOpen(), 0);   // left half-way, reset
    SqlQuery overflow("SELECT abs(v) FROM (SELECT 1 AS v UNION ALL SELECT -9223372036854775807 - 1)");
    QVERIFY(overflow.openDirect());
    QVERIFY(overflow.next());
    {
        LogWatch::Expect failed(QStringLiteral("statement failed: integer overflow"));
        QVERIFY(!overflow.next());
    }
    QCOMPARE(overflow.lastError(), QStringLiteral("integer overflow"));
    QCOMPARE(statementsLeftOpen(), 0);
    DbConnection::close();
}

// SQL text functions of the program: one name may be registered for
// several argument counts, each answering by its own rule; a NULL argument
// gives NULL; a second registration of a name and count replaces the first.
void TestPlatform::bulkStatementBindsAsTheDataLayerDoes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("no value") << QVariant();
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("text") << QVariant(QStringLiteral("恒信 it's 100%"));
    QTest::newRow("digits as text") << QVariant(QStringLiteral("0012"));
    QTest::newRow("int") << QVariant(-42);
    QTest::newRow("long") << QVariant(qint64(1) << 40);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("double") << QVariant(12.5);
    QTest::newRow("whole double") << QVariant(3.0);
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 8)));
    QTest::newRow("date") << QVariant(QDate(2025, 3, 4));
    QTest::newRow("no date-time") << QVariant(QDateTime());
    QTest::newRow("no date") << QVariant(QDate());
    QTest::newRow("time") << QVariant(QTime(5, 6, 7));
    QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
}

namespace {
// The rows of a read, each as its columns' texts.
QStringList storedRows(const QString &sql)
{
    SqlQuery q(sql);
    QStringList rows;
    if (!q.open())
        return {QStringLiteral("failed")};
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.query().record().count(); ++c)
            row << q.value(c).toString();
        rows << row.join(" | ");
    }
    return rows;
}
} // namespace

// Whatever a value is, it is stored as the data layer's statements store
// it: a bulk write and a single save write the same rows.
void TestPlatform::bulkStatementBindsAsTheDataLayerDoes()
{
    QFETCH(QVariant, value);
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/b.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, v, n NUMERIC, s TEXT)"));
    QVERIFY(SqlQuery::run("INSERT INTO t (id, v, n, s) VALUES (1, :v, :v, :v)", {{"v", value}}));
    {
        BulkStatement insert("INSERT INTO t (id, v, n, s) VALUES (:id, :v, :v, :v)");
        QVERIFY(insert.isValid());
        insert.bind(0, 2);
        insert.bind(1, value);
        QVERIFY(insert.run());
        QCOMPARE(insert.changes(), 1);
    }
    const QStringList rows = storedRows("SELECT typeof(v), quote(v), typeof(n), quote(n), typeof(s), quote(s) FROM t ORDER BY id");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1), rows.at(0));
    DbConnection::close();
}

namespace {
// How often SQLite planned the statement of that text anew.
int timesPlannedAgain(const char *sql)
{
    for (sqlite3_stmt *st = sqlite3_next_stmt(DbConnection::handle(), nullptr); st;
         st = sqlite3_next_stmt(DbConnection::handle(), st)) {
        if (qstrcmp(sqlite3_sql(st), sql) == 0)
            return sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    }
    return -1;
}
} // namespace

// The duplicate test of an import binds the same category pattern for every
// row: bound again unchanged, it leaves the plan alone; a new pattern is
// planned for, and finds what it should.
void TestPlatform::bulkStatementIsNotPlannedAgainForAnUnchangedPattern()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/p.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (name TEXT, sort TEXT)"));
    QVERIFY(SqlQuery::run("CREATE INDEX ix_t_sort ON t (sort)"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES ('a', '0001'), ('b', '0002'), ('c', '000201')"));
    const char *sql = "SELECT 1 FROM t WHERE name=:n AND sort LIKE :p LIMIT 1";
    BulkStatement find(sql);
    QVERIFY(find.isValid());
    const QList<std::tuple<QString, QString, bool>> runs = {
        {"a", "0001%", true}, {"b", "0001%", false}, {"c", "0001%", false}, {"a", "0001%", true}};
    for (const auto &[name, pattern, found] : runs) {
        find.bind(0, name);
        find.bind(1, pattern);
        QVERIFY(find.run());
        QCOMPARE(find.found(), found);
    }
    const int planned = timesPlannedAgain(sql);
    QVERIFY2(planned <= 1, qPrintable(QString::number(planned)));
    find.bind(1, QStringLiteral("0002%"));
    find.bind(0, QStringLiteral("c"));
    QVERIFY(find.run());
    QVERIFY(find.found());
    QCOMPARE(find.value(0).toInt(), 1);
    DbConnection::close();
}

void TestPlatform::bulkStatementTypedBindsStoreAsTheDataLayerDoes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("总仓 A4"));
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("text of digits") << QVariant(QStringLiteral("0012"));
    QTest::newRow("real") << QVariant(2.675);
    QTest::newRow("whole real") << QVariant(18.0);
    QTest::newRow("integer") << QVariant(qint64(10000001));
    QTest::newRow("negative integer") << QVariant(qint64(-1));
}

// A cell bound by its type is stored as the data layer stores the same
// value: a line written by position is the line a single save writes.
void TestPlatform::bulkStatementTypedBindsStoreAsTheDataLayerDoes()
{
    QFETCH(QVariant, value);
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/t.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, v, n NUMERIC, s TEXT, r REAL)"));
    QVERIFY(SqlQuery::run("INSERT INTO t (id, v, n, s, r) VALUES (1, :v, :v, :v, :v)", {{"v", value}}));
    {
        KeptStatement insert("INSERT INTO t (id, v, n, s, r) VALUES (:id, :v, :v, :v, :v)");
        QVERIFY(insert->isValid());
        insert->bindInteger(0, 2);
        if (value.typeId() == QMetaType::QString)
            insert->bindText(1, value.toString());
        else if (value.typeId() == QMetaType::Double)
            insert->bindReal(1, value.toDouble());
        else
            insert->bindInteger(1, value.toLongLong());
        QVERIFY(insert->run());
        QCOMPARE(insert->changes(), 1);
    }
    const QStringList rows =
        storedRows("SELECT quote(v), typeof(v), quote(n), typeof(n), quote(s), typeof(s), quote(r), typeof(r) FROM t ORDER BY id");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1), rows.at(0));
    DbConnection::close();
}

// A statement run on every save is prepared once while the connection
// stays open, and still runs after the schema changed, also inside a
// transaction rolled back; taken again it starts without values, so that
// a value left out is a fault rather than the last save's; a second holder
// of the same text meanwhile gets one of its own; a connection opened anew
// prepares its own.
void TestPlatform::keptStatementIsPreparedOncePerConnection()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/k.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
    const QString sql = QStringLiteral("INSERT INTO t (id, name) VALUES (:id, :name)");
    const qint64 prepared = KeptStatement::prepares();
    const auto insert = [&](qint64 id) {
        KeptStatement q(sql);
        q->bindInteger(0, id);
        q->bindText(1, QStringLiteral("行%1").arg(id));
        return q->run();
    };
    QVERIFY(insert(1));
    QVERIFY(insert(2));
    QCOMPARE(KeptStatement::prepares(), prepared + 1);
    QVERIFY(SqlQuery::run("ALTER TABLE t ADD COLUMN memo TEXT"));
    {
        TransactionGuard tx;
        QVERIFY(tx.active());
        QVERIFY(SqlQuery::run("CREATE TABLE u (a)"));
        QVERIFY(insert(3));
    }
    QVERIFY(insert(4));
    QCOMPARE(KeptStatement::prepares(), prepared + 1);
    QCOMPARE(SqlQuery::scalar("SELECT group_concat(id) FROM t").toString(), QStringLiteral("1,2,4"));
    {
        KeptStatement first(sql);
        KeptStatement second(sql);
        QCOMPARE(KeptStatement::prepares(), prepared + 2);
        first->bindInteger(0, 5);
        {
            LogWatch::Expect logged(QStringLiteral("statement failed: parameter 2 has no value"));
            QVERIFY(!first->run());
        }
        second->bindInteger(0, 6);
        second->bindText(1, QString());
        QVERIFY(second->run());
    }
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM t WHERE id=6 AND name IS NULL").toInt(), 1);
    QCOMPARE(KeptStatement::size(), 1);
    DbConnection::close();
    QCOMPARE(KeptStatement::size(), 0);
    QVERIFY(DbConnection::open(env.dataDir() + "/k.db", false));
    QVERIFY(insert(7));
    QCOMPARE(KeptStatement::prepares(), prepared + 3);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM t").toInt(), 5);
    DbConnection::close();
}

// A read hands over every row, or stops at the one its reader says, and
// leaves the statement ready for the next run either way.
void TestPlatform::keptStatementReadsRowsAndStopsWhereTold()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/r.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount REAL)"));
    QVERIFY(SqlQuery::run("INSERT INTO t VALUES (1, '甲', 1.5), (2, NULL, 2), (3, '', 3.25)"));
    KeptStatement q(QStringLiteral("SELECT id, name, amount FROM t WHERE id IN (SELECT value FROM json_each(:ids)) ORDER BY id"));
    const auto read = [&](const QString &ids, int stopAfter) {
        QStringList rows;
        q->bindText(0, ids);
        const bool ok = q->runEach([&] {
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->integerAt(0))
                        .arg(q->isNullAt(1) ? QStringLiteral("null") : QLatin1Char('[') + q->textAt(1) + QLatin1Char(']'))
                        .arg(q->realAt(2))
                        .arg(q->textAt(1).isNull() ? QStringLiteral("true") : QStringLiteral("false"));
            return rows.size() < stopAfter;
        });
        return ok ? rows : QStringList{QStringLiteral("failed")};
    };
    QCOMPARE(read("[1,2,3]", 9), QStringList({"1 [甲] 1.5 false", "2 null 2 true", "3 [] 3.25 false"}));
    QCOMPARE(read("[3,2,1]", 1), QStringList({"1 [甲] 1.5 false"}));
    QCOMPARE(read("[2]", 9), QStringList({"2 null 2 true"}));
    QCOMPARE(read("[]", 9), QStringList());
    // Stopped or not, nothing is left open: the table can be dropped.
    read("[1,2,3]", 1);
    QVERIFY(SqlQuery::run("DROP TABLE t"));
    DbConnection::close();
}

void TestPlatform::bulkStatementFailuresAreLoggedAndTold()
{
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/f.db", true));
    QVERIFY(SqlQuery::run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL)"));
    {
        LogWatch::Expect logged(QStringLiteral("statement failed: .*no such table: nowhere"));
        BulkStatement bad("INSERT INTO nowhere (id) VALUES (:id)");
        QVERIFY(!bad.isValid());
        QVERIFY(!bad.run());
    }
    BulkStatement insert("INSERT INTO t (id, name) VALUES (:id, :name)");
    QVERIFY(insert.isValid());
    insert.bind(0, 1);
    {
        // A placeholder without its value is a fault, never a NULL.
        LogWatch::Expect logged(QStringLiteral("statement failed: parameter 2 has no value"));
        QVERIFY(!insert.run());
    }
    insert.bind(1, QVariant());
    {
        LogWatch::Expect logged(QStringLiteral("statement failed: NOT NULL constraint failed: t.name"));
        QVERIFY(!insert.run());
        // What the user is told: the constraint, in words.
        QCOMPARE(insert.lastError().nativeErrorCode().toInt() & 0xff, SQLITE_CONSTRAINT);
        QCOMPARE(SqlErrorText::forUser(insert.lastError()), QStringLiteral("数据不符合数据库的约束（值重复或缺少必填的值）"));
    }
    insert.bind(1, QStringLiteral("x"));
    QVERIFY(insert.run());
    QCOMPARE(SqlQuery::scalar("SELECT name FROM t WHERE id=1").toString(), QStringLiteral("x"));
    DbConnection::close();
}

void TestPlatform::textFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("three arguments") << "qv_join('a', 'b', 'c')" << QVariant("a|b|c");
    QTest::newRow("one argument, same name") << "qv_join('a')" << QVariant("<a>");
    QTest::newRow("a NULL argument") << "qv_join('a', NULL, 'c')" << QVariant();
    QTest::newRow("numbers as text") << "qv_join(1, 2.5, 'x')" << QVariant("1|2.5|x");
    QTest::newRow("replaced rule") << "qv_join('a', 'b')" << QVariant("b,a");
}

void TestPlatform::textFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, result);
    TestEnv env;
    QVERIFY(DbConnection::open(env.dataDir() + "/f.db", true));
    const auto join = [](const QString &separator) {
        return [separator](const QStringList &args) { return args.join(separator); };
    };
    QVERIFY(DbConnection::registerTextFunction("qv_join", 3, join("|")));
    QVERIFY(DbConnection::registerTextFunction("qv_join", [](const QString &a) { return "<" + a + ">"; }));
    QVERIFY(DbConnection::registerTextFunction("qv_join", 2, join(",")));
    QVERIFY(DbConnection::registerTextFunction("qv_join", 2, [](const QStringList &args) {
        return args.at(1) + "," + args.at(0);
    }));
    bool ok = false;
    const QVariant got = SqlQuery::scalar("SELECT " + expression, {}, &ok);
    QVERIFY(ok);
    QCOMPARE(got.isNull(), result.isNull());
    if (!result.isNull())
        QCOMPARE(got.toString(), result.toString());
    DbConnection::close();
}

void TestPlatform::programWarningsFailTheTest()
{
    LogWatch::install();
    const int before = LogWatch::failuresRaised();
    // Another library's warning is only written down.
    QLoggingCategory other("qt.elsewhere");
    qCWarning(other) << "a warning of another library";
    QCOMPARE(LogWatch::failuresRaised(), before);
    // One of the program's own fails the running test.
    QEXPECT_FAIL("", "a warning of the program fails the test that caused it", Continue);
    qCWarning(lcData) << "a deliberate warning of the data layer";
    QCOMPARE(LogWatch::failuresRaised(), before + 1);
}

namespace {
QStringList logLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

const QString LogStamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
} // namespace

void TestPlatform::logFileKeepsWarningsAndErrors_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("written"); // as the file names the type; empty: not written
    QTest::newRow("program warning") << QByteArray("quenda.test") << int(QtWarningMsg) << "warning";
    QTest::newRow("program critical") << QByteArray("quenda.test") << int(QtCriticalMsg) << "critical";
    QTest::newRow("program info") << QByteArray("quenda.test") << int(QtInfoMsg) << "";
    QTest::newRow("program debug") << QByteArray("quenda.test") << int(QtDebugMsg) << "";
    QTest::newRow("other warning") << QByteArray("qt.elsewhere") << int(QtWarningMsg) << "";
    QTest::newRow("other critical") << QByteArray("qt.elsewhere") << int(QtCriticalMsg) << "critical";
}

void TestPlatform::logFileKeepsWarningsAndErrors()
{
    QFETCH(QByteArray, category);
    QFETCH(int, type);
    QFETCH(QString, written);
    TestEnv env;
    const QString path = env.dataDir() + "/quenda.log";
    // The handlers below the file's still get the message: the watch of
    // the program's warnings and, at the bottom, the test library's.
    const bool watched = category.startsWith("quenda.") && (type == QtWarningMsg || type == QtCriticalMsg);
    std::optional<LogWatch::Expect> seen;
    if (watched)
        seen.emplace(QStringLiteral("^disk is full$"));
    QTest::ignoreMessage(QtMsgType(type), "disk is full");
    QVERIFY(LogFile::install(path));
    QMessageLogger logger(__FILE__, __LINE__, nullptr, category.constData());
    switch (type) {
    case QtWarningMsg:
        logger.warning("disk is full");
        break;
    case QtCriticalMsg:
        logger.critical("disk is full");
        break;
    case QtInfoMsg:
        logger.info("disk is full");
        break;
    default:
        logger.debug("disk is full");
    }
    LogFile::uninstall();
    const QStringList lines = logLines(path);
    if (written.isEmpty()) {
        QCOMPARE(lines, QStringList());
        return;
    }
    QCOMPARE(lines.size(), 1);
    const QRegularExpression line('^' + LogStamp + written + ' ' + QString::fromLatin1(category) + ": disk is full$");
    QVERIFY2(line.match(lines.first()).hasMatch(), qPrintable(lines.first()));
}

void TestPlatform::logFileRotatesAtItsLimit()
{
    TestEnv env;
    const QString path = env.dataDir() + "/quenda.log";
    const auto size = [](const QString &p) { return QFileInfo(p).size(); };
    // A run before left the file nearly full.
    const QByteArray before = QByteArray(380, 'x') + '\n';
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    LogWatch::Expect seen(QStringLiteral("^line \\d+$"));
    QVERIFY(LogFile::install(path, 400, 2));
    QMessageLogger logger(__FILE__, __LINE__, nullptr, "quenda.test");
    logger.warning("line %02d", 1);
    // The line would not fit: the old lines moved aside whole.
    QFile moved(path + ".1");
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), before);
    QCOMPARE(logLines(path).size(), 1);
    for (int i = 2; i <= 40; ++i)
        logger.warning("line %02d", i);
    LogFile::uninstall();

    // Two files kept beside the current one, none over the limit, and
    // together the latest lines without a gap.
    QVERIFY(!QFileInfo::exists(path + ".3"));
    QStringList kept;
    for (const QString &p : {path + ".2", path + ".1", path}) {
        QVERIFY2(size(p) > 0 && size(p) <= 400, qPrintable(p + ' ' + QString::number(size(p))));
        kept += logLines(p);
    }
    QCOMPARE(seen.seen(), 40);
    QVERIFY(kept.size() < 40);
    const int first = 40 - kept.size() + 1;
    for (int i = 0; i < kept.size(); ++i) {
        const QRegularExpression line('^' + LogStamp + QStringLiteral("warning quenda.test: line %1$").arg(first + i, 2, 10, QChar('0')));
        QVERIFY2(line.match(kept.at(i)).hasMatch(), qPrintable(kept.at(i)));
    }
}

void TestPlatform::logFileLinesStayWholeAcrossThreads()
{
    TestEnv env;
    const QString path = env.dataDir() + "/quenda.log";
    LogWatch::Expect seen(QStringLiteral("^thread \\d line \\d+$"));
    QVERIFY(LogFile::install(path));
    constexpr int Threads = 4, Lines = 100;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back(QThread::create([t] {
            QMessageLogger logger(__FILE__, __LINE__, nullptr, "quenda.test");
            for (int i = 0; i < Lines; ++i)
                logger.warning("thread %d line %d", t, i);
        }));
        threads.back()->start();
    }
    for (auto &t : threads)
        QVERIFY(t->wait(60000));
    LogFile::uninstall();
    const QStringList lines = logLines(path);
    QCOMPARE(lines.size(), Threads * Lines);
    const QRegularExpression whole('^' + LogStamp + QStringLiteral("warning quenda.test: thread (\\d) line (\\d+)$"));
    QSet<QString> distinct;
    for (const QString &l : lines) {
        const QRegularExpressionMatch m = whole.match(l);
        QVERIFY2(m.hasMatch(), qPrintable(l));
        distinct.insert(m.captured(1) + ' ' + m.captured(2));
    }
    QCOMPARE(distinct.size(), Threads * Lines);
}

void TestPlatform::identifiersAndLikeEscaping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "sName" << true;
    QTest::newRow("underscore start") << "_x1" << true;
    QTest::newRow("digit start") << "1abc" << false;
    QTest::newRow("blank") << "s Name" << false;
    QTest::newRow("quote") << "s'--" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("chinese") << "名称" << false;
    QTest::newRow("line break at the end") << "sName\n" << false;
    QTest::newRow("digits after") << "s1_2" << true;
}

void TestPlatform::identifiersAndLikeEscaping()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(SqlIdent::isValid(name), valid);
    QCOMPARE(SqlIdent::escapeLike("50%_a\\b"), QString("50\\%\\_a\\\\b"));
}

void TestPlatform::recorderAnswersInOrder()
{
    DialogRecorder rec;
    rec.answerNext(DialogCall::No);
    QVERIFY(!Dialogs::confirm("删除吗?", "警告！", true));
    QVERIFY(Dialogs::confirm("再问"));
    Dialogs::dbError();
    QCOMPARE(rec.calls().size(), 3);
    QCOMPARE(rec.calls()[0].title, QString("警告！"));
    QVERIFY(rec.calls()[0].defaultNo);
    QCOMPARE(rec.calls()[2].title, QString("错误"));
    QCOMPARE(rec.lastText(), QString("访问数据库出现错误！"));
}

void TestPlatform::databaseFailureShowsAnError_data()
{
    QTest::addColumn<bool>("standard");   // dbError() without a text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");   // empty: the default
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("standard") << true << "" << "" << "访问数据库出现错误！" << "错误";
    QTest::newRow("own code") << false << "访问数据出现错误20110324-001！" << "" << "访问数据出现错误20110324-001！"
                              << "错误";
    QTest::newRow("own title") << false << "访问数据库出现错误101209-01！" << "提示" << "访问数据库出现错误101209-01！"
                               << "提示";
}

// A database failure is told exactly as the error box it replaced: same
// text, icon and title, and the standard text is the stores' one.
void TestPlatform::databaseFailureShowsAnError()
{
    QFETCH(bool, standard);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, shownText);
    QFETCH(QString, shownTitle);
    DialogRecorder rec;
    if (standard)
        Dialogs::dbError();
    else if (title.isEmpty())
        Dialogs::dbError(text);
    else
        Dialogs::dbError(text, title);
    Dialogs::error(shownText, shownTitle);
    QCOMPARE(rec.calls().size(), 2);
    for (const DialogCall &c : rec.calls()) {
        QCOMPARE(c.kind, DialogCall::Error);
        QCOMPARE(c.text, shownText);
        QCOMPARE(c.title, shownTitle);
        QCOMPARE(c.answer, DialogCall::Ok);
    }
    if (standard)
        QCOMPARE(SqlErrorText::standard(), shownText);
}

void TestPlatform::messageBoxesOnScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("defaultNo");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("askedTitle"); // of a question
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("icon");
    const QStringList ok{"确定"}, yesNo{"是(&Y)", "否(&N)"}, all{"是(&Y)", "否(&N)", "取消"}, okCancel{"确定", "取消"};
    const int info = QMessageBox::Information, question = QMessageBox::Question, warning = QMessageBox::Warning;
    QTest::newRow("notice") << int(DialogCall::Info) << false << ok << "确定" << 0 << int(DialogCall::Ok) << "" << "提示" << info;
    QTest::newRow("failure") << int(DialogCall::Error) << false << ok << "确定" << 0 << int(DialogCall::Ok) << "" << "错误"
                             << int(QMessageBox::Critical);
    QTest::newRow("question, Yes") << int(DialogCall::YesNo) << false << yesNo << "是(&Y)" << 0 << int(DialogCall::Yes)
                                   << "警告！" << "警告！" << question;
    QTest::newRow("destructive, No preselected")
        << int(DialogCall::YesNo) << true << yesNo << "否(&N)" << 1 << int(DialogCall::No) << "警告！" << "警告！" << question;
    // Asked without a title, a box shows none rather than the program's
    // file name.
    QTest::newRow("question without title")
        << int(DialogCall::YesNo) << false << yesNo << "是(&Y)" << 0 << int(DialogCall::Yes) << "" << " " << question;
    QTest::newRow("three answers, Cancel")
        << int(DialogCall::YesNoCancel) << false << all << "是(&Y)" << 2 << int(DialogCall::Cancel) << "" << "提示" << question;
    // OK/Cancel: OK preselected unless asked otherwise; a delete asks with
    // the warning icon.
    QTest::newRow("OK or Cancel, OK")
        << int(DialogCall::OkCancel) << false << okCancel << "确定" << 0 << int(DialogCall::Ok) << "提示" << "提示" << question;
    QTest::newRow("OK or Cancel, Cancel")
        << int(DialogCall::OkCancel) << false << okCancel << "确定" << 1 << int(DialogCall::Cancel) << "提示" << "提示" << question;
    QTest::newRow("delete, OK or Cancel")
        << int(DialogCall::OkCancel) << false << okCancel << "确定" << 0 << int(DialogCall::Ok) << "提示" << "提示" << warning;
    QTest::newRow("overwrite, Cancel preselected")
        << int(DialogCall::OkCancel) << true << okCancel << "取消" << 1 << int(DialogCall::Cancel) << "提示" << "提示" << question;
}

void TestPlatform::messageBoxesOnScreen()
{
    QFETCH(int, kind);
    QFETCH(bool, defaultNo);
    QFETCH(QStringList, buttons);
    QFETCH(QString, preselected);
    QFETCH(int, press);
    QFETCH(int, answer);
    QFETCH(QString, askedTitle);
    QFETCH(QString, shownTitle);
    QFETCH(int, icon);
    Dialogs::setHandler(nullptr); // the real message boxes
    const QString text = QStringLiteral("您没有该模块[新增]权限，\r请到[辅助系统]之[用户授权]模块授权后使用！");
    QStringList seen;
    QString seenTitle, seenDefault, seenText;
    int seenIcon = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        TestEnv::lookAt(box, "messagebox-" + QString::number(kind));
        QAbstractButton *target = nullptr;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == buttons.value(press))
                target = b;
        if (target)
            target->click();
        else
            box->reject();
    });
    poll.start();
    DialogCall::Answer got = DialogCall::Ok;
    switch (kind) {
    case DialogCall::Info: Dialogs::info(text); break;
    case DialogCall::Error: Dialogs::error(text); break;
    case DialogCall::YesNo: got = Dialogs::confirm(text, askedTitle, defaultNo) ? DialogCall::Yes : DialogCall::No; break;
    case DialogCall::OkCancel:
        got = Dialogs::okOrCancel(text, askedTitle, icon == QMessageBox::Warning, defaultNo) ? DialogCall::Ok
                                                                                             : DialogCall::Cancel;
        break;
    default: got = Dialogs::askYesNoCancel(text); break;
    }
    seen.sort();
    QStringList expected = buttons;
    expected.sort();
    QCOMPARE(seen, expected);
    QCOMPARE(seenDefault, preselected);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(int(got), answer);
    QCOMPARE(seenIcon, icon);
    // The stored line break shows as a line break, not as a blank.
    QCOMPARE(seenText, QString(text).replace(u'\r', u'\n'));
}

void TestPlatform::qtDialogsSpeakChinese()
{
    // A language Qt has no texts for is told, and changes nothing.
    {
        LogWatch::Expect told(QStringLiteral("translations for .* are not installed"));
        QVERIFY(!QtTranslations::install(QLocale(QLocale::Esperanto)));
    }
    QCOMPARE(QFileDialog::tr("Look in:"), QStringLiteral("Look in:"));

    QVERIFY(QtTranslations::install(QLocale(QLocale::Chinese, QLocale::China)));
    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    TestEnv::lookAt(&dlg, "qt-save-dialog");
    const auto *lookIn = dlg.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    const auto *fileName = dlg.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    const auto *buttons = dlg.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(lookIn && fileName && buttons);
    QStringList shown{lookIn->text(), fileName->text()};
    for (const QAbstractButton *b : buttons->buttons())
        shown << b->text();
    // Every text the user reads is Chinese: no English word is left.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const QString &t : std::as_const(shown)) {
        QVERIFY2(t.contains(chinese), qPrintable(t));
        QVERIFY2(!t.contains(latinWord), qPrintable(t));
    }

    // The list's types, sizes, dates and headings too, whatever the
    // desktop's own language.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("报表")));
    QFile file(folder.filePath(QStringLiteral("名单.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
    file.close();
    FileListTexts::apply(&dlg);
    dlg.setDirectory(folder.path());
    const QAbstractItemModel *list = dlg.proxyModel();
    QVERIFY(qobject_cast<const FileListTexts *>(list));
    const auto *files = static_cast<const QFileSystemModel *>(dlg.proxyModel()->sourceModel());
    const QModelIndex top = dlg.proxyModel()->mapFromSource(files->index(folder.path()));
    QTRY_COMPARE(list->rowCount(top), 2);
    QStringList cells;
    for (int c = 0; c < 4; ++c)
        cells << list->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 4; ++c)
            cells << list->index(r, c, top).data().toString();
    cells.sort();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(cells.contains(QStringLiteral("文件夹")) && cells.contains(QStringLiteral("TXT 文件")), qPrintable(cells.join('|')));
    QVERIFY2(cells.contains(QStringLiteral("3 字节")), qPrintable(cells.join('|')));
    for (const QString &t : std::as_const(cells)) {
        QVERIFY2(!t.contains(latinWord) || t == QStringLiteral("TXT 文件"), qPrintable(t));
        QVERIFY2(t.isEmpty() || t.contains(chinese) || t.startsWith(today), qPrintable(t));
    }
    TestEnv::lookAt(&dlg, "qt-file-list");
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
