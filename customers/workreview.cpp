/*
 * Reads what one user did in a day, week or month (contact records and contacted customers) and
 * keeps that user's journal text for a day. The queries share half-open date bounds, from the
 * first day up to but excluding the day after the last. Readers return nothing when the database
 * fails, which callers can tell from an empty result. journal() and saveJournal() find the entry
 * by the same conditions, so a saved text is the one read back.
 */
#include "workreview.h"

#include <documentnumber.h>
#include <modulecounter.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Serves both the counter that issues new journal ids and the prefix of the document number, which
// must belong to the same module.
constexpr int JournalModule = 6089;
const QString JournalName = QStringLiteral("今日业务日志");
// Written to new journals and also used to find them. With another text here the existing entries
// would no longer be found, and the next save would add a second one for the day.
const QString JournalType = QStringLiteral("电话销售");

// The columns carry the alias a, so a query using them must name the customer table a.
// contactedOn() relies on iID being among them.
const QString Contacted = QStringLiteral(
    "a.iID,a.sSortName,a.dReserve1,a.sName,a.sMainlm,a.sReserve1,a.sPhone,a.sFax,a.sEmail,a.sResponPeople,a.sWritePeople,"
    "a.dDate,a.sOringal,a.sMemo");

// The names must match the placeholders :user, :from and :after of the queries. For a single day,
// from is that day and after is the next, so entries at any time of the day are included.
QVariantMap rangeParams(const QString &user, const WorkReview::Range &r)
{
    return {{QStringLiteral("user"), user}, {QStringLiteral("from"), SqlQuery::dateText(r.from)},
            {QStringLiteral("after"), SqlQuery::dateText(r.to.addDays(1))}};
}
} // namespace

