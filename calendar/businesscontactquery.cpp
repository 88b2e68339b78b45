/*
 * Builds and runs the SQL on contacts and open quotes. period() and search() join the column list,
 * their own WHERE part and the filter from condition(), bind their own values and leave the rest
 * to read(), which binds the filter and fills the list. The performer or category has to be set
 * before such a read.
 */
#include "businesscontactquery.h"

#include <sqlquery.h>

namespace {

// read() takes these columns by position, so a change of order has to be made there too. The text
// ends in WHERE, and condition() begins with AND, so a caller must put a condition of its own
// between them.
const QString kColumns = QStringLiteral("SELECT iID,sName,dBegDate,sType,performer,sRelCustom,sRelCuLm,sMemo,sHabitus "
                                        "FROM tlsalebusin WHERE ");

} // namespace

QString BusinessContactQuery::condition() const
{
    // A performer wins over a category, and with neither set the contacts are not limited.
    if (!m_performer.isEmpty())
        return QStringLiteral(" AND performer=:performer");
    if (!m_category.isNull())
        return QStringLiteral(" AND sSortNo LIKE :category");
    return {};
}

bool BusinessContactQuery::read(SqlQuery &q, QList<Contact> *out) const
{
    // Emptied first, so a failed read never leaves the rows of an earlier one.
    out->clear();
    q.bindOptional(QStringLiteral("performer"), m_performer)
        .bindOptional(QStringLiteral("category"), m_category + QLatin1Char('%'));
    if (!q.open())
        return false;
    while (q.next()) {
        Contact c;
        c.id = q.value(0).toInt();
        c.name = q.value(1).toString();
        c.begins = SqlQuery::parseDate(q.value(2));
        c.type = q.value(3).toString();
        c.performer = q.value(4).toString();
        c.company = q.value(5).toString();
        c.contact = q.value(6).toString();
        c.memo = q.value(7).toString();
        c.state = q.value(8).toString();
        out->append(c);
    }
    return true;
}

bool BusinessContactQuery::period(const QDate &from, const QDate &to, QList<Contact> *out, bool newestFirst) const
{
    SqlQuery q(kColumns + QStringLiteral("dBegDate>=:from AND dBegDate<:next") + condition()
               + (newestFirst ? QStringLiteral(" ORDER BY dBegDate DESC,iID DESC")
                              : QStringLiteral(" ORDER BY dBegDate,iID")));
    // The upper bound is exclusive: for a last day of 31 March it is 1 April 00:00, so a contact
    // at 23:59 on the 31st is still read.
    q.bind(QStringLiteral("from"), QDateTime(from, QTime(0, 0)))
        .bind(QStringLiteral("next"), QDateTime(to.addDays(1), QTime(0, 0)));
    return read(q, out);
}

bool BusinessContactQuery::search(const QString &text, QList<Contact> *out) const
{
    // Without the parentheses the AND of condition() would bind to the last LIKE only.
    SqlQuery q(kColumns + QStringLiteral("(sName LIKE :t1 OR sRelCustom LIKE :t2 OR sRelCuLm LIKE :t3)") + condition()
               + QStringLiteral(" ORDER BY dBegDate DESC,iID DESC LIMIT 50"));
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    q.bind(QStringLiteral("t1"), pattern).bind(QStringLiteral("t2"), pattern).bind(QStringLiteral("t3"), pattern);
    return read(q, out);
}

bool BusinessContactQuery::openQuotes(const QString &salesman, QList<Quote> *out)
{
    out->clear();
    SqlQuery q(QStringLiteral("SELECT iID,sCustom,fRealTotalMoney FROM tlsalechance WHERE sHabitus='进行中'")
               + (salesman.isEmpty() ? QString() : QStringLiteral(" AND sEmsale=:salesman"))
               + QStringLiteral(" ORDER BY dDate DESC,iID DESC"));
    q.bindOptional(QStringLiteral("salesman"), salesman);
    if (!q.open())
        return false;
    while (q.next())
        out->append(Quote{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return true;
}

bool BusinessContactQuery::end(int id)
{
    // Only the state changes; the row stays and period() and search() still find it.
    SqlQuery q(QStringLiteral("UPDATE tlsalebusin SET sHabitus='已结束' WHERE iID=:id"));
    q.bind(QStringLiteral("id"), id);
    return q.exec();
}

bool BusinessContactQuery::remove(int id)
{
    SqlQuery q(QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:id"));
    q.bind(QStringLiteral("id"), id);
    return q.exec();
}
