/*
 * Tests the grid and list helpers, the custom field captions and the related-record chooser by
 * running them on small widgets and comparing the outcome with literal values. The caption and
 * chooser tests also start a TestEnv, insert rows through SqlQuery and put fake dialogs into
 * WindowRegistry. Those fakes are created inside the code under test, so they leave what they
 * received in static members, which a test resets before the call and reads after it. ModalScript
 * must hold its answer before the call that opens the dialog.
 */
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>

#include <QDialog>
#include <QLineEdit>
#include <gridorder.h>
#include <modalscript.h>
#include <modulecatalogue.h>
#include <moduleform.h>
#include <relatedpickersetup.h>
#include <relatedrecordpicker.h>
#include <session.h>
#include <windowregistry.h>
#include <sqlquery.h>
#include <fieldcaptionform.h>
#include <testenv.h>
#include <gridtools.h>
#include <customtitles.h>
#include <relatedrecordchooser.h>

namespace {
// A window whose labels take the captions of the user's own fields.
struct CaptionForm : QWidget, FieldCaptionForm
{
    // The caption goes to the child label named Lbl_ plus the column, so sSelf1 finds Lbl_sSelf1.
    // A column without a label changes nothing and yields false, as the returned pointer turns
    // into the bool.
    bool setFieldCaption(const QString &column, const QString &caption) override
    {
        auto *label = findChild<QLabel *>("Lbl_" + column);
        if (label)
            label->setText(caption);
        return label;
    }
};

// A grid of one row-number column and the given columns (each a list of
// cells, top to bottom); every name cell carries its original row as data.
void fill(QTableWidget &grid, const QList<QStringList> &columns)
{
    // The first list sets the row count, so the others must be at least as long, or columns[c][r]
    // below reads past their end. Without lists the grid has the number column and no rows.
    const int rows = columns.isEmpty() ? 0 : int(columns.first().size());
    grid.setColumnCount(int(columns.size()) + 1);
    grid.setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (int c = 0; c < columns.size(); ++c) {
            auto *item = new QTableWidgetItem(columns[c][r]);
            // The source row stored here lets a test tell whether an item moved as a whole or just
            // had its text rewritten.
            item->setData(Qt::UserRole, r);
            grid.setItem(r, c + 1, item);
        }
    }
}

QStringList column(const QTableWidget &grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    return out;
}

QTreeWidgetItem *listItem(QTreeWidget &list, const QStringList &texts)
{
    auto *item = new QTreeWidgetItem(texts);
    list.addTopLevelItem(item);
    return item;
}

// Stands in for the framework's record picker: remembers how it was
// prepared and offers a fixed choice.
class FakePicker : public QDialog, public RelatedRecordPicker
{
public:
    // Static because the test never gets a pointer to the picker that the registered factory
    // builds. The test assigns a fresh setup before each call, so values from an earlier data row
    // cannot pass for new ones.
    static inline RelatedPickerSetup last;
    void setup(const RelatedPickerSetup &s) override { last = s; }
    QString chosenText() const override { return "华东贸易公司"; }
    int chosenId() const override { return 77; }
    int sourceModule() const override { return last.SourceModuleNo; }
};

// Stands in for the title editor: remembers the module it was opened for.
class FakeTitleEditor : public QDialog, public ModuleForm
{
public:
    static inline int shownFor = 0;
    // Copies ModuleNo at the moment of this call, so shownFor is right just when ModuleNo has been
    // filled in before rolesApplied runs.
    void rolesApplied() override { shownFor = ModuleNo; }
};

