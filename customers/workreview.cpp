#include "workreview.h"

#include "teamstatistics.h"

#include <documentnumber.h>
#include <modulecounter.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
constexpr int JournalModule = 6089;
const QString JournalName = QStringLiteral("今日业务日志");
const QString JournalType = QStringLiteral("电话销售");

const QString Contacted = QStringLiteral(
    "a.iID,a.sSortName,a.dReserve1,a.sName,a.sMainlm,a.sReserve1,a.sPhone,a.sFax,a.sEmail,a.sResponPeople,a.sWritePeople,"
    "a.dDate,a.sOringal,a.sMemo");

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
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Month: return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
    }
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
    return RowSet::read(QStringLiteral("SELECT %1 FROM tlcustomercom AS a WHERE (a.sResponPeople=:user) AND EXISTS "
                                       "(SELECT 1 FROM tlsalebusin AS b WHERE b.iFK6061=a.iID AND b.dBegDate>=:from "
                                       "AND b.dBegDate<:after) ORDER BY a.dReserve1 DESC, a.iID")
                            .arg(Contacted),
                        rangeParams(user, range));
}

std::optional<QSet<int>> WorkReview::contactedOn(const QString &user, const QDate &day)
{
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
    if (!ok)
        return std::nullopt;
    return text.toString();
}

bool WorkReview::saveJournal(const QString &user, const QDate &day, const QString &text)
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    bool ok = false;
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

std::optional<QString> WorkReview::skeleton(const QString &user, const QDate &day)
{
    const auto contacted = contactedCustomers(user, {day, day});
    if (!contacted)
        return std::nullopt;
    int planned = 0;
    for (qsizetype i = 0; i < contacted->size(); ++i)
        if (contacted->dateTime(i, QStringLiteral("dReserve1")).date() > day)
            ++planned;
    const QVariantMap params{{QStringLiteral("user"), user}, {QStringLiteral("from"), SqlQuery::dateText(day)},
                             {QStringLiteral("after"), SqlQuery::dateText(day.addDays(1))}};
    QList<std::pair<qint64, qint64>> figures;
    for (const char *table : {"tlsalechance", "tlsalebill"}) {
        SqlQuery q(QStringLiteral("SELECT COUNT(iID),SUM(CAST(ROUND(fRealTotalMoney*100) AS INTEGER)) FROM %1 "
                                  "WHERE sEmsale=:user AND dDate>=:from AND dDate<:after")
                       .arg(QLatin1String(table)));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.open() || !q.next())
            return std::nullopt;
        figures.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    }
    const QStringList lines = {
        QStringLiteral(" %1 工作日志总结 业务员：%2").arg(day.toString(QStringLiteral("yyyyMMdd")), user),
        QString(),
        QStringLiteral("     其中：%1个客户有价值，安排了再次回访").arg(planned),
        QStringLiteral("         回访客户：%1人").arg(contacted->size()),
        QString(),
        QStringLiteral("    客户商机报价：%1 单 ，合计金额：%2元").arg(figures.at(0).first).arg(TeamStatistics::amountText(figures.at(0).second)),
        QString(),
        QStringLiteral("    客户销售订单：%1单：合计金额：%2元").arg(figures.at(1).first).arg(TeamStatistics::amountText(figures.at(1).second)),
        QString(),
        QStringLiteral(" 其他事宜："),
    };
    return lines.join(QLatin1Char('\n'));
}
