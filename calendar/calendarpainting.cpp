/*
 * Draws single cells and cards with the painter and rectangle handed in; dates, flags and texts
 * come ready from the caller. Each public drawing method saves the painter first and restores it
 * last, so its fonts, pens and clipping don't leak into the next cell. The week and month cells
 * take their entry positions from CalendarMonthLayout and share one helper for the entry bars.
 * Later strokes cover earlier ones, so backgrounds come first and icons after the bars.
 */
#include "calendarpainting.h"
#include "calendarmonthlayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

const QColor CalendarPainting::EntryFill(0xFF, 0xCC, 0x69);
const QColor CalendarPainting::EntryBorder(0xDD, 0xAA, 0x60);
const QColor CalendarPainting::Tinted(0xF0, 0xF0, 0xF0);
const QColor CalendarPainting::TodayTint(0xF0, 0xF0, 0xBB);

namespace {

// Draws one entry bar with its subject cut to fit by an ellipsis. It leaves its own pen and brush
// set, so a caller must save and restore the painter around it.
void bar(QPainter *p, const QRect &r, const QString &text)
{
    p->setPen(CalendarPainting::EntryBorder);
    p->setBrush(CalendarPainting::EntryFill);
    // The outline runs one pixel past the rectangle's right and bottom edges, hence the -1 to keep
    // it inside.
    p->drawRoundedRect(r.adjusted(0, 0, -1, -1), 4, 4);
    p->setPen(Qt::black);
    p->drawText(r.adjusted(2, 1, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                p->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, r.width() - 4)));
}

} // namespace

QString CalendarPainting::weekdayName(int weekday)
{
    return QStringLiteral("星期") + weekdayShort(weekday);
}

QString CalendarPainting::weekdayShort(int weekday)
{
    static const QString names = QStringLiteral("日一二三四五六");
    // A weekday outside 0 to 6 gives an empty string, so weekdayName() then returns the prefix
    // alone.
    return weekday >= 0 && weekday < 7 ? QString(names.at(weekday)) : QString();
}

void CalendarPainting::miniDay(QPainter *p, const QRect &r, const QString &dateText, bool shownMonth, bool today,
                               bool selected)
{
    p->save();
    p->fillRect(r, selected ? QColor(0x58, 0x9E, 0x14) : QColor(Qt::white));
    QFont f = p->font();
    f.setBold(today);
    p->setFont(f);
    p->setPen(selected ? QColor(Qt::white) : shownMonth ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
    // The last part of the date is the day: "2008-3-5" shows 5, and "2008-02-29" shows 29.
    p->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                dateText.section(QLatin1Char('-'), -1) + QLatin1Char(' '));
    p->restore();
}

void CalendarPainting::weekHeader(QPainter *p, const QRect &r, int weekday, const QString &dateText,
                                  const QString &lunarText)
{
    p->save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x8A, 0x9A, 0xA6));
    g.setColorAt(1, QColor(0x5E, 0x6E, 0x7A));
    p->fillRect(r, g);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::white);
    // Measured while the bold font is set; both lines below the weekday are spaced by this height.
    const int line = p->fontMetrics().height();
    p->drawText(r.adjusted(3, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, weekdayName(weekday));
    f.setBold(false);
    p->setFont(f);
    p->setPen(QColor(0xD8, 0xD8, 0xD8));
    p->drawText(r.adjusted(3, 3 + line, 0, 0), Qt::AlignLeft | Qt::AlignTop, dateText);
    p->drawText(r.adjusted(3, 3 + 2 * line, 0, 0), Qt::AlignLeft | Qt::AlignTop, lunarText);
    p->restore();
}

void CalendarPainting::hourLabel(QPainter *p, const QRect &r, int row, const QString &label)
{
    p->save();
    // Odd rows are tinted by the same test as in weekDay(), so the stripes run on from the hour
    // column into the days.
    p->fillRect(r, row % 2 ? Tinted : QColor(Qt::white));
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->drawText(r.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, label + QLatin1Char(' '));
    p->restore();
}

