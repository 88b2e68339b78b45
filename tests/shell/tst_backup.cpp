#include "shellfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QCryptographicHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QProgressDialog>
#include <QTimeEdit>
#include <utility>
#include <sqlite3.h>
#include <logfile.h>
#include <logwatch.h>
#include <programentry.h>
#include <restorejournal.h>
#include <backupschedule.h>
#include <databasebackup.h>
#include <dbconnection.h>
#include <folderlock.h>
#include <idlecheckpoint.h>
#include <session.h>
#include <settingsfile.h>
#include <singlewindows.h>
#include <substringsearch.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <killsweep.h>
#include <fulldisk.h>
#include <sqlerrortext.h>
#include <unistd.h>
#include <databasetoolwindow.h>
#include <autobackup.h>
#include <databaseopener.h>
#include <schemainstaller.h>
#include <serversettings.h>

using namespace fixture;

namespace {

// The tables of db that keep rows of their own: the ordinary ones and those
// holding the text indexes' data (a text index itself is virtual, and one
// without content cannot be read row by row).
QStringList storedTables(const QSqlDatabase &db)
{
    QSqlQuery tables(db);
    tables.exec(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema='main' AND type IN ('table','shadow') "
                               "AND name NOT LIKE 'sqlite%' ORDER BY name"));
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    if (names.isEmpty())
        qWarning("no tables read: %s", qPrintable(tables.lastError().text()));
    return names;
}

QMap<QString, qlonglong> rowCounts(const QSqlDatabase &db = QSqlDatabase::database())
{
    QMap<QString, qlonglong> counts;
    for (const QString &t : storedTables(db)) {
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM \"") + t + QStringLiteral("\""));
        counts[t] = count.next() ? count.value(0).toLongLong() : -1;
    }
    return counts;
}

// Every stored table of the open database with a digest of its rows.
QMap<QString, QByteArray> tableContents()
{
    QMap<QString, QByteArray> contents;
    for (const QString &t : storedTables(QSqlDatabase::database())) {
        QSqlQuery rows;
        if (!rows.exec(QStringLiteral("SELECT * FROM \"") + t + QStringLiteral("\""))) {
            contents[t] = "unreadable";
            continue;
        }
        QStringList lines;
        while (rows.next()) {
            QStringList values;
            for (int c = 0; c < rows.record().count(); ++c)
                values << (rows.isNull(c) ? QStringLiteral("<null>") : rows.value(c).toString());
            lines << values.join(QChar(0x1f));
        }
        lines.sort();
        contents[t] = QCryptographicHash::hash(lines.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex();
    }
    return contents;
}

// The open database's text indexes that fail their own check.
QStringList brokenTextIndexes()
{
    QStringList broken;
    QSqlQuery indexes;
    indexes.exec("SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE 'CREATE VIRTUAL TABLE%USING fts5(%'");
    QStringList names;
    while (indexes.next())
        names << indexes.value(0).toString();
    for (const QString &n : names) {
        QSqlQuery check;
        if (!check.exec(QStringLiteral("INSERT INTO %1(%1) VALUES ('integrity-check')").arg(n)))
            broken << n + ": " + check.lastError().text();
    }
    return broken;
}

// Row counts of a database file other than the live one.
QMap<QString, qlonglong> rowCountsOf(const QString &file)
{
    QMap<QString, qlonglong> counts;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "counted");
        other.setDatabaseName(file);
        other.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (other.open())
            counts = rowCounts(other);
        other.close();
    }
    QSqlDatabase::removeDatabase("counted");
    return counts;
}

// Runs statements on a database file other than the live one; false (with
// a warning naming it) when one fails.
bool changeDatabase(const QString &file, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "changed");
        other.setDatabaseName(file);
        ok = other.open();
        for (const QString &sql : statements) {
            QSqlQuery q(other);
            if (ok && !q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        other.close();
    }
    QSqlDatabase::removeDatabase("changed");
    return ok;
}

QString integrity()
{
    return SqlQuery::scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QString attachment(const QString &data)
{
    return data + QStringLiteral("/qvmyfile/qv6061/2026/12/6061202612000007.txt");
}


void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(path, target));
    }
}

// Names and sizes of every file under folder.
QStringList listing(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        names << QDir(folder).relativeFilePath(fi.filePath()) + (fi.isDir() ? QString("/") : " " + QString::number(fi.size()));
    }
    names.sort();
    return names;
}

// Runs the child on a copy of pristine in folder to its end; how many
// moments it has, or -1 (telling why) when it did not end well.
int momentsOf(const QString &pristine, const QString &folder, const std::function<KillSweep::Child(const QString &)> &child)
{
    copyTree(pristine, folder);
    int total = 0;
    const KillSweep::Result done = KillSweep::run(child(folder), 0, &total);
    if (done.exitCode == 0 && !done.killed)
        return total;
    qWarning("the whole run failed: %s %s", done.out.constData(), done.err.constData());
    return -1;
}

// Built without the child program, the tests that run it skip.
#ifndef BACKUP_CHILD
#define BACKUP_CHILD ""
#define BACKUP_CHILD_MISSING
#endif

// The child program restoring the scene's backup (see restoreScene) in
// folder, a copy of the scene.
KillSweep::Child restoreChild(const QString &folder)
{
    return KillSweep::Child{QStringLiteral(BACKUP_CHILD),
                            {"restore", folder + "/UXDB.db", folder, folder + "/DBBackup/source.db", folder + "/DBBackup"},
                            folder};
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    // The program's own windows and upgrade steps: the database a start
    // makes here is the one users have, text indexes and demonstration
    // records included.
    void initTestCase()
    {
        registerShippedWindows();
        FullDisk::install();
    }
    void init();
    void cleanup();
    void scheduleReadAndStore_data();
    void scheduleReadAndStore();
    void windowShowsAndSavesSchedule();
    void missingSettingsFile_data();
    void missingSettingsFile();
    void manualBackupNames_data();
    void manualBackupNames();
    void questionsCarryTheirIcons_data();
    void questionsCarryTheirIcons();
    void automaticBackupOncePerDay();
    void automaticBackupFailureIsReported();
    void closingToolKeepsDayArmed();
    void badScheduleNamesItsKey_data();
    void badScheduleNamesItsKey();
    void backupThenRestoreGivesSameData();
    void damagedRestoreIsRefused_data();
    void damagedRestoreIsRefused();
    void restoreStoppedBeforeTheSwapSaysWhy();
    void earlierVersionBackupIsRestored();
    void largeFilesAreKeptInPieces();
    void unreadableFileFailsTheBackup();
    void earlierBackupWithoutAFilesDataKeepsTheFile();
    void compactionKeepsData();
    void failedCompactionLeavesLiveFile();
    void compactionNeedsTheFileAlone();
    void compactionThatCannotReopenEndsTheProgram();
    void copyIsTheDatabaseAtItsStart_data();
    void copyIsTheDatabaseAtItsStart();
    void copyHoldsALogLeftByAnUnclosedProgram();
    void killedBackupLeavesNoDoneCopy();
    void killedBackupLeavesNothingBehind();
    void fullDiskDuringBackupOrCompactionSaysSo_data();
    void fullDiskDuringBackupOrCompactionSaysSo();
    void fullDiskIsToldWithoutOtherUsers_data();
    void fullDiskIsToldWithoutOtherUsers();
    void killedRestoreLeavesOldOrNewState();
    void fullDiskDuringRestoreSaysSo();
    void killedCompactionLeavesADatabase();
    void killedBackupElsewhereIsClearedByTheNext();
    void restoreMemoryDoesNotGrowWithTheDatabase();
    void secondProgramDuringToolWork_data();
    void secondProgramDuringToolWork();
    void startNeverReplacesUsersData_data();
    void startNeverReplacesUsersData();

private:
    // A data folder copied aside (pristine) with its database, files and a
    // backup of both in DBBackup/source.db, the program stopped; state()
    // of a copy of it is oldState before a restore of source.db and
    // newState after.
    struct RestoreScene
    {
        QStringList files;
        QString oldState, newState, pristine;
        QString state(const QString &folder) const;
    };
    RestoreScene restoreScene();
    // The restore scene for a sweep, and (*total) how many moments a whole
    // restore of it has; 0 when the sweep cannot run (skipped or failed).
    RestoreScene restoreSweep(int *total);
    // A data folder copied aside (pristine) with the database the program's
    // own first start makes, free pages added for a compaction to drop, the
    // program stopped; rows: the rows of each of its tables.
    struct CompactionScene
    {
        QString pristine;
        QMap<QString, qlonglong> rows;
    };
    CompactionScene compactionScene();
    // Starts the program on folder (a copy of the compaction scene, a
    // compaction run on it) as a user does: "compacted" or "as before" when
    // it starts without a word on a sound database with every row of the
    // scene, else what it found.
    QString startedAfterCompaction(const CompactionScene &scene, const QString &folder);
    DatabaseToolWindow *tool();
    // Restores source through the tool as a user does; the tool's last word.
    QString restoreThroughTool(const QString &source);
    std::unique_ptr<TestEnv> m_env;
    QString m_choice;
};

void TestBackup::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    m_choice.clear();
    DatabaseToolWindow::setFileChooser([this](bool, const QString &, const QString &) { return m_choice; });
}

void TestBackup::cleanup()
{
    SingleWindows::clear();
    DatabaseToolWindow::setFileChooser({});
    m_env.reset();
}

TestBackup::RestoreScene TestBackup::restoreScene()
{
    RestoreScene scene;
    const QString data = m_env->dataDir();
    scene.files = QStringList{"qvmyfile/qv6061/2026/12/6061202612000007.txt", "CltFile/000001/note.txt",
                              "qvmyfile/qv6061/2026/12/6061202612000009.txt", "CltFile/000002/new.txt"};
    const QStringList &files = scene.files;
    writeFile(data + "/" + files[0], "backup A");
    writeFile(data + "/" + files[1], "backup B");
    writeFile(data + "/" + files[2], "same D");
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (996,80,'backup')");
    QDir().mkpath(data + "/DBBackup");
    if (!DatabaseBackup::backup(data + "/DBBackup/source.db", data, {}, nullptr))
        qFatal("no backup for the restore");
    // What the user has when he restores.
    run("UPDATE inisys SET sPara1='live' WHERE iID=996");
    writeFile(data + "/" + files[0], "live A");
    QFile::remove(data + "/" + files[1]);
    writeFile(data + "/" + files[3], "live C");
    scene.oldState = scene.state(data);
    scene.newState = "backup|backup A|backup B|same D|live C";
    m_env->stopProgram();
    scene.pristine = m_env->root() + "/pristine";
    copyTree(data, scene.pristine);
    return scene;
}

TestBackup::RestoreScene TestBackup::restoreSweep(int *total)
{
    *total = 0;
#ifdef BACKUP_CHILD_MISSING
    QTest::qSkip("the backup child program is not built", __FILE__, __LINE__);
    return {};
#endif
    if (!KillSweep::available()) {
        QTest::qSkip("the kill library is not built", __FILE__, __LINE__);
        return {};
    }
    const RestoreScene scene = restoreScene();
    const int moments = momentsOf(scene.pristine, m_env->root() + "/whole", &restoreChild);
    if (moments >= 40)
        *total = moments;
    else
        QTest::qFail(qPrintable("too few moments: " + QString::number(moments)), __FILE__, __LINE__);
    return scene;
}

