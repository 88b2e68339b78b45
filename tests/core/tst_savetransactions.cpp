/*
 * Runs a list of multi-step saves twice, once while a foreign transaction blocks them and once
 * without it. The list holds a name and a function per save, the data function turns it into rows
 * of indexes, and the test body compares snapshots of the whole database around each call. The
 * first run must report failure and leave the snapshot equal; the second must succeed and change
 * it.
 */
#include <QTest>
#include <functional>

#include <baseinfostore.h>
#include <columnlayoutstore.h>
#include <dbsnapshot.h>
#include <logwatch.h>
#include <modulecounter.h>
#include <modulefields.h>
#include <rightsstore.h>
#include <shareuserstore.h>
#include <substringsearch.h>
#include <sysuserstore.h>
#include <testenv.h>
#include <transactionguard.h>

namespace {

// A save that writes in one transaction; true when it reports a failure.
struct Save
{
    const char *name;
    // Wraps the different result conventions of the stores, such as a negative number, false or a
    // status other than Ok, into one answer: true means failed.
    std::function<bool()> fails;
};

// Returns the id of the field row after skipping that many, so 0 gives the lowest id and 1 the
// next. The ids are looked up and not fixed here.
int firstField(int skip)
{
    return dbcheck::number(QStringLiteral("SELECT iID FROM TllMyFiled_f ORDER BY iID LIMIT 1 OFFSET :n"),
                           {{QStringLiteral("n"), skip}});
}

// The user's id and group are read first, as the rename needs both. A user who cannot be found
// counts as a failure, so the second run cannot pass without a rename.
bool renameUserFails()
{
    const std::optional<int> id = SysUserStore::userIdByName(QStringLiteral("王芳"));
    const std::optional<SysUserRow> user = id ? SysUserStore::user(*id) : std::nullopt;
    return !user || SysUserStore::renameUser(*id, user->iUserGroupNo, QStringLiteral("王芳芳")) != SysUserStore::Ok;
}

const QList<Save> &saves()
{
    // Built once and kept for the whole run, so the references and names taken from it stay valid.
    // The database calls sit inside the functions: the data function also walks this list, before
    // the test body has started a program.
    static const QList<Save> all{
        {"module counter", [] { return ModuleCounter::next(SysUserStore::IdCounter) < 0; }},
        {"new user group", [] { return SysUserStore::addGroup(QStringLiteral("采购部"), 9) != SysUserStore::Ok; }},
        {"renamed user group",
         [] { return SysUserStore::renameGroup(3, QStringLiteral("销售一部"), 2) != SysUserStore::Ok; }},
        {"renamed user", renameUserFails},
        {"module granted", [] { return RightsStore::grant(3, 6061) < 0; }},
        {"branch granted", [] { return RightsStore::grantBranch(3, QStringLiteral("99")) < 0; }},
        {"branch revoked", [] { return !RightsStore::revokeBranch(1, QStringLiteral("99")); }},
        {"module rights",
         [] {
             return RightsStore::saveModule(1, 6061, true, QStringLiteral("00000000000000000"), {{"iNew", 0}}, 5)
                    != RightsStore::Saved;
         }},
        {"list entry", [] { return BaseInfoStore::addEntry(5001, QStringLiteral("合作伙伴")) != BaseInfoStore::Ok; }},
        {"category deleted",
         [] { return BaseInfoStore::deleteCategory(5001, QStringLiteral("0001")) != BaseInfoStore::Ok; }},
        {"field titles",
         [] {
             return !ModuleFields::setTitles({{QString(), QStringLiteral("甲"), firstField(0)},
                                              {QString(), QStringLiteral("乙"), firstField(1)}});
         }},
        {"column widths",
         [] {
             return ColumnLayoutStore::save({{firstField(0), true, 123}, {firstField(1), true, 45}},
                                            ColumnLayoutStore::Width)
                    != ColumnLayoutStore::Saved;
         }},
        {"record shared",
         [] { return !ShareUserStore::add(QStringLiteral("tlshare"), QStringLiteral("7"), {QStringLiteral("admin"), QStringLiteral("王芳")}); }},
        {"text index", [] { return !SubstringSearch::ensureIndex(QStringLiteral("inisys"), {QStringLiteral("sPara1")}); }},
    };
    return all;
}

} // namespace

// Every save that writes several rows runs in a transaction; when that
// transaction cannot begin, the save must report the failure and write
// nothing, rather than commit its statements one by one.
class TestSaveTransactions : public QObject
{
    Q_OBJECT
private slots:
    void saveThatCannotBeginWritesNothing_data();
    void saveThatCannotBeginWritesNothing();
};

void TestSaveTransactions::saveThatCannotBeginWritesNothing_data()
{
    QTest::addColumn<int>("save");
    for (int i = 0; i < saves().size(); ++i)
        QTest::newRow(saves().at(i).name) << i;
}

void TestSaveTransactions::saveThatCannotBeginWritesNothing()
{
    QFETCH(int, save);
    const Save &s = saves().at(save);
    TestEnv env;
    QVERIFY(env.startProgram());
    env.loginAdmin();
    // The table for the shared record entry is created ahead of the snapshot, otherwise the table
    // itself would count as a change.
    dbcheck::exec(QStringLiteral("CREATE TABLE tlshare (sID TEXT, sUser TEXT)"));
    const QStringList before = dbcheck::wholeDatabase();

    // A transaction already open on the connection: no guard can begin its
    // own. Ending it with COMMIT keeps whatever the save wrote meanwhile.
    dbcheck::exec(QStringLiteral("BEGIN"));
    {
        // The refused BEGIN is expected in the log, and the expectation lives for this block
        // alone.
        LogWatch::Expect refused(QStringLiteral("statement failed"));
        QVERIFY(s.fails());
    }
    // A guard that failed to begin must not stay counted, or later saves would believe they run
    // inside an outer transaction.
    QCOMPARE(TransactionGuard::depth(), 0);
    dbcheck::exec(QStringLiteral("COMMIT"));
    QCOMPARE(dbcheck::wholeDatabase(), before);
    QCOMPARE(env.dialogs.calls().size(), 0);

    // Once a transaction can begin, the same save writes.
    QVERIFY(!s.fails());
    // Shows that the equal snapshots above mean something: this save does change the database when
    // it is let through.
    QVERIFY(dbcheck::wholeDatabase() != before);
}

QTEST_MAIN(TestSaveTransactions)
#include "tst_savetransactions.moc"
