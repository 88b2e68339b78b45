#include "notewastetarget.h"

#include <QDragEnterEvent>
#include <QTableWidget>

NoteWasteTarget::NoteWasteTarget(QWidget *parent)
    : QToolButton(parent)
{
    setAcceptDrops(true);
}

QTableWidget *NoteWasteTarget::sourceOf(QDropEvent *event) const
{
    for (QTableWidget *g : sources) {
        if (event->source() == g || event->source() == g->viewport())
            return g;
    }
    return nullptr;
}

void NoteWasteTarget::dragEnterEvent(QDragEnterEvent *event)
{
    if (sourceOf(event))
        event->acceptProposedAction();
}

void NoteWasteTarget::dragMoveEvent(QDragMoveEvent *event)
{
    if (sourceOf(event))
        event->acceptProposedAction();
}

void NoteWasteTarget::dropEvent(QDropEvent *event)
{
    QTableWidget *g = sourceOf(event);
    if (!g)
        return;
    event->acceptProposedAction();
    if (dropped)
        dropped(g);
}
