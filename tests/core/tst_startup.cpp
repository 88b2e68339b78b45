#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProgressDialog>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <unistd.h>

#include <datafolder.h>
#include <logfile.h>
#include <longwork.h>
#include <substringsearch.h>
#include <upgradeprogress.h>
#include <logwatch.h>
#include <dbconnection.h>
#include <dbsnapshot.h>
#include <firststartdatabase.h>
#include <modalrunner.h>
#include <programentry.h>
#include <schemacatchup.h>
#include <schemainstaller.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <killsweep.h>
#include <newdatabasefile.h>
#include <textscrambler.h>
#include <usersettings.h>
#include <windowregistry.h>
#include <databaseopener.h>
#include <loginsession.h>
#include <timestampids.h>
#include <serversettings.h>
#include <hostaddresses.h>

namespace {
const QString kStartFailure = QStringLiteral("只能单机使用,初始化打开数据库出现错误，程序退出！");

// Another program's connection that holds the database file exclusively.
struct FileHolder
{
    explicit FileHolder(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "holder");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            held = q.exec("PRAGMA locking_mode=EXCLUSIVE") && q.exec("BEGIN EXCLUSIVE") && q.exec("COMMIT");
        }
    }
    ~FileHolder()
    {
        QSqlDatabase::database("holder", false).close();
        QSqlDatabase::removeDatabase("holder");
    }
    bool held = false;
};

// A real database whose first page (the table list) is overwritten after
// its file header.
QByteArray damagedDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damaged");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec("CREATE TABLE tllSysUser (iUserID INTEGER)");
        db.close();
    }
    QSqlDatabase::removeDatabase("damaged");
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    for (int i = 100; i < 4096 && i < bytes.size(); ++i)
        bytes[i] = char((i * 37 + 11) % 256);
    return bytes;
}

// Everything the open database holds, as the program reads it: catalogue
// texts are stored scrambled, each time with another first byte, so they
// count by their text.
QStringList readableDatabase()
{
    QStringList rows = dbcheck::wholeDatabase();
    for (QString &row : rows) {
        QStringList cells = row.split('|');
        for (QString &cell : cells) {
            if (const std::optional<QString> text = TextScrambler::unscramble(cell, TextScrambler::CatalogueKey))
                cell = *text;
        }
        row = cells.join('|');
    }
    rows.sort();
    return rows;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesDatabaseAndSession();
    void copiedFirstStartIsTheMadeOne();
    void secondStartKeepsDataAndClientId();
    void defaultDataFolderIsCreated();
    void displayFormats_data();
    void displayFormats();
    void unusableDatabaseEndsWithMessage_data();
    void unusableDatabaseEndsWithMessage();
    void indexesOfAnEarlierFileAreBroughtUp_data();
    void indexesOfAnEarlierFileAreBroughtUp();
    void killedTextIndexBuildIsDoneAgain();
    void longUpgradeShowsItsProgress();
    void earlierFileGainsWhatWasAddedSince();
    void earlierFileThatCannotBeBroughtUpIsLeftAsItWas_data();
    void earlierFileThatCannotBeBroughtUpIsLeftAsItWas();
    void missingTableEndsWithOneMessageNamingIt_data();
    void missingTableEndsWithOneMessageNamingIt();
    void seedStepsRunAfterTheirScript();
    void seedRegisteredTwiceStaysOneStep();
    void failedFirstStartLeavesNoDatabase();
    void killedFirstStartIsMadeAgain();
    void databaseHeldElsewhereIsRefused();
    void secondProgramIsRefused();
    void reopenKeepsFile();
    void reopenFailureMessages_data();
    void reopenFailureMessages();
    void reopenNeverMakesANewDatabase();
    void userInfoAndLoginStamps();
    void registryValues();
    void serverSettings_data();
    void serverSettings();
    void hostAddressIsLastIpv4_data();
    void hostAddressIsLastIpv4();
    void showLoginSetsLockMode();
    void setMainWindowShowsAndCloses();
    void timeStampIdsAreUnique();
    void statementSplitting();
};

void TestStartup::firstStartCreatesDatabaseAndSession()
{
    TestEnv env(TestEnv::RealFirstStart);
    QVERIFY(!QFile::exists(env.dataDir() + "/UXDB.db"));
    // The settings the user writes for the message server, and folders
    // without a file, are no sign of earlier use: still a new folder.
    writeFile(env.dataDir() + "/Settings.ini", "[Server]\nServerIP=127.0.0.1\n");
    for (const char *folder : {"qvmyfile/qv6061", "CltFile", "DBBackup"})
        QVERIFY(QDir(env.dataDir()).mkpath(folder));
    QVERIFY(env.startProgram());
    QVERIFY(QFile::exists(env.dataDir() + "/UXDB.db"));
    QVERIFY(env.dialogs.calls().isEmpty());

    for (const char *table : {"TllMyTable_f", "TllMyFiled_f", "tllSysUser", "tllSysUserGroup",
                              "tllSysUserLicense", "Tllistp", "inisys", "TllMyBaseInfo"}) {
        bool ok = false;
        SqlQuery::scalar(QString("SELECT COUNT(*) FROM %1").arg(table), {}, &ok);
        QVERIFY2(ok, table);
    }
    SqlQuery q("SELECT iPara1, iPara6, iPara7 FROM Tllistp WHERE iID=-1");
    QVERIFY(q.open() && q.next());
    QVERIFY(q.integer("iPara1") >= 1008);
    QCOMPARE(q.integer("iPara7"), 10);
    QCOMPARE(SqlQuery::scalar("SELECT b.sUGroupName FROM tllSysUser a JOIN tllSysUserGroup b "
                                 "ON a.iUserGroupNo=b.iUserGroupNo WHERE a.sUserName='admin' AND a.iAllow=1")
                 .toString(),
             QString("系统管理员"));

    const Session &s = session();
    QCOMPARE(s.ClientVersion, 517);
    QCOMPARE(s.versionText(), QString("5.17"));
    QVERIFY(s.ProductTitle.endsWith(" V5.17"));
    QCOMPARE(s.DataVersionDate, 20089);
    QCOMPARE(s.LocalDatabaseMode, 1);
    QCOMPARE(s.LoggedIn, 0);
    QCOMPARE(s.ServerStatusText, QString());
    QCOMPARE(s.ReportFooterText, QString(" "));
    QCOMPARE(s.QuantityFormat, QString("0"));
    QCOMPARE(s.MoneyFormat, QString("0.00"));
    QCOMPARE(s.CanCreateOutboundBill, -1);
    QVERIFY(s.ProductLineColumns.on(1) && s.ProductLineColumns.on(2) && s.ProductLineColumns.on(4)
            && s.ProductLineColumns.on(13) && !s.ProductLineColumns.on(3));
    QVERIFY(s.OpenWindowList.isEmpty());
    QCOMPARE(s.ClientId.size(), 19);
    QCOMPARE(UserSettings::read("qvuxclipra"), s.ClientId);
    QVERIFY(!UserSettings::read("qvzr4path").isEmpty());
}