// Names and filter are stored scrambled, while the chooser test compares plain text, so the lookup
// has to undo it. The type is no / 10: module 9920 gets 992 and 9910 gets 991, which makes a
// mixed-up module show in CategoryType.
void addModule(int no, const QString &table, const QString &caption)
{
    QVERIFY(SqlQuery::run("INSERT INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,sIDName,sSortNoName,sFilter,iSortTypeNo) "
                             "VALUES (:n,:t,:a,:id,:sort,:f,:type)",
                             {{"n", no}, {"t", ModuleCatalogue::scramble(table)}, {"a", ModuleCatalogue::scramble(caption)},
                              {"id", ModuleCatalogue::scramble("iID")}, {"sort", ModuleCatalogue::scramble("sSortNo")},
                              {"f", ModuleCatalogue::scramble("iFlag=0")}, {"type", no / 10}}));
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs a function with its _data slot
// by name: sortGrid runs once for each row that sortGrid_data adds. Renaming one of a pair breaks
// the link.
class TestGrids : public QObject
{
    Q_OBJECT
private slots:
    void sortGrid_data();
    void sortGrid();
    void sortMovesWholeRowsButKeepsRowNumbers();
    void sortLeavesGridAloneForBadColumn();
    void listColumnClickFlipsAndSorts();
    void listCompare_data();
    void listCompare();
    void listItemText();
    void checkAndInvert();
    void copyGrid_data();
    void copyGrid();
    void customTitles();
    void editCustomTitles_data();
    void editCustomTitles();
    void selectRelatedRecord_data();
    void selectRelatedRecord();
};

void TestGrids::sortGrid_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("ascending");
    QTest::addColumn<int>("numeric");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("numeric with empty, up") << QStringList{"", "10", "9"} << 1 << 1 << QStringList{"", "9", "10"};
    QTest::newRow("numeric with empty, down") << QStringList{"", "10", "9"} << 0 << 1 << QStringList{"10", "9", ""};
    QTest::newRow("numeric, empty met later")
        << QStringList{"5", "3", "", "8", "", "1"} << 1 << 1 << QStringList{"", "", "1", "3", "5", "8"};
    // Cells that are not numbers rank below -1 and tie with each other, so abc and the blank keep
    // their input order ahead of -1, 2.5 and 100.
    QTest::newRow("numeric, text and blanks smallest")
        << QStringList{"2.5", "abc", "-1", " ", "100"} << 1 << 1 << QStringList{"abc", " ", "-1", "2.5", "100"};
    QTest::newRow("numeric, all empty") << QStringList{"", "", "", ""} << 1 << 1 << QStringList{"", "", "", ""};
    // 1e3 is read as 1000, which puts it above 999 in descending order; a text comparison would
    // put 999 first.
    QTest::newRow("numeric, decimals and negatives")
        << QStringList{"1e3", "-20", "0.5", "999"} << 0 << 1 << QStringList{"1e3", "999", "0.5", "-20"};
    QTest::newRow("text by bytes") << QStringList{"a", "B", "", "A"} << 1 << 0 << QStringList{"", "A", "B", "a"};
    QTest::newRow("text, chinese by pinyin")
        << QStringList{"张三", "李四", "王五"} << 1 << 0 << QStringList{"李四", "王五", "张三"};
    QTest::newRow("text down") << QStringList{"b", "", "c", "a"} << 0 << 0 << QStringList{"c", "b", "a", ""};
    // Dates go through the text sort, as numeric is 0. Year-first dates order correctly that way,
    // and 2024-01-05 comes before 2024-01-05 08:00:00 because it is a prefix of it.
    QTest::newRow("dates with empty, up")
        << QStringList{"2024-01-05", "", "2023-12-31", "2024-01-05 08:00:00"} << 1 << 0
        << QStringList{"", "2023-12-31", "2024-01-05", "2024-01-05 08:00:00"};
    QTest::newRow("dates down") << QStringList{"2023-02-01", "2023-11-30", ""} << 0 << 0
                                << QStringList{"2023-11-30", "2023-02-01", ""};
    QTest::newRow("one row") << QStringList{""} << 1 << 1 << QStringList{""};
}

