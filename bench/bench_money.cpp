// Money documents on generated data: 200,000 sales bills, 1,000,000
// receipts and 1,000,000 income and expense slips. Saving a receipt with
// its bill and account bookings (limit 20 ms), a batch over 500 open bills
// of one customer (limit 2 s), and the database work of opening each money
// editor (limit 50 ms). Run:
// cmake --build build --target bench_money &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_money
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchbare.h"
#include "benchtiming.h"
#include <accountrules.h>
#include <batchreceipt.h>
#include <cstdio>
#include <invoicenumber.h>
#include <moneyamount.h>
#include <moneybooking.h>
#include <programentry.h>
#include <recordstore.h>
#include <salebillfigures.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
using BenchTiming::line;
using BenchTiming::loadAverage;
using BenchTiming::timeMs;
constexpr int Rows = 1000000;
constexpr int Bills = 200000;
// Generated bills take ids 100001 to 300000: n runs from 1 and is added to FirstBill - 1.
constexpr int FirstBill = 100001;
// Receipts and slips both number from here in their own tables, 10000001 to 11000000, so the same
// id can appear in each.
constexpr int FirstRow = 10000001;
constexpr int FirstAccount = 1001;
constexpr int Accounts = 20;
constexpr int BatchCustomer = 99999;  // 500 open bills; the other bills' customers are 1 to 5000
constexpr int Saves = 20;

// Runs one generation statement and prints its text on failure, so the caller only has to stop.
// The same parameter map can be handed to each statement.
bool run(const char *sql, const QVariantMap &params = {})
{
    // Only the sizes the statement names are bound.
    QVariantMap named;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        // This is a plain substring test. It works because no key in the map is the beginning of
        // another one; a new key such as "row" would also match ":rows" and be bound where no such
        // placeholder exists.
        if (QString::fromUtf8(sql).contains(QLatin1Char(':') + it.key()))
            named.insert(it.key(), it.value());
    }
    if (SqlQuery::run(QString::fromUtf8(sql), named))
        return true;
    std::printf("generation failed: %s\n", sql);
    return false;
}

// Fills the database in one transaction. main takes the last slip as proof that the data is
// complete, which holds only because bills, receipts and slips are committed together.
bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // QVariantMap keys carry no colon; run() puts it in front when it looks for the placeholder.
    const QVariantMap sizes = {{QStringLiteral("bills"), Bills}, {QStringLiteral("rows"), Rows},
                               {QStringLiteral("firstBill"), FirstBill}, {QStringLiteral("firstRow"), FirstRow},
                               {QStringLiteral("firstAccount"), FirstAccount}, {QStringLiteral("accounts"), Accounts},
                               {QStringLiteral("batch"), BatchCustomer}};
    // The && chain stops at the first statement that fails. The bill update has to come after the
    // receipts, since it sums them. 7919 shares no factor with 200000, so (n * 7919) % 200000
    // reaches every bill once per 200,000 receipts, five times in all. Those five have the same n
    // % 100 and so the same amount: a bill gets between 5 and 500 of its 100000 and stays open,
    // which the batch case relies on.
    const bool ok =
        run("INSERT INTO tlledgermanage (iID, sSortNo, sSortName, sNo, sName, fremain, fcremoney, sType, shabitus) "
            "WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n < :accounts - 1) "
            "SELECT :firstAccount + n, '0001', '总部', 'ZH-GEN-' || n, '账户' || n, 100000, 0, '基本户', '使用中' FROM seq",
            sizes)
        // Every 400th bill is the batch customer's: 500 open bills.
        && run("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, dDate, fRealTotalMoney, "
               "fgetmoney, fungetmoney, fwritinvo, iFk6061, iFK6066, sMoneyType) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :bills) "
               "SELECT :firstBill - 1 + n, '0001', '普通销售', 'XS-GEN-' || n, '进行中', '客户' || (n % 5000), "
               "date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', 100000, 0, 100000, 0, "
               "CASE WHEN n % 400 = 0 THEN :batch ELSE n % 5000 + 1 END, -1, '人民币' FROM seq",
               sizes)
        && run("INSERT INTO tlsalgmoney (iID, sSortNo, sNo, sSortName, shabitus, fmoney, sType, dDate, iFK6025, iFK6028) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, '0001', 'SK-' || n, '货款', '已到账', n % 100 + 1, '转账', "
               "date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', :firstBill + (n * 7919) % :bills, "
               ":firstAccount + n % :accounts FROM seq",
               sizes)
        && run("INSERT INTO tlledmielit (iID, sSortNo, sNo, sSortName, finmoney, fexmoney, shabitus, dDate, iFk6028) "
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < :rows) "
               "SELECT :firstRow - 1 + n, '0001', 'SK-S-' || n, '总部', CASE WHEN n % 2 THEN n % 100 + 1 ELSE 0 END, "
               "CASE WHEN n % 2 THEN 0 ELSE n % 100 + 1 END, CASE WHEN n % 2 THEN '已到账' ELSE '已支出' END, "
               "date('2025-01-01', '+' || (n % 700) || ' days') || ' 00:00:00', :firstAccount + n % :accounts FROM seq",
               sizes)
        // The bills' and accounts' figures as the generated documents book them.
        && run("UPDATE tlsalebill SET fgetmoney=(SELECT COALESCE(SUM(fmoney),0) FROM tlsalgmoney WHERE iFK6025=tlsalebill.iID), "
               "fungetmoney=fRealTotalMoney-(SELECT COALESCE(SUM(fmoney),0) FROM tlsalgmoney WHERE iFK6025=tlsalebill.iID) "
               "WHERE iID>=:firstBill",
               sizes);
    if (!ok)
        return false;
    // The rows above were inserted with explicit ids, so the counters must be moved past them
    // before the program hands out new ones. Bills go to 300000, receipts and slips to 11000000.
    // Accounts end at 1020 and their counter goes to 1021.
    const bool counted = BenchTiming::raiseCounters({{6025, FirstBill - 1 + Bills},
                                                     {6079, FirstRow - 1 + Rows},
                                                     {6031, FirstRow - 1 + Rows},
                                                     {6028, FirstAccount + Accounts}});
    // The checkpoint has to follow the commit, because SQLite cannot checkpoint inside an open
    // write transaction. TRUNCATE moves the large write-ahead log into the database file and
    // empties it, so the measurements do not start with it.
    return counted && tx.commit() && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Builds the field values of one receipt. The id stays 0 for a new receipt; the edit case passes
