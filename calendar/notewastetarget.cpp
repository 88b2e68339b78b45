/*
 * A tool button that takes drops only from the views listed in sources; a drop from one of them is
 * accepted and passed to the dropped callback, if set.
 */
#include "notewastetarget.h"

#include <QDragEnterEvent>
#include <QAbstractItemView>

NoteWasteTarget::NoteWasteTarget(QWidget *parent)
    : QToolButton(parent)
{
    setAcceptDrops(true);
}

QAbstractItemView *NoteWasteTarget::sourceOf(QDropEvent *event) const
{
    for (QAbstractItemView *g : sources) {
        // A view's drag may name the view itself or its viewport as the source, so both are
        // compared.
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
    QAbstractItemView *g = sourceOf(event);
    if (!g)
        return;
    event->acceptProposedAction();
    if (dropped)
        dropped(g);
}