void CalendarPainting::weekDay(QPainter *p, const QRect &r, int row, bool todayColumn, const QStringList &subjects,
                               const QPixmap *icon, int pitch)
{
    p->save();
    // Today's column differs only in the odd rows; even rows stay white in every column.
    p->fillRect(r, row % 2 ? (todayColumn ? TodayTint : Tinted) : QColor(Qt::white));
    p->setPen(QColor(0xC0, 0xC0, 0xC0));
    p->drawLine(r.topLeft(), r.bottomLeft());
    // Bars that reach below the row are cut off here instead of running into the next hour.
    p->setClipRect(r);
    for (int n = 1; n <= subjects.size(); ++n)
        bar(p, CalendarMonthLayout::weekBand(r, n, pitch), subjects.at(n - 1));
    if (icon && !subjects.isEmpty())
        p->drawPixmap(r.right() - icon->width() - 1, r.top() + 2, *icon);
    p->restore();
}

void CalendarPainting::monthHeader(QPainter *p, const QRect &r, int weekday)
{
    p->save();
    p->fillRect(r, Qt::white);
    p->setPen(Qt::white);
    p->setBrush(QColor(0xA0, 0xAC, 0xB3));
    p->drawRoundedRect(r.adjusted(1, 1, -2, -2), 5, 5);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->drawText(r.adjusted(3, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, weekdayName(weekday));
    p->restore();
}

void CalendarPainting::monthDay(QPainter *p, const QRect &r, const QString &dayNumber, const QString &lunarText,
                                bool shownMonth, bool todayWithEntries, bool selected, const QStringList &subjects,
                                const QList<QPixmap> &icons, int pitch)
{
    p->save();
    // Today's tint comes before the month test, so it also shows on a day outside the shown month.
    p->fillRect(r, todayWithEntries ? TodayTint : shownMonth ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE));
    p->setBrush(Qt::NoBrush);
    // Two nested rectangles make the selected frame two pixels thick, grey outside and black
    // inside.
    if (selected) {
        p->setPen(QColor(0x80, 0x80, 0x80));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(Qt::black);
        p->drawRect(r.adjusted(1, 1, -2, -2));
    } else {
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawRoundedRect(r.adjusted(0, 0, -1, -1), 3, 3);
    }
    p->setClipRect(r);
    const QColor text = selected ? QColor(0xDD, 0x88, 0x00) : QColor(Qt::black);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(text);
    // The heading stays within the first pitch of the cell, the part monthBand() leaves free above
    // entry 1.
    const QRect head(r.left() + 3, r.top() + 1, r.width() - 6, pitch - 2);
    p->drawText(head, Qt::AlignLeft | Qt::AlignVCenter, dayNumber);
    // Must be measured before bold is switched off, or the lunar text could start too far left and
    // touch the day number.
    const int numberWidth = p->fontMetrics().horizontalAdvance(dayNumber) + 4;
    f.setBold(false);
    p->setFont(f);
    p->setPen(selected ? text : QColor(0x90, 0x90, 0x90));
    // A narrow cell shortens the lunar text rather than writing over the day.
    const QRect lunar = head.adjusted(numberWidth, 0, 0, 0);
    p->drawText(lunar, Qt::AlignRight | Qt::AlignVCenter,
                p->fontMetrics().elidedText(lunarText, Qt::ElideRight, qMax(0, lunar.width())));
    for (int n = 1; n <= subjects.size(); ++n) {
        const QRect band = CalendarMonthLayout::monthBand(r, n, pitch);
        bar(p, band, subjects.at(n - 1));
        // The icon list may be shorter than the subjects, and a null pixmap leaves its bar without
        // an icon; the indexes must match the subjects.
        if (n - 1 < icons.size() && !icons.at(n - 1).isNull())
            p->drawPixmap(band.right() - icons.at(n - 1).width() - 1, band.top() + 1, icons.at(n - 1));
    }
    p->restore();
}

