#include "celleditors.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QMetaObject>
#include <QWidget>

void CellEditors::dropOpen(QWidget *window)
{
    if (!window)
        return;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        QWidget *editor = view->indexWidget(view->currentIndex());
        if (!editor)
            continue;
        // The view's own way of closing an editor: the delegate stops
        // watching it first, so its losing the focus commits nothing.
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}