TestBackup::CompactionScene TestBackup::compactionScene()
{
    CompactionScene scene;
    run("CREATE TABLE scratch (x TEXT)");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40)"
        " INSERT INTO scratch SELECT printf('%.3000c', 'y') FROM n");
    run("DROP TABLE scratch");
    m_env->stopProgram();
    scene.pristine = m_env->root() + "/pristine";
    copyTree(m_env->dataDir(), scene.pristine);
    QDir().mkpath(scene.pristine + "/DBBackup");
    scene.rows = rowCountsOf(scene.pristine + "/UXDB.db");
    if (scene.rows.size() < 10 || scene.rows.value("Tllistp") <= 0)
        qFatal("no database for the compaction");
    return scene;
}

QString TestBackup::startedAfterCompaction(const CompactionScene &scene, const QString &folder)
{
    qputenv("QUENDA_HOME", folder.toUtf8());
    m_env->dialogs.clear();
    if (!ProgramEntry::start())
        return "does not start: " + m_env->dialogs.texts().join('\n');
    QString state;
    if (!m_env->dialogs.calls().isEmpty())
        state = "told: " + m_env->dialogs.texts().join('\n');
    else if (integrity() != "ok")
        state = "damaged: " + integrity();
    else if (rowCounts() != scene.rows)
        state = "rows differ";
    else
        state = SqlQuery::scalar("PRAGMA freelist_count").toInt() == 0 ? "compacted" : "as before";
    ProgramEntry::stop();
    return state;
}

QString TestBackup::RestoreScene::state(const QString &folder) const
{
    QStringList s{SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=996").toString()};
    for (const QString &f : files)
        s << (QFileInfo::exists(folder + "/" + f) ? QString::fromUtf8(readFile(folder + "/" + f)) : QString("-"));
    return s.join('|');
}

DatabaseToolWindow *TestBackup::tool()
{
    auto *t = dynamic_cast<DatabaseToolWindow *>(SingleWindows::obtain(QStringLiteral("TFmBackup"), nullptr));
    if (!t)
        qFatal("no backup tool registered");
    return t;
}

QString TestBackup::restoreThroughTool(const QString &source)
{
    m_choice = source;
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    child<QPushButton>(t, "BBT_Restore")->click();
    return m_env->dialogs.lastText();
}

void TestBackup::scheduleReadAndStore_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("days");     // ticked weekdays 1..7
    // AtbakdaCan,AtbakdaTime,Atbakdaz1..7 after storing back with a blank
    // time ("?" not written)
    QTest::addColumn<QString>("written");
    QTest::newRow("nothing stored") << QStringList{} << false << "12:30" << "" << "0,?,0,0,0,0,0,0,0";
    QTest::newRow("Tuesday only") << QStringList{"Atbakdaz2=1"} << false << "12:30" << "2" << "0,?,0,1,0,0,0,0,0";
    QTest::newRow("mode 1 saved as 2") << QStringList{"AtbakdaCan=1", "AtbakdaTime=08:05", "Atbakdaz7=1"} << true
                                       << "08:05" << "7" << "2,08:05,0,0,0,0,0,0,1";
    QTest::newRow("mode 3 is off") << QStringList{"AtbakdaCan=3", "atbakdaz1=1", "Atbakdaz3=yes"} << false << "12:30"
                                   << "1" << "0,?,1,0,0,0,0,0,0";
}

void TestBackup::scheduleReadAndStore()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, enabled);
    QFETCH(QString, time);
    QFETCH(QString, days);
    QFETCH(QString, written);
    SettingsFile settings;
    settings.setLines(lines << QStringLiteral("ServerIP=10.0.0.1"));
    BackupSchedule s = BackupSchedule::read(settings);
    QCOMPARE(s.enabled, enabled);
    QCOMPARE(s.time, time);
    QString ticked;
    for (int d = 1; d <= 7; ++d)
        if (s.days[d - 1])
            ticked += QString::number(d);
    QCOMPARE(ticked, days);
    s.time = QStringLiteral(" ");   // a blank time keeps the stored one
    s.store(settings);
    QStringList values{settings.value("AtbakdaCan", "?"), settings.value("AtbakdaTime", "?")};
    for (int d = 1; d <= 7; ++d)
        values << settings.value(QStringLiteral("Atbakdaz%1").arg(d), "?");
    QCOMPARE(values.join(','), written);
    QCOMPARE(settings.value("ServerIP", "?"), QString("10.0.0.1"));
}

void TestBackup::windowShowsAndSavesSchedule()
{
    const QString ini = m_env->dataDir() + "/Settings.ini";
    writeFile(ini, "ServerIP=127.0.0.1\nAtbakdaCan=1\nAtbakdaTime=21:15\nAtbakdaz2=1\n");
    DatabaseToolWindow *t = tool();
    t->show();
    QVERIFY(QFileInfo(m_env->dataDir() + "/DBBackup").isDir());
    QVERIFY(child<QCheckBox>(t, "Chb_CanAutoBak")->isChecked());
    QCOMPARE(child<QTimeEdit>(t, "DTE_AutoBakTime")->time(), QTime(21, 15));
    QStringList ticked;
    for (QCheckBox *b : t->findChildren<QCheckBox *>())
        if (b->objectName() != "Chb_CanAutoBak" && b->isChecked())
            ticked << b->objectName();
    QCOMPARE(ticked, QStringList{"CHb_Tuesday"});
    QVERIFY(TestEnv::lookAt(t, "backup_tool"));

    child<QCheckBox>(t, "CHB_Sunday")->setChecked(true);
    child<QPushButton>(t, "SBtn_SaveAbkSet")->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("已经保存设置,重新启动后生效"));
    SettingsFile saved;
    saved.load(ini);
    QCOMPARE(saved.value("AtbakdaCan", "?"), QString("2"));
    QCOMPARE(saved.value("AtbakdaTime", "?"), QString("21:15"));
    QCOMPARE(saved.value("Atbakdaz1", "?"), QString("0"));
    QCOMPARE(saved.value("Atbakdaz2", "?"), QString("1"));
    QCOMPARE(saved.value("Atbakdaz7", "?"), QString("1"));
    QCOMPARE(saved.value("ServerIP", "?"), QString("127.0.0.1"));

    // The next login arms Sunday's backup from what was saved.
    ServerSettings::load();
    QCOMPARE(BackupSchedule::read(ServerSettings::SettingsList).days[6], true);
}

void TestBackup::missingSettingsFile_data()
{
    QTest::addColumn<bool>("unreadable");   // a folder stands where the file belongs
    QTest::newRow("never saved") << false;
    QTest::newRow("unreadable") << true;
}

void TestBackup::missingSettingsFile()
{
    QFETCH(bool, unreadable);
    const QString ini = m_env->dataDir() + "/Settings.ini";
    QFile::remove(ini);
    if (unreadable)
        QVERIFY(QDir().mkdir(ini));
    m_env->dialogs.clear();
    DatabaseToolWindow *t = tool();
    t->show();
    QCOMPARE(m_env->dialogs.texts(), QStringList{"未找到设置文件"});
    QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Error);
    QCOMPARE(m_env->dialogs.calls().last().title, session().ProductTitle);
    if (unreadable)
        QVERIFY(QDir().rmdir(ini));
    // The schedule controls keep the state they were made with.
    QVERIFY(!child<QCheckBox>(t, "Chb_CanAutoBak")->isChecked());
    QVERIFY(child<QRadioButton>(t, "Rbtn_ByTime")->isChecked());
    QCOMPARE(child<QTimeEdit>(t, "DTE_AutoBakTime")->time(), QTime(12, 30));
}

void TestBackup::manualBackupNames_data()
{
    QTest::addColumn<QString>("chosen");    // "{b}" the backup folder, "{live}" the live file, "" cancel
    QTest::addColumn<bool>("exists");       // a file of the final name exists before
    QTest::addColumn<int>("overwrite");     // answer to the overwrite question
    QTest::addColumn<QString>("made");      // file that holds the new backup, "" none
    QTest::addColumn<QString>("message");
    const QString done = "数据库已成功备份！";
    const QString cancelled = "您已经取消备份";
    QTest::newRow("proposed name") << "{b}/{proposed}" << false << 0 << "{b}/{proposed}" << done;
    QTest::newRow("extension added") << "{b}/mine" << false << 0 << "{b}/mine.db" << done;
    QTest::newRow("upper-case extension gets .db") << "{b}/MINE.DB" << false << 0 << "{b}/MINE.DB.db" << done;
    QTest::newRow("overwrite confirmed") << "{b}/old.db" << true << int(DialogCall::Yes) << "{b}/old.db" << done;
    QTest::newRow("overwrite refused") << "{b}/old.db" << true << int(DialogCall::No) << "" << cancelled;
    QTest::newRow("cancelled") << "" << false << 0 << "" << cancelled;
    QTest::newRow("live file refused") << "{live}" << true << int(DialogCall::Yes) << ""
                                       << "本操作不能覆盖现有数据库，请您重输入备份的数据库名或存放路径！";
}

void TestBackup::manualBackupNames()
{
    QFETCH(QString, chosen);
    QFETCH(bool, exists);
    QFETCH(int, overwrite);
    QFETCH(QString, made);
    QFETCH(QString, message);
    const QString folder = DatabaseToolWindow::backupFolder();
    const QString live = DbConnection::path();
    const auto expand = [&](QString s) {
        return s.replace("{b}", folder)
            .replace("{live}", live)
            .replace("{proposed}", "Bak" + QDate::currentDate().toString("yyyyMMdd") + "UXDB.db");
    };
    QDir().mkpath(folder);
    m_choice = expand(chosen);
    const QString finalName = m_choice.isEmpty() || m_choice.endsWith(".db") ? m_choice : m_choice + ".db";
    if (exists && finalName != live)
        writeFile(finalName, "older");
    const QByteArray liveBefore = QByteArray::number(rowCounts().value("tlcustomercom"));
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    m_env->dialogs.answerNext(DialogCall::Yes);   // nobody else is working
    if (exists)
        m_env->dialogs.answerNext(DialogCall::Answer(overwrite));
    child<QPushButton>(t, "BBT_Backup")->click();
    QCOMPARE(m_env->dialogs.lastText().section('\r', 0, 0), message);
    if (!made.isEmpty()) {
        QString why;
        QVERIFY2(DatabaseBackup::check(expand(made), &why), qPrintable(why));
    } else if (exists && finalName != live) {
        QCOMPARE(readFile(finalName), QByteArray("older"));
    }
    QVERIFY(QDir(folder).entryList({"*.part"}, QDir::Files).isEmpty());
    // The program kept working on its database all along.
    QCOMPARE(QByteArray::number(rowCounts().value("tlcustomercom")), liveBefore);
    QCOMPARE(integrity(), QString("ok"));
}

void TestBackup::questionsCarryTheirIcons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("asked");   // which question of the click
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("warning");
    QTest::newRow("backup") << "BBT_Backup" << 0 << "警告！" << true;
    QTest::newRow("overwrite a backup") << "BBT_Backup" << 1 << "请您确认！" << false;
    QTest::newRow("compaction") << "BBT_Repaire" << 0 << "提示：整理前请先备份数据" << false;
    QTest::newRow("restore") << "BBT_Restore" << 0 << "警告！" << true;
}

