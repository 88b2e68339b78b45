// The reads behind the tree and combo fillers and the login stamps: the
// catalogue, the lookup lists, a module's field list and the users, taken
// without any window (the program runs without a widget application here).
#include <QTest>

#include <baseinfostore.h>
#include <codedrows.h>
#include <coremodules.h>
#include <logwatch.h>
#include <modulecatalogue.h>
#include <modulefields.h>
#include <moduletree.h>
#include <relatedpickerquery.h>
#include <rowset.h>
#include <userdirectory.h>
#include <sysuserstore.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
// A failing fixture statement stops the program at once, as the tests below share one database and
// would otherwise report misleading differences.
void run(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        qFatal("fixture statement failed: %s: %s", qPrintable(sql), qPrintable(error));
}

// toInt makes 0 of an invalid or non-numeric value, so a result of 0 does not prove that a row was
// read.
int scalar(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}
} // namespace

// One environment serves all test functions, so what one of them writes is still there for the
// next. They keep apart by using type and module ids of their own (9901 to 9905, 99901 to 99905),
// and changes to users that would disturb another test are taken back at its end.
class TestCatalogReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void comboItems_data();
    void comboItems();
    void categoryTreeRows();
    void groupModuleRows();
    void unreadableTablesGiveNothing_data();
    void unreadableTablesGiveNothing();
    void fieldTitlesAndFlags();
    void usersByNameAndLoginStamps();
    void moduleMemo();
    void everyListedModuleShowsOwnColumns();
    void categoriesAndAllowedBranches_data();
    void categoriesAndAllowedBranches();
    void inputFieldsAndTitleEdits();
    void pickerUsersByGroup();
    void rankedNames();
    void rowSetReads_data();
    void rowSetReads();
    void allowedUsersInTheirOrder();

private:
    // Owned by the class: made in initTestCase, stopped and deleted in cleanupTestCase.
    TestEnv *m_env = nullptr;
};

void TestCatalogReads::initTestCase()
{
    m_env = new TestEnv;
    // Must come before the inserts, which need the started program's database. If it fails, QtTest
    // skips the test functions.
    QVERIFY(m_env->startProgram());
    run("INSERT INTO TllMyBaseInfoSet (iTypeID,sBaseInfo,sSerNo,iFieldType) VALUES (9901,'测试分类','测试',3),"
        "(9902,'测试选项','测试',2)");
    // Stored out of order; "00_1" checks that a code prefix is literal.
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES "
        "(900001,9901,'上海','000101'),(900002,9901,'华东','0001'),(900003,9901,'北京','0002'),"
        "(900004,9901,'下划线','00_1'),(900005,9902,'传真',''),(900006,9902,'电话','')");
}

void TestCatalogReads::cleanupTestCase()
{
    m_env->stopProgram();
    delete m_env;
}

// With byCode an item reads code|name and the list follows the codes; without it the names alone
// are listed and sorted. plainNames drops the code from the item but leaves the order to byCode.
void TestCatalogReads::comboItems_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<bool>("plainNames");
    QTest::addColumn<QStringList>("expected");
    // Names sort by their stored text (SQLite's binary order).
    QTest::newRow("plain list by name") << 9902 << "" << false << false << QStringList{"传真", "电话"};
    // Text order puts 000101 between 0001 and 0002, and 00_1 last because "_" sorts after the
    // digits.
    QTest::newRow("tree by code") << 9901 << "" << true << false
                                  << QStringList{"0001|华东", "000101|上海", "0002|北京", "00_1|下划线"};
    // Still in code order: sorted by name, 上海 would come before 华东.
    QTest::newRow("tree as names") << 9901 << "" << true << true << QStringList{"华东", "上海", "北京", "下划线"};
    // The prefix takes in the branch's own node as well as what lies below it.
    QTest::newRow("one branch") << 9901 << "0001" << true << false << QStringList{"0001|华东", "000101|上海"};
    // Read as a LIKE wildcard, "00_" would let all four codes through.
    QTest::newRow("underscore is literal") << 9901 << "00_" << true << false << QStringList{"00_1|下划线"};
    // Type 9903 has neither a type row nor entries. That is an empty list, not a failed read, as
    // the test function insists on a value.
    QTest::newRow("list without its type row") << 9903 << "" << false << false << QStringList{};
}

