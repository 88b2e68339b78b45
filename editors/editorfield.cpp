/*
 * Moves one column's value between the store and its control. The chained setters only record how
 * the column behaves; read() and put() then pick the conversion from those settings first and from
 * the control's type after that. show() and reset() both end in put(), so loaded values and
 * new-record values reach the control the same way, apart from the money format. The control and
 * the time box are held by guarded pointers, which turn null when the widget is destroyed.
 */
#include "editorfield.h"

#include "moneykeylimit.h"
#include "optionaldateedit.h"

#include <amountbox.h>
#include <moneyamount.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <clock.h>
#include <moneyamount.h>
#include <sqlquery.h>

EditorField::EditorField(const QString &column, QWidget *control)
    : m_field(column), m_control(control)
{
}

EditorField &EditorField::title(const QString &text)
{
    m_field.title = text;
    return *this;
}

EditorField &EditorField::startsAs(const QVariant &value)
{
    // startsAs(), today() and currentUser() share m_new, so the last one called decides:
    // startsAs("0").today() starts with today's date.
    m_start = value;
    m_new = Fixed;
    return *this;
}

EditorField &EditorField::today()
{
    m_new = Today;
    return *this;
}

EditorField &EditorField::currentUser()
{
    m_new = CurrentUser;
    return *this;
}

EditorField &EditorField::money()
{
    m_money = true;
    // Only a line edit gets the key limit and the fitting; for another control just the flag is
    // kept, which put() uses.
    if (auto *e = qobject_cast<QLineEdit *>(m_control.data())) {
        new MoneyKeyLimit(e);
        AmountBox::fit(e);
    }
    return *this;
}

EditorField &EditorField::insertOnly()
{
    m_field.insertOnly = true;
    return *this;
}

EditorField &EditorField::kind(RecordField::Kind k)
{
    m_field.kind = k;
    return *this;
}

EditorField &EditorField::checkTexts(const QString &on, const QString &off)
{
    // An empty on text means the setting is not in use, since read() and put() test m_on for that.
    m_on = on;
    m_off = off;
    return *this;
}

EditorField &EditorField::part(Part p)
{
    m_part = p;
    return *this;
}

EditorField &EditorField::computed(std::function<QVariant()> value)
{
    m_compute = std::move(value);
    return *this;
}

EditorField &EditorField::withTime(QDateTimeEdit *timeBox)
{
    m_time = timeBox;
    // The column holds a date whatever the first letter of its name says. A kind() chained after
    // this one overrides it.
    m_field.kind = RecordField::Date;
    return *this;
}

namespace {
// Cuts a combo item at its bars: "01|Cash" gives "01" as Code and "Cash" as Name. An item without
// a bar is returned whole for either part, so plain entries can stand in the same list.
QString partOf(const QString &item, EditorField::Part p)
{
    if (p == EditorField::Whole || !item.contains(QLatin1Char('|')))
        return item;
    const int at = p == EditorField::Code ? 0 : 1;
    return item.section(QLatin1Char('|'), at, at);
}
} // namespace

