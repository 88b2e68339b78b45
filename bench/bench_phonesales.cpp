// The telephone-sales workbench on 1,000,000 customers and 1,000,000
// business contacts: each stage list of a salesman, one "保存联系" with the
// move to the next customer, the work review of a month, and handing over
// the 100,000 customers of a salesman who leaves.
// Run: cmake --build build --target bench_phonesales &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_phonesales
// QUENDA_BENCH_DATA=<folder> keeps the generated database for the next run.
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <customerswindows.h>
#include <ownerreassignment.h>
#include <phonesalesdesk.h>
#include <quickcontact.h>
#include <rowset.h>
#include <saleswindows.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <workreview.h>

namespace {
// Also the base of the literals in the SQL below and of the customer counter; change them
// together.
constexpr int Rows = 1000000;
// The generating SQL spells this name and the next one out again, so a rename must reach both
// places or the lists come back empty.
const QString Me = QStringLiteral("admin");
const QString Leaver = QStringLiteral("离职员");
using BenchTiming::line;
using BenchTiming::timeMs;

// 200 salesmen with about 5,000 customers each (admin among them), a
// leaver with 100,000, a seventh in the pool; the five workbench stages;
// next calls over two weeks around today; a million business contacts
// over the last year and 200,000 quotes and sales bills.
bool generateWorkbench()
{
    // All statements share this transaction, so the last row of the last table can later stand for
    // the complete set.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // The order of the CASE branches decides the owner: 203 is divisible by 7 but ends in 3, so it
    // goes to the leaver and not to the pool. The stage uses iID / 200 because admin's ids are
    // multiples of 200: iID % 5 would be 0 for all of them, while 200, 400 and 1000 give stages 1,
    // 2 and 0. For iID 200 the next call is 28 % 15 - 7 = 6 days ahead; the range is -7 to 7.
    const char *statements[] = {
        "UPDATE tlcustomercom SET "
        "sResponPeople = CASE WHEN iID % 10 = 3 THEN '离职员' WHEN iID % 200 = 0 THEN 'admin' WHEN iID % 7 = 0 THEN '团队共享' "
        "ELSE '业务员' || (iID % 199) END, "
        "sWritePeople = CASE WHEN iID % 20 = 13 THEN '离职员' ELSE '客服' || (iID % 13) END, "
        "sReserve1 = json_extract('[\"筛选阶段\",\"跟单阶段\",\"商机阶段\",\"订单阶段\",\"放弃阶段\"]', '$[' || (iID / 200 % 5) || ']'), "
        "dReserve1 = date('now', 'localtime', ((iID / 7 % 15) - 7) || ' days') || ' 00:00:00', "
        "dReserve2 = CASE WHEN iID % 3 = 0 THEN NULL ELSE date('now', 'localtime', '-' || (iID % 60) || ' days') || ' 00:00:00' END",
        "INSERT INTO tlsalebusin (iID, sName, sType, sHabitus, performer, iFK6061, dBegDate, dEndDate, dDate, sMemo) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000000) "
        "SELECT n + 100000, '电话联系客户', '电话', '已结束', CASE WHEN n % 200 = 0 THEN 'admin' ELSE '业务员' || (n % 199) END, "
        "(n * 7919) % 1000000 + 1, datetime('now', 'localtime', '-' || (n % 365) || ' days'), "
        "datetime('now', 'localtime', '-' || (n % 365) || ' days'), date('now', 'localtime', '-' || (n % 365) || ' days') || ' 00:00:00', "
        "'客户说再联系' FROM seq",
        "INSERT INTO tlsalechance (iID, sNo, sCustom, sCusLM, sEmsale, shabitus, fRealTotalMoney, dDate, iFK6061) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 100000) "
        "SELECT n + 100000, 'BJ-' || n, '客户' || n, '联系人', CASE WHEN n % 200 = 0 THEN 'admin' ELSE '业务员' || (n % 199) END, "
        "CASE WHEN n % 2 = 0 THEN '进行中' ELSE '已完成' END, n % 10000, date('now', 'localtime', '-' || (n % 365) || ' days'), "
        "(n * 13) % 1000000 + 1 FROM seq",
        "INSERT INTO tlsalebill (iID, sNo, sCustom, sCusLM, sEmSale, sHabitus, fRealTotalMoney, dDate, iFk6061) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 100000) "
        "SELECT n + 100000, 'XS-' || n, '客户' || n, '联系人', CASE WHEN n % 200 = 0 THEN 'admin' ELSE '业务员' || (n % 199) END, "
        "CASE WHEN n % 2 = 0 THEN '进行中' ELSE '已完成' END, n % 10000, date('now', 'localtime', '-' || (n % 365) || ' days'), "
        "(n * 17) % 1000000 + 1 FROM seq",
    };
    // The literals hold Chinese text as UTF-8 bytes, hence fromUtf8(). The first failure returns
    // before the commit.
    for (const char *sql : statements)
        if (!SqlQuery::run(QString::fromUtf8(sql)))
            return false;
    // The business contacts were inserted with ids n + 100000, so their highest is 1,100,000. The
    // counters move inside the transaction, together with the rows they belong to; ANALYZE follows
    // the commit.
    return BenchTiming::raiseCounters({{6061, Rows}, {6019, 1100000}}) && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"));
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
    // The sales bills are inserted last and end at id 200000, so this row exists only if the whole
    // workbench transaction was committed.
    if (!BenchTiming::hasRow(QStringLiteral("tlsalebill"), 200000)) {
        if (!generateCustomers(Rows) || !generateWorkbench()) {
            std::printf("generating the data failed\n");
            return 1;
        }
    }
    const QDate today = QDate::currentDate();
    BenchTiming::heading("\nstage lists of admin (about 5,000 customers)");
    // The titles are indexed by StagePage, so they must keep its order and number at least
    // StagePages.
    const char *pages[] = {"今日安排回访", "筛选阶段", "跟单阶段", "商机阶段 (quotes)", "订单阶段 (sales bills)"};
    for (int p = 0; p < PhoneSalesDesk::StagePages; ++p) {
        qsizetype rows = 0;
        BenchBare::compare(pages[p], [&] {
            rows = PhoneSalesDesk::stageList(PhoneSalesDesk::StagePage(p), Me, today)->size();
        }, {}, 100);
        std::printf("    %lld rows\n", static_cast<long long>(rows));
    }
    // Built once outside the measurement, so that only the count and the page query are timed,
    // both on the same conditions.
    const PhoneSalesDesk::ResourceQuery pool = PhoneSalesDesk::resources(PhoneSalesDesk::PoolResources, Me, QString());
    BenchBare::compare("customer resources, the pool: its count and first page", [&] {
        PhoneSalesDesk::resourceCount(pool);
        PhoneSalesDesk::resourceRows(pool, 0, PhoneSalesDesk::ResourcePage);
    }, {}, 100);

    BenchTiming::heading("\none call");
    const auto screening = PhoneSalesDesk::stageList(PhoneSalesDesk::Screening, Me, today);
    // Each run saves for row next and then reads row next + 1, with no check for the end. The list
    // therefore needs at least one row more than there are runs; the generated rows give admin
    // 1,000 customers at this stage, those with ids divisible by 1000.
    int next = 0;
    BenchBare::compare("保存联系 and loading the next customer with its history", [&] {
             QuickContact::Call call;
             call.customerId = screening->integer(next, QStringLiteral("iID"));
             call.customerName = screening->text(next, QStringLiteral("sName"));
             call.content = QStringLiteral("客户有兴趣，下周再联系");
             call.performer = Me;
             QuickContact::save(0, call);
             // Moves on between the save and the reads, so the two reads below fetch the following
             // customer, not the one just called.
             ++next;
             RowSet::read(QStringLiteral("SELECT * FROM tlcustomercom WHERE iID=:id"),
                          {{QStringLiteral("id"), screening->integer(next, QStringLiteral("iID"))}});
             QuickContact::history(screening->integer(next, QStringLiteral("iID")));
         }, {.writes = true}, 20);

    BenchTiming::heading("\nwork review");
    const auto month = WorkReview::range(WorkReview::Month, today);
    BenchBare::compare("contact records of this month", [&] { WorkReview::contactRecords(Me, month); }, {}, 100);
    BenchBare::compare("contacted customers of this month", [&] { WorkReview::contactedCustomers(Me, month); }, {}, 100);
    // On the day the rows are generated, 68 of admin's contacts carry today's date (n divisible by
    // 14600), besides the calls saved above. In a kept database the generated dates grow older.
    BenchBare::compare("customers called today (the marks)", [&] { WorkReview::contactedOn(Me, today); }, {}, 100);

    BenchTiming::heading("\nhand-over");
    OwnerReassignment r(6061);
    // No generated customer belongs to 接手员, so giving back moves exactly the rows handed over. If
    // that name had customers of its own, they would end up with the leaver too. The expected
    // count is 100000, the ids ending in 3; an empty result prints as -1.
    std::optional<int> changed;
    // Each hand-over is given back before the next, so that every run (and
    // a kept database's next run) starts alike.
    BenchBare::compare("handing over a leaver's customers (one transaction)",
                       [&] { changed = r.handOver(Leaver, QStringLiteral("接手员"), OwnerReassignment::Salesman); },
                       {.after = [&] { r.handOver(QStringLiteral("接手员"), Leaver, OwnerReassignment::Salesman); }}, 5000);
    std::printf("    customers handed over: %d\n", changed.value_or(-1));
    return 0;
}
