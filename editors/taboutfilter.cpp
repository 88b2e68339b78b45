/*
 * Swallows a Tab or Shift+Tab press meant for the watched widget and sends a copy to its window
 * instead. Presses with Ctrl or Alt, and all other events, go on to the widget untouched.
 */
#include "taboutfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool TabOutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto *box = qobject_cast<QWidget *>(watched);
    if (!box || !box->window())
        return false;
    // The window moves the focus as it does from any other field.
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
    QApplication::sendEvent(box->window(), &again);
    return true;
}
