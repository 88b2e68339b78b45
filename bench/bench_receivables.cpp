// The follow-up views of open business and the contract product analysis
// on generated data: 1,000,000 sales bills with 1,000,000 receipts,
// 1,000,000 invoices and 1,000,000 outbound bills among them, 200,000
// contracts of each kind with their settlements, 200,000 stock-in bills,
// prepayment accounts, and 1,000,000 products. Each view's first page
// (limit 100 ms) and its totals (limit 300 ms), the lower list of a row,
// and the analysis of one contract (limit 500 ms). Run:
// cmake --build build --target bench_receivables &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_receivables
// QUENDA_BENCH_DATA=<folder> keeps the generated database there.
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchstart.h"
#include "benchbare.h"
#include "benchtiming.h"
#include <contractproductanalysis.h>
#include <contractswindows.h>
#include <cstdio>
#include <moneywindows.h>
#include <productswindows.h>
#include <receivablesview.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
using BenchTiming::line;
using BenchTiming::timeMs;
constexpr int Bills = 1000000;
constexpr int Children = 1000000;   // of each kind: receipts, invoices, outbound bills
constexpr int Contracts = 200000;
constexpr int StockIns = 200000;
constexpr int Accounts = 20000;
constexpr int Products = 1000000;
// Row i of a table gets the id FirstId + i, and links between tables are built by the same sum, so
// a child finds its parent without any lookup. Id 100000 is therefore row 0 in each generated
// table.
constexpr int FirstId = 100000;

// Prepares the statement once and runs it count times. bind must add one value for each
// placeholder, in their order; exec starts the positions over, so the next row binds from the
// first placeholder again. The first failure ends the loop with the rows before it already
// inserted, so the caller has to hold the transaction.
bool insertMany(const QString &sql, int count, const std::function<void(QSqlQuery &, int)> &bind)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(sql))
        return false;
    for (int i = 0; i < count; ++i) {
        bind(q, i);
        if (!q.exec())
            return false;
    }
    return true;
}