// The tests start on a copy of the database a first start made earlier in
// the run; the copy must hold what a first start makes.
void TestStartup::copiedFirstStartIsTheMadeOne()
{
    QStringList made;
    {
        TestEnv env(TestEnv::RealFirstStart);
        QVERIFY(env.startProgram());
        made = readableDatabase();
        QVERIFY(made.size() > 1000);
    }
    for (int round = 0; round < 2; ++round) {
        TestEnv env;
        QVERIFY(env.startProgram());
        QCOMPARE(readableDatabase(), made);
        // The first round may have been the one that kept its database:
        // the second starts on a copy.
        const FirstStartDatabase kept;
        QVERIFY(kept.copyTo(env.root() + "/copy.db"));
    }
}

void TestStartup::secondStartKeepsDataAndClientId()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const QString clientId = session().ClientId;
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iLogCout=41 WHERE sUserName='admin'"));
    env.stopProgram();
    QVERIFY(env.startProgram());
    // Exclusive from the first access: no shared-memory index beside the file.
    QVERIFY(!QFile::exists(env.dataDir() + "/UXDB.db-shm"));
    QCOMPARE(session().ClientId, clientId);
    QCOMPARE(SqlQuery::scalar("SELECT iLogCout FROM tllSysUser WHERE sUserName='admin'").toInt(), 41);
}

void TestStartup::defaultDataFolderIsCreated()
{
    TestEnv env(TestEnv::RealFirstStart);
    qunsetenv("QUENDA_HOME");
    const QString folder = env.root() + "/xdgdata/lumbrook/quenda";
    QCOMPARE(DataFolder::path(), folder);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(env.startProgram());
    QCOMPARE(DataFolder::path(), folder);
    QCOMPARE(DbConnection::path(), folder + "/UXDB.db");
    QVERIFY(QFile::exists(folder + "/UXDB.db"));
    QVERIFY(!QFile::exists(env.dataDir() + "/UXDB.db"));
}

void TestStartup::displayFormats_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("quantityFormat");
    QTest::addColumn<QString>("moneyFormat");
    QTest::newRow("none") << "" << "" << "0" << "0.00";
    QTest::newRow("0/0") << "0" << "0" << "0" << "0.00";
    QTest::newRow("1/1") << "1" << "1" << "0.0" << "0.000";
    QTest::newRow("2/2") << "2" << "2" << "0.00" << "0.0000";
    QTest::newRow("3/3") << "3" << "3" << "0.000" << "0";
    QTest::newRow("4/4") << "4" << "4" << "0.0000" << "0.0";
    QTest::newRow("x/5") << "x" << "5" << "0" << "0.00";
    QTest::newRow("12/6") << "12" << "6" << "0" << "0.00";
}

void TestStartup::displayFormats()
{
    QFETCH(QString, quantity);
    QFETCH(QString, money);
    QFETCH(QString, quantityFormat);
    QFETCH(QString, moneyFormat);
    TestEnv env;
    if (!quantity.isEmpty())
        UserSettings::write("qvsmyinofoxsw_f", quantity);
    if (!money.isEmpty())
        UserSettings::write("qvsmymoneyxsw_f", money);
    QVERIFY(env.startProgram());
    QCOMPARE(session().QuantityFormat, quantityFormat);
    QCOMPARE(session().MoneyFormat, moneyFormat);
}

void TestStartup::unusableDatabaseEndsWithMessage_data()
{
    QTest::addColumn<QByteArray>("content");
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 37 + 11) % 256);
    QTest::newRow("random bytes") << junk;
    QTest::newRow("text file") << QByteArray("这不是数据库\n");
    QTest::newRow("truncated header") << QByteArray("SQLite format 3\0\x10", 18);
    QTest::newRow("damaged schema page") << damagedDatabase();
}

void TestStartup::unusableDatabaseEndsWithMessage()
{
    QFETCH(QByteArray, content);
    TestEnv env;
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    const QString path = env.dataDir() + "/UXDB.db";
    writeFile(path, content);
    QVERIFY(!env.startProgram());
    QCOMPARE(env.dialogs.texts(), QStringList{kStartFailure});
    QCOMPARE(env.dialogs.calls().first().title, QString("提示"));
    QVERIFY(!DbConnection::isOpen());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files), QStringList{"UXDB.db"});
    // Both services were made before the open failed: the client id and
    // program path are stored; nothing of the opened state was set.
    QCOMPARE(UserSettings::read("qvuxclipra").size(), 19);
    QCOMPARE(UserSettings::read("qvzr4path"), QCoreApplication::applicationFilePath());
    const Session &s = session();
    QCOMPARE(s.LocalDatabaseMode, 0);
    QCOMPARE(s.DataVersionDate, 0);
    QVERIFY(s.ProductTitle.isEmpty());
    QVERIFY(s.ServerStatusText.isEmpty());
}

