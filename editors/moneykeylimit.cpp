/*
 * Filters the key presses of the line edit it is attached to: it works out the text a key would
 * produce and swallows the key if MoneyAmount::typable refuses that text.
 */
#include "moneykeylimit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <moneyamount.h>

MoneyKeyLimit::MoneyKeyLimit(QLineEdit *edit)
    : QObject(edit), m_edit(edit)
{
    edit->installEventFilter(this);
}

QString MoneyKeyLimit::afterTyping(const QString &text, int cursor, int selectionStart, int selectionLength,
                                   const QString &typed)
{
    // Typing 9 over the selected "25" of "1250" gives "190"; with no selection the start is -1 and
    // the text goes in at the cursor.
    if (selectionStart >= 0 && selectionLength > 0)
        return QString(text).replace(selectionStart, selectionLength, typed);
    return QString(text).insert(qBound(0, cursor, int(text.size())), typed);
}

bool MoneyKeyLimit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || m_edit->isReadOnly())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QString next = afterTyping(m_edit->text(), m_edit->cursorPosition(), m_edit->selectionStart(),
                                     int(m_edit->selectedText().size()), typed);
    return !MoneyAmount::typable(next);
}