void TestCatalogReads::comboItems()
{
    QFETCH(int, typeId);
    QFETCH(QString, prefix);
    QFETCH(bool, byCode);
    QFETCH(bool, plainNames);
    QFETCH(QStringList, expected);
    // An optional without a value stands for a failed read and an empty list for nothing found, so
    // the value is checked before it is used.
    const std::optional<QStringList> items = BaseInfoStore::comboItems(typeId, prefix, byCode, plainNames);
    QVERIFY(items);
    QCOMPARE(*items, expected);
    // The plain reader keeps the stored order.
    QCOMPARE(BaseInfoStore::names(9902), std::optional<QStringList>(QStringList{"传真", "电话"}));
}

// Reads the same fixture through both readers: ModuleTree limited to the branch 0001, then
// CodedRows over the whole type.
void TestCatalogReads::categoryTreeRows()
{
    const auto rows = ModuleTree::read("TllMyBaseInfo", "sSortNo", "sName", 9901, "0001");
    QVERIFY(rows);
    QStringList seen;
    for (const ModuleTree::Row &r : *rows)
        seen << QStringLiteral("%1 %2 L%3 #%4").arg(r.code, r.caption).arg(r.level).arg(r.infoId);
    // The level is half the code's length: 0001 gives 2 and 000101 gives 3. The id after # ties
    // each row to its record, which were stored in the opposite order.
    QCOMPARE(seen, (QStringList{"0001 华东 L2 #900002", "000101 上海 L3 #900001"}));

    const auto coded = CodedRows::read("TllMyBaseInfo", "sSortNo", "sName", 9901);
    QVERIFY(coded);
    QStringList codes;
    for (const CodedRows::Row &r : *coded)
        codes << r.code + ' ' + r.caption;
    QCOMPARE(codes, (QStringList{"0001 华东", "000101 上海", "0002 北京", "00_1 下划线"}));
}

// The administrators' modules come with their captions readable, the
// lookup-list settings under their fixed name, and levels from the codes.
void TestCatalogReads::groupModuleRows()
{
    const int group = scalar("SELECT iUserGroupNo FROM tllSysUser WHERE sUserName='admin'");
    // With GroupModules in place of a type id, the first argument is the number of the user group
    // instead of a table name, and the columns carry the alias b.
    const auto rows = ModuleTree::read(QString::number(group), "b.sOwnerSortNo", "b.sTableNameAli",
                                       ModuleTree::GroupModules, QString());
    QVERIFY(rows);
    QVERIFY(rows->size() > 10);
    bool customers = false;
    bool settings = false;
    for (const ModuleTree::Row &r : *rows) {
        // A code of four characters gives level 2; long codes stop at MaxLevels - 1, so a level
        // never reaches MaxLevels.
        QCOMPARE(r.level, qMin(r.code.size() / 2, ModuleTree::MaxLevels - 1));
        QVERIFY2(!r.caption.isEmpty(), qPrintable(r.code));
        // Each flag keeps its true once a matching row was seen, so one good row anywhere in the
        // list is enough. The customer module must also bring its table name.
        customers = customers || (r.module == Module::Customer && !r.tableName.isEmpty());
        settings = settings || (r.module == Module::LookupListSettings && r.caption == QStringLiteral("常用信息设置"));
    }
    QVERIFY(customers);
    QVERIFY(settings);

    const auto granted = CodedRows::read(QString::number(group), "b.sOwnerSortNo", QString(), CodedRows::GroupModules);
    QVERIFY(granted);
    // Counted by a separate join of the licences with the module table, so that a granted module
    // which is lost or listed twice shows up.
    QCOMPARE(granted->size(), scalar(QStringLiteral("SELECT COUNT(*) FROM tllSysUserLicense AS a,TllMyTable_f AS b "
                                                    "WHERE a.iUserGroupNo=%1 AND a.iSerNo=b.iSerNo").arg(group)));
    QVERIFY(std::all_of(granted->begin(), granted->end(), [](const CodedRows::Row &r) { return r.serNo != 0; }));
}

// The last column tells where a read is expected to stop: false when the name itself is refused
// before any SQL runs, true when the database reports the failure.
void TestCatalogReads::unreadableTablesGiveNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("codeField");
    QTest::addColumn<bool>("reachesTheDatabase");
    QTest::newRow("table name with a statement") << "TllMyBaseInfo;DROP TABLE x" << "sSortNo" << false;
    // SQL would accept this text after ORDER BY, but with the blank it is no plain column name.
    QTest::newRow("column with a blank") << "TllMyBaseInfo" << "sSortNo DESC" << false;
    QTest::newRow("missing table") << "tNoSuchTable" << "sSortNo" << true;
}

