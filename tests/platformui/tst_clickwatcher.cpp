// A control's own clicks and double-clicks run wherever they fall: on a row,
// beside the rows and on an empty list, each once, sent as the mouse sends
// them; beside the rows a list marks no row and a grid keeps its current one.
#include <QTest>

#include <clickwatcher.h>
#include <listgestures.h>

namespace {

struct Seen
{
    QStringList clicks;
    QStringList doubles;
};

QString name(const QModelIndex &index)
{
    return index.isValid() ? index.data().toString() : QStringLiteral("none");
}

} // namespace

class TestClickWatcher : public QObject
{
    Q_OBJECT
private slots:
    void viewGestures_data();
    void viewGestures();
    void listItems();
    void doubleClickOnlyLetsRowClicksThrough();
    void doubleClickFoldsABranch();
};

void TestClickWatcher::viewGestures_data()
{
    QTest::addColumn<int>("beside");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("doubles");
    QTest::addColumn<QString>("current");   // the view's current row afterwards
    QTest::addColumn<int>("selected");

    const int list = int(ClickWatcher::Beside::Deselect);
    const int grid = int(ClickWatcher::Beside::KeepCurrent);
    const QStringList none{QStringLiteral("none")};
    const QStringList b{QStringLiteral("b")};
    // The first row is current before each gesture.
    QTest::newRow("list click on a row") << list << 3 << "row 1" << false << b << QStringList() << "b" << 1;
    QTest::newRow("list double-click on a row") << list << 3 << "row 1" << true << b << b << "b" << 1;
    QTest::newRow("list click beside") << list << 3 << "beside" << false << none << QStringList() << "none" << 0;
    QTest::newRow("list double-click beside") << list << 3 << "beside" << true << none << none << "none" << 0;
    QTest::newRow("list double-click empty") << list << 0 << "beside" << true << none << none << "none" << 0;
    QTest::newRow("grid click on a row") << grid << 3 << "row 1" << false << b << QStringList() << "b" << 1;
    QTest::newRow("grid click beside") << grid << 3 << "beside" << false << none << QStringList() << "a" << 1;
    QTest::newRow("grid double-click beside") << grid << 3 << "beside" << true << none << none << "a" << 1;
    QTest::newRow("grid double-click empty") << grid << 0 << "beside" << true << none << none << "none" << 0;
}

void TestClickWatcher::viewGestures()
{
    QFETCH(int, beside);
    QFETCH(int, rows);
    QFETCH(QString, where);
    QFETCH(bool, twice);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, doubles);
    QFETCH(QString, current);
    QFETCH(int, selected);

    QTableWidget grid(rows, 2);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.resize(300, 300);
    for (int r = 0; r < rows; ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(QString(QChar(u'a' + r))));
        grid.setItem(r, 1, new QTableWidgetItem(QStringLiteral("x")));
    }
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    if (rows)
        grid.setCurrentCell(0, 0);

    Seen seen;
    // Either kind of watch sees the control's state after the press.
    ClickWatcher::onClick(&grid, ClickWatcher::Beside(beside), [&](const QModelIndex &i) { seen.clicks << name(i); });
    ClickWatcher::onDoubleClick(&grid, ClickWatcher::Beside(beside),
                                [&](const QModelIndex &i) { seen.doubles << name(i); });

    const QPoint at = where == QLatin1String("beside") ? ListGestures::emptyPoint(&grid)
                                                       : ListGestures::rowPoint(&grid, 1);
    QVERIFY(where != QLatin1String("beside") || ListGestures::hasEmptyPoint(&grid));
    if (twice)
        ListGestures::doubleClickAt(grid.viewport(), at);
    else
        ListGestures::clickAt(grid.viewport(), at);

    QCOMPARE(seen.clicks, clicks);
    QCOMPARE(seen.doubles, doubles);
    QCOMPARE(name(grid.model()->index(grid.currentIndex().row(), 0)), current);
    QCOMPARE(int(grid.selectionModel()->selectedRows().size()), selected);
}