void CalendarPainting::dayCard(QPainter *p, const QRect &r, const Card &card, const QPixmap &icon)
{
    p->save();
    p->fillRect(r, Qt::white);
    const QRect frame = r.adjusted(2, 2, -3, -3);
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->setBrush(Qt::white);
    p->drawRoundedRect(frame, 5, 5);
    // Selection outranks running, so a selected running card shows the selection colour.
    const QColor band = card.selected ? QColor(0xFF, 0xCC, 0x69)
                        : card.running ? QColor(0xB3, 0xD3, 0xFF)
                                       : QColor(0xC0, 0xC0, 0xC0);
    // The band grows with the font but is never lower than 18 pixels.
    const QRect title(frame.left() + 1, frame.top() + 1, frame.width() - 1, qMax(18, p->fontMetrics().height() + 2));
    p->setPen(Qt::NoPen);
    p->setBrush(band);
    p->drawRoundedRect(title, 4, 4);
    p->setPen(QColor(0xC0, 0xC0, 0xC0));
    p->drawLine(frame.left() + 1, title.bottom() + 1, frame.right() - 1, title.bottom() + 1);
    p->setClipRect(frame);
    if (!icon.isNull())
        p->drawPixmap(title.left() + 1, title.top() + 1, icon);
    // Room for the icon is kept even when there is none, so the titles of all cards line up.
    const int x0 = title.left() + 18;
    p->setPen(Qt::white);
    // Cut at the left, so the end of the text survives, and limited to half the room: with x0 at
    // 21 and the frame's right at 301 it gets at most 140 pixels.
    const QString right = p->fontMetrics().elidedText(card.rightLine, Qt::ElideLeft, qMax(0, (frame.right() - x0) / 2));
    const int rightWidth = p->fontMetrics().horizontalAdvance(right);
    p->drawText(QRect(frame.right() - 8 - rightWidth, title.top(), rightWidth, title.height()),
                Qt::AlignRight | Qt::AlignVCenter, right);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::black);
    // The title gets what the right text leaves: 8 pixels are that text's right margin and 4 the
    // gap between the two. On a very narrow card the width stops at 0 instead of turning negative.
    p->drawText(QRect(x0, title.top(), qMax(0, frame.right() - 12 - rightWidth - x0), title.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(card.title, Qt::ElideRight, qMax(0, frame.right() - 12 - rightWidth - x0)));
    f.setBold(false);
    p->setFont(f);
    p->setPen(QColor(0x80, 0x80, 0x80));
    const int line = p->fontMetrics().height();
    // The running top of the next text line; without a third line the content moves up into its
    // place.
    int y = title.bottom() + 3;
    if (!card.line3.isEmpty()) {
        p->drawText(QRect(frame.left() + 8, y, frame.width() - 10, line), Qt::AlignLeft | Qt::AlignTop, card.line3);
        y += line;
    }
    const QString label = QStringLiteral("  内容：");
    // Keeps the content's left edge at 52 pixels after the label's start, or further right when a
    // larger font needs it.
    const int labelWidth = qMax(52, p->fontMetrics().horizontalAdvance(label));
    p->drawText(QRect(frame.left() + 8, y, labelWidth, line), Qt::AlignLeft | Qt::AlignTop, label);
    // Wrapped text gets the height left down to the frame's bottom; lines beyond it are cut by the
    // clipping set above.
    p->drawText(QRect(frame.left() + 8 + labelWidth, y, frame.width() - 12 - labelWidth, frame.bottom() - y),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.content);
    if (card.focused) {
        // The focus rectangle lies outside the frame that drawing is clipped to, so it would not
        // show with clipping on.
        p->setClipping(false);
        p->setPen(QPen(Qt::black, 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->restore();
}