// A file made by an earlier version gets the indexes added or changed since,
// at its next start, and keeps its rows; a current file is left alone.
void TestStartup::indexesOfAnEarlierFileAreBroughtUp_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("made");
    QTest::newRow("index missing") << "DROP INDEX ix_tlcustomercom_name" << QStringList{"ix_tlcustomercom_name"};
    QTest::newRow("index of fewer columns")
        << "DROP INDEX ix_tlcustomercom_respon;CREATE INDEX ix_tlcustomercom_respon ON tlcustomercom (sResponPeople)"
        << QStringList{"ix_tlcustomercom_respon"};
    QTest::newRow("two of them, in two tables")
        << "DROP INDEX ix_tlcustomercom_name;DROP INDEX ix_tMemos_sender;"
           "CREATE INDEX ix_tlcustomercom_name ON tlcustomercom (sName COLLATE NOCASE)"
        << QStringList{"ix_tlcustomercom_name", "ix_tMemos_sender"};
    QTest::newRow("unique index missing") << "DROP INDEX ux_qvhproductinfo_no_wh" << QStringList{"ux_qvhproductinfo_no_wh"};
    QTest::newRow("sales bills' dealer link missing") << "DROP INDEX ix_tlsalebill_dealer"
                                                     << QStringList{"ix_tlsalebill_dealer"};
    QTest::newRow("current file") << "" << QStringList{};
}

void TestStartup::indexesOfAnEarlierFileAreBroughtUp()
{
    QFETCH(QString, change);
    QFETCH(QStringList, made);
    TestEnv env;
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(env.startProgram());
    const auto definitions = [] {
        QStringList out;
        SqlQuery q("SELECT name || ': ' || sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name");
        if (q.open())
            while (q.next())
                out << q.value(0).toString();
        return out;
    };
    const QStringList current = definitions();
    QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (iID, sName, sResponPeople) VALUES (900001, '上海恒信测试', '测试员')"));
    env.stopProgram();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : change.split(';', Qt::SkipEmptyParts))
            QVERIFY2(QSqlQuery(db).exec(sql), qPrintable(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier");
    if (!made.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("indexes made: " + made.join(',') + "$"));
    QVERIFY(env.startProgram());
    QCOMPARE(definitions(), current);
    QCOMPARE(SqlQuery::scalar("SELECT sName FROM tlcustomercom WHERE iID=900001").toString(), QString("上海恒信测试"));
    QCOMPARE(SchemaInstaller::updateIndexes(), QStringList());
}

// The real program killed while it builds the text index of a large file
// leaves the file without any of it; the next start builds it whole, and
// substring searches find through it what a plain LIKE finds.
void TestStartup::killedTextIndexBuildIsDoneAgain()
{
    TestEnv env;
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(env.startProgram());
    QVERIFY(SqlQuery::run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300000) "
                          "INSERT INTO tlcustomercom (iID, sName, sPhone, sMainlm, sAddress) SELECT 1000000+i, "
                          "'杭州客户' || i || '有限公司', '(0571)' || (80000000+i), '联系人' || (i % 997), '文三路' || i || '号' FROM n"));
    QVERIFY(SqlQuery::run("DROP TABLE IF EXISTS tlcustomercom_fts_terms"));
    QVERIFY(SqlQuery::run("DROP TABLE IF EXISTS tlcustomercom_fts"));
    env.stopProgram();

    // The program's stderr up to a line, then the program killed.
    const auto runUntil = [](const QByteArray &line) {
        QProcess program;
        program.start(QStringLiteral(QUENDA_EXE), {});
        if (!program.waitForStarted(30000))
            return QByteArray();
        QByteArray err;
        QDeadlineTimer deadline(180000);
        while (!err.contains(line) && program.state() == QProcess::Running && !deadline.hasExpired()) {
            program.waitForReadyRead(50);
            err += program.readAllStandardError();
        }
        program.kill();
        program.waitForFinished(10000);
        return err;
    };
    const QByteArray killed = runUntil("building the text index of tlcustomercom");
    QVERIFY2(killed.contains("building the text index of tlcustomercom"), killed.constData());
    const auto indexParts = [&path] {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "killed");
        db.setDatabaseName(path);
        int parts = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tlcustomercom_fts%' OR name LIKE "
                       "'tr_tlcustomercom_fts%'") && q.next())
                parts = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("killed");
        return parts;
    };
    QCOMPARE(indexParts(), 0);

    // The next start builds it whole.
    const QByteArray built = runUntil("text index of tlcustomercom built");
    QVERIFY2(built.contains("text index of tlcustomercom built"), built.constData());
    QVERIFY(indexParts() > 4);
    // Whatever the killed build left beside the file went with the build
    // that finished.
    QVERIFY(!QFile::exists(path + ".textindex"));
    // Pieces left by a program ended between the index's commit and their
    // removal go at the next start.
    QVERIFY(QDir().mkpath(path + ".textindex"));
    {
        QFile piece(path + ".textindex/piece0.db");
        QVERIFY(piece.open(QIODevice::WriteOnly) && piece.write("left") == 4);
    }
    QVERIFY(env.startProgram());
    // (The start's upgrade step, as this test's program has no customer module.)
    QVERIFY(SubstringSearch::ensureIndex("tlcustomercom", SubstringSearch::indexedColumns("tlcustomercom")));
    QVERIFY(!QFile::exists(path + ".textindex"));
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlcustomercom WHERE iID>1000000").toInt(), 300000);
    QCOMPARE(SubstringSearch::indexedColumns("tlcustomercom").value(0), QString("sName"));
    const SubstringSearch::Candidates c =
        SubstringSearch::candidates("tlcustomercom", {"sName"}, {"客户29999"}, 100000);
    QVERIFY(c.narrowed());
    SqlQuery found("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%客户29999%' AND iID IN (" + c.sql + ")");
    for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
        found.bind(it.key(), it.value());
    QVERIFY(found.open() && found.next());
    QCOMPARE(found.value(0).toInt(), SqlQuery::scalar("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%客户29999%'").toInt());
    QCOMPARE(found.value(0).toInt(), 11);
}