void TestCatalogReads::unreadableTablesGiveNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, codeField);
    QFETCH(bool, reachesTheDatabase);
    // Filled only for the missing table, whose failure is expected in the log. For refused names
    // nothing is announced, as no statement should get as far as failing.
    std::optional<LogWatch::Expect> failing;
    if (reachesTheDatabase)
        failing.emplace(QStringLiteral("no such table"));
    QVERIFY(!ModuleTree::read(table, codeField, "sName", 9901, QString()));
    QVERIFY(!CodedRows::read(table, codeField, "sName", 9901));
    // After each refusal the four tree rows of initTestCase must still be there.
    QVERIFY(scalar("SELECT COUNT(*) FROM TllMyBaseInfo WHERE iTypeID=9901") == 4);
}

void TestCatalogReads::fieldTitlesAndFlags()
{
    // Module 99902 has an sName too, with its own title and its flag set, to show that neither
    // read mixes modules.
    run("INSERT INTO TllMyFiled_f (iSerNo,sFieldName,sFieldNameAli,iNo,iCustomField,iReserve1) VALUES "
        "(99901,'sName','名字',2,1,0),(99901,'sAddr','地址',1,1,0),(99901,'fdisPrice','折扣价',3,0,1),"
        "(99902,'sName','别的模块',1,1,1)");
    const auto titles = ModuleFields::customTitles(99901);
    QVERIFY(titles);
    QStringList seen;
    for (const ModuleFields::Title &t : *titles)
        seen << t.field + '=' + t.title;
    // The order comes from iNo, so sAddr (1) precedes sName (2) although it was inserted later.
    // fdisPrice is missing because its iCustomField is 0.
    QCOMPARE(seen, (QStringList{"sAddr=地址", "sName=名字"}));
    const auto none = ModuleFields::customTitles(99903);
    QVERIFY(none && none->isEmpty());

    // The flag is iReserve1, and the field name is matched without regard to case.
    QCOMPARE(ModuleFields::isFlagged("FDISPRICE", 99901), std::optional<bool>(true));
    // Would turn true if the row of module 99902, where sName is flagged, were taken into account.
    QCOMPARE(ModuleFields::isFlagged("sName", 99901), std::optional<bool>(false));
    // As a pattern this would find the flagged fdisPrice; as a plain name it finds nothing, which
    // counts as not flagged.
    QCOMPARE(ModuleFields::isFlagged("fdis%", 99901), std::optional<bool>(false));
    QCOMPARE(ModuleFields::isFlagged("sNothing", 99901), std::optional<bool>(false));
}

void TestCatalogReads::usersByNameAndLoginStamps()
{
    const int admin = scalar("SELECT iUserID FROM tllSysUser WHERE sUserName='admin'");
    QCOMPARE(SysUserStore::userIdByName("admin"), std::optional<int>(admin));
    // Starts as false, so the call itself has to report success. An unknown user thus differs from
    // a failed read: no id, but ok is true.
    bool ok = false;
    QVERIFY(!SysUserStore::userIdByName("没有这个人", &ok));
    QVERIFY(ok);

    // COALESCE lets a user who has no login count yet start from 0.
    const int logins = scalar(QStringLiteral("SELECT COALESCE(iLogCout,0) FROM tllSysUser WHERE iUserID=%1").arg(admin));
    // A login sets iStat to 1, raises the count by one and stores the address.
    QVERIFY(SysUserStore::stampLogin(admin, true, "10.0.0.7"));
    // Joining with || gives NULL as soon as one part is NULL, so the comparison also shows that
    // every column was filled.
    QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT iStat||'|'||iLogCout||'|'||sLoginIP FROM tllSysUser "
                                                "WHERE iUserID=%1").arg(admin)).toString(),
             QStringLiteral("1|%1|10.0.0.7").arg(logins + 1));
    // A logout sets iStat to 0, stores the address and the logout time, and leaves the count
    // alone: it stays at logins + 1.
    QVERIFY(SysUserStore::stampLogin(admin, false, "10.0.0.8"));
    QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT iStat||'|'||iLogCout||'|'||sLoginIP||'|'||(dLastlogout IS NOT NULL) "
                                                "FROM tllSysUser WHERE iUserID=%1").arg(admin)).toString(),
             QStringLiteral("0|%1|10.0.0.8|1").arg(logins + 1));

    // A new database's administrator has no password.
    QVERIFY(SysUserStore::administratorPasswordIs(QString()));
    QVERIFY(!SysUserStore::administratorPasswordIs("admin"));
    // From here on the empty password must be refused. The change stays in the shared database, so
    // a later test cannot count on an empty password for admin.
    QCOMPARE(SysUserStore::setPassword(admin, "s3cret"), SysUserStore::Ok);
    QVERIFY(SysUserStore::administratorPasswordIs("s3cret"));
    QVERIFY(!SysUserStore::administratorPasswordIs(QString()));
}

