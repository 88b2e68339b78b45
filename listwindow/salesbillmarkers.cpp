/*
 * Picks the marks for one sales bill by comparing its money, counts and dates with the given
 * moment. Settled and delivery overdue share the first cell but exclude each other, since one
 * needs the shipped count to cover the ordered one and the other needs it to fall short.
 */
#include "salesbillmarkers.h"

#include <moneyamount.h>
#include <sqlquery.h>

namespace {
// Amounts compare as the money format shows them.
MoneyAmount::Cents cents(const QVariant &v)
{
    return MoneyAmount::fromValue(v);
}

bool reached(const QDateTime &now, const QVariant &v)
{
    // An empty or unreadable date is never reached, so it makes no bill overdue.
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() && now >= d;
}
} // namespace

SalesBillMarkers::Marks SalesBillMarkers::marks(const QString &columnList, int listColumns, const QVariantMap &row,
                                                const QDateTime &now)
{
    const auto shown = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (!columnList.contains(QLatin1String(n)))
                return false;
        return true;
    };
    const auto v = [&](const char *name) { return row.value(QLatin1String(name)); };
    Marks m;
    // With 100.00 due, 100.00 received, 5 of 5 shipped and 100.00 invoiced the bill is settled;
    // invoiced at 80.00 it is not.
    if (shown({"SHABITUS"}) && listColumns > 2 && v("SHABITUS").toString() == QStringLiteral("进行中")
        && shown({"FREALTOTALMONEY", "FGETMONEY", "FEXPOPROCOU", "FPROCOUNT", "FWRITINVO"})
        && cents(v("FGETMONEY")) >= cents(v("FREALTOTALMONEY")) && v("FPROCOUNT").toDouble() <= v("FEXPOPROCOU").toDouble()
        && cents(v("FGETMONEY")) <= cents(v("FWRITINVO")))
        m.firstSubItem = Settled;
    if (shown({"DGETMONYLIM", "FREALTOTALMONEY", "FGETMONEY"}) && reached(now, v("DGETMONYLIM"))
        && cents(v("FGETMONEY")) < cents(v("FREALTOTALMONEY")))
        m.secondSubItem = PaymentOverdue;
    if (shown({"DINPRO", "FPROCOUNT", "FEXPOPROCOU"}) && reached(now, v("DINPRO"))
        && v("FPROCOUNT").toDouble() > v("FEXPOPROCOU").toDouble())
        m.firstSubItem = DeliveryOverdue;
    return m;
}