// Work of a start that lasts shows a progress window within the first
// second, saying what it does; it goes when the work is done.
void TestStartup::longUpgradeShowsItsProgress()
{
    const auto shown = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible())
                return d;
        return static_cast<QProgressDialog *>(nullptr);
    };
    {
        UpgradeProgress progress;
        LongWork::report(QStringLiteral("建立查询索引 tlcustomercom"), 1, 10);
        QVERIFY(!shown());   // a moment of work shows nothing
        QTest::qWait(600);
        LongWork::report(QStringLiteral("建立查询索引 tlcustomercom"), 5, 10);
        QProgressDialog *d = shown();
        QVERIFY(d);
        QVERIFY(progress.shown());
        QVERIFY(d->labelText().contains(QStringLiteral("建立查询索引 tlcustomercom")));
        QCOMPARE(d->value() * 2, d->maximum());
        // A statement that cannot say how far it is: a moving bar.
        LongWork::report(QStringLiteral("建立索引 ix_tlcustomercom_date"), 3, 0);
        QCOMPARE(d->maximum(), 0);
    }
    QVERIFY(!shown());
    LongWork::report(QStringLiteral("after"), 1, 2);   // nobody shows it any more
    QVERIFY(!shown());
}

namespace {

// Makes the file at path look like one made by an earlier version: the
// market clues' table, module, columns, rights and category list were not
// there yet, nor the fees' direction column or one trigger.
const char *const kEarlierVersion =
    "DROP TABLE tlmarketclue;"
    "DELETE FROM TllMyTable_f WHERE iSerNo = 6087;"
    "DELETE FROM TllMyFiled_f WHERE iSerNo = 6087;"
    "DELETE FROM tllSysUserLicense WHERE iSerNo = 6087;"
    "DELETE FROM TllMyBaseInfoSet WHERE iTypeID = 6637;"
    "DELETE FROM TllMyBaseInfo WHERE iTypeID = 6637;"
    "ALTER TABLE tFee DROP COLUMN iExpense;"
    "DROP TRIGGER tr_tllSysUser_name_upd;"
    "PRAGMA user_version = 0";

bool changeFile(const QString &path, const QString &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements.split(';', Qt::SkipEmptyParts)) {
            if (ok && !QSqlQuery(db).exec(sql)) {
                qDebug() << "cannot run" << sql;
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("earlier");
    return ok;
}

// The catalogue rows of the clues, without the ids given on copying.
QStringList clueCatalogue()
{
    QStringList out;
    for (const char *sql : {
             "SELECT iSerNo, sOwnerSortNo, iMgIndex, ishow, iSortTypeNo, iMysys, sTableName, sTableNameAli "
             "FROM TllMyTable_f WHERE iSerNo = 6087",
             "SELECT iSerNo, sFieldName, sFieldNameAli, iFieldType, iNo, iwidth FROM TllMyFiled_f WHERE iSerNo = 6087 ORDER BY iNo, sFieldName",
             "SELECT iSerNo, iUserGroupNo, iNew, iEdit, iDelete, sPara1 FROM tllSysUserLicense WHERE iSerNo = 6087 ORDER BY iUserGroupNo",
             "SELECT * FROM TllMyBaseInfoSet WHERE iTypeID = 6637",
             "SELECT iTypeID, sName, sSortNo FROM TllMyBaseInfo WHERE iTypeID = 6637 ORDER BY sSortNo",
         }) {
        SqlQuery q(sql);
        if (!q.open())
            return {QStringLiteral("cannot read")};
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.query().record().count(); ++i) {
                // Catalogue texts are scrambled anew by each install.
                const QString name = q.query().record().fieldName(i);
                row << (name.startsWith("sTable") ? TextScrambler::unscrambleOrEmpty(q.value(i).toString(), TextScrambler::CatalogueKey)
                                                  : q.value(i).toString());
            }
            out << row.join('|');
        }
    }
    return out;
}

QStringList columnNames(const QString &table)
{
    QStringList out;
    SqlQuery q("PRAGMA table_info(" + table + ")");
    if (q.open())
        while (q.next())
            out << q.str("name");
    return out;
}

} // namespace

