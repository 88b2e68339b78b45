#include "celleditors.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

void CellEditors::dropOpen(QWidget *window)
{
    if (!window)
        return;
    const auto views = window->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        QWidget *editor = view->indexWidget(view->currentIndex());
        if (!editor)
            continue;
        // The view's own way of closing an editor: the delegate stops
        // watching it first, so its losing the focus commits nothing.
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    // A box laid over a cell writes back from its own signals as it loses
    // the focus; the window is going, so it says nothing more.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !window->isAncestorOf(focused))
        return;
    for (QAbstractItemView *view : views) {
        if (view->viewport()->isAncestorOf(focused)) {
            for (QWidget *w = focused; w && w != view->viewport(); w = w->parentWidget())
                w->blockSignals(true);
            return;
        }
    }
}