void TestCatalogReads::moduleMemo()
{
    // The line break is part of the memo and has to come back unchanged.
    QVERIFY(ModuleCatalogue::setMemo(Module::Customer, "客户的说明\n第二行"));
    QCOMPARE(ModuleCatalogue::memo(Module::Customer), std::optional<QString>("客户的说明\n第二行"));
    // A number that no module has gives an empty memo, not an optional without a value.
    QCOMPARE(ModuleCatalogue::memo(99999), std::optional<QString>(QString()));
}

// A module that the list window shows with only user-titled columns (or
// none) cannot be read by a new user: every module of the catalogue whose
// list is the generic one has at least a shown column of its own.
void TestCatalogReads::everyListedModuleShowsOwnColumns()
{
    // Finds the offenders, so no row is the good result. The first EXISTS skips modules without
    // any field rows; the NOT EXISTS keeps those where no field is both built in (iCustomField=0)
    // and shown. iFieldshow works in reverse: 0 means shown, 1 hidden.
    SqlQuery q("SELECT iSerNo FROM TllMyTable_f AS t WHERE iSerNo>0 AND ishow=1 AND "
                  "EXISTS (SELECT 1 FROM TllMyFiled_f AS f WHERE f.iSerNo=t.iSerNo) AND NOT EXISTS "
                  "(SELECT 1 FROM TllMyFiled_f AS f WHERE f.iSerNo=t.iSerNo AND f.iCustomField=0 AND f.iFieldshow=0)");
    QVERIFY(q.open());
    // The numbers are collected first so that a failure names every module concerned, not just the
    // first.
    QStringList bare;
    while (q.next())
        bare << q.str("iSerNo");
    QVERIFY2(bare.isEmpty(), qPrintable(bare.join(',')));
}

// A group's allowed branch is a literal code: "_" in it matches only "_",
// in the category list and in the linked-record picker alike.
void TestCatalogReads::categoriesAndAllowedBranches_data()
{
    // The codes serve twice: as the exact list expected from the category read, and by their
    // number as the count expected from the picker.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << "" << QStringList{"0001", "000101", "0002", "00_1"};
    QTest::newRow("one branch") << "0001" << QStringList{"0001", "000101"};
    QTest::newRow("underscore") << "00_" << QStringList{"00_1"};
    // As a wildcard "%" would open the whole tree; taken literally it matches no code, so the
    // group sees nothing.
    QTest::newRow("percent") << "%" << QStringList{};
}

void TestCatalogReads::categoriesAndAllowedBranches()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, codes);
    const auto rows = BaseInfoStore::categories(9901, prefix);
    QVERIFY(rows);
    QStringList seen;
    for (const BaseInfoEntry &e : *rows)
        seen << e.sSortNo;
    QCOMPARE(seen, codes);

    // The picker over rows coded like the categories.
    run("CREATE TABLE IF NOT EXISTS tPickTest (iID INTEGER PRIMARY KEY, sName TEXT, sSortNo TEXT)");
    // The table outlives the data row that made it, as the database is shared. Without emptying it
    // the second round would hold eight rows instead of four.
    run("DELETE FROM tPickTest");
    // Read without a prefix, so all four rows go into the table and the picker has to do the
    // narrowing itself.
    const auto all = BaseInfoStore::categories(9901, QString());
    QVERIFY(all);
    for (const BaseInfoEntry &e : *all)
        run("INSERT INTO tPickTest (sName,sSortNo) VALUES (:n,:c)", {{"n", e.sName}, {"c", e.sSortNo}});
    RelatedPickerQuery q;
    q.table = "tPickTest";
    q.keyColumn = "iID";
    q.categoryColumn = "sSortNo";
    q.allowedPrefix = prefix;
    // An empty search text narrows nothing, as the row "all" still expects four; the allowed
    // prefix alone decides the count.
    QVERIFY(q.setSearch("sName", QString(), true));
    QVERIFY(q.valid());
    // The statement and its parameters belong together: countSql must be run with the params of
    // the same query object.
    QCOMPARE(SqlQuery::scalar(q.countSql(), q.params()).toInt(), codes.size());
}