void TestGrids::sortGrid()
{
    QFETCH(QStringList, cells);
    QFETCH(int, ascending);
    QFETCH(int, numeric);
    QFETCH(QStringList, sorted);
    TestEnv env;
    QTableWidget grid;
    fill(grid, {cells});
    // After the grid and the column come the ascending and numeric flags. The final 1 keeps the
    // row numbers of column 0 in place, while a 0 there lets them move, as the next test shows.
    GridTools::sortGrid(&grid, 1, ascending, numeric, 1);
    QCOMPARE(column(grid, 1), sorted);
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestGrids::sortMovesWholeRowsButKeepsRowNumbers()
{
    TestEnv env;
    QTableWidget grid;
    fill(grid, {{"甲", "乙", "丙", "丁"}, {"30", "", "10", "20"}});
    GridTools::sortGrid(&grid, 2, 1, 1, 1);
    // The row numbers stay in place; names, values and item data move together.
    QCOMPARE(column(grid, 0), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(column(grid, 1), QStringList({"乙", "丙", "丁", "甲"}));
    QCOMPARE(column(grid, 2), QStringList({"", "10", "20", "30"}));
    QCOMPARE(grid.item(0, 1)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(grid.item(3, 2)->data(Qt::UserRole).toInt(), 0);

    // With every column sortable the first column moves with its row too.
    GridTools::sortGrid(&grid, 1, 0, 0, 0);
    // Descending by reading gives yi, jia, ding, bing. After the first sort these names stood
    // beside 1, 4, 3 and 2, so the numbers come out in that order.
    QCOMPARE(column(grid, 1), QStringList({"乙", "甲", "丁", "丙"}));
    QCOMPARE(column(grid, 0), QStringList({"1", "4", "3", "2"}));
}

void TestGrids::sortLeavesGridAloneForBadColumn()
{
    TestEnv env;
    QTableWidget grid;
    fill(grid, {{"b", "a"}});
    // The grid has two columns, so 7 is out of range, and the null grid must do nothing either. An
    // ascending sort would give a, b, so finding b, a shows that no rows moved.
    GridTools::sortGrid(&grid, 7, 1, 0, 1);
    GridTools::sortGrid(nullptr, 1, 1, 0, 1);
    QCOMPARE(column(grid, 1), QStringList({"b", "a"}));
}

void TestGrids::listColumnClickFlipsAndSorts()
{
    QTreeWidget list;
    list.setHeaderLabels({"名称", "数量"});
    list.headerItem()->setIcon(1, QIcon(QPixmap(8, 8)));
    list.header()->setSectionsClickable(true);
    listItem(list, {"beta", "2"});
    listItem(list, {"Alpha", "10"});
    listItem(list, {"gamma", "1"});
    auto captions = [&] {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(0);
        return out;
    };
    int sortColumn = -1;
    // columnClick takes both variables by reference and inverts the direction on each click, so
    // starting from false makes the first sort ascending.
    bool ascending = false;
    GridTools::columnClick(sortColumn, ascending, &list, 0);
    QCOMPARE(sortColumn, 0);
    QVERIFY(ascending);
    QCOMPARE(captions(), QStringList({"Alpha", "beta", "gamma"}));
    QVERIFY(list.headerItem()->icon(1).isNull());

    GridTools::columnClick(sortColumn, ascending, &list, 0);
    QVERIFY(!ascending);
    QCOMPARE(captions(), QStringList({"gamma", "beta", "Alpha"}));

    // Another column flips the direction again; its texts compare as text.
    GridTools::columnClick(sortColumn, ascending, &list, 1);
    QCOMPARE(sortColumn, 1);
    QVERIFY(ascending);
    // As text, 1 comes before 10 and 10 before 2, which is gamma, Alpha, beta; a numeric sort
    // would end with Alpha.
    QCOMPARE(captions(), QStringList({"gamma", "Alpha", "beta"}));
    // The heads still take the clicks that sort.
    QVERIFY(list.header()->sectionsClickable());
}

void TestGrids::listCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("expected");
    QTest::newRow("case ignored") << "abc" << "ABC" << true << 0;
    QTest::newRow("up") << "apple" << "Banana" << true << -1;
    QTest::newRow("down") << "apple" << "Banana" << false << 1;
    QTest::newRow("chinese") << "李" << "张" << true << -1;
    QTest::newRow("empty first") << "" << "a" << true << -1;
}

void TestGrids::listCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ascending);
    QFETCH(int, expected);
    // Column 0 holds x and y, which always differ, so reading the wrong column fails the case that
    // expects 0. The items belong to no tree, so compare has to manage without one.
    QTreeWidgetItem i1({"x", a}), i2({"y", b});
    QCOMPARE(GridTools::compare(1, ascending, &i1, &i2), expected);
    // The product must equal expected exactly, so compareNoCase has to return -1, 0 or 1 rather
    // than just the right sign.
    QCOMPARE(GridOrder::compareNoCase(a, b) * (ascending ? 1 : -1), expected);
}

void TestGrids::listItemText()
{
    QTreeWidget list;
    list.setHeaderLabels({"名称", "数量"});
    QTreeWidgetItem *item = listItem(list, {"甲", "5"});
    QString text;
    GridTools::itemText(&list, item, text);
    QCOMPARE(text, QString("【名称】：甲\r【数量】：5"));
    QTreeWidgetItem *single = listItem(list, {"乙"});
    QCOMPARE(GridTools::itemText(&list, single), QString("【名称】：乙"));
}

