/*
 * Reads and writes the switches that decide which product fields appear in document lines.
 * fields() and lineModules() are the two tables that drive everything: read() asks for the product
 * catalogue's flag of each field, and save() writes that flag and then the column visibility in
 * the line lists. The session's switches are changed last, once the database has accepted the
 * whole set.
 */
#include "industrylayout.h"

#include "productmodules.h"

#include <dbconnection.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

// Switch numbers do not follow the list order, and 13 is left out: that is index 12, the discount
// copy BillFormParts manages. Names are also the map keys of read() and save(), where case counts.
const QList<IndustryLayout::Field> &IndustryLayout::fields()
{
    static const QList<Field> list{
        {"specif", 4, true},   {"smodel", 5, true},    {"sColor", 6, true},    {"sSize", 7, true},
        {"sBatchNo", 10, true}, {"svalidity", 11, true}, {"splace", 8, true},   {"sfactory", 9, true},
        {"sReserve1", 3, false}, {"sMemo", 12, false},  {"sNo", 1, true},       {"fdisPrice", 2, true},
        {"ssortname", 14, false}, {"sBarcode", 15, true}};
    return list;
}

const QList<int> &IndustryLayout::lineModules()
{
    using namespace ProductModules;
    static const QList<int> list{QuoteLines,      SalesBillLines,  SalesContractLines, PurchaseContractLines,
                                 GoodsReturnLines, StockOutLines,  StockInLines,       PriceListLines};
    return list;
}

// ok must not be null. A field without a row, or with a flag other than 1, reads as off; a failed
// query gives an empty map, so check ok before using the result.
QMap<QString, bool> IndustryLayout::read(bool *ok)
{
    QMap<QString, bool> on;
    *ok = true;
    SqlQuery q(QStringLiteral("SELECT iReserve1 FROM TllMyFiled_f WHERE iSerNo=:aiSerNo AND ")
               + DbConnection::caseInsensitiveEquals(QStringLiteral("sFieldName"), QStringLiteral(":asFieldName")));
    for (const Field &f : fields()) {
        q.bind(QStringLiteral("aiSerNo"), ProductModules::Products)
            .bind(QStringLiteral("asFieldName"), QString::fromLatin1(f.name));
        if (!q.open()) {
            *ok = false;
            return {};
        }
        on.insert(QString::fromLatin1(f.name), q.next() && q.value(0).toInt() == 1);
        // Closed so that the same query can be bound and opened for the next name.
        q.close();
    }
    return on;
}

// A field missing from the map is written as off, so pass a complete set. Every early return
// leaves before commit().
StoreResult IndustryLayout::save(const QMap<QString, bool> &on)
{
    const StoreResult failed = StoreResult::failed(QStringLiteral("保存产品行业模式显示出错20100625-01！"));
    TransactionGuard tx;
    if (!tx.active())
        return failed;
    // Field names are matched without regard to case: the line lists name
    // the discount price "fdisprice", the product catalogue "fdisPrice".
    const QString field = QStringLiteral(" WHERE (iSerNo=:aiSerNo) AND (")
                          + DbConnection::caseInsensitiveEquals(QStringLiteral("sFieldName"), QStringLiteral(":asFieldName"))
                          + QLatin1Char(')');
    SqlQuery flag(QStringLiteral("UPDATE TllMyFiled_f SET iReserve1=:aiReserve1") + field);
    SqlQuery show(QStringLiteral("UPDATE TllMyFiled_f SET iFieldshow=:aiFieldshow") + field);
    for (const Field &f : fields()) {
        const QString name = QString::fromLatin1(f.name);
        flag.bind(QStringLiteral("aiReserve1"), on.value(name) ? 1 : 0)
            .bind(QStringLiteral("aiSerNo"), ProductModules::Products)
            .bind(QStringLiteral("asFieldName"), name);
        if (!flag.exec())
            return failed;
    }
    // Eleven of the fourteen fields apply to the eight line lists, which makes 88 updates after
    // the 14 flags above.
    for (int module : lineModules()) {
        for (const Field &f : fields()) {
            if (!f.lineModules)
                continue;
            const QString name = QString::fromLatin1(f.name);
            // The value is inverted against the flag: a field switched on is written as 0 here,
            // one switched off as 1.
            show.bind(QStringLiteral("aiFieldshow"), on.value(name) ? 0 : 1)
                .bind(QStringLiteral("aiSerNo"), module)
                .bind(QStringLiteral("asFieldName"), name);
            if (!show.exec())
                return failed;
        }
    }
    if (!tx.commit())
        return failed;
    // Runs only after the commit, so a failed save leaves the session as it was. Numbers count
    // from 1: "specif" with switch 4 sets index 3.
    for (const Field &f : fields())
        session().ProductLineColumns.Switches[size_t(f.switchNo - 1)] = on.value(QString::fromLatin1(f.name)) ? 1 : 0;
    return StoreResult();
}