// A file made by an earlier version gets, at its next start, the tables,
// columns, triggers and catalogue rows added since; the user's rows and his
// changes to the catalogue stay, and no demonstration row comes back.
void TestStartup::earlierFileGainsWhatWasAddedSince()
{
    TestEnv env;
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(env.startProgram());
    const QStringList catalogue = clueCatalogue();
    QVERIFY(catalogue.size() > 10);
    const QStringList clueColumns = columnNames("tlmarketclue");
    const QStringList feeColumns = columnNames("tFee");
    QCOMPARE(SchemaCatchUp::openStamp(), SchemaInstaller::stamp());
    const int customers = SqlQuery::scalar("SELECT COUNT(*) FROM tlcustomercom").toInt();
    env.stopProgram();
    QVERIFY(changeFile(path, QString(kEarlierVersion)
                                 + ";DELETE FROM tlcustomercom WHERE iID = (SELECT MIN(iID) FROM tlcustomercom)"
                                   ";UPDATE TllMyFiled_f SET iwidth = 321 WHERE iID = (SELECT MIN(iID) FROM TllMyFiled_f)"
                                   ";INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo) VALUES (990001, 6514, '自己的赠品分类', '0099')"));

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("brought up to date: tables made tlmarketclue ; columns added "
                                                       "tFee.iExpense ; catalogue rows added [1-9]"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("indexes made: .*ix_tlmarketclue_name"));
    QVERIFY(env.startProgram());
    QVERIFY(env.dialogs.texts().isEmpty());
    QCOMPARE(columnNames("tlmarketclue"), clueColumns);
    QCOMPARE(columnNames("tFee"), feeColumns);
    QCOMPARE(clueCatalogue(), catalogue);
    QVERIFY2(catalogue.first().startsWith("6087|0301|15|1|6637|2|tlmarketclue|市场线索"), qPrintable(catalogue.first()));
    QCOMPARE(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo = 6087").toInt(), 0);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tr_tllSysUser_name_upd'").toInt(), 1);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlmarketclue").toInt(), 0);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlcustomercom").toInt(), customers - 1);
    QCOMPARE(SqlQuery::scalar("SELECT iwidth FROM TllMyFiled_f WHERE iID = (SELECT MIN(iID) FROM TllMyFiled_f)").toInt(), 321);
    QCOMPARE(SqlQuery::scalar("SELECT sName FROM TllMyBaseInfo WHERE IDinfo = 990001").toString(), QString("自己的赠品分类"));
    // The id counters continue after the rows copied under new ids, and
    // the new module's counter after what its (empty) table holds.
    QVERIFY(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo = -1002").toInt()
            >= SqlQuery::scalar("SELECT MAX(IDinfo) FROM TllMyBaseInfo").toInt());
    QVERIFY(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo = -1005").toInt()
            >= SqlQuery::scalar("SELECT MAX(iID) FROM tllSysUserLicense").toInt());
    QCOMPARE(SchemaCatchUp::openStamp(), SchemaInstaller::stamp());
    env.stopProgram();

    // The next start finds nothing to do and changes nothing.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    QVERIFY(env.startProgram());
    QCOMPARE(clueCatalogue(), catalogue);
    env.stopProgram();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// An earlier file that cannot be brought up to date is refused, named by
// the table it lacks, and left byte for byte as it was; so is a database of
// another program, which is never filled with this program's tables.
void TestStartup::earlierFileThatCannotBeBroughtUpIsLeftAsItWas_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("tried");
    QTest::newRow("a view in the new table's place")
        << QString(kEarlierVersion) + ";CREATE VIEW tlmarketclue AS SELECT 1 AS iID" << "tlmarketclue" << true;
    QTest::newRow("another program's database")
        << "DROP TABLE tllSysUserLicense;DROP TABLE tlmarketclue;PRAGMA user_version = 7" << "tllSysUserLicense" << false;
}

void TestStartup::earlierFileThatCannotBeBroughtUpIsLeftAsItWas()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    QFETCH(bool, tried);
    TestEnv env;
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(env.startProgram());
    env.stopProgram();
    QVERIFY(changeFile(path, change));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    LogWatch::Expect failed("cannot be brought up to date", tried ? LogWatch::MustAppear : LogWatch::MayAppear);
    LogWatch::Expect statement("statement failed: view tlmarketclue already exists", LogWatch::MayAppear);
    LogWatch::Expect refused("lacks the tables " + named);
    QVERIFY(!env.startProgram());
    QCOMPARE(failed.seen(), tried ? 1 : 0);
    QCOMPARE(env.dialogs.texts(), QStringList{"数据库文件缺少数据表“" + named + "”，不能使用这个数据库，程序退出！"});
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestStartup::missingTableEndsWithOneMessageNamingIt_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("users") << "tllSysUser";
    QTest::newRow("catalogue") << "TllMyTable_f";
    QTest::newRow("memo notes") << "tMemos";
    QTest::newRow("customers") << "tlcustomercom";
}

void TestStartup::missingTableEndsWithOneMessageNamingIt()
{
    QFETCH(QString, table);
    TestEnv env;
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(env.startProgram());
    env.stopProgram();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("DROP TABLE " + table));
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const QStringList filesBefore = QDir(env.dataDir()).entryList(QDir::Files);

    LogWatch::Expect refused("lacks the tables " + table);
    QVERIFY(!env.startProgram());
    QCOMPARE(env.dialogs.texts(), QStringList{"数据库文件缺少数据表“" + table + "”，不能使用这个数据库，程序退出！"});
    QVERIFY(!DbConnection::isOpen());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files), filesBefore);
}