void TestGrids::checkAndInvert()
{
    QTreeWidget list;
    QTreeWidgetItem *a = listItem(list, {"a"});
    QTreeWidgetItem *b = listItem(list, {"b"});
    a->setCheckState(0, Qt::Unchecked);
    b->setCheckState(0, Qt::Checked);
    // No item is selected here, and with true the call leaves the states alone. The check after
    // the next call confirms it for b as well: it ends unchecked because it was still checked.
    GridTools::invertChecks(&list, true);
    QCOMPARE(a->checkState(0), Qt::Unchecked);
    GridTools::invertChecks(&list, false);
    QCOMPARE(a->checkState(0), Qt::Checked);
    QCOMPARE(b->checkState(0), Qt::Unchecked);
    GridTools::checkAll(&list, true);
    QCOMPARE(b->checkState(0), Qt::Unchecked);
    GridTools::checkAll(&list, false);
    QCOMPARE(a->checkState(0), Qt::Checked);
    QCOMPARE(b->checkState(0), Qt::Checked);
}

void TestGrids::copyGrid_data()
{
    QTest::addColumn<int>("sourceRows");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("targetRows");
    QTest::newRow("whole grid") << 6 << 0 << 0 << 5 << 6;
    // The result still comes from the source, 3 - 1 = 2, while the target keeps its two rows.
    QTest::newRow("small grid keeps target rows") << 3 << 0 << 0 << 2 << 2;
    // Mode 1 copies from source row 4 into the given target row and returns 4, so five source rows
    // are the minimum. With four, or with an unknown mode such as 3, the result is -1.
    QTest::newRow("row 4 into row 1") << 5 << 1 << 1 << 4 << 2;
    QTest::newRow("row mode needs five rows") << 4 << 1 << 1 << -1 << 2;
    QTest::newRow("unknown mode") << 6 << 3 << 0 << -1 << 2;
}

void TestGrids::copyGrid()
{
    QFETCH(int, sourceRows);
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(int, result);
    QFETCH(int, targetRows);
    QTableWidget source(sourceRows, 6), target(2, 3);
    source.setHorizontalHeaderLabels({"序号", "编号", "名称", "规格", "数量", "单价"});
    for (int r = 0; r < sourceRows; ++r)
        for (int c = 0; c < 6; ++c)
            source.setItem(r, c, new QTableWidgetItem(QString("%1,%2").arg(r).arg(c)));
    QCOMPARE(GridTools::copyGrid(&source, &target, row, mode), result);
    QCOMPARE(target.rowCount(), targetRows);
    auto text = [&](int r, int c) { return target.item(r, c) ? target.item(r, c)->text() : QString(); };
    if (mode == 0 && result >= 0) {
        QCOMPARE(target.columnCount(), 6);
        QCOMPARE(target.horizontalHeaderItem(2)->text(), QString("名称"));
        QCOMPARE(text(1, 5), QString("1,5"));
        QCOMPARE(text(targetRows - 1, 0), QString("%1,0").arg(targetRows - 1));
    } else if (mode == 1 && result >= 0) {
        // The target starts with three columns, so it must have been widened for columns 4 and 5
        // to hold anything. Column 3 stays empty because this mode does not copy it.
        QCOMPARE(text(row, 4), QString("4,4"));
        QCOMPARE(text(row, 5), QString("4,5"));
        QCOMPARE(text(row, 3), QString());
    } else {
        for (int r = 0; r < target.rowCount(); ++r)
            for (int c = 0; c < target.columnCount(); ++c)
                QCOMPARE(text(r, c), QString());
    }
}

void TestGrids::customTitles()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    // Of the three fields, just sSelf1 can change a label: sSelf2 has iCustomField 0, and sNoLabel
    // has no matching label on the form, a case that must pass without a message.
    QVERIFY(SqlQuery::run("INSERT INTO TllMyFiled_f (iSerNo,sFieldName,sFieldNameAli,iCustomField,iNo) VALUES "
                             "(9901,'sSelf1','客户等级',1,1),(9901,'sSelf2','不显示',0,2),(9901,'sNoLabel','无标签',1,3)"));
    CaptionForm form;
    auto *l1 = new QLabel("自定义1", &form);
    l1->setObjectName("Lbl_sSelf1");
    auto *l2 = new QLabel("自定义2", &form);
    l2->setObjectName("Lbl_sSelf2");
    CustomTitles::apply(9901, &form, 0);
    QCOMPARE(l1->text(), QString("自定义1"));
    CustomTitles::apply(9901, &form, 1);
    QCOMPARE(l1->text(), QString("客户等级"));
    QCOMPARE(l2->text(), QString("自定义2"));
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestGrids::editCustomTitles_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");
    QTest::newRow("OK applies the titles") << int(QDialog::Accepted) << "客户来源";
    QTest::newRow("closed without OK") << int(QDialog::Rejected) << "自定义1";
}

