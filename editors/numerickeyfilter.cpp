/*
 * Filters the events of one line edit, swallowing printable keys that accepts refuses and, if
 * asked, filling a blank field with zero when the focus leaves.
 */
#include "numerickeyfilter.h"

#include <QKeyEvent>
#include <QLineEdit>

NumericKeyFilter::NumericKeyFilter(QLineEdit *edit, bool allowDot, bool blankToZero)
    : QObject(edit), m_edit(edit), m_allowDot(allowDot), m_blankToZero(blankToZero)
{
    edit->installEventFilter(this);
}

bool NumericKeyFilter::accepts(QChar c, const QString &text, bool allowDot)
{
    // Character 8 is backspace.
    if (c.isDigit() || c == QLatin1Char('-') || c == QChar(8))
        return true;
    // The text is the content before the key, so "1.5" takes no second dot.
    return c == QLatin1Char('.') && allowDot && !text.contains(QLatin1Char('.'));
}

bool NumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Keys without a printable character (arrows, delete, Tab, Enter,
        // Esc, shortcuts) pass: the field must not hold the focus or the
        // window's keys.
        if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
        // One refused character drops the whole text of the key.
        for (const QChar c : typed)
            if (!accepts(c, m_edit->text(), m_allowDot))
                return true;
        return false;
    }
    // The event is still passed on, so the edit does its own focus handling afterwards.
    if (event->type() == QEvent::FocusOut && m_blankToZero && m_edit->text().trimmed().isEmpty())
        m_edit->setText(QStringLiteral("0"));
    return false;
}