// A database the program could read but never save to is refused at start,
// and left as it was. (Permissions do not bind root, who skips this.)
// A subsystem's seed step runs inside the first start, right after the
// script with its number and before the later ones.
void TestStartup::seedStepsRunAfterTheirScript()
{
    TestEnv env(TestEnv::RealFirstStart);
    QString usersSeen;
    SchemaInstaller::instance().registerSeed(1, "probe", [&](QString *) {
        usersSeen = SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser").toString();
        return SqlQuery::run("INSERT INTO inisys (iID, sPara1) VALUES (900001, 'seeded')");
    });
    const bool started = env.startProgram();
    SchemaInstaller::instance().clearSeeds();
    QVERIFY(started);
    QCOMPARE(usersSeen, QString("1")); // admin only: the demonstration users come last
    QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=900001").toString(), QString("seeded"));
    QVERIFY(SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser").toInt() > 1);
}

// Windows are registered again by every test function and may be in a
// program too: a seed registered twice under its name stays one step, so
// the schema's stamp (and the database made from it) stays the same.
void TestStartup::seedRegisteredTwiceStaysOneStep()
{
    const auto seed = [](QString *) { return true; };
    SchemaInstaller::instance().registerSeed(3, "twice", seed);
    const QStringList once = SchemaInstaller::instance().stepNames();
    const int stamp = SchemaInstaller::stamp();
    SchemaInstaller::instance().registerSeed(3, "twice", seed);
    const QStringList again = SchemaInstaller::instance().stepNames();
    const int stampAgain = SchemaInstaller::stamp();
    SchemaInstaller::instance().clearSeeds();
    QCOMPARE(again, once);
    QCOMPARE(once.count(QStringLiteral("3 twice")), 1);
    QCOMPARE(stampAgain, stamp);
}

// A first start whose database cannot be made shows the start-up message
// and leaves no half-made file behind; the next start makes it.
void TestStartup::failedFirstStartLeavesNoDatabase()
{
    TestEnv env(TestEnv::RealFirstStart);
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    SchemaInstaller::instance().registerSeed(4, "failing", [](QString *why) {
        *why = "disk full";
        return false;
    });
    const bool started = env.startProgram();
    SchemaInstaller::instance().clearSeeds();
    QVERIFY(!started);
    QCOMPARE(env.dialogs.texts(), QStringList{kStartFailure});
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files), QStringList());
    env.dialogs.clear();
    QVERIFY(env.startProgram());
    QVERIFY(env.dialogs.calls().isEmpty());
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser WHERE sUserName='admin'").toInt(), 1);
}

// A first start killed at every moment it changes a file of the data
// folder, then two starts: the first makes the database (again) whole and
// without a word, the second opens it as any other start does.
void TestStartup::killedFirstStartIsMadeAgain()
{
#ifndef START_CHILD
    QSKIP("the start child program is not built");
#else
    if (!KillSweep::available())
        QSKIP("the kill library is not built");
    TestEnv env(TestEnv::RealFirstStart);
    const auto folderOf = [&](int k) { return env.root() + "/k" + QString::number(k); };
    const auto child = [&](int k, bool kill) {
        KillSweep::Child c = KillSweep::program(QStringLiteral(START_CHILD), {}, folderOf(k));
        c.kill = kill;
        return c;
    };
    // A whole first start, counting its moments.
    int total = 0;
    const KillSweep::Result whole = KillSweep::run(child(0, false), 0, &total);
    QVERIFY2(whole.exitCode == 0 && !whole.killed, whole.out.constData());
    const QByteArray made = whole.out.trimmed();
    QVERIFY2(made.startsWith("started ") && !made.contains("message"), made.constData());
    QVERIFY2(total >= 4, qPrintable(QString::number(total)));

    QStringList killedAt(total + 1);
    KillSweep::sweep(total, [&](int k) { return child(k, true); }, [&](const KillSweep::Result &r) {
        QVERIFY2(r.killed, r.err.constData());
        const QList<QByteArray> lines = r.err.trimmed().split('\n');
        killedAt[r.killAt] = QString::fromUtf8(lines.last());
    });
    for (const char *round : {"making again", "opening"}) {
        KillSweep::sweep(total, [&](int k) { return child(k, false); }, [&](const KillSweep::Result &r) {
            const QString at = killedAt.value(r.killAt) + " / " + round + ": " + QString::fromUtf8(r.out);
            QVERIFY2(r.exitCode == 0 && r.out.trimmed() == made, qPrintable(at));
            QVERIFY2(NewDatabaseFile::unfinished(folderOf(r.killAt) + "/UXDB.db").isEmpty(), qPrintable(at));
        });
        if (QTest::currentTestFailed())
            return;
    }
#endif
}

void TestStartup::databaseHeldElsewhereIsRefused()
{
    TestEnv env;
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    QVERIFY(env.startProgram());
    env.stopProgram();
    {
        FileHolder other(env.dataDir() + "/UXDB.db");
        QVERIFY(other.held);
        QVERIFY(!env.startProgram());
        QCOMPARE(env.dialogs.texts(), QStringList{kStartFailure});
    }
    env.dialogs.clear();
    QVERIFY(env.startProgram());
}

// The real program started while this one holds the data folder: it is
// refused at the open and leaves the folder as it was.
void TestStartup::secondProgramIsRefused()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    const QDir dir(env.dataDir());
    // Sizes and times only: opening and closing the file here would drop
    // this program's own lock on it.
    // The log file apart: the refusal is written there.
    const auto snapshot = [&] {
        QStringList s;
        for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name))
            if (!fi.fileName().startsWith(QLatin1String(LogFile::FileName)))
                s << fi.fileName() + ' ' + QString::number(fi.size()) + ' '
                         + fi.lastModified().toString(Qt::ISODateWithMs);
        return s;
    };
    const QStringList before = snapshot();

    QProcess second;
    second.start(QStringLiteral(QUENDA_EXE), {});
    QVERIFY(second.waitForStarted(30000));
    QByteArray err;
    QDeadlineTimer deadline(90000);
    while (!err.contains("cannot be opened") && second.state() == QProcess::Running && !deadline.hasExpired()) {
        second.waitForReadyRead(200);
        err += second.readAllStandardError();
    }
    // It now waits on the start-up message (nobody answers it here).
    second.kill();
    second.waitForFinished(10000);
    err += second.readAllStandardError();
    QVERIFY2(err.contains("cannot be opened"), err.constData());
    QCOMPARE(snapshot(), before);
    QFile log(dir.filePath(QLatin1String(LogFile::FileName)));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY2(logged.contains("cannot be opened"), logged.constData());
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser WHERE sUserName='admin'").toInt(), 1);
}

