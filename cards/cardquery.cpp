/*
 * Reads cards, their counts and their detail rows, and changes nothing. The page functions reach a
 * page in different ways but share cardColumns for the select list and readCards for turning rows
 * into cards, so those two must agree on column positions. Pages and count take their filter from
 * the same view condition, so the count fits what is paged through. A statement that can't be
 * opened gives nullopt, which callers can tell from an empty list.
 */
#include "cardquery.h"

#include "cardcodes.h"
#include "cardmoney.h"

#include <algorithm>
#include <sqlquery.h>

namespace {
// The five fixed columns take indexes 0 to 4; after them each position adds its label and then its
// value. readCards reads the items by index, so a column added here shifts its numbers.
QString cardColumns()
{
    QString c = QStringLiteral("tComs.iID,tComs.iShare,tComs.sUser,tComs.sName,tComs.sCom");
    for (int n = 1; n <= CardCodes::ItemPositions; ++n)
        c += QStringLiteral(",tComs.sDef%1,tComs.sValue%1").arg(n);
    return c;
}

// Keys carry no colon: the entry "limit" fills :limit in the statement.
void bindAll(SqlQuery &q, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
}

// A date that can't be read gives an empty text, so one bad value doesn't fail the whole list.
QString dayText(const QVariant &v)
{
    const QDateTime dt = SqlQuery::parseDate(v);
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

QString CardQuery::Card::cellText() const
{
    // The first five lines are there even when a field is empty, so the items start at the sixth
    // line.
    QStringList lines{QString::number(id), QString::number(share), owner, name, company};
    lines += items;
    return lines.join(QLatin1Char('\r'));
}

namespace {
// The cards of a statement over tComs, in the order read (reversed when
// backwards).
std::optional<QList<CardQuery::Card>> readCards(const QString &sql, const QVariantMap &params, bool backwards)
{
    SqlQuery q(sql);
    bindAll(q, params);
    if (!q.open())
        return std::nullopt;
    QList<CardQuery::Card> cards;
    while (q.next()) {
        CardQuery::Card c;
        c.id = q.integer(QStringLiteral("iID"));
        c.share = q.integer(QStringLiteral("iShare"));
        c.owner = q.str(QStringLiteral("sUser"));
        c.name = q.str(QStringLiteral("sName"));
        c.company = q.str(QStringLiteral("sCom"));
        for (int n = 1; n <= CardCodes::ItemPositions; ++n) {
            // Follows the layout of cardColumns: for position 3 the label is column 9 and the
            // value column 10.
            const QString value = q.value(6 + (n - 1) * 2).toString();
            // A label without a value is dropped, so an item's index in the list doesn't tell the
            // position it came from.
            if (!value.isEmpty())
                c.items << q.value(5 + (n - 1) * 2).toString() + value;
        }
        cards << c;
    }
    // A backwards statement sorts by descending id to let LIMIT take the cards nearest its
    // starting point; reversing brings them back to id order.
    if (backwards)
        std::reverse(cards.begin(), cards.end());
    return cards;
}

// A page counted from one end of the view: the keys are found first, in
// the narrow index that holds the view's columns, and only the page's own
// rows are read whole, so a deep page sorts keys, not cards.
std::optional<QList<CardQuery::Card>> pageByOffset(const CardView &view, const QString &user, int offset, int limit,
                                                   bool fromEnd)
{
    QVariantMap params;
    const QString where = view.condition(user, &params);
    // Counted from the end, ids 1 to 10 with offset 2 and limit 3 are read as 8, 7, 6 and returned
    // as 6, 7, 8.
    const QString order = fromEnd ? QStringLiteral(" ORDER BY tComs.iID DESC") : QStringLiteral(" ORDER BY tComs.iID");
    // These go into the map the view has filled, so a view parameter named limit or offset would
    // be overwritten.
    params.insert(QStringLiteral("limit"), limit);
    params.insert(QStringLiteral("offset"), offset);
    // The order is needed twice: inside, it decides which ids LIMIT keeps; outside, it sorts the
    // rows, because IN promises no order.
    return readCards(QStringLiteral("SELECT ") + cardColumns() + QStringLiteral(" FROM tComs WHERE tComs.iID IN ("
                                                                               "SELECT tComs.iID FROM tComs WHERE ")
                         + where + order + QStringLiteral(" LIMIT :limit OFFSET :offset)") + order,
                     params, fromEnd);
}
} // namespace

std::optional<QList<CardQuery::Card>> CardQuery::page(const CardView &view, const QString &user, int offset, int limit)
{
    return pageByOffset(view, user, offset, limit, false);
}

std::optional<QList<CardQuery::Card>> CardQuery::pageFromEnd(const CardView &view, const QString &user, int offsetFromEnd,
                                                             int limit)
{
    return pageByOffset(view, user, offsetFromEnd, limit, true);
}

std::optional<QList<CardQuery::Card>> CardQuery::pageNextTo(const CardView &view, const QString &user, int key, bool after,
                                                            int limit)
{
    QVariantMap params;
    const QString where = view.condition(user, &params);
    params.insert(QStringLiteral("key"), key);
    params.insert(QStringLiteral("limit"), limit);
    // The brackets keep a view condition containing OR whole; without them the key test would
    // apply to its last part only. Before key 50 with limit 3, descending order picks 49, 48, 47
    // if those ids exist, where ascending order would pick the lowest ids of the view.
    return readCards(QStringLiteral("SELECT ") + cardColumns() + QStringLiteral(" FROM tComs WHERE (") + where
                         + (after ? QStringLiteral(") AND tComs.iID>:key ORDER BY tComs.iID LIMIT :limit")
                                  : QStringLiteral(") AND tComs.iID<:key ORDER BY tComs.iID DESC LIMIT :limit")),
                     params, !after);
}

std::optional<int> CardQuery::count(const CardView &view, const QString &user)
{
    QVariantMap params;
    const QString where = view.condition(user, &params);
    SqlQuery q(QStringLiteral("SELECT COUNT(*) FROM tComs WHERE ") + where);
    bindAll(q, params);
    // COUNT gives a row even when no card matches, so an empty view returns 0 and a missing row is
    // a failure.
    if (!q.open() || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

std::optional<QList<CardQuery::AreaRow>> CardQuery::areas(const QString &user)
{
    // Grouping without an aggregate leaves one row for each distinct area among the user's own and
    // the shared cards.
    SqlQuery q(QStringLiteral("SELECT sCountry, sProvence, sCity FROM tComs WHERE ((sUser=:user) OR (iShare=1)) "
                              "GROUP BY sCountry, sProvence, sCity ORDER BY sCountry, sProvence, sCity"));
    q.bind(QStringLiteral("user"), user);
    if (!q.open())
        return std::nullopt;
    QList<AreaRow> rows;
    while (q.next())
        rows << AreaRow{q.str(QStringLiteral("sCountry")), q.str(QStringLiteral("sProvence")),
                        q.str(QStringLiteral("sCity"))};
    return rows;
}

QStringList CardQuery::Summary::lines() const
{
    return {QStringLiteral("日程安排\t%1 项").arg(schedules), QStringLiteral("联 系 人\t%1 位").arg(contacts),
            QStringLiteral("日常联系\t%1 次\t%2元").arg(logCount).arg(logSum),
            QStringLiteral("相关费用\t%1 项\t%2元").arg(feeCount).arg(feeSum)};
}

std::optional<CardQuery::Summary> CardQuery::summary(int cardId)
{
    Summary s;
    const QVariantMap card{{QStringLiteral("a"), cardId}};
    // toInt gives 0 for a failed query as well, so the flags are what tells a failure from a card
    // with no rows.
    bool ok1 = false, ok2 = false;
    s.schedules = SqlQuery::scalar(QStringLiteral("SELECT count(sUID) FROM tCancLinks WHERE sUID=:a"), card, &ok1).toInt();
    s.contacts = SqlQuery::scalar(QStringLiteral("SELECT count(iID) FROM tCustoms WHERE icusID=:a"), card, &ok2).toInt();
    if (!ok1 || !ok2)
        return std::nullopt;
    // Each entry pairs a statement with the members of s it fills. count on the amount column
    // leaves out rows whose amount is null.
    const struct { const char *sql; int *count; QString *sum; } sums[] = {
        {"SELECT count(cFee),sum(cFee) FROM tCustomWork WHERE lmID=:a", &s.logCount, &s.logSum},
        {"SELECT count(cPrice),sum(cPrice) FROM tFee WHERE dtLink=:a", &s.feeCount, &s.feeSum},
    };
    // A sum over no rows is null and becomes an empty text, which keeps it apart from amounts that
    // add up to "0".
    for (const auto &x : sums) {
        SqlQuery q(QString::fromLatin1(x.sql));
        q.bind(QStringLiteral("a"), cardId);
        if (!q.open() || !q.next())
            return std::nullopt;
        *x.count = q.value(0).toInt();
        *x.sum = q.value(1).isNull() ? QString() : CardMoney::text(CardMoney::fromStored(q.value(1).toDouble()));
    }
    return s;
}

std::optional<QList<CardQuery::Row>> CardQuery::rows(List list, int cardId)
{
    // The statement of the list, its columns and which of them is money.
    struct ListSource { const char *sql; QStringList columns; int money; };
    // money is an index into columns, not into the select list; -1 matches no column. Reordering
    // columns means changing money too.
    ListSource source;
    switch (list) {
    case List::Contacts:
        source = {"SELECT iID,sSex,sName,sDept,sDuty,sTel,sMobel,sMail,sICQ,sMemo FROM tCustoms WHERE icusID=:a ORDER BY iID",
                {"sName", "sDept", "sDuty", "sTel", "sMobel", "sMail", "sICQ", "sMemo"}, -1};
        break;
    case List::Log:
        source = {"SELECT dtDate,sSubject,sMemo,sUser,iID,cFee,sMode,sType FROM tCustomWork WHERE lmID=:a ORDER BY iID",
                {"dtDate", "sMode", "sSubject", "sType", "cFee", "sMemo"}, 4};
        break;
    case List::Fees:
        source = {"SELECT iID, sHint, cPrice, dtDate, sType,sMemo FROM tFee WHERE dtLink=:a ORDER BY iID",
                {"sHint", "dtDate", "sType", "cPrice", "sMemo"}, 3};
        break;
    case List::Attachments:
        source = {"SELECT fID,sFileName FROM tAttFiles WHERE tTable='addr' AND icusID=:a ORDER BY dtTime", {"sFileName", "fID"}, -1};
        break;
    }
    QList<Row> rows;
    qint64 total = 0;
    // Without a card no statement runs and total stays 0, which is what the fees' total row then
    // shows.
    if (cardId > 0) {
        SqlQuery q(QString::fromLatin1(source.sql));
        q.bind(QStringLiteral("a"), cardId);
        if (!q.open())
            return std::nullopt;
        while (q.next()) {
            Row r;
            // Attachments select no iID: their key is the text fID, passed on as the last text
            // while id stays 0.
            if (list != List::Attachments)
                r.id = q.integer(QStringLiteral("iID"));
            for (int i = 0; i < source.columns.size(); ++i) {
                const QString &c = source.columns.at(i);
                if (i == source.money) {
                    // Each amount is rounded before it is added, so the total is exactly the sum
                    // of the amounts shown.
                    const qint64 units = CardMoney::fromStored(q.value(c).toDouble());
                    total += units;
                    r.texts << CardMoney::text(units);
                } else if (c.startsWith(QLatin1String("dt"))) {
                    // Dates are recognised by the "dt" prefix of the column name; a date column
                    // named otherwise would appear as its raw text.
                    r.texts << dayText(q.value(c));
                } else {
                    r.texts << q.str(c);
                }
            }
            r.male = list == List::Contacts && q.str(QStringLiteral("sSex")) == QStringLiteral("男");
            rows << r;
        }
    }
    // Only lists with a money column may enter here, as money is used as an index below and -1
    // would be out of range.
    if (list == List::Fees || (list == List::Log && cardId > 0)) {
        Row sum;
        sum.texts = QStringList(source.columns.size(), QString());
        sum.texts[0] = QStringLiteral("合计");
        sum.texts[source.money] = CardMoney::text(total);
        rows << sum;
    }
    return rows;
}