// Every question of the tool preselects No; those that risk the users' work
// warn, the others ask.
void TestBackup::questionsCarryTheirIcons()
{
    QFETCH(QString, button);
    QFETCH(int, asked);
    QFETCH(QString, title);
    QFETCH(bool, warning);
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    m_choice = DatabaseToolWindow::backupFolder() + "/old.db";
    writeFile(m_choice, "older");
    const QMap<QString, qlonglong> before = rowCounts();
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    for (int i = 0; i < asked; ++i)
        m_env->dialogs.answerNext(DialogCall::Yes);
    m_env->dialogs.answerNext(DialogCall::No);
    child<QPushButton>(t, button.toLatin1())->click();
    QVERIFY(m_env->dialogs.calls().size() > asked);
    const DialogCall &q = m_env->dialogs.calls().at(asked);
    QCOMPARE(q.kind, DialogCall::YesNo);
    QCOMPARE(q.title, title);
    QVERIFY(q.defaultNo);
    QCOMPARE(q.warningIcon, warning);
    QCOMPARE(readFile(m_choice), QByteArray("older"));
    QCOMPARE(rowCounts(), before);
}

void TestBackup::automaticBackupOncePerDay()
{
    DatabaseToolWindow *t = tool();
    QVERIFY(t->BackupDatabase(1));
    const QString made = DatabaseToolWindow::backupFolder() + "/AutoBak" + QDate::currentDate().toString("yyyyMMdd") + "UXDB.db";
    QVERIFY(DatabaseBackup::check(made, nullptr));
    const QDateTime stamp = QFileInfo(made).lastModified();
    QVERIFY(!t->BackupDatabase(1));
    QCOMPARE(child<QLabel>(t, "Lbl_AutoDb")->text(), QString("今日已经备份，不能再次自动备份，如需要，请手动备份数据"));
    QCOMPARE(QFileInfo(made).lastModified(), stamp);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QVERIFY(!t->isVisible());
}

void TestBackup::automaticBackupFailureIsReported()
{
    // A folder where the copy would be written makes the copy fail.
    const QString made = DatabaseToolWindow::backupFolder() + "/AutoBak" + QDate::currentDate().toString("yyyyMMdd") + "UXDB.db";
    QVERIFY(QDir().mkpath(made + DatabaseBackup::partialSuffix()));
    AutoBackup::State = 2;
    AutoBackup::Time = QTime(0, 0);
    {
        LogWatch::Expect logged(QStringLiteral("backup failed:"));
        AutoBackup::step(2);
    }
    QVERIFY(!QFileInfo::exists(made));
    // The reason is the user's: the system's words went to the log.
    QVERIFY2(m_env->dialogs.lastText().section('\r', 2).startsWith("无法写出备份副本“"), qPrintable(m_env->dialogs.lastText()));
    QVERIFY(!m_env->dialogs.lastText().contains("Is a directory"));
    QCOMPARE(m_env->dialogs.calls().size(), 1);
    QCOMPARE(m_env->dialogs.calls().first().kind, DialogCall::Error);
    QVERIFY(m_env->dialogs.lastText().startsWith("数据自动备份失败！"));
    QVERIFY(child<QLabel>(tool(), "Lbl_AutoDb")->text().endsWith(" 数据自动备份失败"));
    QCOMPARE(integrity(), QString("ok"));
}

void TestBackup::closingToolKeepsDayArmed()
{
    writeFile(m_env->dataDir() + "/Settings.ini",
              QStringLiteral("AtbakdaCan=2\nAtbakdaTime=00:00\nAtbakdaz%1=1\n")
                  .arg(QDate::currentDate().dayOfWeek()).toUtf8());
    ServerSettings::load();
    AutoBackup::step(1);
    QCOMPARE(AutoBackup::State, 2);
    AutoBackup::step(0);
    QPointer<QWidget> shown = SingleWindows::find("TFmBackup");
    QVERIFY(shown && shown->isVisible());
    shown->close();
    QTRY_VERIFY(!shown);
    AutoBackup::step(2);
    const QString made = DatabaseToolWindow::backupFolder() + "/AutoBak" + QDate::currentDate().toString("yyyyMMdd") + "UXDB.db";
    QVERIFY(DatabaseBackup::check(made, nullptr));
    QVERIFY(child<QLabel>(tool(), "Lbl_AutoDb")->text().endsWith(" 数据自动备份完成"));
}

void TestBackup::badScheduleNamesItsKey_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("message");
    // Qt's own English words used to be shown, naming no key.
    QTest::newRow("mode") << "AtbakdaCan=x\nAtbakdaTime=08:00\n"
                          << "设置文件Settings.ini中[AtbakdaCan]的值“x”不是有效的整数，自动备份没有启用。";
    QTest::newRow("time") << "AtbakdaCan=2\nAtbakdaTime=25:99\n"
                          << "设置文件Settings.ini中[AtbakdaTime]的值“25:99”不是有效的时间（时:分），自动备份没有启用。";
}

void TestBackup::badScheduleNamesItsKey()
{
    QFETCH(QString, lines);
    QFETCH(QString, message);
    writeFile(m_env->dataDir() + "/Settings.ini",
              (lines + QStringLiteral("Atbakdaz%1=1\n").arg(QDate::currentDate().dayOfWeek())).toUtf8());
    ServerSettings::load();
    m_env->dialogs.clear();
    AutoBackup::step(1);
    QCOMPARE(m_env->dialogs.texts(), QStringList{message});
    QCOMPARE(AutoBackup::State, 0);
}

// The database as a user has it: made by the program's first start (with
// its text indexes and demonstration records), then used: a new customer,
// an attachment with its row, a client file. Backed up and restored through
// the tool, every table is as it was and the text indexes find the new
// customer. The check before the swap used to count the rows of the text
// indexes, which cannot be counted, so that no restore ever succeeded.
void TestBackup::backupThenRestoreGivesSameData()
{
    run("INSERT INTO tlcustomercom (sNo,sName,sPhone) VALUES ('KH-RESTORE','恢复测试客户甲','0571-8765432')");
    const QString file = attachment(m_env->dataDir());
    run("INSERT INTO inisys (iID,iflag,iPara2,sPara1,sPara4) VALUES (7,6061,1,'合同.txt','202612')");
    writeFile(file, "signed contract");
    writeFile(m_env->dataDir() + "/CltFile/000001/note.txt", "client note");
    writeFile(m_env->dataDir() + "/CltFile/000001/drawing.bin", QByteArray(600 * 1024, 'z'));
    const QMap<QString, QByteArray> before = tableContents();
    QVERIFY(before.contains("tlcustomercom_fts_data"));
    QVERIFY(!before.contains("qvbak_files"));
    QCOMPARE(brokenTextIndexes(), QStringList());
    m_choice = DatabaseToolWindow::backupFolder() + "/before.db";
    DatabaseToolWindow *t = tool();
    t->show();
    child<QPushButton>(t, "BBT_Backup")->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("数据库已成功备份！"));

    // Work goes on after the backup: rows go, a file changes, one goes.
    run("DELETE FROM tlcustomercom WHERE iID IN (SELECT iID FROM tlcustomercom ORDER BY iID DESC LIMIT 5)");
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (999,80,'new')");
    writeFile(file, "edited later");
    QFile::remove(m_env->dataDir() + "/CltFile/000001/note.txt");
    QVERIFY(tableContents() != before);

    m_env->dialogs.clear();
    child<QPushButton>(t, "BBT_Restore")->click();
    QCOMPARE(m_env->dialogs.calls().size(), 2); // the question, then the answer
    QVERIFY2(m_env->dialogs.lastText().startsWith("恢复备份完成！"), qPrintable(m_env->dialogs.lastText()));
    QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Info);
    const QMap<QString, QByteArray> after = tableContents();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(after.keys(), before.keys());
    QCOMPARE(integrity(), QString("ok"));
    QCOMPARE(brokenTextIndexes(), QStringList());
    // The space the carried files took in the backup is given back: it
    // used to stay as free pages, which every later backup copied again.
    QCOMPARE(SqlQuery::scalar("PRAGMA freelist_count").toInt(), 0);
    QVERIFY(QFileInfo(DbConnection::path()).size() < QFileInfo(m_choice).size() - 500 * 1024);
    const SubstringSearch::Candidates found
        = SubstringSearch::candidates("tlcustomercom", {"sName"}, {"测试客户"}, 100);
    QVERIFY(found.ok && found.narrowed());
    QCOMPARE(SqlQuery::scalar("SELECT sNo FROM tlcustomercom WHERE iID IN (" + found.sql + ")", found.params).toString(),
             QString("KH-RESTORE"));
    QCOMPARE(readFile(file), QByteArray("signed contract"));
    QCOMPARE(readFile(m_env->dataDir() + "/CltFile/000001/note.txt"), QByteArray("client note"));
    // The database replaced and the file overwritten are both kept.
    const QStringList kept = QDir(DatabaseToolWindow::backupFolder()).entryList({"BeforeRestore*UXDB.db"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY(m_env->dialogs.lastText().contains(kept.first()));
    QVERIFY(DatabaseBackup::check(DatabaseToolWindow::backupFolder() + "/" + kept.first(), nullptr));
    QCOMPARE(readFile(DatabaseToolWindow::backupFolder() + "/" + kept.first() + "_files/qvmyfile/qv6061/2026/12/6061202612000007.txt"),
             QByteArray("edited later"));
    QVERIFY(!QFileInfo::exists(DbConnection::path() + ".restore"));
}

void TestBackup::damagedRestoreIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // told after the message, in the user's words (SQLite's went to the log)
    const QString notOurs = "您选择的不是本系统的数据库,恢复备份操作无法进行！";
    const QString damaged = "数据库文件已损坏";
    QTest::newRow("pages overwritten") << "pages" << "bad.db" << notOurs << damaged;
    QTest::newRow("cut short") << "truncate" << "short.db" << notOurs << damaged;
    QTest::newRow("text file") << "text" << "notes.db" << notOurs << damaged;
    QTest::newRow("another program's database") << "foreign" << "other.db" << notOurs << "不是本系统的数据库";
    QTest::newRow("index disagreeing with its table") << "index" << "index.db" << notOurs << damaged;
    // Sound, but lacking tables every start requires: it used to be swapped
    // in, and every start after refused to open it.
    QTest::newRow("customers dropped") << "drop tlcustomercom" << "nocustomers.db" << notOurs
                                       << "备份缺少数据表“tlcustomercom”，原数据库保持不变";
    QTest::newRow("sales bills dropped") << "drop tlsalebill tlsaleprolit" << "nobills.db" << notOurs
                                         << "备份缺少数据表“tlsaleprolit”、“tlsalebill”，原数据库保持不变";
    QTest::newRow("text index damaged") << "text index" << "words.db" << notOurs
                                        << "备份中的文本索引“tlcustomercom_fts”已损坏，原数据库保持不变";
    QTest::newRow("wrong extension") << "none" << "good.bak" << notOurs << "";
    QTest::newRow("the live file itself") << "live" << "" << notOurs << "选择的文件就是正在使用的数据库";
    // Another name of the live file: read through a second handle, it was
    // taken for a backup and the restore said it succeeded.
    QTest::newRow("a hard link to the live file") << "link" << "linked.db" << notOurs << "选择的文件就是正在使用的数据库";
    // Its triggers stayed: every new customer failed until the next start.
    QTest::newRow("text index dropped, its triggers kept") << "drop tlcustomercom_fts" << "notext.db" << notOurs
                                                           << "备份缺少数据表“tlcustomercom_fts”，原数据库保持不变";
}

