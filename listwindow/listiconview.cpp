/*
 * Sets up an icon grid over another list's model and selection; its items can be dragged out but
 * not edited or dropped on.
 */
#include "listiconview.h"

#include <QTreeWidget>

ListIconView::ListIconView(QTreeWidget *list, QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("LV_Icons"));
    setModel(list->model());
    // Must follow setModel, which installs a selection model of its own and would undo the
    // sharing.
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
