/*
 * Checks the rights grid's rows and saving, the category a group is limited to, and the clearing
 * of module data. The grid tests that only compare rows and texts work in memory; the others hold
 * a TestEnv, start the program on it and read the outcome back with number and snapshot. Failure
 * tests first make a write impossible, take a snapshot, run the operation and require the same
 * snapshot afterwards. What the grid offers comes from registered declarations, so initTestCase
 * must register them before the first test runs.
 */
#include "shellfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <dbsnapshot.h>

#include <allowedcategories.h>
#include <datainitialiser.h>
#include <modulecatalogue.h>
#include <rightsgrid.h>
#include <rightsstore.h>
#include <rightsstring.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>

using dbcheck::number;
using fixture::run;
using dbcheck::snapshot;

namespace {

// Reduces the rows to their captions in grid order, so that one comparison covers content, order
// and number; a module without rows gives an empty list.
QStringList labels(const QList<RightsGridRow> &rows)
{
    QStringList out;
    for (const RightsGridRow &r : rows)
        out << r.label;
    return out;
}

// An attached file of a record: its row and its stored file.
QString attach(const QString &root, int moduleNo, int rowId)
{
    // iflag holds the module number. The tests count a module's attachments by it, so two calls
    // with different modules can be told apart after a clearing.
    run("INSERT INTO inisys (iID,iPara1,iPara2,sPara1,sPara4,iflag) VALUES (:i,2,1,'a.txt','202401',:m)",
        {{"i", rowId}, {"m", moduleNo}});
    // QFile::open creates no folders, so the whole path is made first.
    const QString folder = root + QString("/qvmyfile/qv%1/2024/01").arg(moduleNo);
    QDir().mkpath(folder);
    const QString path = folder + QString("/%1202401%2").arg(moduleNo).arg(rowId, 6, 10, QChar('0'));
    // f closes when it goes out of scope at the return, so the byte has been written before the
    // caller looks at the file.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

} // namespace

// There is no per-test init here. A test that touches the database holds its TestEnv as a local,
// which also ends when a failing QCOMPARE returns early.
class TestAdministration : public QObject
{
    Q_OBJECT
private slots:
    // What the grid offers is declared by the folders owning the modules.
    void initTestCase() { registerShippedWindows(); }
    void gridRows_data();
    void gridRows();
    void gridChecksAndSave();
    void savingTheGridIsAllOrNothing();
    void allowedCategories();
    void dataInitialisation();
    void failedInitialisationChangesNothing_data();
    void failedInitialisationChangesNothing();
};

// One row per module. The captions are compared in order: those shared by many modules first, then
// the module's own, as in the sales bill's five plus four. An empty list goes with both
// CategoryOnly and Nothing, which is why the kind is a column of its own.
void TestAdministration::gridRows_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("expected");
    // Carried as int, so the enum needs no metatype declaration for QFETCH.
    QTest::addColumn<int>("kind");
    const QStringList basic{"新增", "编辑", "删除", "打印", "导出"};
    QTest::newRow("journal") << 6089 << QStringList{"新增", "编辑", "删除"} << int(RightsGrid::RowsAndCategory);
    QTest::newRow("my journal") << 6090 << QStringList{"新增", "编辑", "删除"} << int(RightsGrid::RowsOnly);
    QTest::newRow("sales bill")
        << 6025
        << basic + QStringList{"可修改[概要]", "可看产品成本单价和毛利", "按我是业务员的过滤", "可直接选择零库存产品销售"}
        << int(RightsGrid::RowsAndCategory);
    QTest::newRow("customers") << 6061 << basic + QStringList{"导入", "按我是业务员或客服过滤", "是否可设置审核状态"}
                               << int(RightsGrid::RowsAndCategory);
    QTest::newRow("my customers") << 6104 << basic + QStringList{"是否可设置审核状态"} << int(RightsGrid::RowsOnly);
    QTest::newRow("stock out")
        << 6072 << basic + QStringList{"可看产品成本单价", "可直接选择零库存产品出库", "允许查看价格信息"}
        << int(RightsGrid::RowsAndCategory);
    // The backslashes and the bar belong to the captions; each doubled backslash in the source is
    // one in the label.
    QTest::newRow("sales contract")
        << 7001 << basic + QStringList{"导入", "可看产品成本单价和毛利", "按我是业务员\\录入\\审核人过滤", "审核及解除|审核后限修改"}
        << int(RightsGrid::RowsAndCategory);
    QTest::newRow("purchase contract")
        << 7015 << basic + QStringList{"导入", "可看合同毛成本", "按我是业务员\\录入\\审核人过滤", "审核及解除|审核后限修改"}
        << int(RightsGrid::RowsAndCategory);
    QTest::newRow("lookup settings") << -1001 << basic << int(RightsGrid::RowsOnly);
    QTest::newRow("category only") << 6110 << QStringList{} << int(RightsGrid::CategoryOnly);
    QTest::newRow("card folder") << 5001 << QStringList{} << int(RightsGrid::Nothing);
    QTest::newRow("heading") << -6070 << QStringList{} << int(RightsGrid::Nothing);
    QTest::newRow("a module built later") << 6321 << basic << int(RightsGrid::RowsAndCategory);
}