void TestBackup::damagedRestoreIsRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    const QString folder = DatabaseToolWindow::backupFolder();
    QDir().mkpath(folder);
    const QString good = folder + "/good.db";
    QVERIFY(DatabaseBackup::backup(good, m_env->dataDir(), {}, nullptr));
    const QString path = damage == "live" ? DbConnection::path() : folder + "/" + name;
    QByteArray bytes = readFile(good);
    if (damage == "pages") {
        for (qsizetype at = 8192; at + 600 < bytes.size(); at += 16384)
            bytes.replace(at, 600, QByteArray(600, '\x5a'));
    } else if (damage == "truncate") {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == "text") {
        bytes = "客户名单\n张三,李四\n";
    }
    if (damage == "foreign") {
        QFile::remove(path);
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery(other).exec("CREATE TABLE t (x INTEGER)");
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("foreign");
    } else if (damage == "index") {
        // Every page sound, but an index whose entries are not its table's
        // values: the quick check passes it, only the full check does not.
        writeFile(path, bytes);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "damaged");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            for (const char *sql : {"CREATE TABLE qvdamaged (a TEXT, b TEXT)",
                                    "INSERT INTO qvdamaged VALUES ('甲','1'),('乙','2'),('丙','3')",
                                    "CREATE INDEX ix_qvdamaged ON qvdamaged (a)", "PRAGMA writable_schema=ON",
                                    "UPDATE sqlite_master SET sql='CREATE INDEX ix_qvdamaged ON qvdamaged (b)' "
                                    "WHERE name='ix_qvdamaged'"})
                QVERIFY2(q.exec(sql), sql);
            other.close();
            QVERIFY(other.open());
            QSqlQuery check(other);
            QVERIFY(check.exec("PRAGMA quick_check") && check.next());
            QCOMPARE(check.value(0).toString(), QString("ok"));
            QVERIFY(check.exec("PRAGMA integrity_check") && check.next());
            QVERIFY(check.value(0).toString() != "ok");
            check.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase("damaged");
    } else if (damage == "text index") {
        // Every page and table sound, only the text index's own check
        // finds its blocks blank.
        writeFile(path, bytes);
        QVERIFY(changeDatabase(path, {"UPDATE tlcustomercom_fts_data SET block=zeroblob(length(block)) WHERE id>10"}));
        QVERIFY(DatabaseBackup::check(path, nullptr));
    } else if (damage.startsWith("drop ")) {
        writeFile(path, bytes);
        QStringList drops;
        for (const QString &table : damage.split(' ').mid(1))
            drops << "DROP TABLE " + table;
        QVERIFY(changeDatabase(path, drops));
        QVERIFY(DatabaseBackup::check(path, nullptr));
    } else if (damage == "link") {
        QVERIFY(::link(QFile::encodeName(DbConnection::path()).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (damage != "live") {
        writeFile(path, bytes);
    }
    const QMap<QString, qlonglong> before = rowCounts();
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (998,80,'kept')");
    m_choice = path;
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    {
        LogWatch::Expect logged(QStringLiteral("restore failed|check of"), reason.isEmpty() ? LogWatch::MayAppear : LogWatch::MustAppear);
        child<QPushButton>(t, "BBT_Restore")->click();
    }
    QCOMPARE(m_env->dialogs.lastText().section('\r', 0, 0), message);
    QCOMPARE(m_env->dialogs.lastText().section('\r', 1), reason);
    QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=998").toString(), QString("kept"));
    QCOMPARE(rowCounts().value("tlcustomercom"), before.value("tlcustomercom"));
    QCOMPARE(integrity(), QString("ok"));
    QVERIFY(QDir(folder).entryList({"BeforeRestore*"}, QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(DbConnection::path() + ".restore"));
    // The next start opens the database as before, without a word.
    m_env->stopProgram();
    m_env->dialogs.clear();
    QVERIFY(m_env->startProgram());
    QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(m_env->dialogs.texts().join('\n')));
    QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=998").toString(), QString("kept"));
}

// The backup loses rows after its copy was checked: the check right before
// the swap stops the restore and says which table differs, and nothing
// else (nobody else had a part in it); the database stays as it was.
void TestBackup::restoreStoppedBeforeTheSwapSaysWhy()
{
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (995,80,'in the backup')");
    const QString source = DatabaseToolWindow::backupFolder() + "/changing.db";
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    QVERIFY(DatabaseBackup::backup(source, m_env->dataDir(), {}, nullptr));
    const qlonglong rows = rowCounts().value("inisys");
    run("UPDATE inisys SET sPara1='live' WHERE iID=995");
    const QMap<QString, QByteArray> before = tableContents();
    m_choice = source;
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    bool changed = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *progress = t->findChild<QProgressDialog *>("ProgressDialog");
        if (changed || !progress || progress->value() < 70)
            return;
        changed = true;
        sqlite3 *other = nullptr;
        sqlite3_open(QFile::encodeName(source).constData(), &other);
        QCOMPARE(sqlite3_exec(other, "DELETE FROM inisys WHERE iID=995", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    });
    watch.start();
    {
        LogWatch::Expect logged(QStringLiteral("restore failed: the prepared copy does not hold the backup's rows of inisys"));
        child<QPushButton>(t, "BBT_Restore")->click();
    }
    watch.stop();
    QVERIFY(changed);
    QCOMPARE(m_env->dialogs.lastText(),
             QString("准备好的数据库副本与备份不符：数据表“inisys”在备份中有%1行，在副本中有%2行，原数据库保持不变")
                 .arg(rows - 1)
                 .arg(rows));
    QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Error);
    QCOMPARE(m_env->dialogs.calls().last().title, QString("错误！"));
    QCOMPARE(tableContents(), before);
    QCOMPARE(integrity(), QString("ok"));
    QVERIFY(QDir(DatabaseToolWindow::backupFolder()).entryList({"BeforeRestore*"}, QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(RestoreJournal::incomingPath(DbConnection::path())));
    QVERIFY(!QFileInfo::exists(RestoreJournal::stagingFolder(DbConnection::path())));
}

// A backup made by an earlier version lacks the tables added since: the
// start brings such a file up to date, so the restore takes it, and the
// next start makes the tables it lacks.
void TestBackup::earlierVersionBackupIsRestored()
{
    const QString source = DatabaseToolWindow::backupFolder() + "/earlier.db";
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    QVERIFY(DatabaseBackup::backup(source, m_env->dataDir(), {}, nullptr));
    QVERIFY(changeDatabase(source, {"DROP TABLE tlsalebill", "PRAGMA user_version=7"}));
    const QString told = restoreThroughTool(source);
    QVERIFY2(told.startsWith("恢复备份完成！"), qPrintable(told));
    // The program goes on working on the restored file: what the earlier
    // version lacked is there at once, not only after the next start.
    QCOMPARE(rowCounts().value("tlsalebill", -1), 0);
    QVERIFY(SchemaInstaller::missingTables().isEmpty());
    m_env->stopProgram();
    m_env->dialogs.clear();
    QVERIFY(m_env->startProgram());
    QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(m_env->dialogs.texts().join('\n')));
    QCOMPARE(rowCounts().value("tlsalebill", -1), 0);
}

namespace {
// The program's connection, as SQLite's own handle.
sqlite3 *liveHandle()
{
    const QVariant v = QSqlDatabase::database().driver()->handle();
    return *static_cast<sqlite3 *const *>(v.constData());
}

QByteArray bytesOf(qsizetype size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(seed + i * 7 + i / 251);
    return b;
}
} // namespace

// A file larger than SQLite takes in one value (here the program's
// connection allows 64 KB, as it allows 1 GB by default) is kept in pieces
// no row of which is too long for the program, and comes back whole. Such
// a file used to be kept as nothing while the backup said it succeeded, and
// a restore wrote it back empty.
void TestBackup::largeFilesAreKeptInPieces()
{
    const int limit = 64 * 1024;
    const QString data = m_env->dataDir();
    const QMap<QString, QByteArray> files{{"qvmyfile/qv6061/2026/12/6061202612000011", bytesOf(200 * 1024 + 17, 1)},
                                          {"qvmyfile/qv6061/2026/12/6061202612000012", bytesOf(limit, 2)},
                                          {"qvmyfile/qv6061/2026/12/6061202612000013", bytesOf(limit / 2, 3)},
                                          {"qvmyfile/qv6061/2026/12/6061202612000014", {}},
                                          {"CltFile/000003/图纸.dwg", bytesOf(limit + 1, 4)}};
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(data + "/" + it.key(), it.value());
    const int before = sqlite3_limit(liveHandle(), SQLITE_LIMIT_LENGTH, limit);
    const QString source = DatabaseToolWindow::backupFolder() + "/pieces.db";
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    QString why;
    const bool made = DatabaseBackup::backup(source, data, {}, &why);
    sqlite3_limit(liveHandle(), SQLITE_LIMIT_LENGTH, before);
    QVERIFY2(made, qPrintable(why));
    {
        // Every row of the backup can be read by a connection that allows
        // what the program's allowed.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "pieces");
        other.setDatabaseName(source);
        QVERIFY(other.open());
        sqlite3 *h = *static_cast<sqlite3 *const *>(other.driver()->handle().constData());
        sqlite3_limit(h, SQLITE_LIMIT_LENGTH, limit);
        QSqlQuery rows(other);
        QVERIFY(rows.exec("SELECT sPath, COUNT(*), MAX(length(bData)) FROM qvbak_files GROUP BY sPath"));
        QMap<QString, int> pieces;
        while (rows.next()) {
            pieces[rows.value(0).toString()] = rows.value(1).toInt();
            QVERIFY(rows.value(2).toInt() < limit);
        }
        QVERIFY2(!rows.lastError().isValid(), qPrintable(rows.lastError().text()));
        QVERIFY(pieces.value("qvmyfile/qv6061/2026/12/6061202612000011") > 1);
        QVERIFY(pieces.value("CltFile/000003/图纸.dwg") > 1);
        rows.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("pieces");
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(data + "/" + it.key(), "changed since");
    const QString told = restoreThroughTool(source);
    QVERIFY2(told.startsWith("恢复备份完成！"), qPrintable(told));
    QVERIFY(!told.contains("部分附件文件未能恢复"));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QVERIFY2(QFileInfo(data + "/" + it.key()).isFile(), qPrintable(it.key()));
        QVERIFY2(readFile(data + "/" + it.key()) == it.value(), qPrintable(it.key()));
    }
}

// A file that cannot be read makes the backup fail, naming the file; it used
// to be kept as nothing while the backup said it succeeded.
void TestBackup::unreadableFileFailsTheBackup()
{
    const QString data = m_env->dataDir();
    writeFile(data + "/qvmyfile/qv6061/2026/12/6061202612000020", "readable");
    // A name whose reading fails with an error whoever reads it (the
    // program's own memory at address 0).
    const QString bad = data + "/qvmyfile/qv6061/2026/12/6061202612000021";
    QVERIFY(QFile::link("/proc/self/mem", bad));
    m_choice = DatabaseToolWindow::backupFolder() + "/unreadable.db";
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    {
        LogWatch::Expect logged(QStringLiteral("backup failed: .*6061202612000021"));
        child<QPushButton>(t, "BBT_Backup")->click();
    }
    QCOMPARE(m_env->dialogs.lastText(), QString("可能还有其他用户在使用系统数据库，备份数据库失败！请检查后重试\r"
                                                "无法把附件文件“%1”放入备份副本“%2”，备份没有完成")
                                            .arg(bad, m_choice));
    QVERIFY(QDir(DatabaseToolWindow::backupFolder()).entryList({"unreadable*"}, QDir::Files).isEmpty());
    QCOMPARE(integrity(), QString("ok"));
}

// A backup of an earlier version kept a file too large for one value as
// nothing: a restore leaves the file in place as it is, restores the others,
// and says which one it could not restore (it used to write it back empty).
void TestBackup::earlierBackupWithoutAFilesDataKeepsTheFile()
{
    const QString data = m_env->dataDir();
    const QString lost = "qvmyfile/qv6061/2026/12/6061202612000031";
    const QString kept = "qvmyfile/qv6061/2026/12/6061202612000032";
    const QString source = DatabaseToolWindow::backupFolder() + "/earlier.db";
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    QVERIFY(DatabaseBackup::backup(source, data, {}, nullptr));
    QVERIFY(changeDatabase(source, {"DROP TABLE qvbak_files", "CREATE TABLE qvbak_files (sPath TEXT PRIMARY KEY, bData BLOB)",
                                    "INSERT INTO qvbak_files VALUES ('" + lost + "', NULL), ('" + kept + "', X'6261636B7570')"}));
    writeFile(data + "/" + lost, "the user's large file");
    writeFile(data + "/" + kept, "live");
    QString told;
    {
        LogWatch::Expect logged(QStringLiteral("restore: the backup holds no data of"));
        told = restoreThroughTool(source);
    }
    QVERIFY2(told.startsWith("恢复备份完成！"), qPrintable(told));
    QVERIFY2(told.endsWith("\r部分附件文件未能恢复：" + data + "/" + lost), qPrintable(told));
    QCOMPARE(readFile(data + "/" + lost), QByteArray("the user's large file"));
    QCOMPARE(readFile(data + "/" + kept), QByteArray("backup"));
}

void TestBackup::compactionKeepsData()
{
    run("CREATE TABLE scratch (x TEXT)");
    for (int i = 0; i < 200; ++i)
        run("INSERT INTO scratch VALUES (:x)", {{"x", QString(2000, QLatin1Char('x'))}});
    run("DROP TABLE scratch");
    const QMap<QString, qlonglong> before = rowCounts();
    QVERIFY(SqlQuery::scalar("PRAGMA freelist_count").toInt() > 100);
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    child<QPushButton>(t, "BBT_Repaire")->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("数据库修复整理压缩成功！"));
    QCOMPARE(rowCounts(), before);
    QCOMPARE(integrity(), QString("ok"));
    QCOMPARE(SqlQuery::scalar("PRAGMA freelist_count").toInt(), 0);
    QVERIFY(QDir(DatabaseToolWindow::backupFolder()).entryList({"bak*"}, QDir::Files).isEmpty());
    QCOMPARE(QFileInfo(DbConnection::path()).fileName(), QString("UXDB.db"));
    // Refusing the question does nothing.
    m_env->dialogs.clear();
    m_env->dialogs.answerNext(DialogCall::No);
    child<QPushButton>(t, "BBT_Repaire")->click();
    QCOMPARE(m_env->dialogs.calls().size(), 1);
}

