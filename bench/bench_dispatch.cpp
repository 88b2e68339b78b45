// The dispatch board on generated data: 100,000 service orders over two
// years for 50 service staff (one order in ten for two of them, one in
// twenty still to assign). Reading a month for the board, its staff rows
// and the orders to assign (limit 100 ms), and the automatic choice for
// an order (limit 10 ms). Run:
// cmake --build build --target bench_dispatch &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_dispatch
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchbare.h"
#include "benchtiming.h"
#include <cstdio>
#include <dispatchmonth.h>
#include <programentry.h>
#include <servicewindows.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
using BenchTiming::line;
using BenchTiming::loadAverage;
using BenchTiming::timeMs;
// Generates service staff and their orders in one transaction unless the last order is already
// there, then times the dispatch board on March 2026. The first measurement leaves the loaded
// month behind and the second asks that same month for its choices, so they cannot change places.
// The values are computed from the loop index, without random numbers, so each generation gives
// the same rows. The exit code is 0 only if the month could be read and the last choice found a
// row.
constexpr int Orders = 100000;
constexpr int Staff = 50;
constexpr int FirstOrder = 1000001;
constexpr int FirstUser = 10001;

bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    SqlQuery user(QStringLiteral("INSERT INTO tllSysUser (iUserID, iUserGroupNo, sUGroupName, sUserName, iAllow, sPassword, "
                                 "iStat, iLogCout) VALUES (:id, 6, '客服部', :name, 1, '', 0, 0)"));
    // Orders refer to staff by name, not by id, so the name pattern here must stay the same as the
    // two patterns used for the orders below: two digits, 服务员01 to 服务员50.
    for (int i = 0; i < Staff; ++i) {
        user.bind(QStringLiteral("id"), FirstUser + i);
        user.bind(QStringLiteral("name"), QStringLiteral("服务员%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (!user.exec())
            return false;
    }
    SqlQuery order(QStringLiteral("INSERT INTO tlserforcust (iID, sSortNo, sNo, sName, sHabitus, sCompanyCus, sSerLM, "
                                  "dDate, dBook) VALUES (:id, '0001', :no, '设备维修', :state, :partner, :staff, :accepted, :booked)"));
    const QDate first(2025, 7, 1);
    for (int i = 0; i < Orders; ++i) {
        const int id = FirstOrder + i;
        // 7919 and 730 share no factor, so the orders reach every day from 2025-07-01 to
        // 2027-06-30 before a day repeats. Order i = 1 lands 619 days in, on 2027-03-12. The
        // largest product, 99,999 * 7919, still fits a 32-bit int.
        const QDate day = first.addDays((i * 7919) % 730);
        const QString name = QStringLiteral("服务员%1").arg((i * 31) % Staff + 1, 2, 10, QLatin1Char('0'));
        QString staff = name;
        // The second name follows a comma. i = 3 gives 服务员44,服务员02. The two names never coincide:
        // that would need i to be a multiple of 25, and here i ends in 3.
        if (i % 10 == 3)
            staff += QStringLiteral(",服务员%1").arg((i * 17) % Staff + 1, 2, 10, QLatin1Char('0'));
        // These indexes end in 7 and so never meet the two-person orders above. An empty staff
        // text marks the 5,000 orders still to assign.
        if (i % 20 == 7)
            staff.clear();
        order.bind(QStringLiteral("id"), id);
        order.bind(QStringLiteral("no"), QStringLiteral("FW-%1").arg(id));
        order.bind(QStringLiteral("state"), i % 3 == 0 ? QStringLiteral("已完成") : QStringLiteral("受理中"));
        order.bind(QStringLiteral("partner"), QStringLiteral("客户%1").arg(i % 5000));
        order.bind(QStringLiteral("staff"), staff);
        order.bind(QStringLiteral("accepted"), QDateTime(day.addDays(-2), QTime(9, 0)));
        // Bookings start between 08:00 and 17:59; i = 1 is booked at 09:07, and was accepted two
        // days earlier at 09:00.
        order.bind(QStringLiteral("booked"), QDateTime(day, QTime(8 + i % 10, (i * 7) % 60)));
        if (!order.exec())
            return false;
    }
    return BenchTiming::raiseCounters({{6012, FirstOrder - 1 + Orders}}) && tx.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    ServiceWindows::registerWindows();
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    // The order with the highest id is inserted last, in the same transaction as all the others,
    // so its presence stands for a complete set.
    if (BenchTiming::hasRow(QStringLiteral("tlserforcust"), FirstOrder - 1 + Orders)) {
        std::printf("using the data generated before in %s\n", qPrintable(home));
    } else {
        std::printf("generating %d service orders for %d staff...\n", Orders, Staff);
        // Output to a file or pipe is buffered; without the flush the message could appear only
        // after the long generation.
        std::fflush(stdout);
        QElapsedTimer gen;
        gen.start();
        if (!generate())
            return 1;
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
    }
    std::printf("load average before measuring: %s\n", qPrintable(loadAverage()));

    // Declared outside the lambda because the choices below and the final summary still need the
    // month after the timing.
    std::optional<DispatchMonth> month;
    int waiting = 0;
    BenchTiming::heading("dispatch board");
    BenchBare::compare("the month's staff rows and orders to assign", [&] {
        month = DispatchMonth::load(2026, 3, false);
        const auto orders = DispatchMonth::unassigned(2026, 3);
        // -1 tells a list that could not be read from a month with no orders to assign.
        waiting = orders ? int(orders->size()) : -1;
    }, {}, 100);
    // The code below dereferences month, so an empty one has to end the run here.
    if (!month) {
        std::printf("the month cannot be read\n");
        return 1;
    }
    int chosen = -1;
    // The limit of 10 ms covers all 31 choices together, not each one. chosen keeps only the
    // result for the last day, and the exit code depends on that one.
    BenchBare::compare("the automatic choice for each day of the month (31 choices)", [&] {
        for (int day = 1; day <= month->days; ++day)
            chosen = month->chooseRow(day);
    }, {}, 10);
    std::printf("dispatch board (%d orders, %d staff; March 2026: %lld staff rows, %d orders to assign):\n", Orders, Staff,
                static_cast<long long>(month->rows.size()), waiting);
    std::printf("load average at the end: %s\n", qPrintable(loadAverage()));
    return chosen >= 0 ? 0 : 1;
}
