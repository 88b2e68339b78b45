#pragma once
// A user's clicks on a control as the mouse sends them: a click is a press
// and a release; a double-click is press, release, double-click, release
// (QTest::mouseDClick sends the double-click alone, which a view takes for a
// press). On a row, beside the rows, or on an empty list.
#include <QAbstractItemView>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace ListGestures {

inline void clickAt(QWidget *widget, QPoint at = QPoint(), Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(widget, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, at);
}

// A press at `from`, the pointer moved with the button down, the release at
// `to`: a drag (on a row or beside the rows) that is no click.
inline void dragAt(QWidget *widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
}

inline void doubleClickAt(QWidget *widget, QPoint at = QPoint())
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A point of the viewport below the last row (or anywhere in an empty list).
inline QPoint emptyPoint(QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    int below = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        below = qMax(below, view->visualRect(model->index(r, 0)).bottom() + 1);
    return QPoint(5, below + (view->viewport()->height() - below) / 2);
}

inline bool hasEmptyPoint(QAbstractItemView *view)
{
    const QPoint at = emptyPoint(view);
    return at.y() < view->viewport()->height() && !view->indexAt(at).isValid();
}

// False (and nothing sent) when the list shows no point below its rows.
inline bool doubleClickEmpty(QAbstractItemView *view)
{
    if (!hasEmptyPoint(view))
        return false;
    doubleClickAt(view->viewport(), emptyPoint(view));
    return true;
}

inline bool clickEmpty(QAbstractItemView *view)
{
    if (!hasEmptyPoint(view))
        return false;
    clickAt(view->viewport(), emptyPoint(view));
    return true;
}

// A shown cell of the row (the first whose centre is in the viewport).
inline QPoint rowPoint(QAbstractItemView *view, int row)
{
    const QAbstractItemModel *model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QRect cell = view->visualRect(model->index(row, c));
        if (cell.isValid() && view->viewport()->rect().contains(cell.center()))
            return cell.center();
    }
    return view->visualRect(model->index(row, 0)).center();
}

inline void doubleClickRow(QAbstractItemView *view, int row)
{
    doubleClickAt(view->viewport(), rowPoint(view, row));
}

inline void clickRow(QAbstractItemView *view, int row)
{
    clickAt(view->viewport(), rowPoint(view, row));
}

inline void doubleClickRow(QTreeWidget *list, QTreeWidgetItem *item)
{
    doubleClickAt(list->viewport(), list->visualItemRect(item).center());
}

inline void doubleClickRow(QListWidget *list, QListWidgetItem *item)
{
    doubleClickAt(list->viewport(), list->visualItemRect(item).center());
}

inline void clickRow(QTreeWidget *list, QTreeWidgetItem *item)
{
    clickAt(list->viewport(), list->visualItemRect(item).center());
}

inline void clickRow(QListWidget *list, QListWidgetItem *item)
{
    clickAt(list->viewport(), list->visualItemRect(item).center());
}

} // namespace ListGestures
