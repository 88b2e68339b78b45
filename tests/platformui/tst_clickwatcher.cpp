// A control's own clicks and double-clicks run wherever they fall: on a row,
// beside the rows and on an empty list, each once, sent as the mouse sends
// them; beside the rows a list marks no row and a grid keeps its current one.
// Everything else a gesture does is what Qt's own view does without the
// watcher: each such gesture is sent to a watched view and to a plain one of
// the same kind and contents, and the two must end alike.
#include <QTest>

#include <clickwatcher.h>
#include <listgestures.h>

namespace {

struct Seen
{
    QStringList clicks;
    QStringList doubles;
};

// A row by its first column, whichever column was clicked.
QString name(const QModelIndex &index)
{
    return index.isValid() ? index.siblingAtColumn(0).data().toString() : QStringLiteral("none");
}

QString cell(const QModelIndex &index)
{
    if (!index.isValid())
        return QStringLiteral("none");
    return name(index.siblingAtColumn(0)) + QLatin1Char(':') + QString::number(index.column());
}

// What a gesture leaves: the current cell, the selected cells and which
// rows are unfolded.
QString state(const QAbstractItemView *view)
{
    QStringList selected;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        selected << cell(index);
    selected.sort();
    QStringList open;
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            if (tree->isExpanded(view->model()->index(r, 0)))
                open << name(view->model()->index(r, 0));
        }
    }
    return QStringLiteral("current %1; selected %2; open %3")
        .arg(cell(view->currentIndex()), selected.join(QLatin1Char(' ')), open.join(QLatin1Char(' ')));
}

// A plain view and a watched one side by side, alike in all else.
template <class View>
struct Pair
{
    View plain;
    View watched;
    Seen seen;

    void show()
    {
        for (View *view : {&plain, &watched}) {
            view->resize(300, 300);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
    }

    void watch(ClickWatcher::Beside beside)
    {
        QVERIFY(ClickWatcher::onClick(&watched, beside, [this](const QModelIndex &i) { seen.clicks << name(i); }));
        QVERIFY(ClickWatcher::onDoubleClick(&watched, beside,
                                            [this](const QModelIndex &i) { seen.doubles << name(i); }));
    }

    template <class Gesture>
    void send(Gesture gesture)
    {
        gesture(&plain);
        gesture(&watched);
    }
};

// Two top-level branches of two columns with a child each, then a leaf.
void fillTree(QTreeWidget *tree)
{
    tree->setColumnCount(2);
    for (const char *text : {"a", "b"}) {
        auto *branch = new QTreeWidgetItem(tree, {QString::fromLatin1(text), QStringLiteral("x")});
        new QTreeWidgetItem(branch, {QString::fromLatin1(text) + QLatin1Char('1'), QStringLiteral("y")});
    }
    new QTreeWidgetItem(tree, {QStringLiteral("c"), QStringLiteral("x")});
}

// The middle of a top-level branch's fold arrow, in the indentation.
QPoint arrowPoint(QTreeWidget *tree, int row)
{
    const QRect text = tree->visualItemRect(tree->topLevelItem(row));
    return QPoint(text.left() - tree->indentation() / 2, text.center().y());
}

QPoint cellPoint(QAbstractItemView *view, int row, int column)
{
    return view->visualRect(view->model()->index(row, column)).center();
}

// Counts the releases a filter of the viewport is given.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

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
    void treeGesturesAsQt_data();
    void treeGesturesAsQt();
    void dragsAsQt_data();
    void dragsAsQt();
    void besideInAMultipleSelection_data();
    void besideInAMultipleSelection();
    void disabledViewRunsNothing();
    void releaseReachesEachFilterOnce_data();
    void releaseReachesEachFilterOnce();
    void secondRuleIsRefused();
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

// A tree's arrow is the tree's own: a click or a double-click on it folds or
// unfolds the branch once and runs no handler. A double-click on any column
// of a branch folds or unfolds it once and runs the handler.
void TestClickWatcher::treeGesturesAsQt_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("doubles");

    const QStringList b{QStringLiteral("b")};
    QTest::newRow("click on an arrow") << "arrow" << false << QStringList() << QStringList();
    QTest::newRow("double-click on an arrow") << "arrow" << true << QStringList() << QStringList();
    QTest::newRow("double-click on the first column") << "column 0" << true << b << b;
    QTest::newRow("double-click on the second column") << "column 1" << true << b << b;
    QTest::newRow("click on the second column") << "column 1" << false << b << QStringList();
}