void TestBackup::failedCompactionLeavesLiveFile()
{
    const QString live = DbConnection::path();
    const QString work = DatabaseToolWindow::backupFolder();
    QDir().mkpath(work);
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (997,80,'before')");
    const QMap<QString, qlonglong> before = rowCounts();
    int closes = 0;
    const auto close = [&] {
        ++closes;
        DbConnection::close();
    };

    // The compacted copy cannot be written: nothing is closed or moved.
    QVERIFY(QDir().mkpath(work + "/bakNew1UXDB.db"));
    QString why;
    {
        LogWatch::Expect logged(QStringLiteral("compaction failed:"));
        QVERIFY(!DatabaseBackup::compact(work, "1", close, [] { return DatabaseOpener::open(1); }, {}, &why));
    }
    // The user reads why in his own words, without SQLite's.
    QCOMPARE(why, QStringLiteral("无法写出整理后的数据库副本（请检查备份文件夹的空间和写入权限）"));
    QCOMPARE(closes, 0);

    // The compacted copy does not open: the old file comes back.
    int opens = 0;
    const auto refuseFirst = [&] { return ++opens > 1 && DatabaseOpener::open(1); };
    {
        LogWatch::Expect logged(QStringLiteral("compaction failed: the compacted database does not open"));
        QVERIFY(!DatabaseBackup::compact(work, "2", close, refuseFirst, {}, &why));
    }
    QCOMPARE(why, QStringLiteral("整理后的数据库无法换入，原数据库保持不变"));
    QVERIFY(DbConnection::isOpen());
    QCOMPARE(DbConnection::path(), live);
    QCOMPARE(rowCounts(), before);
    QCOMPARE(integrity(), QString("ok"));
    QVERIFY(!QFileInfo::exists(work + "/bakOld2UXDB.db"));
    QVERIFY(!QFileInfo::exists(work + "/bakNew2UXDB.db"));
}

namespace {
// Answers as the recorder does, and lets the other user go when told that
// the file is in use, as a user would then close the other program.
class ReleasingHandler : public DialogHandler
{
public:
    ReleasingHandler(DialogHandler *answers, std::function<void()> release)
        : m_answers(answers), m_release(std::move(release))
    {
    }
    DialogCall::Answer show(const DialogCall &call) override
    {
        if (call.text.startsWith(QStringLiteral("打开数据库出现错误")))
            m_release();
        return m_answers->show(call);
    }

private:
    DialogHandler *m_answers;
    std::function<void()> m_release;
};
} // namespace

// While another program reads the file, compaction stops before touching
// it, says why, and the connection comes back.
void TestBackup::compactionNeedsTheFileAlone()
{
    const QString live = DbConnection::path();
    // The program is run here without its lock, so that another can read.
    QVERIFY(DbConnection::open(live, false));
    const QMap<QString, qlonglong> before = rowCounts();
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(live).constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM inisys;", nullptr, nullptr, nullptr), SQLITE_OK);
    ReleasingHandler handler(&m_env->dialogs, [&other] {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    });
    Dialogs::setHandler(&handler);
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    child<QPushButton>(t, "BBT_Repaire")->click();
    Dialogs::setHandler(&m_env->dialogs);
    QCOMPARE(m_env->dialogs.texts(), (QStringList{"确认没有其它用户在使用数据库？确认：[Yes]整理,[No]不整理",
                                                  "打开数据库出现错误，退出操作！\r可能原因：还有其他用户在使用"}));
    QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Info);
    QVERIFY(!other);
    QVERIFY(DbConnection::isOpen());
    QCOMPARE(DbConnection::path(), live);
    QCOMPARE(integrity(), QString("ok"));
    QVERIFY(QDir(DatabaseToolWindow::backupFolder()).entryList({"bak*"}, QDir::Files).isEmpty());
    QCOMPARE(rowCounts(), before);
}

// When the database does not open again after a compaction (here its
// folder is gone from where the program looks for it), the program says so
// and ends; it used to say that it ends and went on without a database.
void TestBackup::compactionThatCannotReopenEndsTheProgram()
{
    const QByteArray home = qgetenv("QUENDA_HOME");
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    // Right before the swap the folder is moved out of the program's sight.
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *progress = t->findChild<QProgressDialog *>("ProgressDialog");
        if (progress && progress->value() >= 90)
            qputenv("QUENDA_HOME", (m_env->root() + "/elsewhere").toUtf8());
    });
    watch.start();
    QEventLoop loop;
    QTimer::singleShot(0, this, [&] { child<QPushButton>(t, "BBT_Repaire")->click(); });
    // A program that goes on leaves the loop with 0.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(0); });
    int ended = 0;
    {
        LogWatch::Expect missing(QStringLiteral("cannot be opened|program ends|compaction failed: the compacted database does not open"));
        ended = loop.exec();
    }
    watch.stop();
    qputenv("QUENDA_HOME", home);
    QCOMPARE(ended, 1);
    QVERIFY(!DbConnection::isOpen());
    QCOMPARE(m_env->dialogs.texts().last(), QString("初始化打开数据库出现错误，程序退出！"));
    QVERIFY(!t->isVisible());
    // The old database is where it was, whole.
    QVERIFY(DatabaseOpener::open(1));
    QCOMPARE(integrity(), QString("ok"));
}

void TestBackup::copyIsTheDatabaseAtItsStart_data()
{
    QTest::addColumn<QString>("during"); // what the program does while the copy is made
    QTest::addColumn<QString>("failure"); // the reason given, empty when the backup is made
    QTest::newRow("saves") << "save" << "";
    QTest::newRow("saved just before, the log not yet folded back, then saves") << "unfolded save" << "";
    QTest::newRow("the log wholly folded back before, then saves") << "folded save" << "";
    QTest::newRow("saves, then idles past its checkpoint time") << "save idle" << "";
    QTest::newRow("saves with a statement still reading") << "save reading" << "";
    QTest::newRow("closes and opens the database again") << "reopen" << "备份过程中数据库被关闭过，副本不完整";
    QTest::newRow("the copy cannot be written") << "unwritable" << "无法写出备份副本“";
}