void TestGrids::editCustomTitles()
{
    QFETCH(int, result);
    QFETCH(QString, title);
    TestEnv env;
    QVERIFY(env.startProgram());
    WindowRegistry::instance().registerNamed("TFmSelfField", [](QWidget *parent) {
        auto *w = new FakeTitleEditor;
        // Qt::Dialog has to go along with the parent: setParent without flags resets the window
        // flags, and the editor would become an embedded child instead of a dialog.
        w->setParent(parent, Qt::Dialog);
        return w;
    });
    // The new title is in the table before the editor opens, so the dialog result alone decides
    // whether the label changes.
    QVERIFY(SqlQuery::run("INSERT INTO TllMyFiled_f (iSerNo,sFieldName,sFieldNameAli,iCustomField,iNo) VALUES "
                             "(9902,'sSelf1','客户来源',1,1)"));
    CaptionForm form;
    auto *label = new QLabel("自定义1", &form);
    label->setObjectName("Lbl_sSelf1");
    ModalScript script;
    script.answer(result);
    FakeTitleEditor::shownFor = 0;
    CustomTitles::edit(9902, &form, 1);
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(FakeTitleEditor::shownFor, 9902);
    QCOMPARE(label->text(), title);
    WindowRegistry::instance().clear();
}

void TestGrids::selectRelatedRecord_data()
{
    QTest::addColumn<int>("pkModule");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("display");
    // With 0 as preferred module the last related one is taken, 9920. It has two relations, and
    // the display column comes from the one for sBuyer, sName, not from sCode.
    QTest::newRow("last related module") << 0 << int(QDialog::Accepted) << 9920 << "sName";
    QTest::newRow("preferred module") << 9910 << int(QDialog::Accepted) << 9910 << "sCompany";
    QTest::newRow("cancelled") << 0 << int(QDialog::Rejected) << -1 << "sName";
}

void TestGrids::selectRelatedRecord()
{
    QFETCH(int, pkModule);
    QFETCH(int, result);
    QFETCH(int, expected);
    QFETCH(QString, display);
    TestEnv env;
    QVERIFY(env.startProgram());
    env.loginAdmin();
    WindowRegistry::instance().registerNamed("TFmMyTableFSelect_f", [](QWidget *) { return new FakePicker; });
    addModule(9900, "tlOrder", "订单");
    addModule(9910, "tlCustomer", "客户");
    addModule(9920, "tlDealer", "经销商");
    QVERIFY(SqlQuery::run("INSERT INTO TllTableReTable (iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) VALUES "
                             "(9910,9900,1,'sBuyer','sCompany'),(9920,9900,2,'sBuyer','sName'),"
                             "(9920,9900,3,'sOther','sCode')"));
    QLineEdit edit("原来的");
    // -5 is neither the picked id 77 nor the -1 returned on cancel, so a cancelled choice that
    // wrote to id would show.
    int id = -5;
    ModalScript script;
    script.answer(result);
    FakePicker::last = RelatedPickerSetup();
    QCOMPARE(RelatedRecordChooser::select("sBuyer", &edit, pkModule, 9900, &id), expected);
    const RelatedPickerSetup &s = FakePicker::last;
    QCOMPARE(s.RelatedModules.size(), 3);
    QCOMPARE(s.RelatedModules.first().caption, QString("客户"));
    QCOMPARE(s.RelatedModules.last().moduleNo, 9920);
    QCOMPARE(s.SourceModuleNo, pkModule ? pkModule : 9920);
    QCOMPARE(s.DisplayColumn, display);
    QCOMPARE(s.TableName, pkModule ? QString("tlCustomer") : QString("tlDealer"));
    QCOMPARE(s.KeyColumn, QString("iID"));
    QCOMPARE(s.CategoryColumn, QString("sSortNo"));
    QCOMPARE(s.Filter, QString("iFlag=0"));
    QCOMPARE(s.CategoryType, s.SourceModuleNo / 10);
    QCOMPARE(s.UserName, QString("admin"));
    QCOMPARE(edit.text(), result == QDialog::Accepted ? QString("华东贸易公司") : QString("原来的"));
    QCOMPARE(id, result == QDialog::Accepted ? 77 : -5);

    // Without relations and without a preferred module the source is 0.
    RelatedPickerSetup none;
    // Module 4242 has no relation rows, and load still succeeds: finding nothing is a valid
    // result.
    QVERIFY(none.load("sBuyer", 0, 4242));
    QCOMPARE(none.SourceModuleNo, 0);
    QVERIFY(none.DisplayColumn.isEmpty());
    QVERIFY(env.dialogs.calls().isEmpty());
    WindowRegistry::instance().clear();
}

QTEST_MAIN(TestGrids)
#include "tst_grids.moc"