// The item lists hand the item under the pointer, null beside the rows.
void TestClickWatcher::listItems()
{
    QTreeWidget tree;
    tree.resize(300, 300);
    auto *first = new QTreeWidgetItem(&tree, {QStringLiteral("a")});
    new QTreeWidgetItem(&tree, {QStringLiteral("b")});
    QListWidget icons;
    icons.resize(300, 300);
    auto *icon = new QListWidgetItem(QStringLiteral("c"), &icons);
    tree.show();
    icons.show();
    QVERIFY(QTest::qWaitForWindowExposed(&icons));

    QStringList seen;
    const auto text = [](auto *item) { return item ? item->text(0) : QStringLiteral("none"); };
    ClickWatcher::onClick(&tree, ClickWatcher::Beside::Deselect, [&](QTreeWidgetItem *i) { seen << text(i); });
    ClickWatcher::onDoubleClick(&icons, ClickWatcher::Beside::Deselect, [&](QListWidgetItem *i) {
        seen << (i ? i->text() : QStringLiteral("none"));
    });
    ListGestures::clickRow(&tree, first);
    ListGestures::clickEmpty(&tree);
    ListGestures::doubleClickRow(&icons, icon);
    ListGestures::doubleClickEmpty(&icons);
    QCOMPARE(seen, (QStringList{"a", "none", "c", "none"}));
    QVERIFY(!tree.currentItem());
    QVERIFY(tree.selectedItems().isEmpty());
}

// A control that watches only double-clicks keeps Qt's own single clicks on
// its rows: the view's clicked still comes, once.
void TestClickWatcher::doubleClickOnlyLetsRowClicksThrough()
{
    QListWidget list;
    list.resize(200, 200);
    new QListWidgetItem(QStringLiteral("a"), &list);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    int doubles = 0;
    ClickWatcher::onDoubleClick(&list, ClickWatcher::Beside::Deselect, [&](QListWidgetItem *) { ++doubles; });
    int clicked = 0;
    connect(&list, &QListWidget::itemClicked, this, [&] { ++clicked; });
    ListGestures::doubleClickRow(&list, list.item(0));
    QCOMPARE(doubles, 1);
    QCOMPARE(clicked, 1);
}

// A watched tree still folds and unfolds a branch under a double-click, as
// Qt's tree does, and runs the handler each time; a leaf only runs it.
void TestClickWatcher::doubleClickFoldsABranch()
{
    QTreeWidget tree;
    tree.resize(300, 300);
    auto *branch = new QTreeWidgetItem(&tree, {QStringLiteral("a")});
    new QTreeWidgetItem(branch, {QStringLiteral("a1")});
    auto *leaf = new QTreeWidgetItem(&tree, {QStringLiteral("b")});
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QStringList seen;
    ClickWatcher::onDoubleClick(&tree, ClickWatcher::Beside::KeepCurrent,
                                [&](QTreeWidgetItem *i) { seen << (i ? i->text(0) : QStringLiteral("none")); });
    ListGestures::doubleClickRow(&tree, branch);
    QVERIFY(branch->isExpanded());
    ListGestures::doubleClickRow(&tree, leaf);
    ListGestures::doubleClickRow(&tree, branch);
    QVERIFY(!branch->isExpanded());
    ListGestures::doubleClickEmpty(&tree);
    QVERIFY(!branch->isExpanded());
    QCOMPARE(seen, (QStringList{"a", "b", "a", "none"}));

    // A tree that keeps its branches on a double-click keeps them here too.
    tree.setExpandsOnDoubleClick(false);
    ListGestures::doubleClickRow(&tree, branch);
    QVERIFY(!branch->isExpanded());
}

QTEST_MAIN(TestClickWatcher)
#include "tst_clickwatcher.moc"