// Fills the tables inside one transaction. Each step is guarded by ok, so after a failed insert
// the later ones are skipped and the commit is not reached.
bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // This one day goes into every date column filled here, deadlines included, so no generated
    // row differs from another by date.
    const QString date = SqlQuery::dateText(QDate(2026, 6, 1));
    // One bill in five is open (received, invoiced or shipped short).
    bool ok = insertMany(
        QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sNo, sHabitus, sCustom, fRealTotalMoney, fgetmoney, "
                       "fungetmoney, fwritinvo, fprocount, fExpoprocou, dDate, dGetmonylim, dInPro, iFk6061, iFk7001) "
                       "VALUES (?,'0001',?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        Bills, [&](QSqlQuery &q, int i) {
            // Bill 0 is open: total 1000, with 500 in fgetmoney, 500 in fungetmoney and 5 of 10 in
            // fExpoprocou. Bill 1 is finished: total 1001, all of it in fgetmoney, 0 in
            // fungetmoney and 10 of 10.
            const bool open = i % 5 == 0;
            const double total = 1000 + i % 997;
            q.addBindValue(FirstId + i);
            // Padding to seven digits makes text order the same as number order: XS-0000009 sorts
            // before XS-0000010.
            q.addBindValue(QStringLiteral("XS-%1").arg(i, 7, 10, QLatin1Char('0')));
            q.addBindValue(open ? QStringLiteral("进行中") : QStringLiteral("已完成"));
            q.addBindValue(QStringLiteral("客户单位%1").arg(i % 20000));
            q.addBindValue(total);
            q.addBindValue(open ? total / 2 : total);
            q.addBindValue(open ? total / 2 : 0.0);
            q.addBindValue(total);
            q.addBindValue(10.0);
            q.addBindValue(open ? 5.0 : 10.0);
            q.addBindValue(date);
            q.addBindValue(date);
            q.addBindValue(date);
            // The same i % 20000 as in the name above, so id and name of a customer agree. Each
            // customer gets 50 bills.
            q.addBindValue(FirstId + i % 20000);
            // Each contract gets five bills: contract 0 has bills 0, 200000, 400000, 600000 and
            // 800000. As 200000 is a multiple of 5, the bills of one contract are either all open
            // or all finished.
            q.addBindValue(FirstId + i % Contracts);
        });
    // The three child tables differ only in their amount column, so one statement text and one
    // binding serve them all.
    for (const auto &[table, columns] : {std::pair{QStringLiteral("tlsalgmoney"), QStringLiteral("fmoney")},
                                         std::pair{QStringLiteral("tlExinvoice"), QStringLiteral("fmoneycou")},
                                         std::pair{QStringLiteral("tlExpoProMang"), QStringLiteral("fprocount")}}) {
        ok = ok && insertMany(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sSortNo, sNo, ") + columns
                                  + QStringLiteral(", sHabitus, dDate, iFK6025) VALUES (?,'0001',?,?,'已到账',?,?)"),
                              Children, [&](QSqlQuery &q, int i) {
                                  q.addBindValue(FirstId + i);
                                  q.addBindValue(QStringLiteral("NO-%1").arg(i));
                                  q.addBindValue(double(100 + i % 50));
                                  q.addBindValue(date);
                                  // 7 shares no factor with 1,000,000, so each bill gets exactly
                                  // one row from each child table, while neighbouring rows point
                                  // to bills seven apart. Row 142858 gives 1000006 % 1000000 =
                                  // bill 6. The largest product, 6,999,993, still fits an int; a
                                  // much larger Children would not.
                                  q.addBindValue(FirstId + (i * 7) % Bills);
                              });
    }
    // Sales contracts first, then purchase contracts, each with its own settlement table and money
    // column. Both kinds use the same ids, which do not clash because the tables are separate.
    for (const auto &[table, settle, money] :
         {std::tuple{QStringLiteral("tjConBaseInfo"), QStringLiteral("tjConPayCheck"), QStringLiteral("fGetMoney")},
          std::tuple{QStringLiteral("tjBuyConBaseInfo"), QStringLiteral("tjBuyConPayCheck"), QStringLiteral("fPayMoney")}}) {
        const QString link = table == QLatin1String("tjConBaseInfo") ? QStringLiteral("iFK7001") : QStringLiteral("iFK7015");
        ok = ok && insertMany(QStringLiteral("INSERT INTO ") + table
                                  + QStringLiteral(" (iID, sSortNo, sNo, sName, sConCompany, fMoney, shabitus, dDate, dEndDate) "
                                                   "VALUES (?,'0001',?,'供货合同',?,?,?,?,?)"),
                              Contracts, [&](QSqlQuery &q, int i) {
                                  q.addBindValue(FirstId + i);
                                  q.addBindValue(QStringLiteral("HT-%1").arg(i, 7, 10, QLatin1Char('0')));
                                  q.addBindValue(QStringLiteral("客户单位%1").arg(i % 20000));
                                  q.addBindValue(double(10000 + i % 9000));
                                  q.addBindValue(i % 4 == 0 ? QStringLiteral("进行中") : QStringLiteral("已完成"));
                                  q.addBindValue(date);
                                  q.addBindValue(date);
                              });
        // Two settlements per contract, at i and i + 200000. Contract 0 gets 500 from row 0 and
        // 700 from row 200000, since 200000 % 300 is 200.
        ok = ok && insertMany(QStringLiteral("INSERT INTO ") + settle + QStringLiteral(" (iID, ") + link
                                  + QStringLiteral(", ") + money + QStringLiteral(", sHabitus) VALUES (?,?,?,'已结算')"),
                              Contracts * 2, [&](QSqlQuery &q, int i) {
                                  q.addBindValue(FirstId + i);
                                  q.addBindValue(FirstId + i % Contracts);
                                  q.addBindValue(double(500 + i % 300));
                              });
    }
    ok = ok && insertMany(QStringLiteral("INSERT INTO tlInpoProMang (iID, sSortNo, sNo, sAlPay, fMoney, fprocount, dDate, "
                                         "dInPro, dmonylim) VALUES (?,'0001',?,?,?,10,?,?,?)"),
                          StockIns, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(QStringLiteral("RK-%1").arg(i));
                              // One stock-in bill in four is unpaid, 50,000 in all.
                              q.addBindValue(i % 4 == 0 ? QStringLiteral("未付款") : QStringLiteral("付款完成"));
                              q.addBindValue(double(2000 + i % 100));
                              q.addBindValue(date);
                              q.addBindValue(date);
                              q.addBindValue(date);
                          });
    // One payment of 500 for each stock-in bill, whatever its sAlPay says. They pair one to one,
    // so the payment and its bill carry the same number.
    ok = ok && insertMany(QStringLiteral("INSERT INTO tlledmielit (iID, iFK6071, fexmoney, shabitus) VALUES (?,?,?,'已支出')"),
                          StockIns, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(FirstId + i);
                              q.addBindValue(500.0);
                          });
    ok = ok && insertMany(QStringLiteral("INSERT INTO tlledgermanage (iID, sSortNo, sName, sType, fremain, fcremoney, "
                                         "iFk6061, iFk6066) VALUES (?,'0001',?,'业务单位预存货款',?,1000,?,-1)"),
                          Accounts, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(QStringLiteral("预存%1").arg(i));
                              // Accounts 0, 3, 6 and so on are overdrawn by 100; the others hold
                              // 100.
                              q.addBindValue(double(i % 3 == 0 ? -100 : 100));
                              // Matches the customer ids written to the sales bills, so each of
                              // the 20,000 customers has one account.
                              q.addBindValue(FirstId + i);
                          });
    ok = ok && insertMany(QStringLiteral("INSERT INTO qvhproductinfo (iID, sSortNo, sNo, sName, swarehouse, fwhnow, fwhmin, "
                                         "fwhmax) VALUES (?,'0001',?,'产品',?,?,10,100)"),
                          Products, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(QStringLiteral("CP%1").arg(i, 7, 10, QLatin1Char('0')));
                              q.addBindValue(QStringLiteral("A"));
                              // Stock runs from 0 to 119 against the fixed limits 10 and 100: of
                              // every 120 products, ten lie below the minimum and nineteen above
                              // the maximum.
                              q.addBindValue(double(i % 120));
                          });
    // The analysed contract: 50 lines, sold on 2,000 bill lines.
    ok = ok && insertMany(QStringLiteral("INSERT INTO tjConProLit (iID, iFK7001, iRowNo, sNo, sName, iNumber) "
                                         "VALUES (?,?,?,?,'产品',100)"),
                          50, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(FirstId);
                              q.addBindValue(i + 1);
                              // Must be formatted exactly as in qvhproductinfo, because the
                              // product number is the only link between the two tables.
                              q.addBindValue(QStringLiteral("CP%1").arg(i, 7, 10, QLatin1Char('0')));
                          });
    // One line for each sales bill, with its bill's id. This table stays last, because main looks
    // for its final row to tell whether the data is there.
    ok = ok && insertMany(QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, sNo, iNumber) VALUES (?,?,?,1)"),
                          Bills, [&](QSqlQuery &q, int i) {
                              q.addBindValue(FirstId + i);
                              q.addBindValue(FirstId + i);
                              q.addBindValue(QStringLiteral("CP%1").arg(i % 50, 7, 10, QLatin1Char('0')));
                          });
    return ok && tx.commit();
}
} // namespace

