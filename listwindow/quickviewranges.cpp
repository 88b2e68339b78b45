/*
 * Turns a day into the quick-view tree and turns a chosen node's code back into what it selects.
 * The code is the link between the two: nodes writes it as a span in the hundreds plus a kind of
 * 0, 10 or 20, and action takes the same number apart. A change to the numbering must therefore be
 * made in both. Nothing is stored, so the captions are as current as the day passed in.
 */
#include "quickviewranges.h"
#include <moduletraitsregistry.h>
#include <partnerfamily.h>

QuickViewRanges::Range QuickViewRanges::range(Span span, const QDate &day)
{
    switch (span) {
    case Week: {
        // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 2 days and a Sunday 6,
        // staying in the week that ends with it.
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Month: {
        const QDate first(day.year(), day.month(), 1);
        return {first, QDate(day.year(), day.month(), day.daysInMonth())};
    }
    default:
        return {day, day};
    }
}

QString QuickViewRanges::spanText(Span span, const QDate &day)
{
    switch (span) {
    case Week: {
        const Range r = range(Week, day);
        return QStringLiteral("本周 ") + r.from.toString(QStringLiteral("dd")) + QStringLiteral("至")
               + r.to.toString(QStringLiteral("dd")) + QStringLiteral("日");
    }
    case Month:
        return QStringLiteral("本月 ") + day.toString(QStringLiteral("yy")) + QStringLiteral("年")
               + day.toString(QStringLiteral("MM")) + QStringLiteral("月");
    default:
        return QStringLiteral("今天 ") + day.toString(QStringLiteral("MM")) + QStringLiteral("月")
               + day.toString(QStringLiteral("dd")) + QStringLiteral("日");
    }
}

QString QuickViewRanges::noun(int m)
{
    const QString &own = ModuleTraitsRegistry::get(m).List.QuickViewNoun;
    return own.isEmpty() ? QStringLiteral("记录") : own;
}

bool QuickViewRanges::isPartner(int m)
{
    return PartnerFamily::isPartner(m) || PartnerFamily::kindOfPersonal(m) != PartnerFamily::NoKind;
}

QList<QuickViewRanges::Node> QuickViewRanges::nodes(int m, const QDate &day)
{
    if (ModuleTraitsRegistry::get(m).List.NoQuickViews)
        return {};
    const QString n = noun(m);
    QList<Node> out;
    for (Span s : {Today, Week, Month}) {
        const int base = 200 + 100 * int(s);
        if (isPartner(m)) {
            // The group's code is negative so that action rejects it and only the children run.
            Node group{spanText(s, day), -base, {}};
            group.children = {{QStringLiteral("新增") + n, base, {}},
                              {QStringLiteral("需联系") + n, base + 10, {}},
                              {QStringLiteral("已经联系") + n, base + 20, {}}};
            out << group;
        } else {
            out << Node{spanText(s, day) + QStringLiteral(" 新") + n, base, {}};
        }
    }
    return out;
}

QString QuickViewRanges::dateField(int choice)
{
    static const char *const fields[] = {"DDATE", "DRESERVE1", "DRESERVE2"};
    return QString::fromLatin1(fields[choice >= 0 && choice < 3 ? choice : 0]);
}

QuickViewRanges::Action QuickViewRanges::action(int code)
{
    Action a;
    // 310 gives base 300 and kind 10: the week, date choice 1 and so DRESERVE1, labelled 本周需联系.
    // Codes such as 315 or 500 leave runs false.
    const int base = code / 100 * 100, kind = code % 100;
    if (code <= 0 || base < 200 || base > 400 || (kind != 0 && kind != 10 && kind != 20))
        return a;
    a.runs = true;
    a.span = Span(base / 100 - 2);
    a.dateChoice = kind / 10;
    a.dateField = dateField(a.dateChoice);
    if (kind != 0) {
        static const char *const spans[] = {"今日", "本周", "本月"};
        a.label = QString::fromUtf8(spans[a.span]) + (kind == 10 ? QStringLiteral("需联系") : QStringLiteral("已联系"));
    }
    return a;
}
