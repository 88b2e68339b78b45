#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;
class QPixmap;

// The drawing both calendars share: the small calendar's days, the week
// grid's headers, hours and entry bars, the month grid's days with their
// lunar labels and entry bands, and the day cards.
class CalendarPainting
{
public:
    static const QColor EntryFill;    // #FFCC69
    static const QColor EntryBorder;  // #DDAA60
    static const QColor Tinted;       // #F0F0F0
    static const QColor TodayTint;    // #F0F0BB

    static void miniDay(QPainter *p, const QRect &r, const QString &dateText, bool shownMonth, bool today,
                        bool selected);
    // weekday 0 = Sunday
    static void weekHeader(QPainter *p, const QRect &r, int weekday, const QString &dateText,
                           const QString &lunarText);
    static void hourLabel(QPainter *p, const QRect &r, int row, const QString &label);
    // One bar per entry subject, 20 pixels apart from the cell top; an
    // optional icon at the cell's top right.
    static void weekDay(QPainter *p, const QRect &r, int row, bool todayColumn, const QStringList &subjects,
                        const QPixmap *icon, int pitch);
    static void monthHeader(QPainter *p, const QRect &r, int weekday);
    static void monthDay(QPainter *p, const QRect &r, const QString &dayNumber, const QString &lunarText,
                         bool shownMonth, bool todayWithEntries, bool selected, const QStringList &subjects,
                         const QList<QPixmap> &icons, int pitch);

    struct Card
    {
        QString title;     // bold in the band
        QString rightLine; // white, right-aligned in the band
        QString line3;     // grey below the band (may be empty)
        QString content;   // after "  内容：", wrapped
        bool running = false;
        bool selected = false;
        bool focused = false;
    };
    static void dayCard(QPainter *p, const QRect &r, const Card &card, const QPixmap &icon);

    static QString weekdayName(int weekday); // "星期日" .. "星期六"
    static QString weekdayShort(int weekday); // "日" .. "六"
};