void TestStartup::reopenKeepsFile()
{
    TestEnv env;
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    QVERIFY(env.startProgram());
    DbConnection::close();
    QVERIFY(DatabaseOpener::open(1));
    QCOMPARE(DbConnection::path(), env.dataDir() + "/UXDB.db");
    // The data folder is a file: nothing can be created there.
    env.stopProgram();
    TestEnv broken;
    QFile::remove(broken.dataDir() + "/x");
    QDir(broken.dataDir()).removeRecursively();
    writeFile(broken.dataDir(), "not a folder");
    QVERIFY(!broken.startProgram());
    QCOMPARE(broken.dialogs.texts(), QStringList{kStartFailure});
}

void TestStartup::reopenFailureMessages_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("start") << 0 << QStringList{kStartFailure};
    QTest::newRow("reopen") << 1 << QStringList{"初始化打开数据库出现错误，程序退出！"};
    QTest::newRow("reopen 2") << 2 << QStringList{"初始化打开数据库出现错误，程序退出！"};
    QTest::newRow("quiet") << -1 << QStringList{};
}

void TestStartup::reopenFailureMessages()
{
    QFETCH(int, mode);
    QFETCH(QStringList, messages);
    TestEnv env;
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    QVERIFY(env.startProgram());
    DbConnection::close();
    {
        FileHolder other(env.dataDir() + "/UXDB.db");
        QVERIFY(other.held);
        QVERIFY(!DatabaseOpener::open(mode));
        QCOMPARE(env.dialogs.texts(), messages);
        QVERIFY(!DbConnection::isOpen());
    }
    env.dialogs.clear();
    QVERIFY(DatabaseOpener::open(mode));
    QVERIFY(env.dialogs.calls().isEmpty());
}

// Reopening (around a backup or restore) finds the file gone: that is a
// failure, not a reason to start over on a new, empty database.
void TestStartup::reopenNeverMakesANewDatabase()
{
    TestEnv env;
    // The refused start is logged with its reason.
    LogWatch::Expect refused(QStringLiteral("cannot be opened"), LogWatch::MayAppear);
    QVERIFY(env.startProgram());
    QVERIFY(SqlQuery::run("UPDATE tllSysUser SET iLogCout=41 WHERE sUserName='admin'"));
    DbConnection::close();
    const QString path = env.dataDir() + "/UXDB.db";
    QVERIFY(QFile::rename(path, path + ".moved"));
    QVERIFY(!DatabaseOpener::open(1));
    QCOMPARE(env.dialogs.texts(), QStringList{"初始化打开数据库出现错误，程序退出！"});
    QCOMPARE(QDir(env.dataDir()).entryList(QDir::Files), QStringList{"UXDB.db.moved"});
    QVERIFY(QFile::rename(path + ".moved", path));
    env.dialogs.clear();
    QVERIFY(DatabaseOpener::open(1));
    QCOMPARE(SqlQuery::scalar("SELECT iLogCout FROM tllSysUser WHERE sUserName='admin'").toInt(), 41);
}

void TestStartup::userInfoAndLoginStamps()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    Session &s = session();
    s.CurrentUserId = 77;
    s.CurrentUserDbName = "keep";
    LoginSession::loadUser(9999);
    QCOMPARE(s.CurrentUserId, 77);
    QCOMPARE(s.CurrentUserDbName, QString("keep"));
    LoginSession::loadUser(2);
    QCOMPARE(s.CurrentUserId, 2);
    QCOMPARE(s.CurrentUserDbName, QString("admin"));
    QCOMPARE(s.CurrentUserGroupNo, 1);
    QCOMPARE(s.CurrentUserGroupName, QString("系统管理员"));

    LoginSession::stampLogin(2, 1);
    LoginSession::stampLogin(2, 1);
    SqlQuery q("SELECT iStat, iLogCout, dLastlogin, dLastlogout FROM tllSysUser WHERE iUserID=2");
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.integer("iStat"), 1);
    QCOMPARE(q.integer("iLogCout"), 2);
    QVERIFY(q.dateTime("dLastlogin").secsTo(QDateTime::currentDateTime()) < 60);
    QVERIFY(q.str("dLastlogout").isEmpty());
    LoginSession::stampLogin(2, 0);
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.integer("iStat"), 0);
    QCOMPARE(q.integer("iLogCout"), 2);
    QVERIFY(q.dateTime("dLastlogout").isValid());
}

void TestStartup::registryValues()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QString value = "left over";
    value = UserSettings::read("qvnever");
    QCOMPARE(value, QString());
    QVERIFY(UserSettings::write("qvhsysedt_w6061", "812"));
    value = UserSettings::read("qvhsysedt_w6061");
    QCOMPARE(value, QString("812"));
    // The settings folder cannot be made: the write says so, and logs it.
    QVERIFY(QDir(env.configDir() + "/lumbrook").removeRecursively());
    QFile blocker(env.configDir() + "/lumbrook");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogWatch::Expect failed(QStringLiteral("cannot write user setting \"qvhsysedt_w6061\""));
    QVERIFY(!UserSettings::write("qvhsysedt_w6061", "900"));
}

