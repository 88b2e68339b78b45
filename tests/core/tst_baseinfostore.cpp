/*
 * Checks how BaseInfoStore numbers child codes, changes category trees and plain lists, and leaves
 * the data as it was when a write is refused or fails. Fixture rows go straight in by SQL under
 * two type ids of the test's own, and results are read back through the store or by SQL helpers.
 * The numbering test works on code lists alone. The others start a TestEnv of their own and must
 * call startProgram before addTypes, since the fixture statements need the program's database.
 */
#include <QSqlRecord>
#include <QTest>

#include <baseinfostore.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>

namespace {

constexpr int kTree = 9901; // a category tree of the test's own
constexpr int kList = 9902; // a plain list

// Ends the whole test program through qFatal when a statement fails, so a later check cannot blame
// the store for half-made fixture data.
void run(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        qFatal("fixture statement failed: %s: %s", qPrintable(sql), qPrintable(error));
}

// The two types differ in iFieldType: 3 for the tree, 2 for the plain list. Both carry 测试, which
// is why the search in plainLists expects two hits.
void addTypes()
{
    run("INSERT INTO TllMyBaseInfoSet (iTypeID,sBaseInfo,sSerNo,iFieldType) VALUES (9901,'测试分类','测试',3),"
        "(9902,'测试选项','测试',2)");
}

// Fixture rows take ids far above the counter's, as rows of another seat would.
void addNode(const QString &code, const QString &name = QString())
{
    // Static, so numbering runs on from one test function to the next; the first row gets 900001.
    static int id = 900000;
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (:i,:t,:n,:c)",
        {{"i", ++id}, {"t", kTree}, {"n", name.isEmpty() ? "节点" + code : name}, {"c", code}});
}

// Codes sort as text, which puts a parent right before its subtree: 0001, 000101, 0002. Rows of
// other types are left out.
QStringList codes()
{
    QStringList out;
    SqlQuery q("SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID=9901 ORDER BY sSortNo");
    q.open();
    while (q.next())
        out << q.str("sSortNo");
    return out;
}

// Takes the rows of all types in id order and adds the id counter as a last element. Two snapshots
// are therefore equal only if no row changed and no id was spent in between.
QStringList snapshot()
{
    QStringList rows;
    SqlQuery q("SELECT IDinfo,iTypeID,sName,sSortNo FROM TllMyBaseInfo ORDER BY IDinfo");
    q.open();
    while (q.next())
        rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.str("sName") + "|" + q.str("sSortNo");
    rows << SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1002").toString();
    return rows;
}

// Both ends are included and numbers are padded to two digits: ("00", 1, 3) gives 0001, 0002,
// 0003.
QStringList numbered(const QString &parent, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << parent + QString("%1").arg(i, 2, 10, QChar('0'));
    return out;
}

} // namespace

class TestBaseInfoStore : public QObject
{
    Q_OBJECT
private slots:
    void nextChildCode_data();
    void nextChildCode();
    void categories();
    void fullLevelIsRefusedAndNothingChanges();
    void plainLists();
    void failedWritesChangeNothing_data();
    void failedWritesChangeNothing();
};

// The rule behind the rows: take the highest two-digit number among the direct children and add
// one. Only when 99 is taken is the lowest free number used, and an empty result means the level
// is full.
void TestBaseInfoStore::nextChildCode_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no children") << "0003" << QStringList{"00", "0003"} << "000301";
    QTest::newRow("after the last child") << "00" << QStringList{"0001", "0003", "000301"} << "0004";
    // 000199 is four characters longer than the parent, so it belongs to 0001; the highest child
    // of 00 stays 01 and the next is 02.
    QTest::newRow("grandchildren do not count") << "00" << QStringList{"0001", "000199"} << "0002";
    QTest::newRow("deep level") << "0001020304" << QStringList{"000102030405"} << "000102030406";
    // Nothing follows 99, so the search goes back to the lowest free number, here 04.
    QTest::newRow("99 taken, a gap is used") << "00" << (numbered("00", 1, 3) + numbered("00", 5, 99)) << "0004";
    QTest::newRow("99 alone") << "00" << QStringList{"0099"} << "0001";
    QTest::newRow("level full") << "00" << numbered("00", 1, 99) << "";
    QTest::newRow("98 children") << "00" << numbered("00", 1, 98) << "0099";
    QTest::newRow("letters are no number") << "00" << QStringList{"00AB", "0002"} << "0003";
}