WorkReview::Range WorkReview::range(Period period, const QDate &today)
{
    switch (period) {
    case Day: return {today, today};
    case Week: {
        // Monday is day 1 and Sunday day 7: a Friday goes back 4 days, and a Sunday belongs to the
        // week that began 6 days earlier.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Month: return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
    }
    // Reached only by a value outside the enum, which is treated as a single day.
    return {today, today};
}

std::optional<RowSet> WorkReview::contactRecords(const QString &user, const Range &range)
{
    return RowSet::read(QStringLiteral("SELECT iID,dBegDate,sMemo,sType,sRelCustom,sRelCuLm FROM tlsalebusin AS b "
                                       "WHERE (b.performer=:user) AND (b.dBegDate>=:from AND b.dBegDate<:after) "
                                       "ORDER BY dBegDate DESC, iID DESC"),
                        rangeParams(user, range));
}

QString WorkReview::contactedColumns()
{
    return Contacted;
}

std::optional<RowSet> WorkReview::contactedCustomers(const QString &user, const Range &range)
{
    // EXISTS gives a customer once, however many contacts fall in the range; a join would repeat
    // the row. The user is matched with the person responsible for the customer, while
    // contactRecords() matches the performer of the contact.
    return RowSet::read(QStringLiteral("SELECT %1 FROM tlcustomercom AS a WHERE (a.sResponPeople=:user) AND EXISTS "
                                       "(SELECT 1 FROM tlsalebusin AS b WHERE b.iFK6061=a.iID AND b.dBegDate>=:from "
                                       "AND b.dBegDate<:after) ORDER BY a.dReserve1 DESC, a.iID")
                            .arg(Contacted),
                        rangeParams(user, range));
}

std::optional<QSet<int>> WorkReview::contactedOn(const QString &user, const QDate &day)
{
    // A failed read is passed on as nothing, so it is not mistaken for a day without contacts,
    // which gives an empty set.
    const auto rows = contactedCustomers(user, {day, day});
    if (!rows)
        return std::nullopt;
    QSet<int> ids;
    for (qsizetype i = 0; i < rows->size(); ++i)
        ids.insert(rows->integer(i, QStringLiteral("iID")));
    return ids;
}

std::optional<QString> WorkReview::journal(const QString &user, const QDate &day)
{
    bool ok = false;
    const QVariant text = SqlQuery::scalar(QStringLiteral("SELECT sMemo FROM tlSalejournal WHERE sEmAgent=:user AND dDate>=:from "
                                                          "AND dDate<:after AND sType=:type ORDER BY iID LIMIT 1"),
                                           {{QStringLiteral("user"), user}, {QStringLiteral("from"), SqlQuery::dateText(day)},
                                            {QStringLiteral("after"), SqlQuery::dateText(day.addDays(1))},
                                            {QStringLiteral("type"), JournalType}},
                                           &ok);
    // Only a failed query gives nothing; a day without a journal gives an empty text. If a day has
    // several entries, the one with the lowest id is read.
    if (!ok)
        return std::nullopt;
    return text.toString();
}

bool WorkReview::saveJournal(const QString &user, const QDate &day, const QString &text)
{
    // The lookup, the new id and the write form one transaction. Each early return leaves before
    // the commit and reports failure.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    bool ok = false;
    // No entry turns into 0, which selects the insert below. The same order and limit as in
    // journal() make the update hit the entry that was shown.
    const int existing = SqlQuery::scalar(QStringLiteral("SELECT iID FROM tlSalejournal WHERE sEmAgent=:user AND dDate>=:from "
                                                         "AND dDate<:after AND sType=:type ORDER BY iID LIMIT 1"),
                                          {{QStringLiteral("user"), user}, {QStringLiteral("from"), SqlQuery::dateText(day)},
                                           {QStringLiteral("after"), SqlQuery::dateText(day.addDays(1))},
                                           {QStringLiteral("type"), JournalType}},
                                          &ok)
                             .toInt();
    if (!ok)
        return false;
    if (existing > 0) {
        SqlQuery q(QStringLiteral("UPDATE tlSalejournal SET sMemo=:memo WHERE iID=:id"));
        q.bind(QStringLiteral("memo"), text).bind(QStringLiteral("id"), existing);
        if (!q.exec() || q.numRowsAffected() < 1)
            return false;
    } else {
        // The id comes first because the document number is built from it. The number and the
        // record carry the journal's day, which need not be today.
        const int id = ModuleCounter::next(JournalModule);
        if (id <= 0)
            return false;
        const QString number = DocumentNumber::make(DocumentNumber::recordPrefix(JournalModule), JournalModule, DocumentNumber::ShortDate, id, day);
        if (!SqlQuery::run(QStringLiteral("INSERT INTO tlSalejournal (iID,sNo,sName,sType,sEmAgent,dDate,sMemo) "
                                          "VALUES (:id,:no,:name,:type,:user,:day,:memo)"),
                           {{QStringLiteral("id"), id}, {QStringLiteral("no"), number}, {QStringLiteral("name"), JournalName},
                            {QStringLiteral("type"), JournalType}, {QStringLiteral("user"), user},
                            {QStringLiteral("day"), SqlQuery::dateText(day)}, {QStringLiteral("memo"), text}}))
            return false;
    }
    return tx.commit();
}

QString WorkReview::skeleton()
{
    // A form to fill in: its figures and name are samples the user overwrites.
    const QStringList lines = {
        QStringLiteral(" 20100525 工作日志总结 业务员：张三"),
        QString(),
        QStringLiteral("     其中：X各户有价值，安排了再次回访"),
        QStringLiteral("         回访客户：X人"),
        QString(),
        QStringLiteral("    客户商机报价：15 单 ，合计金额：5000元"),
        QString(),
        QStringLiteral("    客户销售订单：3单：合计金额：2000元"),
        QString(),
        QStringLiteral(" 其他事宜："),
    };
    // Joins without a trailing line break; the empty entries become blank lines.
    return lines.join(QLatin1Char('\n'));
}
