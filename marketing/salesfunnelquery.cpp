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

bool SalesFunnelQuery::count(const QString &categoryPrefix, const QDate &from, const QDate &to)
{
    for (Stage &s : m_stages)
        s = Stage{s.id, s.name, 0, 0, 0};
    m_total = Stage{};
    const bool period = from.isValid() && to.isValid();
    // Amounts are summed in whole cents, so the figures add up exactly.
    QString sql = QStringLiteral("SELECT sSaleFlow, sCustom, COUNT(*) AS quotes,"
                                 " SUM(CAST(ROUND(COALESCE(fRealTotalMoney, 0) * 100) AS INTEGER)) AS cents"
                                 " FROM tlsalechance WHERE shabitus=:aState");
    if (period)
        sql += QStringLiteral(" AND dDate>=:aFrom AND dDate<:aTo");
    if (!categoryPrefix.isEmpty())
        sql += QStringLiteral(" AND sSortNo LIKE :aPrefix");
    sql += QStringLiteral(" GROUP BY sSaleFlow, sCustom");
    SqlQuery q(sql);
    q.bind(QStringLiteral("aState"), OpenState);
    if (period) {
        q.bind(QStringLiteral("aFrom"), SqlQuery::dateText(from));
        q.bind(QStringLiteral("aTo"), SqlQuery::dateText(to.addDays(1)));
    }
    if (!categoryPrefix.isEmpty())
        q.bind(QStringLiteral("aPrefix"), categoryPrefix + QLatin1Char('%'));
    if (!q.open())
        return false;

    QHash<QString, int> rowOfName;   // the first stage of a name takes its quotes
    for (int i = m_stages.size() - 1; i >= 0; --i)
        rowOfName.insert(m_stages[i].name.trimmed(), i);
    QList<QSet<QString>> customers(m_stages.size());
    QSet<QString> allCustomers;
    while (q.next()) {
        const auto row = rowOfName.constFind(q.str(QStringLiteral("sSaleFlow")).trimmed());
        if (row == rowOfName.constEnd())
            continue;
        Stage &s = m_stages[*row];
        const qint64 quotes = q.value(QStringLiteral("quotes")).toLongLong();
        const qint64 cents = q.value(QStringLiteral("cents")).toLongLong();
        s.quotes += quotes;
        s.amountCents += cents;
        m_total.quotes += quotes;
        m_total.amountCents += cents;
        const QString customer = q.str(QStringLiteral("sCustom")).trimmed();
        if (!customer.isEmpty()) {
            customers[*row].insert(customer);
            allCustomers.insert(customer);
        }
    }
    for (int i = 0; i < m_stages.size(); ++i)
        m_stages[i].customers = customers[i].size();
    m_total.customers = allCustomers.size();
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
