#include "salesfunnelquery.h"

#include "marketingmodules.h"

#include <QHash>
#include <sqlquery.h>
#include <transactionguard.h>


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
        m_stages.append(Stage{q.integer(QStringLiteral("IDinfo")), q.str(QStringLiteral("sName")), 0, {}});
    return true;
}

namespace {
// A period this long or longer holds most quotes: reading them in the order
// they are grouped beats sorting them after a search by date.
constexpr int LongPeriodDays = 92;
// A quote names a customer unless its customer is blank (also of blanks
// and full-width blanks alone).
const QString kFigures = QStringLiteral(", SUM(TRIM(COALESCE(sCustom,''), ' \t\n\r\u3000')<>''), MONEYSUM(fRealTotalMoney) "
                                        "FROM tlsalechance WHERE iID>0");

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
            s = Stage{s.id, s.name, 0, {}};
        m_total = Stage{};
        return false;
    };
    clear();
    const bool period = from.isValid() && to.isValid();
    const bool longPeriod = period && from.daysTo(to) >= LongPeriodDays;
    const QString where = conditions(period, longPeriod, !categoryPrefix.isEmpty());
    // Category codes are digits: the codes starting with a prefix lie from
    // the prefix up to the prefix with its last character raised by one.
    QString high = categoryPrefix;
    if (!high.isEmpty())
        high.back() = QChar(high.back().unicode() + 1);
    const auto bindAll = [&](SqlQuery &q) {
        if (period) {
            q.bind(QStringLiteral("aFrom"), SqlQuery::dateText(from));
            q.bind(QStringLiteral("aTo"), SqlQuery::dateText(to.addDays(1)));
        }
        if (!high.isEmpty()) {
            q.bind(QStringLiteral("aLow"), categoryPrefix);
            q.bind(QStringLiteral("aHigh"), high);
        }
    };
    // Each quote's amount is rounded to cents before it is summed, and the
    // cents added without limit, so the sums are exact at any size.
    const auto add = [&](int row, const SqlQuery &q) {
        Stage &s = m_stages[row];
        const qint64 named = q.value(1).toLongLong();
        const MoneyAmount::Cents cents = MoneyAmount::fromValue(q.value(2));
        s.customers += named;
        s.amountCents += cents;
        m_total.customers += named;
        m_total.amountCents += cents;
    };

    // Quotes without a key (written by an earlier version, or of a stage
    // unknown when saved) are matched by name: the first stage of a name
    // takes them.
    QHash<QString, int> rowOfName;
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfName.insert(m_stages[i].name.trimmed(), i);
    SqlQuery unkeyed(QStringLiteral("SELECT sSaleFlow") + kFigures + QStringLiteral(" AND (iSaleFlow IS NULL OR iSaleFlow<1)")
                     + where + QStringLiteral(" GROUP BY sSaleFlow"));
    bindAll(unkeyed);
    if (!unkeyed.open())
        return clear();
    while (unkeyed.next()) {
        const int row = rowOfName.value(unkeyed.value(0).toString().trimmed(), -1);
        if (row >= 0)
            add(row, unkeyed);
    }

    // Quotes of every state count. Grouped by state first, the quotes of
    // all time are read in the order of the stage index; a short period
    // is searched through its dates.
    const QString keyed = period && !longPeriod ? QStringLiteral(" AND +iSaleFlow>0") : QStringLiteral(" AND iSaleFlow>0");
    SqlQuery q(QStringLiteral("SELECT iSaleFlow") + kFigures + keyed + where + QStringLiteral(" GROUP BY shabitus, iSaleFlow"));
    bindAll(q);
    if (!q.open())
        return clear();
    QHash<int, int> rowOfId;
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfId.insert(m_stages[i].id, i);
    while (q.next()) {
        const int row = rowOfId.value(q.value(0).toInt(), -1);
        if (row >= 0)
            add(row, q);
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

QString SalesFunnelQuery::amountText(MoneyAmount::Cents cents)
{
    return MoneyAmount::text(cents);
}

QString SalesFunnelQuery::percentText(MoneyAmount::Cents amountCents, MoneyAmount::Cents totalCents)
{
    if (totalCents == 0)
        return QStringLiteral("0");
    const double share = amountCents.toDouble() * 100.0 / totalCents.toDouble();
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