// The window keeps working while a backup runs; the copy holds the
// database as it was when the backup began, checks sound, and the log is
// folded back again afterwards, also after a failed backup.
void TestBackup::copyIsTheDatabaseAtItsStart()
{
    QFETCH(QString, during);
    QFETCH(QString, failure);
    const QString folder = DatabaseToolWindow::backupFolder();
    QDir().mkpath(folder);
    const QString target = folder + "/during.db";
    if (during == "unwritable")
        QVERIFY(QDir().mkpath(target + DatabaseBackup::partialSuffix()));
    if (during.startsWith("unfolded")) {
        run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (990,80,'before')");
        run("UPDATE tlcustomercom SET sName=sName||'+'");
        QVERIFY(IdleCheckpoint::pendingPages() > 0);
    } else if (during.startsWith("folded")) {
        QVERIFY(IdleCheckpoint::checkpoint());
    }
    const QMap<QString, qlonglong> before = rowCounts();
    QSqlQuery reading;
    if (during.contains("reading")) {
        QVERIFY(reading.exec("SELECT iID FROM tlcustomercom"));
        QVERIFY(reading.next());
    }
    bool first = true;
    bool checkpointRefused = false;
    QString why;
    // The system's or SQLite's words go to the log only.
    LogWatch::Expect logged(QStringLiteral("backup failed:"), failure.isEmpty() ? LogWatch::MayAppear : LogWatch::MustAppear);
    const bool ok = DatabaseBackup::backup(target, m_env->dataDir(), [&](int) {
        if (!std::exchange(first, false))
            return;
        if (during.contains("save")) {
            run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (991,80,'during')");
            run("UPDATE tlcustomercom SET sName=sName||'*'");
            run("DELETE FROM tlcustomercom WHERE iID IN (SELECT iID FROM tlcustomercom LIMIT 2)");
        }
        checkpointRefused = !IdleCheckpoint::checkpoint();
        if (during.contains("idle"))
            QTest::qWait(IdleCheckpoint::QuietMs * 2);
        if (during == "reopen") {
            DbConnection::close();
            QVERIFY(DatabaseOpener::open(1));
        }
    }, &why);
    reading.finish();
    QVERIFY(!first);
    QVERIFY2(failure.isEmpty() ? why.isEmpty() : why.startsWith(failure), qPrintable(why));
    QCOMPARE(ok, failure.isEmpty());
    QVERIFY(QDir(folder).entryList({"during.db*"}, QDir::Files).isEmpty() == !ok);
    if (ok) {
        QVERIFY2(DatabaseBackup::check(target, &why), qPrintable(why));
        QMap<QString, qlonglong> copied = rowCountsOf(target);
        copied.remove(DatabaseBackup::filesTable());
        QCOMPARE(copied, before);
        QCOMPARE(rowCounts().value("tlcustomercom"), before.value("tlcustomercom") - 2);
        QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=991").toString(), QString("during"));
#ifndef BACKUP_CHILD_MISSING
        // Reading the live file kept the program's lock on it: another
        // program still cannot open it.
        // Waited for as long as it takes: on a busy machine a child's start
        // takes many times what it takes on an idle one.
        QProcess other;
        other.start(QStringLiteral(BACKUP_CHILD), {DbConnection::path(), m_env->dataDir(), m_env->root() + "/other.db"});
        QVERIFY(other.waitForFinished(-1));
        QCOMPARE(other.exitCode(), 3);
#endif
    }
    QCOMPARE(integrity(), QString("ok"));
    QVERIFY(checkpointRefused);
    // The checkpoints run again.
    run("INSERT INTO inisys (iID,iflag,sPara1) VALUES (992,80,'after')");
    QVERIFY(IdleCheckpoint::pendingPages() > 0);
    QVERIFY(IdleCheckpoint::checkpoint());
    QCOMPARE(IdleCheckpoint::pendingPages(), 0);
}

// A program that ended without closing leaves commits in the log beside
// the file; the next start takes them up, and a backup made at once, before
// any checkpoint or save told how much of the log the file lacks, holds them.
void TestBackup::copyHoldsALogLeftByAnUnclosedProgram()
{
    const QString live = DbConnection::path();
    DbConnection::close();
    {
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(live).constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                   "INSERT INTO inisys (iID,iflag,sPara1) VALUES (993,80,'left')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // The files as that program left them: the commit is in the log only.
        QVERIFY(QFile::copy(live, live + ".left"));
        QVERIFY(QFile::copy(live + "-wal", live + ".left-wal"));
        sqlite3_close(raw);
    }
    QFile::remove(live);
    QFile::remove(live + "-wal");
    QVERIFY(QFile::rename(live + ".left", live));
    QVERIFY(QFile::rename(live + ".left-wal", live + "-wal"));
    QVERIFY(DatabaseOpener::open(1));
    QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=993").toString(), QString("left"));
    const QString target = m_env->root() + "/unclosed.db";
    QString why;
    QVERIFY2(DatabaseBackup::backup(target, m_env->dataDir(), {}, &why), qPrintable(why));
    QVERIFY2(DatabaseBackup::check(target, &why), qPrintable(why));
    QCOMPARE(rowCountsOf(target).value("inisys"), rowCounts().value("inisys"));
}

void TestBackup::killedBackupLeavesNoDoneCopy()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#else
    const QString live = DbConnection::path();
    const QMap<QString, qlonglong> before = rowCounts();
    writeFile(attachment(m_env->dataDir()), "file");
    // The child needs the file and its folder for itself: this program lets
    // go of them.
    DbConnection::close();
    FolderLock::release();
    const QString target = m_env->root() + "/AutoBakKilled.db";
    QProcess child;
    child.start(QStringLiteral(BACKUP_CHILD), {live, m_env->dataDir(), target});
    QVERIFY(child.waitForStarted());
    // Its first report comes as late as a busy machine makes it.
    QVERIFY(child.waitForReadyRead(-1));
    QVERIFY(child.readLine().startsWith("progress"));
    child.kill();
    QVERIFY(child.waitForFinished());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(DatabaseOpener::open(1));
    QCOMPARE(rowCounts(), before);
    QCOMPARE(integrity(), QString("ok"));
    // Opening the tool clears the piece the killed backup left.
    QFile::rename(target + DatabaseBackup::partialSuffix(), DatabaseToolWindow::backupFolder() + "/x.db.part");
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    QFile::copy(live, DatabaseToolWindow::backupFolder() + "/y.db.part");
    tool()->show();
    QVERIFY(QDir(DatabaseToolWindow::backupFolder()).entryList({"*.part"}, QDir::Files).isEmpty());
#endif
}

namespace {
// The child program backing up the restore scene's database and files in
// folder, a copy of the scene, into DBBackup/made.db.
KillSweep::Child backupChild(const QString &folder)
{
    return KillSweep::Child{QStringLiteral(BACKUP_CHILD), {"backup", folder + "/UXDB.db", folder, folder + "/DBBackup/made.db"}, folder};
}

// What the backup folder of folder holds besides the scene's backup.
QStringList madeFiles(const QString &folder)
{
    QStringList names = QDir(folder + "/DBBackup").entryList(QDir::Files | QDir::Hidden);
    names.removeAll("source.db");
    return names;
}
} // namespace

// A backup killed at every moment it changes a file, then a start and the
// tool opened: the backup folder holds the whole backup or nothing of it.
// The journal SQLite keeps beside the copy while the files go into it used
// to stay there for ever.
void TestBackup::killedBackupLeavesNothingBehind()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#endif
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    const RestoreScene scene = restoreScene();
    const int moments = momentsOf(scene.pristine, m_env->root() + "/wholebackup", &backupChild);
    QVERIFY2(moments >= 10, qPrintable(QString::number(moments)));
    const auto folderOf = [&](int k) { return m_env->root() + "/b" + QString::number(k); };
    const QByteArray home = qgetenv("QUENDA_HOME");
    QSet<QString> seen;
    KillSweep::sweep(moments, [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(scene.pristine, folderOf(k));
        return backupChild(folderOf(k));
    }, [&](const KillSweep::Result &r) {
        if (QTest::currentTestFailed())
            return;
        const QString folder = folderOf(r.killAt);
        const QString at = QString::fromUtf8(r.err.trimmed().split('\n').last());
        QVERIFY2(r.killed, qPrintable(at));
        qputenv("QUENDA_HOME", folder.toUtf8());
        m_env->dialogs.clear();
        QVERIFY2(ProgramEntry::start(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QCOMPARE(scene.state(folder), scene.oldState);
        tool()->show();
        const QStringList made = madeFiles(folder);
        QVERIFY2(made.isEmpty() || made == QStringList{"made.db"}, qPrintable(at + " -> " + made.join(',')));
        if (!made.isEmpty())
            QVERIFY2(DatabaseBackup::check(folder + "/DBBackup/made.db", nullptr), qPrintable(at));
        seen << (made.isEmpty() ? "none" : "whole");
        SingleWindows::clear();
        ProgramEntry::stop();
        QDir(folder).removeRecursively();
    });
    qputenv("QUENDA_HOME", home);
    QVERIFY(seen.contains("none"));
    QVERIFY(m_env->startProgram());
}

void TestBackup::fullDiskDuringBackupOrCompactionSaysSo_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("backup") << "backup";
    QTest::newRow("compaction") << "compact";
}

// The disk fills up at every moment of a backup or a compaction: the work
// says that the disk is full, and where, and nothing else; the database is
// as it was (or compacted), whole, and no part of a copy stays. Both used
// to put it down to other users.
void TestBackup::fullDiskDuringBackupOrCompactionSaysSo()
{
    QFETCH(QString, work);
    const bool compacting = work == "compact";
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#endif
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    const RestoreScene scene = compacting ? RestoreScene{} : restoreScene();
    const CompactionScene compaction = compacting ? compactionScene() : CompactionScene{};
    const QString pristine = compacting ? compaction.pristine : scene.pristine;
    const auto child = [&](const QString &folder) {
        return compacting ? KillSweep::Child{QStringLiteral(BACKUP_CHILD),
                                             {"compact", folder + "/UXDB.db", folder + "/DBBackup"}, folder}
                          : backupChild(folder);
    };
    const int total = momentsOf(pristine, m_env->root() + "/wholework", child);
    QVERIFY2(total >= 10, qPrintable(QString::number(total)));
    const auto folderOf = [&](int k) { return m_env->root() + "/f" + QString::number(k); };
    const QString consequence = compacting ? "数据库整理没有进行，原数据库保持不变。请腾出磁盘空间后再整理。"
                                           : "备份没有完成。请腾出磁盘空间后再备份。";
    const QByteArray home = qgetenv("QUENDA_HOME");
    QMap<QString, int> outcomes;
    KillSweep::sweep(total, [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(pristine, folderOf(k));
        KillSweep::Child c = child(folderOf(k));
        c.kill = false;
        c.env.insert("QV_FULL_AFTER", QString::number(k - 1));
        return c;
    }, [&](const KillSweep::Result &r) {
        if (QTest::currentTestFailed())
            return;
        const QString folder = folderOf(r.killAt);
        const QString told = QString::fromUtf8(r.out.trimmed());
        const QString at = "full after " + QString::number(r.killAt - 1) + " moments: " + told;
        if (told == "done") {
            ++outcomes["done"];
        } else {
            QVERIFY2(told == "failed " + SqlErrorText::diskFull(folder + "/DBBackup", consequence)
                         || told == "failed " + SqlErrorText::diskFull(folder, consequence),
                     qPrintable(at));
            ++outcomes["disk full"];
        }
        if (compacting) {
            QVERIFY2(QDir(folder + "/DBBackup").isEmpty(), qPrintable(at));
            const QString state = startedAfterCompaction(compaction, folder);
            QVERIFY2(state == (told == "done" ? "compacted" : "as before"), qPrintable(at + " -> " + state));
        } else {
            const QStringList made = madeFiles(folder);
            QVERIFY2(made == (told == "done" ? QStringList{"made.db"} : QStringList()), qPrintable(at + " -> " + made.join(',')));
            qputenv("QUENDA_HOME", folder.toUtf8());
            m_env->dialogs.clear();
            QVERIFY2(ProgramEntry::start(), qPrintable(at));
            QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
            QCOMPARE(scene.state(folder), scene.oldState);
            QCOMPARE(integrity(), QString("ok"));
            ProgramEntry::stop();
        }
        QDir(folder).removeRecursively();
    });
    qputenv("QUENDA_HOME", home);
    qInfo() << outcomes;
    QVERIFY(outcomes.value("disk full") > 0);
    QVERIFY(m_env->startProgram());
}

void TestBackup::fullDiskIsToldWithoutOtherUsers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("consequence");
    QTest::newRow("backup") << "BBT_Backup" << "备份没有完成。请腾出磁盘空间后再备份。";
    QTest::newRow("compaction") << "BBT_Repaire" << "数据库整理没有进行，原数据库保持不变。请腾出磁盘空间后再整理。";
}