// Only captions and kind are compared, so the rights text is a plain default and no column values
// are given; the check marks play no part.
void TestAdministration::gridRows()
{
    QFETCH(int, module);
    QFETCH(QStringList, expected);
    QFETCH(int, kind);
    QCOMPARE(int(RightsGrid::kind(module)), kind);
    QCOMPARE(labels(RightsGrid::rows(module, RightsString::NewRow, {})), expected);
}

void TestAdministration::gridChecksAndSave()
{
    // Column rights come from the columns, the others from the text.
    const QString rights = RightsString::padForEditing("0011010001111100");
    // The text has 16 characters and padding brings it to 17, so that the row kept at position 17
    // has a character to be written to.
    QCOMPARE(rights.size(), 17);
    const QHash<QString, int> columns{{"iNew", 1}, {"iEdit", 0}, {"iDelete", 1}, {"iPrint", 1}, {"iExport", 0}};
    QList<RightsGridRow> rows = RightsGrid::rows(6072, rights, columns);
    QList<bool> checks;
    for (const RightsGridRow &r : rows)
        checks << r.checked;
    // The first five marks repeat the columns 1, 0, 1, 1, 0. The sixth is position 6 of the text,
    // a 1, and the eighth is the padded position 17, which reads as unchecked.
    QCOMPARE(checks, (QList<bool>{true, false, true, true, false, true, true, false}));

    // Saving writes every row into the text and the column rows into columns.
    rows[1].checked = true;  // 编辑
    rows[7].checked = true;  // 允许查看价格信息, position 17
    rows[5].checked = false; // 可看产品成本单价, position 6
    QList<QPair<QString, int>> assignments;
    const QString saved = RightsGrid::apply(rights, rows, &assignments);
    // Against the padded text two characters differ: position 6 went from 1 to 0 and position 17
    // became 1. The assignments hold all five column rows in grid order, changed or not, so
    // iExport is listed with its old 0.
    QCOMPARE(saved, QString("00110000011111001"));
    QCOMPARE(assignments, (QList<QPair<QString, int>>{{"iNew", 1}, {"iEdit", 1}, {"iDelete", 1}, {"iPrint", 1}, {"iExport", 0}}));

    // A short text keeps its length: rights beyond it live in columns only.
    const QString shortText = RightsGrid::apply("1111111111", RightsGrid::rows(6061, "1111111111", {{"iNew", 1}}), nullptr);
    // Ten characters go in and ten come out: iNew is 1, yet the text does not grow for it. An
    // unchecked row inside the ten still writes its 0, here as the ninth character. The nullptr
    // leaves the assignments out.
    QCOMPARE(shortText, QString("1111111101"));
}

void TestAdministration::savingTheGridIsAllOrNothing()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    TestEnv env;
    QVERIFY(env.startProgram());
    QCOMPARE(RightsStore::saveModule(3, 6061, true, "00000000011111000", {{"iNew", 1}, {"iExport", 0}}, 12),
             RightsStore::Saved);
    QCOMPARE(RightsStore::rightsOf(3, 6061), QString("00000000011111000"));
    // One number checks two columns: 12 means iExport 0 and category 12, while an iExport left at
    // 1 would give 112.
    QCOMPARE(number("SELECT iExport*100+iReserve2 FROM tllSysUserLicense WHERE iUserGroupNo=3 AND iSerNo=6061"), 12);

    // Category-only modules save the category and leave the rights alone.
    QCOMPARE(RightsStore::saveModule(3, 6061, false, "x", {}, 0), RightsStore::Saved);
    // With false as the third argument the text "x" must not arrive; had it been written, it would
    // be read back here.
    QCOMPARE(RightsStore::rightsOf(3, 6061), QString("00000000011111000"));

    // The trigger stops only the category column. The rights part alone would pass, so an
    // unchanged snapshot shows that both parts are saved together or not at all.
    const QStringList before = snapshot({"tllSysUserLicense"});
    run(dbcheck::refusing("UPDATE OF iReserve2 ON tllSysUserLicense"));
    QCOMPARE(RightsStore::saveModule(3, 6061, true, "11111111111111111", {{"iNew", 0}}, 12), RightsStore::CategoryFailed);
    QCOMPARE(snapshot({"tllSysUserLicense"}), before);
    // iUserGroupNo is a column of the table but no right of the grid. The save is answered with
    // RightsFailed and the row keeps its group.
    QCOMPARE(RightsStore::saveModule(3, 6061, true, "1", {{"iUserGroupNo", 0}}, 12), RightsStore::RightsFailed);
    QCOMPARE(snapshot({"tllSysUserLicense"}), before);
}

