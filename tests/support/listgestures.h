#pragma once
// A user's double-click on a list: on a row, or on the empty part below the
// rows, sent as the mouse event to the list's viewport.
#include <QAbstractItemView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace ListGestures {

// A point of the viewport below the last row (or anywhere in an empty list).
inline QPoint emptyPoint(QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    int below = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        below = qMax(below, view->visualRect(model->index(r, 0)).bottom() + 1);
    return QPoint(5, below + (view->viewport()->height() - below) / 2);
}

// False (and nothing sent) when the list shows no point below its rows.
inline bool doubleClickEmpty(QAbstractItemView *view)
{
    const QPoint at = emptyPoint(view);
    if (at.y() >= view->viewport()->height() || view->indexAt(at).isValid())
        return false;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

inline void doubleClickRow(QTreeWidget *list, QTreeWidgetItem *item)
{
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void doubleClickRow(QListWidget *list, QListWidgetItem *item)
{
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void clickRow(QTreeWidget *list, QTreeWidgetItem *item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace ListGestures
