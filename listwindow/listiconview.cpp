#include "listiconview.h"

#include <QMouseEvent>
#include <QTreeWidget>

ListIconView::ListIconView(QTreeWidget *list, QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("LV_Icons"));
    setModel(list->model());
    setSelectionModel(list->selectionModel());
    setModelColumn(0);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(48, 48));
    setGridSize(QSize(132, 96));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void ListIconView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    if (!indexAt(event->position().toPoint()).isValid())
        clearSelection();
    else
        setCurrentIndex(indexAt(event->position().toPoint()));
    emit openRequested();
}
