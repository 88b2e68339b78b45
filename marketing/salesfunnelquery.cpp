#include "salesfunnelquery.h"

#include "marketingmodules.h"

#include <QHash>
#include <QSet>
#include <sqlquery.h>
#include <transactionguard.h>

#include <cstdlib>

const QString SalesFunnelQuery::OpenState = QStringLiteral("进行中");
const QString SalesFunnelQuery::StagesError = QStringLiteral("访问数据出现错误-提取商机销售流程！");
const QString SalesFunnelQuery::CountsError = QStringLiteral("访问数据出现错误-商机报价统计01！");
const QString SalesFunnelQuery::OrderError = QStringLiteral("访问数据出现错误-更新销售流程顺序！");

bool SalesFunnelQuery::loadStages()
{
    m_stages.clear();
    m_total = Stage{};
    SqlQuery q(QStringLiteral("SELECT IDinfo, sName FROM TllMyBaseInfo WHERE iTypeID=:aiTypeID ORDER BY fReserve1, IDinfo"));
    q.bind(QStringLiteral("aiTypeID"), MarketingLists::SalesStages);
    if (!q.open())
        return false;
    while (q.next())
        m_stages.append(Stage{q.integer(QStringLiteral("IDinfo")), q.str(QStringLiteral("sName")), 0, 0, 0});
    return true;
}

namespace {
// A period this long or longer holds most quotes: reading them in the order
// they are grouped beats sorting them after a search by date.
constexpr int LongPeriodDays = 92;
const QString kGrouped = QStringLiteral(", sCustom, COUNT(*) AS n, SUM(ROUND(fRealTotalMoney*100)) AS m FROM tlsalechance "
                                        "WHERE shabitus=:aState");

// The conditions of a period and a category subtree.
QString conditions(bool period, bool longPeriod, bool category)
{
    QString c;
    if (period) {
        // Wrapped, the dates are compared row by row instead of being searched.
        const QString date = longPeriod ? QStringLiteral("COALESCE(dDate,'')") : QStringLiteral("dDate");
        c += QStringLiteral(" AND %1>=:aFrom AND %1<:aTo").arg(date);
    }
    if (category)
        c += QStringLiteral(" AND sSortNo>=:aLow AND sSortNo<:aHigh");
    return c;
}
} // namespace

bool SalesFunnelQuery::count(const QString &categoryPrefix, const QDate &from, const QDate &to)
{
    const auto clear = [this] {
        for (Stage &s : m_stages)
            s = Stage{s.id, s.name, 0, 0, 0};
        m_total = Stage{};
        return false;
    };
    clear();
    const bool period = from.isValid() && to.isValid();
    const bool longPeriod = period && from.daysTo(to) >= LongPeriodDays;
    const QString where = conditions(period, longPeriod, !categoryPrefix.isEmpty());
    // A short period is searched through its dates: written plainly, the
    // stage key (which the other index leads with) would draw the search to
    // every open quote instead.
    const QString keyedOnly = period && !longPeriod ? QStringLiteral(" AND +iSaleFlow>0") : QStringLiteral(" AND iSaleFlow>0");
    // Category codes are digits: the codes starting with a prefix lie from
    // the prefix up to the prefix with its last character raised by one.
    QString high = categoryPrefix;
    if (!high.isEmpty())
        high.back() = QChar(high.back().unicode() + 1);
    const auto bindAll = [&](SqlQuery &q) {
        q.bind(QStringLiteral("aState"), OpenState);
        if (period) {
            q.bind(QStringLiteral("aFrom"), SqlQuery::dateText(from));
            q.bind(QStringLiteral("aTo"), SqlQuery::dateText(to.addDays(1)));
        }
        if (!high.isEmpty()) {
            q.bind(QStringLiteral("aLow"), categoryPrefix);
            q.bind(QStringLiteral("aHigh"), high);
        }
    };
    // Each quote's amount is rounded to cents before it is summed, so the
    // sums are exact. Customers are their names as stored (the editors
    // store them trimmed); a blank name is no customer.
    QHash<int, int> rowOfId;
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfId.insert(m_stages[i].id, i);
    QSet<QString> allCustomers;
    const auto add = [&](int row, const SqlQuery &q) {
        Stage &s = m_stages[row];
        const qint64 n = q.value(2).toLongLong();
        const qint64 cents = qRound64(q.value(3).toDouble());
        s.quotes += n;
        s.amountCents += cents;
        m_total.quotes += n;
        m_total.amountCents += cents;
    };

    // Quotes without a key (written by an earlier version, or of a stage
    // unknown when saved) are few: matched by name, their customers kept
    // per stage until the keyed quotes have named theirs.
    QHash<QString, int> rowOfName;   // the first stage of a name takes its quotes
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfName.insert(m_stages[i].name.trimmed(), i);
    QList<QSet<QString>> unkeyedCustomers(m_stages.size());
    SqlQuery unkeyed(QStringLiteral("SELECT sSaleFlow") + kGrouped + QStringLiteral(" AND (iSaleFlow IS NULL OR iSaleFlow<1)")
                     + where + QStringLiteral(" GROUP BY sSaleFlow, sCustom"));
    bindAll(unkeyed);
    if (!unkeyed.open())
        return clear();
    bool unkeyedFound = false;
    while (unkeyed.next()) {
        const int row = rowOfName.value(unkeyed.value(0).toString().trimmed(), -1);
        if (row < 0)
            continue;
        unkeyedFound = true;
        add(row, unkeyed);
        const QString customer = unkeyed.value(1).toString();
        if (!customer.trimmed().isEmpty())
            unkeyedCustomers[row].insert(customer);
    }

    if (!unkeyedFound)
        return countKeyedOnly(keyedOnly + where, bindAll) || clear();

    // The keyed quotes, read in the order of an index: stage by stage, each
    // customer of a stage in one row.
    SqlQuery keyed(QStringLiteral("SELECT iSaleFlow") + kGrouped + keyedOnly + where
                   + QStringLiteral(" GROUP BY iSaleFlow, sCustom"));
    bindAll(keyed);
    if (!keyed.open())
        return clear();
    int lastKey = 0;
    int row = -1;
    while (keyed.next()) {
        const int key = keyed.value(0).toInt();
        if (key != lastKey) {
            lastKey = key;
            row = rowOfId.value(key, -1);
        }
        if (row < 0)
            continue;
        add(row, keyed);
        const QString customer = keyed.value(1).toString();
        if (customer.trimmed().isEmpty())
            continue;
        unkeyedCustomers[row].remove(customer);
        ++m_stages[row].customers;
        allCustomers.insert(customer);
    }
    for (int i = 0; i < m_stages.size(); ++i) {
        m_stages[i].customers += unkeyedCustomers[i].size();
        allCustomers.unite(unkeyedCustomers[i]);
    }
    m_total.customers = allCustomers.size();
    return true;
}