// What the user reads when the disk is full during a backup or a
// compaction: the disk, and not other users.
void TestBackup::fullDiskIsToldWithoutOtherUsers()
{
    QFETCH(QString, button);
    QFETCH(QString, consequence);
    QDir().mkpath(DatabaseToolWindow::backupFolder());
    m_choice = DatabaseToolWindow::backupFolder() + "/full.db";
    const QMap<QString, qlonglong> before = rowCounts();
    DatabaseToolWindow *t = tool();
    t->show();
    m_env->dialogs.clear();
    FullDisk::setFull(true);
    {
        LogWatch::Expect logged(QStringLiteral("failed"));
        child<QPushButton>(t, button.toLatin1())->click();
    }
    FullDisk::setFull(false);
    QCOMPARE(m_env->dialogs.lastText(), SqlErrorText::diskFull(DatabaseToolWindow::backupFolder(), consequence));
    QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Error);
    QCOMPARE(m_env->dialogs.calls().last().title, QString("错误！"));
    QVERIFY(DbConnection::isOpen());
    QCOMPARE(rowCounts(), before);
    QCOMPARE(integrity(), QString("ok"));
    QCOMPARE(QDir(DatabaseToolWindow::backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A restore killed at every moment it changes a file (each write, sync,
// rename, removal and creation, SQLite's own among them), then a start: the
// database and the files are wholly the old ones or wholly the backup's,
// nothing of the restore is left lying about, a restore that had begun is
// told, and the start after that opens without a word.
void TestBackup::killedRestoreLeavesOldOrNewState()
{
    int total = 0;
    const RestoreScene scene = restoreSweep(&total);
    if (total == 0)
        return;
    const QStringList &files = scene.files;
    const auto state = [&](const QString &folder) { return scene.state(folder); };
    const QString &oldState = scene.oldState;
    const QString &newState = scene.newState;
    const QString &pristine = scene.pristine;
    const auto child = &restoreChild;

    const QByteArray home = qgetenv("QUENDA_HOME");
    int olds = 0, news = 0;
    const auto make = [&](int k) {
        const QString folder = m_env->root() + "/k" + QString::number(k);
        QDir(folder).removeRecursively();
        copyTree(pristine, folder);
        return child(folder);
    };
    const auto check = [&](const KillSweep::Result &r) {
        const QString folder = m_env->root() + "/k" + QString::number(r.killAt);
        const QString at = QString::fromUtf8(r.err.trimmed().split('\n').last());
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(r.killed, qPrintable(at));
        const QString live = folder + "/UXDB.db";
        bool begun = false;
        for (const QString &piece : {RestoreJournal::journalPath(live), RestoreJournal::incomingPath(live),
                                     RestoreJournal::incomingPath(live) + ".tmp", RestoreJournal::stagingFolder(live)})
            begun = begun || QFileInfo::exists(piece);
        qputenv("QUENDA_HOME", folder.toUtf8());
        m_env->dialogs.clear();
        const bool started = ProgramEntry::start();
        const QStringList told = m_env->dialogs.texts();
        QVERIFY2(started, qPrintable(at + "\n" + told.join('\n')));
        const QString now = state(folder);
        QVERIFY2(now == oldState || now == newState, qPrintable(at + " -> " + now));
        for (const QString &piece : {RestoreJournal::journalPath(live), RestoreJournal::incomingPath(live),
                                     RestoreJournal::incomingPath(live) + "-journal", RestoreJournal::stagingFolder(live)})
            QVERIFY2(!QFileInfo::exists(piece), qPrintable(at + " " + piece));
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='qvbak_files'").toInt(), 0);
        QCOMPARE(integrity(), QString("ok"));
        const QString kept = folder + "/DBBackup/BeforeRestore1UXDB.db";
        if (now == newState) {
            ++news;
            // The replaced database and the replaced file are kept.
            QVERIFY2(DatabaseBackup::check(kept, nullptr), qPrintable(at));
            QCOMPARE(readFile(kept + "_files/" + files[0]), QByteArray("live A"));
        } else {
            ++olds;
            QVERIFY2(!QFileInfo::exists(kept), qPrintable(at));
        }
        // A restore that had begun is told, in one message.
        if (begun)
            QVERIFY2(told.size() == 1 && told.first().startsWith("上次恢复备份数据库时程序中断，"),
                     qPrintable(at + "\n" + told.join('\n')));
        else
            QVERIFY2(told.isEmpty(), qPrintable(at + "\n" + told.join('\n')));
        ProgramEntry::stop();
        // The start after that opens as any other.
        m_env->dialogs.clear();
        QVERIFY2(ProgramEntry::start(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QCOMPARE(state(folder), now);
        ProgramEntry::stop();
        QDir(folder).removeRecursively();
    };
    KillSweep::sweep(total, make, check);
    qputenv("QUENDA_HOME", home);
    QVERIFY(olds > 0 && news > 0);
    QVERIFY(m_env->startProgram());
}

// The disk fills up at every moment of a restore (each later write of the
// data folder fails as on a full disk): the restore says that the disk is
// full, and where, and nothing else, leaving the database and the files as
// they were; or it had put the backup in place already. It used to say that
// the chosen file was not a database of this program.
void TestBackup::fullDiskDuringRestoreSaysSo()
{
    int total = 0;
    const RestoreScene scene = restoreSweep(&total);
    if (total == 0)
        return;
    const auto child = &restoreChild;
    const auto folderOf = [&](int k) { return m_env->root() + "/f" + QString::number(k); };
    const auto make = [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(scene.pristine, folderOf(k));
        KillSweep::Child c = child(folderOf(k));
        c.kill = false;
        c.env.insert("QV_FULL_AFTER", QString::number(k - 1));
        return c;
    };
    const QByteArray home = qgetenv("QUENDA_HOME");
    QMap<QString, int> outcomes;
    KillSweep::sweep(total, make, [&](const KillSweep::Result &r) {
        if (QTest::currentTestFailed())
            return;
        const QString folder = folderOf(r.killAt);
        const QString at = "full after " + QString::number(r.killAt - 1) + " moments: " + QString::fromUtf8(r.out.trimmed());
        const QString told = QString::fromUtf8(r.out.trimmed());
        qputenv("QUENDA_HOME", folder.toUtf8());
        m_env->dialogs.clear();
        QVERIFY2(ProgramEntry::start(), qPrintable(at));
        QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        const QString now = scene.state(folder);
        const QString full = "failed 磁盘已满：“" + folder + "”所在的磁盘没有剩余空间，";
        if (told == "done") {
            QVERIFY2(now == scene.newState, qPrintable(at + " -> " + now));
            ++outcomes["restored"];
        } else if (told == full + "备份已经恢复，但数据库无法打开。请腾出磁盘空间后再启动程序。") {
            QVERIFY2(now == scene.newState, qPrintable(at + " -> " + now));
            ++outcomes["restored, not opened"];
        } else {
            QVERIFY2(told == full + "恢复备份没有进行，原数据库保持不变。请腾出磁盘空间后再恢复。", qPrintable(at));
            QVERIFY2(now == scene.oldState, qPrintable(at + " -> " + now));
            ++outcomes["not restored"];
        }
        QCOMPARE(integrity(), QString("ok"));
        ProgramEntry::stop();
        QDir(folder).removeRecursively();
    });
    qputenv("QUENDA_HOME", home);
    qInfo() << outcomes;
    QVERIFY(outcomes.value("not restored") > 0);
    QVERIFY(m_env->startProgram());
}

// A compaction killed at every moment it changes a file (each write, sync,
// rename, link and removal): the folder holds the database, old or
// compacted, on which the program starts without a word, sound and with
// all its rows. Between moving the old file aside and renaming the new one
// in, it used to hold none.
void TestBackup::killedCompactionLeavesADatabase()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#else
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    const CompactionScene scene = compactionScene();
    const QString &pristine = scene.pristine;
    const auto folderOf = [&](int k) { return m_env->root() + "/c" + QString::number(k); };
    const auto make = [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(pristine, folderOf(k));
        return KillSweep::Child{QStringLiteral(BACKUP_CHILD),
                                {"compact", folderOf(k) + "/UXDB.db", folderOf(k) + "/DBBackup"}, folderOf(k)};
    };
    int total = 0;
    const KillSweep::Result done = KillSweep::run(make(0), 0, &total);
    QVERIFY2(done.exitCode == 0 && done.out.startsWith("done"), done.out.constData());
    const QByteArray home = qgetenv("QUENDA_HOME");
    QCOMPARE(startedAfterCompaction(scene, folderOf(0)), QString("compacted"));
    // The copy goes to the disk in large writes, not page by page: the
    // moments are a fraction of its pages.
    const qint64 pages = QFileInfo(pristine + "/UXDB.db").size() / 4096;
    QVERIFY2(total >= 10 && total < pages / 4, qPrintable(QString::number(total) + " moments, " + QString::number(pages) + " pages"));
    QSet<QString> seen;
    KillSweep::sweep(total, make, [&](const KillSweep::Result &r) {
        if (QTest::currentTestFailed())
            return;
        const QString at = QString::fromUtf8(r.err.trimmed().split('\n').last());
        QVERIFY2(r.killed, qPrintable(at));
        const QString state = startedAfterCompaction(scene, folderOf(r.killAt));
        QVERIFY2(state == "compacted" || state == "as before", qPrintable(at + " -> " + state));
        seen << state;
        QDir(folderOf(r.killAt)).removeRecursively();
    });
    qputenv("QUENDA_HOME", home);
    QCOMPARE(seen.size(), 2);
    QVERIFY(m_env->startProgram());
#endif
}

// A backup into a folder of the user's choice killed at every moment it
// changes a file: what it left there (the cut copy, the journal SQLite
// keeps beside it) goes with the next backup of the same name, which
// leaves the backup alone in that folder. Only the backup folder was
// cleared of them.
void TestBackup::killedBackupElsewhereIsClearedByTheNext()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#else
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    const QString data = m_env->dataDir();
    writeFile(attachment(data), "file");
    const QString pristine = m_env->root() + "/pristine";
    // The child's own data folder, with the program's database as it stands.
    run("PRAGMA wal_checkpoint(TRUNCATE)");
    copyTree(data, pristine);
    const auto folderOf = [&](int k) { return m_env->root() + "/e" + QString::number(k); };
    const auto make = [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(pristine, folderOf(k) + "/data");
        QDir().mkpath(folderOf(k) + "/elsewhere");
        const QString db = folderOf(k) + "/data/UXDB.db";
        return KillSweep::Child{QStringLiteral(BACKUP_CHILD),
                                {"backup", db, folderOf(k) + "/data", folderOf(k) + "/elsewhere/made.db"}, folderOf(k)};
    };
    // The names the kills left in the chosen folder.
    QSet<QString> left;
    int total = 0;
    const KillSweep::Result whole = KillSweep::run(make(0), 0, &total);
    QVERIFY2(whole.exitCode == 0 && whole.out.startsWith("done") && total >= 10, whole.out.constData());
    KillSweep::sweep(total, make, [&](const KillSweep::Result &r) {
        const QString at = QString::fromUtf8(r.err.trimmed().split('\n').last());
        if (QTest::currentTestFailed() || !r.killed) {
            QVERIFY2(r.killed || QTest::currentTestFailed(), qPrintable(at));
            return;
        }
        const QDir elsewhere(folderOf(r.killAt) + "/elsewhere");
        for (const QString &name : elsewhere.entryList(QDir::Files | QDir::Hidden))
            left << name;
        const QString target = elsewhere.filePath("made.db");
        QString why;
        QVERIFY2(DatabaseBackup::backup(target, data, {}, &why), qPrintable(at + " " + why));
        QVERIFY2(elsewhere.entryList(QDir::Files | QDir::Hidden) == QStringList{"made.db"},
                 qPrintable(at + " -> " + elsewhere.entryList(QDir::Files | QDir::Hidden).join(',')));
        QVERIFY2(DatabaseBackup::check(target, nullptr), qPrintable(at));
        QDir(folderOf(r.killAt)).removeRecursively();
    });
    // The kills did leave a cut copy and its journal.
    QVERIFY2(left.contains("made.db.part") && left.contains("made.db.part-journal"), qPrintable(left.values().join(',')));
#endif
}

// A restore holds a bounded amount of memory whatever the size of the
// backup: what it takes beyond checking the backup (which keeps a cache of
// its own, of a fixed size) is the same for a backup five times as large.
// It used to compact the prepared copy in memory, holding it twice.
// QV_RESTORE_PEAK_MB adds a backup of that many megabytes, to measure.
void TestBackup::restoreMemoryDoesNotGrowWithTheDatabase()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#else
    const QString data = m_env->dataDir();
    const QString live = data + "/UXDB.db";
    // The carried file's pages are free once it is taken out: the restore
    // compacts the copy.
    writeFile(attachment(data), QByteArray(2 * 1024 * 1024, 'a'));
    run("CREATE TABLE qvfill (b BLOB)");
    QList<int> sizes{8, 40};
    if (qEnvironmentVariableIsSet("QV_RESTORE_PEAK_MB"))
        sizes << qEnvironmentVariableIntValue("QV_RESTORE_PEAK_MB");
    int filled = 0;
    QDir().mkpath(data + "/DBBackup");
    const auto sourceOf = [&](int mb) { return data + "/DBBackup/s" + QString::number(mb) + ".db"; };
    for (int mb : sizes) {
        run(QString("INSERT INTO qvfill SELECT randomblob(4000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                    "SELECT i+1 FROM n WHERE i<%1) SELECT i FROM n)")
                .arg((mb - filled) * 256));
        filled = mb;
        QString why;
        QVERIFY2(DatabaseBackup::backup(sourceOf(mb), data, {}, &why), qPrintable(why));
    }
    m_env->stopProgram();
    // The most memory (kB) the child held doing args.
    const auto peakOf = [&](const QStringList &args) -> qint64 {
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_PEAK_TO", dir.filePath("peak"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(BACKUP_CHILD), args);
        child.waitForFinished(-1);
        const QByteArray out = child.readAllStandardOutput();
        if (!out.startsWith("done"))
            qWarning("%s: %s", qPrintable(args.join(' ')), out.constData());
        return out.startsWith("done") ? readFile(dir.filePath("peak")).toLongLong() : -1;
    };
    QMap<int, qint64> beyondCheck;
    for (int mb : sizes) {
        const qint64 checking = peakOf({"check", live, sourceOf(mb)});
        const qint64 restoring = peakOf({"restore", live, data, sourceOf(mb), data + "/DBBackup"});
        QVERIFY(checking > 0 && restoring > 0);
        qInfo("a backup of %d MB: a restore's peak %lld MB, a check's %lld MB", mb, restoring / 1024, checking / 1024);
        beyondCheck[mb] = restoring - checking;
    }
    QVERIFY2(beyondCheck[40] - beyondCheck[8] < 12 * 1024,
             qPrintable(QString("%1 kB, %2 kB").arg(beyondCheck[8]).arg(beyondCheck[40])));
    QVERIFY(m_env->startProgram());
#endif
}

void TestBackup::secondProgramDuringToolWork_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("backup") << "backup";
    QTest::newRow("restore") << "restore";
    QTest::newRow("compaction") << "compact";
}