int main(int argc, char **argv)
{
    // Declared first, so it is destroyed last: the folder outlives the application object and
    // everything main opens in it.
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    ProductsWindows::registerWindows();
    MoneyWindows::registerWindows();
    ContractsWindows::registerWindows();
    if (!BenchStart::asAdministrator())
        return 1;
    session().DataStructureVersion = 1012;
    const QString what = QStringLiteral("%1 sales bills, %2 receipts, invoices and outbound bills each, %3 contracts "
                                        "of each kind and %4 products")
                             .arg(Bills)
                             .arg(Children)
                             .arg(Contracts)
                             .arg(Products);
    // The last row generate writes, id 1099999. It shows nothing of a change to the other tables,
    // so after one a kept folder has to be generated anew.
    if (!BenchTiming::ensureData(home, BenchTiming::hasRow(QStringLiteral("tlsaleprolit"), FirstId + Bills - 1), what,
                                 generate))
        return 1;
    std::printf("load average before measuring: %s\n", qPrintable(BenchTiming::loadAverage()));
    const ReceivablesView::Granted all;
    for (int view : {6083, 6086, 6092, 6110, 6111, 6112, 6113}) {
        const ReceivablesView::Definition d = ReceivablesView::define(view, 0, 1012);
        std::printf("view %d %s:\n", view, qPrintable(d.caption));
        // Made anew for each view, so the sorting set further down does not carry over into the
        // next view's first page.
        ReceivablesView::Query q;
        int rows = 0;
        // A page without a value counts as an empty list, so it shows as 0 rows in the line
        // printed below.
        BenchBare::compare("first page", [&] { rows = int(ReceivablesView::upper(d, all, q).value_or(QList<ReceivablesView::Row>()).size()); }, {}, 100);
        QString count;
        BenchBare::compare("totals", [&] { count = ReceivablesView::totals(d, all, QString()).value_or(ReceivablesView::Row()).cells.value(d.labelCell); }, {}, 300);
        std::printf("  (%d rows on the page, %s)\n", rows, qPrintable(count));
        // Set only after the plain first page has been timed, as both measurements share q.
        q.sortCell = 3;
        q.descending = true;
        BenchBare::compare("first page sorted by a column", [&] { ReceivablesView::upper(d, all, q); }, {}, 300);
        // Row 0 is the open, running, unpaid or overdrawn case of each pattern in generate, as 0
        // is divisible by 5, 4 and 3. Its id is used for the lower list.
        if (d.hasChild)
            BenchBare::compare("lower list of one row", [&] { ReceivablesView::lower(d, FirstId, nullptr); }, {}, 100);
    }
    BenchBare::compare("arrears summary", [&] { ReceivablesView::arrearsSummary(all); }, {}, 1000);
    // FirstId is the only contract given product lines in tjConProLit; with another id the
    // analysis would have none of them to work on.
    BenchBare::compare("contract product analysis", [&] { ContractProductAnalysis::products(FirstId); }, {}, 500);
    BenchBare::compare("running contracts of the analysis", [&] { ContractProductAnalysis::contracts(QString()); }, {}, 500);
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    // Runs while app and temp still exist; the return then destroys them in reverse order.
    ProgramEntry::stop();
    return 0;
}
