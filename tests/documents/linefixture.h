#pragma once
// Header-only helpers of the product tests (each test file is its own
// program): lines put straight into a line table, and reading them back.
#include <QString>
#include <QVariantMap>
#include <session.h>
#include <sqlquery.h>

namespace LineFixture {

struct Row
{
    qint64 id;
    int parent;
    int rowNo;
    QString no;
    double qty, price, disPrice, cost, unshipped;
};

inline bool insert(const QString &table, int hostModule, const Row &r)
{
    return SqlQuery::run(
        QStringLiteral("INSERT INTO %1 (iID, iFK%2, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, "
                       "fTotalPrice, fRealTotalPrice, fReserve1, funProCout, swarehouse) VALUES (:id, :p, :r, :no, :name, "
                       "'A4', '台', :q, :pr, :dp, :q*:pr, :q*:dp, :c, :u, '总仓')")
            .arg(table)
            .arg(hostModule),
        {{QStringLiteral("id"), r.id}, {QStringLiteral("p"), r.parent}, {QStringLiteral("r"), r.rowNo},
         {QStringLiteral("no"), r.no}, {QStringLiteral("name"), QStringLiteral("产品") + r.no},
         {QStringLiteral("q"), r.qty}, {QStringLiteral("pr"), r.price}, {QStringLiteral("dp"), r.disPrice},
         {QStringLiteral("c"), r.cost}, {QStringLiteral("u"), r.unshipped}});
}

inline QVariant value(const QString &sql, const QVariantMap &p = {})
{
    return SqlQuery::scalar(sql, p);
}

inline int count(const QString &table, const QString &where = QStringLiteral("1=1"))
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
}

inline int counter(int moduleNo)
{
    return SqlQuery::scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"),
                               {{QStringLiteral("m"), moduleNo}})
        .toInt();
}

// Every product-field switch on or off.
inline void allSwitches(bool on)
{
    for (auto &s : session().ProductLineColumns.Switches)
        s = on ? 1 : 0;
}

// Whole quantities, two-decimal prices and every product-field switch on:
// the formats most tests of lines assume.
inline void plainFormats()
{
    session().QuantityFormat = QStringLiteral("0");
    session().MoneyFormat = QStringLiteral("0.00");
    allSwitches(true);
}

} // namespace LineFixture