// A second program started at every moment a backup, restore or
// compaction changes a file (the first program held right there): it is
// refused and touches nothing; the first one's answer and the folder agree
// (a restore's success gives the backup's data and files, its failure the
// old ones), and the next start opens normally. A second start used to
// throw the restore's prepared copy away, and the restore then swapped in
// an empty database and said it succeeded.
void TestBackup::secondProgramDuringToolWork()
{
#ifdef BACKUP_CHILD_MISSING
    QSKIP("the backup child program is not built");
#else
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    QFETCH(QString, work);
    const bool compacting = work == "compact";
    const RestoreScene scene = compacting ? RestoreScene{} : restoreScene();
    const CompactionScene compaction = compacting ? compactionScene() : CompactionScene{};
    const QString pristine = compacting ? compaction.pristine : scene.pristine;
    const auto child = [&](const QString &folder) {
        const QString db = folder + "/UXDB.db";
        QStringList args{work, db};
        if (work == "restore")
            args << folder << folder + "/DBBackup/source.db" << folder + "/DBBackup";
        else if (work == "backup")
            args << folder << folder + "/DBBackup/made.db";
        else
            args << folder + "/DBBackup";
        return KillSweep::Child{QStringLiteral(BACKUP_CHILD), args, folder};
    };
    const int total = momentsOf(pristine, m_env->root() + "/whole", child);
    QVERIFY2(total >= 5, qPrintable(QString::number(total)));

    const QByteArray home = qgetenv("QUENDA_HOME");
    const auto folderOf = [&](int k) { return m_env->root() + "/h" + QString::number(k); };
    const auto withoutLog = [](QStringList files) {
        files.removeIf([](const QString &f) { return f.startsWith(QLatin1String(LogFile::FileName)); });
        return files;
    };
    const auto make = [&](int k) {
        QDir(folderOf(k)).removeRecursively();
        copyTree(pristine, folderOf(k));
        return child(folderOf(k));
    };
    const auto whileHeld = [&](int k) {
        const QStringList before = withoutLog(listing(folderOf(k)));
        qputenv("QUENDA_HOME", folderOf(k).toUtf8());
        m_env->dialogs.clear();
        LogWatch::Expect refused(QStringLiteral("cannot be opened"));
        QVERIFY(!ProgramEntry::start());
        QCOMPARE(m_env->dialogs.texts(), QStringList{"只能单机使用,初始化打开数据库出现错误，程序退出！"});
        QCOMPARE(withoutLog(listing(folderOf(k))), before);
    };
    int held = 0;
    const auto check = [&](const KillSweep::Result &r) {
        if (QTest::currentTestFailed())
            return;
        const QString at = QString::fromUtf8(r.err.trimmed().split('\n').value(0));
        held += r.err.contains("held at");
        // Nothing stops the work: it ends as it would alone.
        QVERIFY2(r.exitCode == 0 && r.out.startsWith("done"), qPrintable(at + " " + r.out));
        if (compacting) {
            QCOMPARE(startedAfterCompaction(compaction, folderOf(r.killAt)), QString("compacted"));
            QDir(folderOf(r.killAt)).removeRecursively();
            return;
        }
        qputenv("QUENDA_HOME", folderOf(r.killAt).toUtf8());
        m_env->dialogs.clear();
        QVERIFY2(ProgramEntry::start(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(at + "\n" + m_env->dialogs.texts().join('\n')));
        QCOMPARE(integrity(), QString("ok"));
        const QString now = scene.state(folderOf(r.killAt));
        QCOMPARE(now, work == "restore" ? scene.newState : scene.oldState);
        if (work == "backup")
            QVERIFY2(DatabaseBackup::check(folderOf(r.killAt) + "/DBBackup/made.db", nullptr), qPrintable(at));
        ProgramEntry::stop();
        QDir(folderOf(r.killAt)).removeRecursively();
    };
    KillSweep::holdSweep(total, make, whileHeld, check);
    qputenv("QUENDA_HOME", home);
    QCOMPARE(held, total);
    QVERIFY(m_env->startProgram());
#endif
}

void TestBackup::startNeverReplacesUsersData_data()
{
    QTest::addColumn<QString>("setup");   // what the data folder holds instead of a sound UXDB.db
    QTest::addColumn<QString>("message"); // start of the message
    QTest::addColumn<QString>("named");   // what the message tells the user to move
    const QString empty = "数据库文件“UXDB.db”是空的，程序不会用新数据库替换它";
    const QString missing = "找不到数据库文件“UXDB.db”，但还有";
    QTest::newRow("zero-byte file") << "empty" << empty << "";
    QTest::newRow("file without tables") << "tableless" << empty << "";
    QTest::newRow("missing, the copy a restore kept") << "DBBackup/BeforeRestore20261213101010UXDB.db" << missing
                                                      << "DBBackup/BeforeRestore20261213101010UXDB.db”";
    QTest::newRow("missing, a compaction's old copy") << "DBBackup/bakOld20261213101010UXDB.db" << missing
                                                      << "DBBackup/bakOld20261213101010UXDB.db”";
    QTest::newRow("missing, a prepared restore") << "UXDB.db.restore" << missing << "UXDB.db.restore”";
    QTest::newRow("missing, its log") << "UXDB.db-wal" << missing << "UXDB.db-wal”";
    QTest::newRow("missing, an attachment") << "qvmyfile/qv6061/2026/12/6061202612000007.txt" << missing << "qvmyfile”";
    QTest::newRow("missing, a client file") << "CltFile/000001/note.txt" << missing << "CltFile”";
    QTest::newRow("missing, a backup") << "DBBackup/AutoBak20261213.db" << missing << "DBBackup”";
}

void TestBackup::startNeverReplacesUsersData()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, named);
    const QString data = m_env->dataDir();
    const QString live = data + "/UXDB.db";
    const QByteArray copy = readFile(live);
    m_env->stopProgram();
    QVERIFY(QFile::remove(live));
    if (setup == "empty") {
        writeFile(live, {});
    } else if (setup == "tableless") {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "tableless");
            other.setDatabaseName(live);
            QVERIFY(other.open());
            QSqlQuery(other).exec("CREATE TABLE t (x INTEGER)");
            QSqlQuery(other).exec("DROP TABLE t");
            other.close();
        }
        QSqlDatabase::removeDatabase("tableless");
    } else {
        writeFile(data + "/" + setup, copy);
    }
    const QStringList before = listing(data);
    LogWatch::Expect refused(QStringLiteral("no new database is made"));
    m_env->dialogs.clear();
    QVERIFY(!ProgramEntry::start());
    QVERIFY2(m_env->dialogs.lastText().startsWith(message), qPrintable(m_env->dialogs.lastText()));
    if (!named.isEmpty())
        QVERIFY2(m_env->dialogs.lastText().contains("/" + named), qPrintable(m_env->dialogs.lastText()));
    QCOMPARE(m_env->dialogs.calls().size(), 1);
    QVERIFY(!DbConnection::isOpen());
    // The log file apart: the refusal is written there.
    const auto withoutLog = [](QStringList files) {
        files.removeIf([](const QString &f) { return f.startsWith(QLatin1String(LogFile::FileName)); });
        return files;
    };
    QCOMPARE(withoutLog(listing(data)), withoutLog(before));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