void TestClickWatcher::treeGesturesAsQt()
{
    QFETCH(QString, where);
    QFETCH(bool, twice);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, doubles);

    Pair<QTreeWidget> trees;
    fillTree(&trees.plain);
    fillTree(&trees.watched);
    trees.show();
    for (QTreeWidget *tree : {&trees.plain, &trees.watched})
        tree->setCurrentItem(tree->topLevelItem(2));
    trees.watch(ClickWatcher::Beside::KeepCurrent);

    trees.send([&](QTreeWidget *tree) {
        const QPoint at = where == QLatin1String("arrow") ? arrowPoint(tree, 1)
                                                          : cellPoint(tree, 1, where.right(1).toInt());
        if (twice)
            ListGestures::doubleClickAt(tree->viewport(), at);
        else
            ListGestures::clickAt(tree->viewport(), at);
    });
    QCOMPARE(state(&trees.watched), state(&trees.plain));
    QCOMPARE(trees.seen.clicks, clicks);
    QCOMPARE(trees.seen.doubles, doubles);
    // Whatever the gesture, the branch changed once.
    QVERIFY(trees.plain.topLevelItem(1)->isExpanded() == (where == QLatin1String("arrow") || twice));
}

// A click is a press and a release on the same row, or both beside the
// rows. A drag from a row to beside the rows, from beside onto a row or from
// row to row leaves the view as Qt's leaves it; a grid runs no click, a list
// of records tells its click the row it then marks, so that its window shows
// that row too.
void TestClickWatcher::dragsAsQt_data()
{
    QTest::addColumn<int>("beside");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("clicks");

    const int list = int(ClickWatcher::Beside::Deselect);
    const int grid = int(ClickWatcher::Beside::KeepCurrent);
    QTest::newRow("grid row to beside") << grid << "row 1" << "beside" << QStringList();
    QTest::newRow("grid beside to row") << grid << "beside" << "row 1" << QStringList();
    QTest::newRow("grid row to row") << grid << "row 1" << "row 2" << QStringList();
    QTest::newRow("list row to beside") << list << "row 1" << "beside" << QStringList{"b"};
    QTest::newRow("list beside to row") << list << "beside" << "row 1" << QStringList{"b"};
    QTest::newRow("list row to row") << list << "row 1" << "row 2" << QStringList{"c"};
}

void TestClickWatcher::dragsAsQt()
{
    QFETCH(int, beside);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, clicks);

    Pair<QTreeWidget> lists;
    for (QTreeWidget *list : {&lists.plain, &lists.watched}) {
        list->setRootIsDecorated(false);
        for (const char *text : {"a", "b", "c"})
            new QTreeWidgetItem(list, {QString::fromLatin1(text)});
    }
    lists.show();
    for (QTreeWidget *list : {&lists.plain, &lists.watched})
        list->setCurrentItem(list->topLevelItem(0));
    lists.watch(ClickWatcher::Beside(beside));

    lists.send([&](QTreeWidget *list) {
        const auto point = [list](const QString &where) {
            return where == QLatin1String("beside") ? ListGestures::emptyPoint(list)
                                                    : ListGestures::rowPoint(list, where.right(1).toInt());
        };
        ListGestures::dragAt(list->viewport(), point(from), point(to));
    });
    QCOMPARE(state(&lists.watched), state(&lists.plain));
    QCOMPARE(lists.seen.clicks, clicks);
    QVERIFY(lists.seen.doubles.isEmpty());
}

// Beside the rows of a view that selects several, the press is the view's
// too: a rubber band starts where it was pressed (not at the press before),
// and Ctrl+click keeps the selection. A list of records and a grid alike.
void TestClickWatcher::besideInAMultipleSelection_data()
{
    QTest::addColumn<int>("beside");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("band");

    const int list = int(ClickWatcher::Beside::Deselect);
    const int grid = int(ClickWatcher::Beside::KeepCurrent);
    const int extended = int(QAbstractItemView::ExtendedSelection);
    const int contiguous = int(QAbstractItemView::ContiguousSelection);
    QTest::newRow("list band") << list << extended << true;
    QTest::newRow("list Ctrl+click") << list << extended << false;
    QTest::newRow("grid band") << grid << contiguous << true;
    QTest::newRow("grid Ctrl+click") << grid << contiguous << false;
}

void TestClickWatcher::besideInAMultipleSelection()
{
    QFETCH(int, beside);
    QFETCH(int, mode);
    QFETCH(bool, band);

    Pair<QListWidget> lists;
    for (QListWidget *list : {&lists.plain, &lists.watched}) {
        list->setSelectionMode(QAbstractItemView::SelectionMode(mode));
        for (const char *text : {"a", "b", "c", "d"})
            list->addItem(QString::fromLatin1(text));
    }
    lists.show();
    lists.watch(ClickWatcher::Beside(beside));
    // The press before is on the first row; two rows are selected.
    lists.send([](QListWidget *list) {
        ListGestures::clickRow(list, list->item(0));
        ListGestures::clickAt(list->viewport(), list->visualItemRect(list->item(1)).center(), Qt::ShiftModifier);
    });
    lists.seen = {};
    lists.send([&](QListWidget *list) {
        QVERIFY(ListGestures::hasEmptyPoint(list));
        if (band)
            ListGestures::dragAt(list->viewport(), ListGestures::emptyPoint(list), list->visualItemRect(list->item(2)).center());
        else
            ListGestures::clickAt(list->viewport(), ListGestures::emptyPoint(list), Qt::ControlModifier);
    });
    QCOMPARE(state(&lists.watched), state(&lists.plain));
    QVERIFY(lists.watched.item(band ? 3 : 0)->isSelected());
    QVERIFY(band || lists.watched.item(1)->isSelected());
    QVERIFY(lists.seen.doubles.isEmpty());
    // A Ctrl+click beside the rows is a click beside them; a band is no click.
    const QStringList clicks = !band                                          ? QStringList{"none"}
                             : beside == int(ClickWatcher::Beside::Deselect) ? QStringList{name(lists.watched.currentIndex())}
                                                                              : QStringList();
    QCOMPARE(lists.seen.clicks, clicks);
}