void TestCatalogReads::inputFieldsAndTitleEdits()
{
    // Two of the four must drop out: sHidden because its iFieldInput is 1, and "bad name" because
    // the blank makes it no usable column name, although its iFieldInput is 0.
    run("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,sFieldNameAli,iNo,iFieldInput,iCustomField) VALUES "
        "(9990401,99904,'sName','名称',2,0,1),(9990402,99904,'sCode','代码',1,0,1),"
        "(9990403,99904,'sHidden','不可录入',3,1,0),(9990404,99904,'bad name','坏名字',4,0,0)");
    const auto fields = ModuleFields::inputFields(99904);
    QVERIFY(fields);
    QStringList seen;
    for (const ModuleFields::Title &f : *fields)
        seen << f.field + '=' + f.title;
    QCOMPARE(seen, (QStringList{"sCode=代码", "sName=名称"}));

    // The generic editor shows the shown, editor-visible, non-code columns.
    run("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,sFieldNameAli,iNo,iFieldType,iFieldSort,iFieldshow,iUnshowD,"
        "iRelSrNo,iEmpty) VALUES (9990501,99905,'sMemo','备注',2,1,'0',0,0,0,1),"
        "(9990502,99905,'iFK6061','客户',1,1,'0',0,0,6061,0),(9990503,99905,'sSortNo','编码',3,4,'0',0,0,0,0),"
        "(9990504,99905,'sHid','隐藏',4,1,'0',1,0,0,0),(9990505,99905,'sNoEdit','不在编辑',5,1,'0',0,1,0,0)");
    // Three of the five rows drop out, each for one reason: sSortNo has field type 4, sHid has
    // iFieldshow 1 and sNoEdit has iUnshowD 1.
    const auto columns = ModuleFields::editorColumns(99905);
    QVERIFY(columns);
    QStringList shown;
    for (const ModuleFields::EditorColumn &c : *columns)
        shown << QStringLiteral("%1 %2 t%3 r%4 e%5").arg(c.field, c.title).arg(c.fieldType).arg(c.relatedModule).arg(c.empty);
    // Sorted by iNo, so the customer field comes first. r is the related module from iRelSrNo and
    // e the value of iEmpty.
    QCOMPARE(shown, (QStringList{"iFK6061 客户 t1 r6061 e0", "sMemo 备注 t1 r0 e1"}));

    // The rows are found by their id, which is why the field name may stay empty here.
    QVERIFY(ModuleFields::setTitles({{QString(), "编码", 9990402}, {QString(), "全称", 9990401}}));
    const auto titles = ModuleFields::customTitles(99904);
    QVERIFY(titles && titles->size() == 2);
    // sCode has iNo 1, so its new title comes first; the id checked next shows that the two titles
    // were not swapped.
    QCOMPARE(titles->at(0).title, QStringLiteral("编码"));
    QCOMPARE(titles->at(0).id, 9990402);
    QCOMPARE(titles->at(1).title, QStringLiteral("全称"));
}

void TestCatalogReads::pickerUsersByGroup()
{
    // Switches off a single user, so the lists with and without disabled users must differ by
    // exactly one name.
    run("UPDATE tllSysUser SET iAllow=0 WHERE sUserName='王芳'");
    // A failed read becomes an empty list, which the check for 王芳 in the full list then catches.
    auto names = [](bool withDisabled) {
        QStringList out;
        for (const SysUserRow &u : SysUserStore::usersByGroup(withDisabled).value_or(QList<SysUserRow>()))
            out << u.sUGroupName + ':' + u.sUserName;
        return out;
    };
    const QStringList enabled = names(false);
    const QStringList all = names(true);
    QVERIFY(!enabled.contains("客服部:王芳"));
    QVERIFY(all.contains("客服部:王芳"));
    QCOMPARE(all.size(), enabled.size() + 1);
    // Only the group part before the colon is compared: groups must come in descending order,
    // which also keeps each group's users together. The order inside a group is not checked.
    QStringList groups;
    for (const QString &n : all)
        groups << n.section(':', 0, 0);
    QStringList sorted = groups;
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    QCOMPARE(groups, sorted);
    // Put back because the database is shared with the tests that follow.
    run("UPDATE tllSysUser SET iAllow=1 WHERE sUserName='王芳'");
}