void TestBaseInfoStore::nextChildCode()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, codes);
    QFETCH(QString, expected);
    QCOMPARE(BaseInfoStore::nextChildCode(parent, codes), expected);
}

void TestBaseInfoStore::categories()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addTypes();
    // Read before the first add, because the first new id must be exactly one above it.
    const int counter = SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=-1002").toInt();

    // An empty tree starts below "00"; levels go as deep as asked.
    QString code;
    int id = 0;
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "华东", &code, &id), BaseInfoStore::Ok);
    QCOMPARE(code, QString("0001"));
    QCOMPARE(id, counter + 1);
    QString parent = code;
    // Each round adds below the code just made, two digits at a time: 4 + 6 * 2 = 16 characters at
    // the end.
    for (int level = 0; level < 6; ++level) {
        QCOMPARE(BaseInfoStore::addCategory(kTree, parent, "下级", &code), BaseInfoStore::Ok);
        QCOMPARE(code, parent + "01");
        parent = code;
    }
    QCOMPARE(code.size(), 16);
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "华南", &code), BaseInfoStore::Ok);
    QCOMPARE(code, QString("0002"));

    // Renaming touches one node; deleting takes the whole subtree of this
    // type only.
    addNode("0001", "别的类型同码"); // same code, but typed below as another type
    // addNode writes kTree rows only, so the row is moved to type 9902 afterwards. It is picked by
    // name because two rows of the tree carry 0001 at this moment.
    run("UPDATE TllMyBaseInfo SET iTypeID=9902 WHERE sName='别的类型同码'");
    QCOMPARE(BaseInfoStore::renameCategory(kTree, "0002", "华南区"), BaseInfoStore::Ok);
    QCOMPARE(BaseInfoStore::renameCategory(kTree, "0077", "无"), BaseInfoStore::NotFound);
    QCOMPARE(BaseInfoStore::deleteCategory(kTree, "0001"), BaseInfoStore::Ok);
    QCOMPARE(codes(), QStringList{"0002"});
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM TllMyBaseInfo WHERE sName='别的类型同码'").toInt(), 1);
    // A deleted number is not handed out again while a later one exists.
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "西部", &code), BaseInfoStore::Ok);
    // 0001 is free again, but 0002 is the highest child, so the next number is 3.
    QCOMPARE(code, QString("0003"));
    // Wildcards in a code are plain characters.
    QCOMPARE(BaseInfoStore::deleteCategory(kTree, "%"), BaseInfoStore::NotFound);
    // Blanks must not shrink to an empty prefix, which would match the whole tree.
    QCOMPARE(BaseInfoStore::deleteCategory(kTree, "  "), BaseInfoStore::NotFound);
    QCOMPARE(codes(), (QStringList{"0002", "0003"}));
}

void TestBaseInfoStore::fullLevelIsRefusedAndNothingChanges()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addTypes();
    // Ninety-eight children leave one number: the next add takes 99 and the one after it finds the
    // level full.
    for (const QString &c : numbered("00", 1, 98))
        addNode(c);
    QString code;
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "第99个", &code), BaseInfoStore::Ok);
    QCOMPARE(code, QString("0099"));
    // Taken after 0099 was stored, so the refused add is measured against the counter as the last
    // good add left it.
    const QStringList before = snapshot();
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "第100个", &code), BaseInfoStore::LevelFull);
    QCOMPARE(snapshot(), before);
    // A deletion frees a number, which the next node takes.
    QCOMPARE(BaseInfoStore::deleteCategory(kTree, "0042"), BaseInfoStore::Ok);
    QCOMPARE(BaseInfoStore::addCategory(kTree, "00", "补位", &code), BaseInfoStore::Ok);
    // 99 is still taken, so the gap search runs and 42 is the one number it can find.
    QCOMPARE(code, QString("0042"));
    QCOMPARE(codes().count("0042"), 1);
}