void TestAdministration::allowedCategories()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    // The node comes from the seeded categories; the check below stops the test if there is none.
    const int node = number("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6511 ORDER BY sSortNo LIMIT 1");
    QVERIFY(node > 0);
    QCOMPARE(AllowedCategories::categoryType(6061), 6511);
    // -1 says that the module has no category type.
    QCOMPARE(AllowedCategories::categoryType(123456), -1);

    QVERIFY(RightsStore::setAllowedCategory(3, 6061, node));
    QVERIFY(RightsStore::setAllowedCategory(3, 4990, 999999)); // a node that is gone
    const QList<AllowedCategoryRow> rows = AllowedCategories::ofGroup(3);
    QCOMPARE(rows.size(), 2);
    // The rows are told apart by module number, so the test does not depend on their order.
    const AllowedCategoryRow &gone = rows[0].moduleNo == 4990 ? rows[0] : rows[1];
    const AllowedCategoryRow &valid = rows[0].moduleNo == 6061 ? rows[0] : rows[1];
    QCOMPARE(valid.moduleCaption, QString("客户单位"));
    QVERIFY(!valid.deleted);
    QCOMPARE(valid.categoryName, AllowedCategories::categoryName(node));
    QVERIFY(gone.deleted);
    QCOMPARE(gone.categoryName, AllowedCategories::DeletedText);
    QCOMPARE(AllowedCategories::ofModule(3, 6061), node);
    // 0 means that no category is set for the module.
    QCOMPARE(AllowedCategories::ofModule(3, 424242), 0);

    // Clearing takes the id of the rights row, not the module number; the valid row must survive
    // it.
    QVERIFY(RightsStore::clearAllowedCategory(gone.rightsRowId));
    QCOMPARE(AllowedCategories::ofGroup(3).size(), 1);
    for (int m : {6086, 6110, 5001, 4990, 6088})
        QVERIFY(AllowedCategories::leftOutOfBatch(m));
    QVERIFY(!AllowedCategories::leftOutOfBatch(6061));
}

void TestAdministration::dataInitialisation()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    QVERIFY(DataInitialiser::hasDemoData());
    const QList<DataInitModule> modules = DataInitialiser::modules();
    QVERIFY(!modules.isEmpty());
    for (const DataInitModule &m : modules)
        QVERIFY2(m.moduleNo > 0 && (m.moduleNo < 6102 || m.moduleNo > 6113), qPrintable(m.caption));
    // A search without a hit gives modules.size(), and the check below stops the test before that
    // is used as an index. The position is needed again for the numbered result line.
    const int customers = int(std::find_if(modules.begin(), modules.end(), [](const DataInitModule &m) {
                                  return m.moduleNo == 6061;
                              }) - modules.begin());
    QVERIFY(customers < modules.size());
    QCOMPARE(modules[customers].table, QString("tlcustomercom"));
    QCOMPARE(modules[customers].caption, QString("客户单位"));
    QVERIFY(number("SELECT COUNT(*) FROM tlcustomercom") > 0);

    // Clear the customers only: their attachments go, another module's stay.
    const QString mine = attach(env.dataDir(), 6061, 801);
    const QString other = attach(env.dataDir(), 4990, 802);
    // The counter gets a value other than 0, so that the 0 read after clearing proves a reset.
    run("UPDATE TllMyTable_f SET iValue=360 WHERE iSerNo=6061");
    // A copy takes the check marks; modules stays as it was and lists the tables for the last
    // loop.
    QList<DataInitModule> rows = modules;
    for (DataInitModule &m : rows)
        m.checked = m.moduleNo == 6061;
    const DataInitialiser::Outcome out = DataInitialiser::clear(rows, env.dataDir());
    QCOMPARE(out.status, DataInitialiser::Cleared);
    // The line is numbered by the module's place in the whole list, not among the checked ones,
    // hence customers + 1 although one module was cleared.
    QCOMPARE(out.lines, QStringList{QString::number(customers + 1) + "、删除[客户单位]数据成功"});
    QCOMPARE(number("SELECT COUNT(*) FROM tlcustomercom"), 0);
    QCOMPARE(number("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=6061"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=4990"), 1);
    QVERIFY(!QFile::exists(mine));
    QVERIFY(QFile::exists(other));
    // Clearing a single module is enough to set the marker, and hasDemoData goes by it from then
    // on.
    QCOMPARE(number("SELECT iPara7 FROM Tllistp WHERE iID=-1"), DataInitialiser::Initialised);
    QVERIFY(!DataInitialiser::hasDemoData());

    // Everything at once, as a first user does, the cards' contacts and the
    // schedule's people with their modules.
    run("INSERT INTO tCustoms (iID, icusID, sName) VALUES (901, 1, '赵六')");
    run("INSERT INTO tCancUsers (sID, sUser) VALUES (1, 'admin')");
    for (DataInitModule &m : rows)
        m.checked = true;
    // The customers are empty by now; clearing a module without rows still counts as success.
    QCOMPARE(DataInitialiser::clear(rows, env.dataDir()).status, DataInitialiser::Cleared);
    for (const DataInitModule &m : modules)
        QCOMPARE(number("SELECT COUNT(*) FROM " + m.table), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM tCustoms"), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM tCancUsers"), 0);
}