// The currencies keep their rank (fReserve1); equal ranks stay in the order
// they were entered.
void TestCatalogReads::rankedNames()
{
    // The ids run against the order of the VALUES list. 人民币 (900010) and 美元 (900011) both have
    // rank 1, so the lower id must decide, whatever order the rows were written in.
    run("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo,fReserve1) VALUES "
        "(900012,9904,'欧元','',2),(900011,9904,'美元','',1),(900010,9904,'人民币','',1)");
    QCOMPARE(BaseInfoStore::rankedNames(9904), std::optional<QStringList>(QStringList{"人民币", "美元", "欧元"}));
    QCOMPARE(BaseInfoStore::rankedNames(9905), std::optional<QStringList>(QStringList{}));
    // The database's own currencies must start with 人民币. value(0) of an empty list is an empty
    // string, so a failed read fails the comparison instead of reading out of range.
    QCOMPARE(BaseInfoStore::rankedNames(BaseInfoStore::Currencies).value_or(QStringList{}).value(0), QString("人民币"));
}

// A limit of 0 means no limit. A read that finds no row is still ok; only a failing statement is
// not.
void TestCatalogReads::rowSetReads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");   // sName of each row, read as "SNAME"
    const QString tree = "SELECT IDinfo, sName FROM TllMyBaseInfo WHERE iTypeID=:t ORDER BY sSortNo";
    QTest::newRow("every row") << tree << QVariantMap{{"t", 9901}} << 0 << true
                               << QStringList{"华东", "上海", "北京", "下划线"};
    // The limit cuts after sorting by code, so the first two rows of the tree remain.
    QTest::newRow("at most two") << tree << QVariantMap{{"t", 9901}} << 2 << true << QStringList{"华东", "上海"};
    QTest::newRow("no row") << tree << QVariantMap{{"t", 9999}} << 0 << true << QStringList{};
    QTest::newRow("failing statement") << "SELECT sName FROM no_such_table" << QVariantMap{} << 0 << false
                                       << QStringList{};
}

// What a store hands to a window: every row, or at most limit, with the
// field names matched without regard to case; nothing (and the driver's
// text) when the statement fails.
void TestCatalogReads::rowSetReads()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(int, limit);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    std::optional<LogWatch::Expect> failing;
    if (!ok)
        failing.emplace(QStringLiteral("no such table"));
    QString error;
    const std::optional<RowSet> rows = RowSet::read(sql, params, limit, &error);
    QCOMPARE(rows.has_value(), ok);
    // Must return here: without a value the optional may not be dereferenced by the checks below.
    if (!ok) {
        QVERIFY(error.contains("no_such_table"));
        return;
    }
    QStringList seen;
    for (qsizetype r = 0; r < rows->size(); ++r)
        seen << rows->text(r, "SNAME");
    QCOMPARE(seen, names);
    // Holds for the row set without rows too, so the column names are known even when nothing was
    // found.
    QCOMPARE(rows->indexOf("idinfo"), 0);
    QCOMPARE(rows->indexOf("missing"), -1);
    QVERIFY(!rows->value(0, "missing").isValid());
    // size() is one past the last row. Such an index gives an invalid value, as an unknown column
    // does, and with no rows this covers index 0.
    QVERIFY(!rows->value(rows->size(), "sName").isValid());
}

// The users a notice goes to: those who may log in, in their order, each
// once; two users of the same rank keep the order they were made in.
void TestCatalogReads::allowedUsersInTheirOrder()
{
    const auto names = [] {
        QStringList out;
        for (const UserDirectory::Entry &e : UserDirectory::allowed(UserDirectory::Presence::Any).value_or(QList<UserDirectory::Entry>{}))
            out << e.name;
        return out;
    };
    const QStringList before = names();
    // Also catches a failed first read, which the lambda turns into an empty list.
    QVERIFY(!before.isEmpty());
    // Two users of the highest rank, made in the other order, and one who
    // may not log in.
    run("INSERT INTO tllSysUser (iUserID,sUserName,iAllow,iNo,istat) VALUES (990002,'后建',1,999999,0),"
        "(990001,'先建',1,999999,0),(990003,'停用',0,999999,0)");
    // Rank 999999 puts the new users behind the existing ones, and the lower id goes first
    // although 990002 was inserted before it. 停用 has iAllow 0 and must not appear.
    QCOMPARE(names(), before + QStringList({"先建", "后建"}));
    // Removes exactly the three users added above, so the shared database keeps none of them.
    run("DELETE FROM tllSysUser WHERE iUserID>=990001 AND iUserID<=990003");
}

QTEST_GUILESS_MAIN(TestCatalogReads)
#include "tst_catalogreads.moc"