// the id of a saved one.
RecordSave receipt(int bill, int account, int id = 0)
{
    RecordSave s;
    s.id = id;
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("普通销售");
    s.values = {{QStringLiteral("shabitus"), QStringLiteral("已到账")}, {QStringLiteral("fmoney"), 12.34},
                {QStringLiteral("iFK6025"), bill}, {QStringLiteral("iFK6028"), account},
                {QStringLiteral("iFK6061"), -1}, {QStringLiteral("iFK6066"), -1},
                {QStringLiteral("dDate"), QDate::currentDate()}};
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    // Declared before app, so it is destroyed after it and the folder outlives the application
    // object.
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    // Looks for slip 11000000, the last row of the last insert. If it is there, generation was
    // committed and is skipped.
    if (BenchTiming::hasRow(QStringLiteral("tlledmielit"), FirstRow - 1 + Rows)) {
        std::printf("using the data generated before in %s\n", qPrintable(home));
    } else {
        std::printf("generating %d bills, %d receipts and %d slips...\n", Bills, Rows, Rows);
        // Output to a file or pipe is buffered, and without the flush this message could appear
        // only after the long generation.
        std::fflush(stdout);
        QElapsedTimer gen;
        gen.start();
        if (!generate())
            return 1;
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
    }
    // Printed again because generating loads the machine itself, which can disturb the times that
    // follow.
    std::printf("load average before measuring: %s\n", qPrintable(loadAverage()));

    const RecordStore receipts = MoneyBooking::storeOf(MoneyBooking::Receipt);
    // The lambdas below share these by reference: last carries the id of the newest receipt to the
    // edit and open cases.
    int last = 0;
    int saving = 0;
    bool failed = false;
    // Both %2 marks are filled by the second arg(). The bytes are kept in a variable so that
    // constData() stays valid during the call.
    const QByteArray title = QStringLiteral("money documents (%1 bills, %2 receipts, %2 slips)").arg(Bills).arg(Rows).toUtf8();
    BenchTiming::heading(title.constData());
    BenchBare::compare("receipt saved with its bill and account bookings", [&] {
        // Each save goes to another bill and the next account: the first to 100001 and 1001, the
        // second to 107908 and 1002. This keeps the runs from updating one and the same bill row.
        const int bill = FirstBill + (saving * 7907) % Bills;
        const StoreResult r = MoneyBooking::save(MoneyBooking::Receipt, receipts, receipt(bill, FirstAccount + saving % Accounts));
        ++saving;
        if (!r.ok()) {
            std::printf("save failed: %s\n", qPrintable(r.message()));
            // A return here would leave only the lambda, so the flag is checked once compare() is
            // done.
            failed = true;
        }
        last = r.id;
    }, {.writes = true, .repeats = Saves}, 20);
    if (failed)
        return 1;
    BenchBare::compare("receipt edited (difference booked)", [&] {
             // Static, so the amount grows with every run: 1301, 1302 and so on. With an unchanged
             // amount there would be no difference to book.
             static int cents = 1300;
             RecordSave s = receipt(FirstBill, FirstAccount, last);
             s.values.insert(QStringLiteral("fmoney"), MoneyAmount::toStored(++cents));
             MoneyBooking::save(MoneyBooking::Receipt, receipts, s);
         }, {.writes = true}, 20);

    const std::optional<QList<BatchReceipt::OpenBill>> open = BatchReceipt::openBills(BatchCustomer, -1, QStringLiteral("0001"));
    // Checked before timing, because another count would make the batch figures meaningless. An
    // empty optional is printed as -1. After this check *open may be used freely.
    if (!open || open->size() != 500) {
        std::printf("the batch customer has %lld open bills, not 500\n", open ? qlonglong(open->size()) : -1LL);
        return 1;
    }
    // Values common to all receipts of the batch. Bill and amount are left out, as they differ
    // from bill to bill.
    RecordSave common;
    common.values = {{QStringLiteral("shabitus"), QStringLiteral("已到账")}, {QStringLiteral("iFK6028"), FirstAccount},
                     {QStringLiteral("dDate"), QDate::currentDate()}};
    // Summed in whole cents, so the total matches the unpaid amounts exactly, without rounding.
    MoneyAmount::Cents total = 0;
    for (const BatchReceipt::OpenBill &b : *open)
        total += b.unpaid;
    BenchBare::compare("batch page: the customer's 500 open bills listed",
                       [&] { BatchReceipt::openBills(BatchCustomer, -1, QStringLiteral("0001")); }, {}, 50);
    // Each run pays the same 500 bills, and is rolled back after.
    BenchBare::compare("batch of 500 bills paid (500 receipts and their bookings), no commit", [&] {
        const BatchReceipt::Result paid = BatchReceipt::save(*open, total, common);
        // One receipt per bill is expected; a batch that paid fewer would give a time that is too
        // good.
        if (!paid.result.ok() || paid.receiptIds.size() != 500) {
            std::printf("batch failed: %s\n", qPrintable(paid.result.message()));
            failed = true;
        }
    }, {.rollback = true}, 2000);
    if (failed)
        return 1;

    // Slip 10500001 from the middle of the table. Its n is 500001, which is odd, so it is an
    // income slip over 2.
    const int slip = FirstRow + Rows / 2;
    BenchBare::compare("open receipt: row, bill figures, account", [&] {
             RecordStore(QStringLiteral("tlsalgmoney"), 6079).load(last);
             SaleBillFigures::read(FirstBill);
             AccountRules::figures(FirstAccount);
         }, {}, 50);
    BenchBare::compare("open new invoice: bill figures and the proposed number", [&] {
             SaleBillFigures::read(FirstBill);
             InvoiceNumber::suggest();
         }, {}, 50);
    BenchBare::compare("open slip: row, account and stock-in payment summary", [&] {
             RecordStore(QStringLiteral("tlledmielit"), 6031).load(slip);
             AccountRules::figures(FirstAccount);
             // SQLite ignores case in column names, so sHabitus is the shabitus written by the
             // generator.
             SqlQuery::scalar(QStringLiteral("SELECT SUM(fexmoney) FROM tlledmielit WHERE sHabitus='已支出' AND iFK6071=:b"),
                              {{QStringLiteral("b"), 5}});
         }, {}, 50);
    BenchBare::compare("open account and its prepayment check", [&] {
             RecordStore(QStringLiteral("tlledgermanage"), 6028).load(FirstAccount);
             // The first argument is a number and not a table name, like the 6028 given to the
             // store above.
             AccountRules::prepaymentAccount(6061, 77, FirstAccount);
         }, {}, 50);
    BenchBare::compare("open transfer: accounts on both sides", [&] {
             AccountRules::figures(FirstAccount);
             // The second account, 1002, exists because generation creates 1001 to 1020.
             AccountRules::figures(FirstAccount + 1);
         }, {}, 50);
    std::printf("load average at the end: %s\n", qPrintable(loadAverage()));
    ProgramEntry::stop();
    return 0;
}
