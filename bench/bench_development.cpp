// Customer development on 1,000,000 customers and 1,000,000 business
// contacts: each stage page and the shared pool's first page, a take and a
// release, the team statistics of a month and allocating 1,000 customers.
// Run: cmake --build build --target bench_development &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_development
// QUENDA_BENCH_DATA=<folder> keeps the generated database for the next run.
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <customermodules.h>
#include <customerownership.h>
#include <customerswindows.h>
#include <developmentlists.h>
#include <saleswindows.h>
#include <sqlquery.h>
#include <teamstatistics.h>
#include <transactionguard.h>

namespace {
// Fills a database with customers and business contacts when its marker row is missing, then times
// the development calls on it one after another. generateCustomers has to come before
// generateDevelopment, which updates those customers and links contacts to their ids. The stage
// pages and the pool are read before the take, the release and the allocation run, so these reads
// meet the data as the run found it. main returns 1 when the program cannot start or the data
// cannot be generated, and otherwise 0, whatever the timings.
constexpr int Rows = 1000000;
using BenchTiming::line;
using BenchTiming::timeMs;

// A fifth of the customers in each development stage, spread over the
// salesmen; next contacts over the last and coming weeks; a million
// finished business contacts over the last year.
bool generateDevelopment()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // The id and the current day decide every value. Customer 7 becomes 成交客户 (7 % 5 = 2), its
    // dReserve1 is today (7 % 15 - 7 = 0) and its dReserve2 lies seven days back. dReserve1
    // reaches from seven days ago to seven days ahead, and every third customer has no dReserve2.
    const bool stages = SqlQuery::run(QStringLiteral(
        "UPDATE tlcustomercom SET sReserve1 = CASE iID % 5 WHEN 0 THEN '储备客户' WHEN 1 THEN '开发客户' "
        "WHEN 2 THEN '成交客户' WHEN 3 THEN '放弃客户' ELSE '跟单阶段' END, "
        "dReserve1 = date('now', 'localtime', ((iID % 15) - 7) || ' days') || ' 00:00:00', "
        "dReserve2 = CASE WHEN iID % 3 = 0 THEN NULL ELSE date('now', 'localtime', '-' || (iID % 60) || ' days') || ' 00:00:00' END"));
    // Skipped when the update failed. 7919 shares no factor with 1,000,000, so each customer id
    // from 1 to 1,000,000 gets exactly one contact: n = 1 goes to 7920, n = 1,000,000 to 1. State
    // and performer both depend on n % 4, so the contacts in progress are those of admin. The row
    // count is a literal in the SQL and has to change together with Rows.
    const bool contacts = stages && SqlQuery::run(QStringLiteral(
        "INSERT INTO tlsalebusin (iID, sName, sType, sHabitus, performer, iFK6061, dBegDate, dEndDate, dDate, fSpend) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000000) "
        "SELECT n + 100000, '跟单', '电话', CASE n % 4 WHEN 0 THEN '进行中' ELSE '已结束' END, "
        "json_extract('[\"admin\",\"张明\",\"王芳\",\"李静\"]', '$[' || (n % 4) || ']'), (n * 7919) % 1000000 + 1, "
        "datetime('now', 'localtime', '-' || (n % 365) || ' days'), datetime('now', 'localtime', '-' || (n % 365) || ' days'), "
        "date('now', 'localtime', '-' || (n % 365) || ' days') || ' 00:00:00', 0 FROM seq"));
    // The counters go up to the highest ids written, before the commit. ANALYZE runs only once the
    // rows are committed and gives SQLite's query planner statistics about them.
    return contacts && BenchTiming::raiseCounters({{6061, Rows}, {6019, 1100000}}) && tx.commit()
           && SqlQuery::run(QStringLiteral("ANALYZE"));
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir temp;
    BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    std::printf("load average at start: %s\n", qPrintable(BenchTiming::loadAverage()));
    CustomersWindows::registerWindows();
    SalesWindows::registerWindows();
    if (!startBenchProgram())
        return 1;
    // 1100000 is the id of the last generated contact (100,000 + 1,000,000). It is written in the
    // final insert of the generation, so finding it means an earlier run got that far.
    if (!BenchTiming::hasRow(QStringLiteral("tlsalebusin"), 1100000)) {
        if (!generateCustomers(Rows) || !generateDevelopment()) {
            std::printf("generating the data failed\n");
            return 1;
        }
    }
    std::printf("\n-- stage pages and the pool (admin) --\n");
    DevelopmentLists::Request r;
    r.user = QStringLiteral("admin");
    const struct { const char *what; DevelopmentLists::Page page; int filter; } pages[] = {
        {"reserve page", DevelopmentLists::Reserve, 0},
        {"developing page, due today", DevelopmentLists::Developing, DevelopmentLists::DueToday},
        {"developing page, overdue", DevelopmentLists::Developing, DevelopmentLists::Overdue},
        {"developing page, quiet five days", DevelopmentLists::Developing, DevelopmentLists::QuietFiveDays},
        {"developing page, contacted today", DevelopmentLists::Developing, DevelopmentLists::ContactedToday},
        {"won page", DevelopmentLists::Won, 0},
        {"given-up page (everybody's)", DevelopmentLists::GivenUp, 0},
    };
    for (const auto &p : pages) {
        // The timed lambda reads r by reference, so page and filter must be set before compare is
        // called; the user stays admin for every page.
        r.page = p.page;
        r.filter = p.filter;
        BenchBare::compare(p.what, [&] { DevelopmentLists::load(r); }, {}, 100);
    }
    BenchBare::compare("shared pool, first page", [] { DevelopmentLists::loadPoolList(DevelopmentLists::Pool, QString(), 25); }, {}, 100);
    BenchBare::compare("past the alert period", [] { DevelopmentLists::loadPoolList(DevelopmentLists::PastAlert, "admin", 25); }, {}, 100);

    std::printf("\n-- take and release --\n");
    const QDate today = QDate::currentDate();
    // Shared by the next two measurements: the first leaves the last customer it took here, and
    // the second releases that customer. Their order therefore matters.
    int id = 0;
    BenchBare::compare("take from the pool", [&] {
             // The search for a shared customer is inside the timed block, so its time counts
             // towards the limit of the take.
             id = SqlQuery::scalar(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sResponPeople='团队共享' LIMIT 1")).toInt();
             CustomerOwnership::takeIntoDevelopment(id, QStringLiteral("admin"), CustomerModules::SharedPool, today);
         }, {.writes = true}, 10);
    // Release and take are timed as a pair so that each run ends with the customer taken again,
    // ready for the next run to release.
    BenchBare::compare("release to the pool and take again (the two together)", [&] {
             CustomerOwnership::release(id, QStringLiteral("admin"), today);
             CustomerOwnership::takeIntoDevelopment(id, QStringLiteral("admin"), CustomerModules::SharedPool, today);
         }, {.writes = true}, 20);

    std::printf("\n-- team statistics and allocation --\n");
    const auto month = TeamStatistics::periodDates(TeamStatistics::ThisMonth, today);
    BenchBare::compare("team statistics of this month", [&] { TeamStatistics::build(month.first, month.second); }, {}, 500);
    QList<int> ids;
    // The ids are distinct and spread over the whole table, from 1000 to 1000 + 999 * 997 =
    // 997,003, which stays below Rows.
    for (int i = 0; i < 1000; ++i)
        ids << 1000 + i * 997;
    BenchBare::compare("allocating 1,000 customers", [&] { CustomerOwnership::assign(ids, QStringLiteral("李静")); }, {.writes = true}, 1000);
    return 0;
}
