// The cursor's handler runs once for each gesture that sets the cursor: a
// click that moves it, a click on the current row (or cell) again, the keys,
// a drag; never for a click beside the rows, and once for a double-click.
#include <QTest>

#include <cursorwatch.h>
#include <listgestures.h>

// Each data row plays a string of gestures on a fresh grid of three rows and two columns, and the
// handler writes down the position it is given at each run. The test passes when that list equals
// the expected one in number and order, so an extra run fails it as surely as a missing one.
class TestCursorWatch : public QObject
{
    Q_OBJECT
private slots:
    void gestures_data();
    void gestures();
};

void TestCursorWatch::gestures_data()
{
    QTest::addColumn<int>("unit");
    // Steps are split at ";" and their words at one space. Positions count from 0 and must lie
    // inside the grid, or there is no cell to aim at.
    QTest::addColumn<QString>("steps");   // "click R,C", "dclick R,C", "ctrl R,C", "drag R,C R,C", "beside", "down", "right"
    QTest::addColumn<QStringList>("runs"); // "R,C" of each run

    const int row = int(CursorWatch::Unit::Row), cell = int(CursorWatch::Unit::Cell);
    QTest::newRow("a click on another row") << row << "click 1,0" << QStringList{"1,0"};
    QTest::newRow("the current row clicked again") << row << "click 1,0;click 1,0" << QStringList{"1,0", "1,0"};
    QTest::newRow("another cell of the current row") << row << "click 1,0;click 1,1" << QStringList{"1,0", "1,1"};
    QTest::newRow("a double-click on another row") << row << "dclick 2,0" << QStringList{"2,0"};
    QTest::newRow("a double-click on the current row") << row << "click 2,0;dclick 2,0" << QStringList{"2,0", "2,0"};
    // Three steps give two runs: Right goes from 1,0 to 1,1, which stays in the same row and does
    // not count by rows. The cell row "keys along the row" expects a run for the same key.
    QTest::newRow("keys") << row << "click 0,0;down;right" << QStringList{"0,0", "1,0"};
    QTest::newRow("a click beside the rows") << row << "click 0,0;beside" << QStringList{"0,0"};
    QTest::newRow("the mark taken off the current row") << row << "click 0,0;ctrl 0,0" << QStringList{"0,0", "0,0"};
    QTest::newRow("cells: another cell of the current row") << cell << "click 1,0;click 1,1" << QStringList{"1,0", "1,1"};
    QTest::newRow("cells: the current cell again") << cell << "click 1,1;click 1,1" << QStringList{"1,1", "1,1"};
    QTest::newRow("cells: keys along the row") << cell << "click 0,0;right" << QStringList{"0,0", "0,1"};
    // The press sets 1,0 and the move sets 2,1; the release at 2,1 must not add a third run.
    QTest::newRow("cells: a drag") << cell << "drag 1,0 2,1" << QStringList{"1,0", "2,1"};
}

void TestCursorWatch::gestures()
{
    QFETCH(int, unit);
    QFETCH(QString, steps);
    QFETCH(QStringList, runs);
    QTableWidget grid(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
    // SingleSelection still lets Ctrl+click deselect the selected row, which the "mark taken off"
    // row needs.
    grid.setSelectionMode(unit == int(CursorWatch::Unit::Cell) ? QAbstractItemView::ExtendedSelection
                                                               : QAbstractItemView::SingleSelection);
    // Otherwise a double-click could open a cell editor.
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.resize(300, 300);
    QStringList seen;
    CursorWatch::onSet(&grid, CursorWatch::Unit(unit), [&seen](const QModelIndex &index) {
        seen << QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
    });
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Taking the focus may have set the first cell current.
    seen.clear();
    // visualRect() answers in viewport coordinates, so the mouse events below go to the viewport
    // and not to the grid.
    const auto at = [&grid](const QString &rc) {
        const QStringList p = rc.split(QLatin1Char(','));
        return grid.visualRect(grid.model()->index(p.at(0).toInt(), p.at(1).toInt())).center();
    };
    for (const QString &step : steps.split(QLatin1Char(';'))) {
        const QStringList parts = step.split(QLatin1Char(' '));
        // A word that matches no mouse gesture is sent as a key: "down" as Down, anything else as
        // Right.
        const QString &what = parts.at(0);
        if (what == QLatin1String("click"))
            ListGestures::clickAt(grid.viewport(), at(parts.at(1)));
        else if (what == QLatin1String("dclick"))
            ListGestures::doubleClickAt(grid.viewport(), at(parts.at(1)));
        else if (what == QLatin1String("ctrl"))
            ListGestures::clickAt(grid.viewport(), at(parts.at(1)), Qt::ControlModifier);
        else if (what == QLatin1String("beside"))
            QVERIFY(ListGestures::clickEmpty(&grid));
        else if (what == QLatin1String("drag")) {
            QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at(parts.at(1)));
            QTest::mouseMove(grid.viewport(), at(parts.at(2)));
            QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at(parts.at(2)));
        } else
            QTest::keyClick(&grid, what == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Right);
    }
    QCOMPARE(seen, runs);
}

QTEST_MAIN(TestCursorWatch)
#include "tst_cursorwatch.moc"