bool SalesFunnelQuery::countKeyedOnly(const QString &where, const std::function<void(SqlQuery &)> &bindAll)
{
    // With every quote keyed, the figures are summed where they are read:
    // the grouped pass over the index is kept once and a few rows come
    // back instead of one per customer and stage. Blank names (also of
    // blanks and full-width blanks alone) are no customers.
    QStringList ids;
    QVariantMap idParams;
    for (int i = 0; i < m_stages.size(); ++i) {
        ids << QStringLiteral(":k%1").arg(i);
        idParams.insert(QStringLiteral("k%1").arg(i), m_stages[i].id);
    }
    const QString named = QStringLiteral("TRIM(c, ' \t\n\r\u3000')<>''");
    QString sql = QStringLiteral("WITH g AS MATERIALIZED (SELECT iSaleFlow AS k, sCustom AS c") + kGrouped
                  + where
                  + QStringLiteral(" GROUP BY iSaleFlow, sCustom) SELECT k, SUM(") + named
                  + QStringLiteral("), SUM(n), SUM(m) FROM g GROUP BY k");
    if (!ids.isEmpty())
        sql += QStringLiteral(" UNION ALL SELECT 0, COUNT(DISTINCT c), 0, 0 FROM g WHERE ") + named
               + QStringLiteral(" AND k IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    SqlQuery q(sql);
    bindAll(q);
    for (auto it = idParams.cbegin(); it != idParams.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open())
        return false;
    QHash<int, int> rowOfId;
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfId.insert(m_stages[i].id, i);
    while (q.next()) {
        const int key = q.value(0).toInt();
        if (key == 0) {
            m_total.customers = q.value(1).toLongLong();
            continue;
        }
        const int row = rowOfId.value(key, -1);
        if (row < 0)
            continue;
        Stage &s = m_stages[row];
        s.customers = q.value(1).toLongLong();
        s.quotes = q.value(2).toLongLong();
        s.amountCents = qRound64(q.value(3).toDouble());
        m_total.quotes += s.quotes;
        m_total.amountCents += s.amountCents;
    }
    return true;
}

QString SalesFunnelQuery::percentText(int row) const
{
    return percentText(m_stages.value(row).amountCents, m_total.amountCents);
}

QList<int> SalesFunnelQuery::drawnRows() const
{
    QList<int> rows;
    for (int i = qMax(0, int(m_stages.size()) - SliceCount); i < m_stages.size(); ++i)
        rows << i;
    return rows;
}

QString SalesFunnelQuery::amountText(qint64 cents)
{
    const qint64 whole = std::llabs(cents);
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QString SalesFunnelQuery::percentText(qint64 amountCents, qint64 totalCents)
{
    if (totalCents == 0)
        return QStringLiteral("0");
    const double share = double(amountCents) * 100.0 / double(totalCents);
    return QString::number(share, 'f', 1) + QLatin1Char('%');
}

bool SalesFunnelQuery::saveOrder(const QList<int> &stageIds)
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    SqlQuery q(QStringLiteral("UPDATE TllMyBaseInfo SET fReserve1=:afReserve1 WHERE IDinfo=:aIDinfo"));
    for (int i = 0; i < stageIds.size(); ++i) {
        q.bind(QStringLiteral("afReserve1"), i + 1);
        q.bind(QStringLiteral("aIDinfo"), stageIds[i]);
        if (!q.exec())
            return false;
    }
    return tx.commit();
}