QVariant EditorField::read() const
{
    // A computed value comes before the control, which may then be null.
    if (m_compute)
        return m_compute();
    QWidget *w = m_control;
    // The cast is to QAbstractButton, so radio buttons and checkable push buttons can carry the
    // two texts as well. A control that is no button falls through to the reading by type.
    if (!m_on.isEmpty()) {
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->isChecked() ? m_on : m_off;
    }
    if (m_part != Whole) {
        if (auto *c = qobject_cast<QComboBox *>(w))
            return partOf(c->currentText(), m_part);
    }
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    if (auto *d = qobject_cast<QDoubleSpinBox *>(w))
        return d->value();
    if (m_time) {
        // An empty date box gives no value at all; the time of day alone does not make a date.
        if (auto *o = qobject_cast<OptionalDateEdit *>(w); o && o->isEmpty())
            return QVariant();
        if (auto *d = qobject_cast<QDateTimeEdit *>(w))
            return QDateTime(d->date(), m_time->time());
    }
    if (auto *o = qobject_cast<OptionalDateEdit *>(w))
        return o->optionalDate();
    // The display format decides the type: a box showing "yyyy-MM-dd" gives a QDate, one that also
    // shows hours or minutes gives a QDateTime.
    if (auto *dt = qobject_cast<QDateTimeEdit *>(w))
        return dt->displayedSections() & QDateTimeEdit::TimeSections_Mask ? QVariant(dt->dateTime())
                                                                           : QVariant(dt->date());
    if (auto *b = qobject_cast<QCheckBox *>(w))
        return b->isChecked() ? 1 : 0;
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    // Reached for a control of another type and also for a null one, as qobject_cast passes null
    // through.
    return QVariant();
}

void EditorField::show(const QVariant &stored)
{
    put(stored, m_money);
}

// Puts a value into the control without reading it back. The money flag is a parameter, not taken
// from m_money, so that reset() can leave the format out.
void EditorField::put(const QVariant &stored, bool money)
{
    QWidget *w = m_control;
    if (m_compute || !w)
        return;
    QString text = stored.isNull() ? QString() : stored.toString();
    // A figure is shown from its cents, rounded once from the stored
    // double: its own digits are a binary neighbour's beyond 10^15.
    if (money && !stored.isNull() && !text.isEmpty())
        text = MoneyAmount::storedText(stored);
    if (!m_on.isEmpty()) {
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            b->setChecked(text == m_on);
            return;
        }
    }
    if (m_part != Whole) {
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // The first item whose part matches wins. Without a match the index stays -1, which
            // leaves the combo with nothing selected instead of the previous record's item.
            int found = -1;
            for (int i = 0; i < c->count() && found < 0; ++i)
                if (partOf(c->itemText(i), m_part) == text)
                    found = i;
            c->setCurrentIndex(found);
            return;
        }
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An editable combo shows a stored text even when it is not in the list. A fixed one can
        // only select: findText() gives -1 for an unknown text, which clears the selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        s->setValue(stored.toInt());
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
        d->setValue(stored.toDouble());
    } else if (m_time && qobject_cast<QDateTimeEdit *>(w)) {
        const QDateTime v = SqlQuery::parseDate(stored);
        if (auto *o = qobject_cast<OptionalDateEdit *>(w))
            o->setOptionalDate(v.date());
        else if (v.isValid())
            static_cast<QDateTimeEdit *>(w)->setDate(v.date());
        // Without a valid stored date the time box goes back to 00:00, so no time of an earlier
        // record stays behind.
        m_time->setTime(v.isValid() ? v.time() : QTime(0, 0));
    } else if (auto *o = qobject_cast<OptionalDateEdit *>(w)) {
        o->setOptionalDate(SqlQuery::parseDate(stored).date());
    } else if (auto *dt = qobject_cast<QDateTimeEdit *>(w)) {
        const QDateTime v = SqlQuery::parseDate(stored);
        if (v.isValid())
            dt->setDateTime(v);
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        b->setChecked(stored.toInt() != 0);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    }
}

void EditorField::reset(const QString &currentUserName)
{
    switch (m_new) {
    case Today:
        show(QDateTime(Clock::today(), QTime(0, 0)));
        break;
    case CurrentUser:
        show(currentUserName);
        break;
    case Fixed:
        if (m_start.isValid()) {
            // The start value is shown as it was declared: with startsAs("0").money() a new record
            // shows "0", and the two decimals appear after a load.
            put(m_start, false);
        } else if (auto *o = qobject_cast<OptionalDateEdit *>(m_control.data())) {
            o->clear();
        } else {
            // A null value empties text controls, sets number boxes to 0 and unticks a check box.
            show(QVariant());
        }
        break;
    }
}