void TestAdministration::failedInitialisationChangesNothing_data()
{
    // fault is a statement run before the clearing: it adds a module that cannot be cleared, or a
    // trigger that refuses one write.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("where");
    QTest::newRow("a module without its table")
        << "INSERT INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,sOwnerSortNo,ishow,iValue) "
           "VALUES (6999,qv_scramble('tNoSuchTable'),qv_scramble('无表模块'),'0299',1,5)"
        << int(DataInitialiser::DeleteFailed) << "     出错于：删除[无表模块]";
    // The trigger refuses one row only, so the delete breaks off on a table it could otherwise
    // empty.
    QTest::newRow("a delete refused")
        << dbcheck::refusing("DELETE ON tlcustomercom", "OLD.iID=200")
        << int(DataInitialiser::DeleteFailed) << "     出错于：删除[客户单位]";
    // No delete is refused here. The marker alone fails, and still no module may lose its rows.
    QTest::newRow("the marker refused")
        << dbcheck::refusing("UPDATE OF iPara7 ON Tllistp")
        << int(DataInitialiser::MarkerFailed) << "操作失败-初始化！";
}

void TestAdministration::failedInitialisationChangesNothing()
{
    // This test makes writes fail on purpose; each failure is logged.
    LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(QString, where);
    TestEnv env;
    QVERIFY(env.startProgram());
    // Only the row with the missing table carries these placeholders; the triggers run as they
    // stand.
    if (fault.contains("qv_scramble")) {
        // The catalogue's texts are stored scrambled, as the seed writes them.
        fault.replace("qv_scramble('tNoSuchTable')", "'" + ModuleCatalogue::scramble("tNoSuchTable") + "'");
        fault.replace("qv_scramble('无表模块')", "'" + ModuleCatalogue::scramble("无表模块") + "'");
    }
    run(fault);
    // Attached before the snapshot, so that its inisys row is part of the state to be kept.
    const QString file = attach(env.dataDir(), 6061, 801);
    const QStringList tables{"tlcustomercom", "TllMyTable_f", "inisys", "Tllistp", "tllSysUser", "TllMyBaseInfo"};
    const QStringList before = snapshot(tables);
    // The list goes in as modules() returns it, so the delete cases rely on its rows arriving
    // checked.
    const DataInitialiser::Outcome out = DataInitialiser::clear(DataInitialiser::modules(), env.dataDir());
    QCOMPARE(int(out.status), status);
    QVERIFY2(out.lines.contains(where), qPrintable(out.lines.join('\n')));
    QVERIFY(out.lines.contains("所选模块的数据均未删除。"));
    QCOMPARE(snapshot(tables), before);
    // A removed file cannot be rolled back like a row, so it must still be there when the database
    // work fails.
    QVERIFY(QFile::exists(file));
    QVERIFY(DataInitialiser::hasDemoData());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestAdministration)
#include "tst_administration.moc"