void TestStartup::serverSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("told");   // the warning shown, if any
    QTest::newRow("no file") << QByteArray() << "127.0.0.1" << 8208 << "8303" << "8017" << "";
    QTest::newRow("values") << QByteArray("ServerIP=10.1.2.3\nServerPort=9100\nPhonePort=1\nChatPort=2\n")
                            << "10.1.2.3" << 9100 << "1" << "2" << "";
    QTest::newRow("lower-case names") << QByteArray("serverip=10.9.9.9\nchatport=7000\n")
                                      << "10.9.9.9" << 8208 << "8303" << "7000" << "";
    QTest::newRow("bad port keeps the rest") << QByteArray("ServerPort=abc\nServerIP=10.0.0.5\nChatPort=8100\n")
                                             << "10.0.0.5" << 8208 << "8303" << "8100" << "";
    QTest::newRow("empty port") << QByteArray("ServerPort=\n") << "127.0.0.1" << 8208 << "8303" << "8017" << "";
    QTest::newRow("port 0") << QByteArray("ServerPort=0\n") << "127.0.0.1" << 8208 << "8303" << "8017" << "";
    QTest::newRow("negative port") << QByteArray("ServerPort=-5\n") << "127.0.0.1" << 8208 << "8303" << "8017" << "";
    QTest::newRow("port above 65535") << QByteArray("ServerPort=70000\n") << "127.0.0.1" << 8208 << "8303" << "8017" << "";
    QTest::newRow("highest port") << QByteArray("ServerPort=65535\n") << "127.0.0.1" << 65535 << "8303" << "8017" << "";
    QTest::newRow("lowest port") << QByteArray("ServerPort=1\n") << "127.0.0.1" << 1 << "8303" << "8017" << "";
    QTest::newRow("by name, none given") << QByteArray("ServerLink=1\n") << "" << 8208 << "8303" << "8017" << "";
    QTest::newRow("by name, localhost") << QByteArray("ServerLink=1\nServerUrl=localhost\n") << "127.0.0.1"
                                        << 8208 << "8303" << "8017" << "";
    // A value far past any host, port or path: refused by name, the other
    // keys still read.
    QTest::newRow("an over-long value") << "ServerIP=" + QByteArray(50 * 1024 * 1024, '1') + "\nChatPort=8100\n"
                                        << "127.0.0.1" << 8208 << "8303" << "8100"
                                        << "设置文件Settings.ini中[ServerIP]的值太长（超过4096个字符），不是有效的设置，已忽略，程序使用默认值。";
}

void TestStartup::serverSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, phone);
    QFETCH(QString, chat);
    QFETCH(QString, told);
    TestEnv env;
    if (!ini.isEmpty())
        writeFile(env.dataDir() + "/Settings.ini", ini);
    ServerSettings::reset();
    QCOMPARE(ServerSettings::ServerHost, host);
    QCOMPARE(ServerSettings::TransportHost, host);
    QCOMPARE(ServerSettings::TransportPort, port);
    QCOMPARE(ServerSettings::PhonePort, phone);
    QCOMPARE(ServerSettings::ChatPort, chat);
    QCOMPARE(env.dialogs.calls().isEmpty() ? QString() : env.dialogs.lastText(), told);
    QCOMPARE(session().ServerStatusText, QString("连接服务端IP:") + host);
    QCOMPARE(ServerSettings::SettingsList.value("AtbakdaTime", "12:30"), QString("12:30"));
}

void TestStartup::hostAddressIsLastIpv4_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("one") << QStringList{"10.0.0.7"} << "10.0.0.7";
    QTest::newRow("the last of several") << QStringList{"10.0.0.7", "192.168.1.20", "172.16.0.3"} << "172.16.0.3";
    QTest::newRow("IPv6 after it is passed over") << QStringList{"10.0.0.7", "192.168.1.20", "fe80::1"}
                                                  << "192.168.1.20";
    QTest::newRow("IPv6 only") << QStringList{"::1", "fe80::1"} << "";
}

void TestStartup::hostAddressIsLastIpv4()
{
    // The server host read through its name and the address a login is
    // stamped with both take the last IPv4 address the lookup gives.
    QFETCH(QStringList, addresses);
    QFETCH(QString, expected);
    QList<QHostAddress> list;
    for (const QString &a : addresses)
        list << QHostAddress(a);
    QCOMPARE(HostAddresses::lastIpv4(list), expected);
}

void TestStartup::showLoginSetsLockMode()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QList<int> seen;
    WindowRegistry::instance().setLoginFactory([&](int lockUser) {
        seen << lockUser;
        return new QDialog;
    });
    ModalRunner::setRunner([](QDialog *) { return int(QDialog::Accepted); });
    LoginSession::showLogin(-1);
    QCOMPARE(session().LockScreenMode, 0);
    LoginSession::showLogin(3);
    QCOMPARE(session().LockScreenMode, 1);
    // The normal login leaves the lock state to the login window.
    LoginSession::showLogin(-1);
    QCOMPARE(session().LockScreenMode, 1);
    QCOMPARE(seen, QList<int>({-1, 3, -1}));
    ModalRunner::setRunner({});
    WindowRegistry::instance().setLoginFactory({});
}

void TestStartup::setMainWindowShowsAndCloses()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QWidget main;
    session().FmQuendaMain = &main;
    LoginSession::setMainWindow(1);
    QVERIFY(main.isVisible());
    LoginSession::setMainWindow(0);
    QVERIFY(!main.isVisible());
    session().FmQuendaMain = nullptr;
}

void TestStartup::timeStampIdsAreUnique()
{
    QSet<QString> ids;
    QString last;
    for (int i = 0; i < 5000; ++i) {
        const QString id = TimeStampIds::next();
        QCOMPARE(id.size(), 19);
        QVERIFY(id > last);
        // The random part stays below 99, even when ids are made faster
        // than the clock ticks.
        QVERIFY2(id.right(2).toInt() <= 98, qPrintable(id));
        last = id;
        ids.insert(id);
    }
    QCOMPARE(ids.size(), 5000);
    QVERIFY(last.startsWith(QDate::currentDate().toString("yyyyMMdd")));
}

void TestStartup::statementSplitting()
{
    const QStringList s = SchemaInstaller::splitStatements(
        "-- comment\nCREATE TABLE a (\n  x INTEGER\n);\n\nINSERT INTO a VALUES (1);\nINSERT INTO a VALUES (2)");
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0], QString("CREATE TABLE a (\n  x INTEGER\n);"));
    QCOMPARE(s[2], QString("INSERT INTO a VALUES (2)"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
