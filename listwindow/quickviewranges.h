#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The quick views of a list (today, this week, this month) and the date
// ranges of the calendar's range buttons, worked out from a given day.
class QuickViewRanges
{
public:
    enum Span { Today = 0, Week = 1, Month = 2 };
    struct Range
    {
        QDate from, to;   // both days included
    };
    struct Node
    {
        QString text;
        int code = 0;          // -200/-300/-400 groups; x00 new, x10 to contact, x20 contacted
        QList<Node> children;
    };
    struct Action
    {
        bool runs = false;     // group nodes do nothing
        Span span = Today;
        int dateChoice = 0;    // 0 date added, 1 next contact, 2 last contact
        QString dateField;     // DDATE, DRESERVE1, DRESERVE2
        QString label;         // print caption of the contact views, else empty
    };

    // Monday to Sunday for the week, first to last day for the month.
    static Range range(Span span, const QDate &day);
    // "今天 MM月DD日", "本周 D1至D2日", "本月 YY年MM月".
    static QString spanText(Span span, const QDate &day);
    // What a module's records are called in its quick views.
    static QString noun(int requestedModuleNo);
    // Customers, dealers and suppliers (and their personal views) have
    // contact dates and grouped quick views.
    static bool isPartner(int requestedModuleNo);
    // The nodes of the quick-view tree; none for the accounts.
    static QList<Node> nodes(int requestedModuleNo, const QDate &day);
    static Action action(int code);
    // The date column of an item of the date choice.
    static QString dateField(int dateChoice);
};