// A disabled view is not clicked: no handler runs, wherever the gesture
// falls, and the view stays as Qt's does.
void TestClickWatcher::disabledViewRunsNothing()
{
    Pair<QTreeWidget> trees;
    fillTree(&trees.plain);
    fillTree(&trees.watched);
    trees.show();
    for (QTreeWidget *tree : {&trees.plain, &trees.watched}) {
        tree->setCurrentItem(tree->topLevelItem(0));
        tree->setEnabled(false);
    }
    trees.watch(ClickWatcher::Beside::Deselect);
    trees.send([](QTreeWidget *tree) {
        ListGestures::clickRow(tree, tree->topLevelItem(1));
        ListGestures::doubleClickRow(tree, tree->topLevelItem(1));
        ListGestures::clickEmpty(tree);
        ListGestures::doubleClickEmpty(tree);
    });
    QCOMPARE(state(&trees.watched), state(&trees.plain));
    QVERIFY(trees.seen.clicks.isEmpty());
    QVERIFY(trees.seen.doubles.isEmpty());

    // Enabled again, it is clicked again.
    trees.watched.setEnabled(true);
    ListGestures::clickRow(&trees.watched, trees.watched.topLevelItem(1));
    QCOMPARE(trees.seen.clicks, QStringList{"b"});
}

// The release the watcher hands to the view reaches every other filter of
// the viewport once, whether installed before the watcher or after it.
void TestClickWatcher::releaseReachesEachFilterOnce_data()
{
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("releases");

    QTest::newRow("filter before, click on a row") << false << "row" << 1;
    QTest::newRow("filter after, click on a row") << true << "row" << 1;
    QTest::newRow("filter after, click beside") << true << "beside" << 1;
    QTest::newRow("filter after, double-click on a row") << true << "row double" << 1;
}

void TestClickWatcher::releaseReachesEachFilterOnce()
{
    QFETCH(bool, after);
    QFETCH(QString, where);
    QFETCH(int, releases);

    QTableWidget grid(3, 1);
    grid.resize(300, 300);
    for (int r = 0; r < 3; ++r)
        grid.setItem(r, 0, new QTableWidgetItem(QString(QChar(u'a' + r))));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    ReleaseCounter counter;
    if (!after)
        grid.viewport()->installEventFilter(&counter);
    Seen seen;
    ClickWatcher::onClick(&grid, ClickWatcher::Beside::KeepCurrent, [&](const QModelIndex &i) { seen.clicks << name(i); });
    ClickWatcher::onDoubleClick(&grid, ClickWatcher::Beside::KeepCurrent,
                                [&](const QModelIndex &i) { seen.doubles << name(i); });
    if (after)
        grid.viewport()->installEventFilter(&counter);

    if (where == QLatin1String("beside"))
        ListGestures::clickEmpty(&grid);
    else if (where == QLatin1String("row"))
        ListGestures::clickRow(&grid, 1);
    else
        ListGestures::doubleClickRow(&grid, 1);
    QCOMPARE(counter.releases, releases);
    QCOMPARE(seen.clicks.size(), 1);
}

// A view has one rule beside its rows: a second registration with the
// other rule is refused and the first stays whole.
void TestClickWatcher::secondRuleIsRefused()
{
#ifndef QT_NO_DEBUG
    QSKIP("a debug build asserts on the refused registration");
#endif
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.resize(300, 300);
    for (const char *text : {"a", "b"})
        new QTreeWidgetItem(&list, {QString::fromLatin1(text)});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentItem(list.topLevelItem(0));

    QStringList seen;
    QVERIFY(ClickWatcher::onClick(&list, ClickWatcher::Beside::Deselect, [&](QTreeWidgetItem *) { seen << "click"; }));
    QVERIFY(!ClickWatcher::onDoubleClick(&list, ClickWatcher::Beside::KeepCurrent,
                                         [&](QTreeWidgetItem *) { seen << "double"; }));
    QVERIFY(!ClickWatcher::onClick(&list, ClickWatcher::Beside::KeepCurrent,
                                   [&](QTreeWidgetItem *) { seen << "other click"; }));
    ListGestures::doubleClickEmpty(&list);
    // Still a list: beside the rows nothing stays current, and the first
    // click handler is the one that runs.
    QVERIFY(!list.currentItem());
    QCOMPARE(seen, QStringList{"click"});
}

QTEST_MAIN(TestClickWatcher)
#include "tst_clickwatcher.moc"
