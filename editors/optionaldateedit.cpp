#include "optionaldateedit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <clock.h>

namespace {
// Stands for "no date"; never a real date of this program's records.
const QDate kNoDate(1900, 1, 1);
} // namespace

OptionalDateEdit::OptionalDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDate(kNoDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kNoDate);
}

void OptionalDateEdit::setOptionalDate(const QDate &d)
{
    setDate(d.isValid() && d > kNoDate ? d : kNoDate);
}

void OptionalDateEdit::clear()
{
    setDate(kNoDate);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && isEmpty() == false && lineEdit()->selectedText() == lineEdit()->text()) {
        clear();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void OptionalDateEdit::mousePressEvent(QMouseEvent *event)
{
    // An empty box opens its calendar on today, not on the "no date" mark.
    if (isEmpty())
        calendarWidget()->setSelectedDate(Clock::today());
    QDateEdit::mousePressEvent(event);
}