void TestBaseInfoStore::plainLists()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    addTypes();
    int a = 0, b = 0;
    QCOMPARE(BaseInfoStore::addEntry(kList, "电话", &a), BaseInfoStore::Ok);
    QCOMPARE(BaseInfoStore::addEntry(kList, "电话", &b), BaseInfoStore::Ok); // asked first, then allowed twice
    QVERIFY(b == a + 1);
    QVERIFY(BaseInfoStore::nameExists(kList, "电话"));
    QVERIFY(!BaseInfoStore::nameExists(kTree, "电话"));
    QCOMPARE(BaseInfoStore::renameEntry(b, kList, "传真"), BaseInfoStore::Ok);
    QCOMPARE(BaseInfoStore::entries(kList).size(), 2);
    // Row b was added last and still comes first after its renaming, so entries are not listed by
    // id.
    QCOMPARE(BaseInfoStore::entries(kList).first().sName, QString("传真"));
    QCOMPARE(BaseInfoStore::deleteEntry(a), BaseInfoStore::Ok);
    QCOMPARE(BaseInfoStore::deleteEntry(a), BaseInfoStore::NotFound);
    // A lower bound, since the started database may hold tree types besides the fixture's.
    QCOMPARE(BaseInfoStore::types(3).size() >= 1, true);
    QCOMPARE(BaseInfoStore::searchTypes("测试").size(), 2);
    QCOMPARE(BaseInfoStore::searchTypes("%").size(), 0);
    QCOMPARE(BaseInfoStore::type(kTree)->iFieldType, 3);
}

// The numbers select the case of the switch in the test function.
void TestBaseInfoStore::failedWritesChangeNothing_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("add entry") << 0;
    QTest::newRow("add category") << 1;
    QTest::newRow("delete subtree") << 2;
}

void TestBaseInfoStore::failedWritesChangeNothing()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    QFETCH(int, operation);
    TestEnv env;
    QVERIFY(env.startProgram());
    addTypes();
    for (const QString &c : {"0001", "000101", "000102", "0002"})
        addNode(c);
    const QStringList before = snapshot();
    // The triggers come after the fixture rows, which the insert trigger would refuse too. ABORT
    // takes back only the failing statement, so whatever the store did earlier in the same
    // operation, such as moving the counter, must be rolled back by the store itself.
    run("CREATE TRIGGER qv_fail_ins BEFORE INSERT ON TllMyBaseInfo BEGIN SELECT RAISE(ABORT,'refused'); END");
    // Refuses one row in the middle of the subtree 0001, 000101, 000102. If the others were
    // deleted before it, the snapshot shows whether they came back.
    run("CREATE TRIGGER qv_fail_del BEFORE DELETE ON TllMyBaseInfo WHEN OLD.sSortNo='000102' "
        "BEGIN SELECT RAISE(ABORT,'refused'); END");
    switch (operation) {
    case 0: QCOMPARE(BaseInfoStore::addEntry(kList, "x"), BaseInfoStore::DatabaseError); break;
    case 1: QCOMPARE(BaseInfoStore::addCategory(kTree, "0001", "x"), BaseInfoStore::DatabaseError); break;
    case 2: QCOMPARE(BaseInfoStore::deleteCategory(kTree, "0001"), BaseInfoStore::DatabaseError); break;
    }
    // The counter too: no id is spent on a row that was not written.
    QCOMPARE(snapshot(), before);
}

QTEST_MAIN(TestBaseInfoStore)
#include "tst_baseinfostore.moc"
