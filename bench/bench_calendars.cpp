// The two calendars on 200,000 schedule entries and 1,000,000 business
// contacts of 50 users over five years: a month, a week and a quarter of
// one user's schedule, a day, week and month of his contacts and a month
// of a whole category branch; the reads alone and the page filled and
// drawn.
// Run: cmake --build build --target bench_calendars &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_calendars
// QUENDA_BENCH_DATA=<folder> keeps the generated database for the next run.
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QDateEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <arrangementpage.h>
#include <businesscalendarwindow.h>
#include <businesscontactquery.h>
#include <calendarwindows.h>
#include <clock.h>
#include <cstdio>
#include <personalcalendarwindow.h>
#include <schedulequery.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// The SQL in generate() spells out this count, the number of contacts and the id offset as
// literals, so they have to change together; otherwise the counters and the test for kept data no
// longer match the rows.
constexpr int Entries = 200000;
constexpr int Contacts = 1000000;
constexpr int FirstContact = 100000;
using BenchTiming::line;
using BenchTiming::timeMs;

// Entries of 50 users, one in seven a multi-day arrangement, every third
// shared with a colleague; contacts of the same 50 users in four
// categories.
bool generate()
{
    // The order counts: both tCancUsers statements read the rows the first one wrote. Entry 6
    // belongs to 用户7 (6 % 50 + 1), lies six days back at 13:00 and, as 6 divides by 3, is shared
    // with 用户14. Because 50 and 1825 are both multiples of 25, a user's own rows fall on every
    // 25th day only: by their start day, those of 用户7 lie 6, 31, 56 days back and so on, about 55
    // entries and 274 contacts on each of these days.
    const QStringList statements{
        QStringLiteral(
            "INSERT INTO tCanc (sID,sHint,dtExec,sPlace,sOwner,clColor,sAlert,sCont,sTask,dtAlert,dtTo,cType,sUser,"
            "bReadOnly,shabitus) "
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 200000), "
            "d(n, t) AS (SELECT n, datetime('now', 'localtime', 'start of day', '-' || (n % 1825) || ' days', "
            "'+' || (7 + n % 12) || ' hours') FROM seq) "
            "SELECT n, '日程' || n, t, '会议室', '用户' || (n % 50 + 1), n % 5, 0, '内容', 0, t, "
            "CASE WHEN n % 7 = 0 THEN datetime(t, '+' || (n % 20) || ' days') ELSE t END, "
            "CASE WHEN n % 7 = 0 THEN n % 16 ELSE 99 END, '用户' || (n % 50 + 1), 0, "
            "CASE WHEN n % 3 = 0 THEN '结束' ELSE '进行' END FROM d"),
        QStringLiteral("INSERT INTO tCancUsers (sID, sUser) SELECT sID, sUser FROM tCanc"),
        QStringLiteral("INSERT INTO tCancUsers (sID, sUser) SELECT sID, '用户' || ((sID + 7) % 50 + 1) FROM tCanc "
                       "WHERE sID % 3 = 0"),
        QStringLiteral(
            "INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sNo, sName, sType, sRelCustom, sRelCuLm, sHabitus, "
            "performer, dBegDate, dDate, sMemo) "
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000000) "
            "SELECT n + 100000, '000' || (n % 4 + 1), '电话联系', 'SW-' || n, '跟单' || n, '电话', '客户' || (n % 997), "
            "'联系人', CASE n % 4 WHEN 0 THEN '进行中' ELSE '已结束' END, '用户' || (n % 50 + 1), "
            "datetime('now', 'localtime', '-' || (n % 1825) || ' days', '+' || (n % 600) || ' minutes'), "
            "date('now', 'localtime', '-' || (n % 1825) || ' days') || ' 00:00:00', '' FROM seq")};
    TransactionGuard tx;
    bool ok = tx.active();
    for (const QString &sql : statements)
        ok = ok && SqlQuery::run(sql);
    // Both counters get the highest id written, 200,000 and 1,100,000, in the same transaction as
    // the rows. If an earlier statement failed, ok is false and neither this nor the commit runs.
    ok = ok && BenchTiming::raiseCounters({{5005, Entries}, {6019, FirstContact + Contacts}}) && tx.commit();
    // Run on the finished tables, since SQLite's planner chooses indexes by the statistics ANALYZE
    // stores.
    return ok && SqlQuery::run(QStringLiteral("ANALYZE"));
}

// The page filled by its refresh and drawn once.
template<class Window>
void fillAndDraw(const char *what, Window &w)
{
    // grab() paints the window into a pixmap at once, so drawing is part of the measured time
    // without waiting for the event loop.
    BenchBare::compare(what, [&] {
        w.refresh();
        w.grab();
    }, {}, 100);
}
} // namespace

int main(int argc, char *argv[])
{
    std::printf("load average at start: %s\n", qPrintable(BenchTiming::loadAverage()));
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    CalendarWindows::registerWindows();
    if (!startBenchProgram())
        return 1;
    // The entries are counted; for the contacts the highest id is enough, since generate() commits
    // its rows together.
    const bool present = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tCanc")).toInt() == Entries
                         && BenchTiming::hasRow(QStringLiteral("tlsalebusin"), FirstContact + Contacts);
    if (!BenchTiming::ensureData(home, present, QStringLiteral("200,000 entries and 1,000,000 contacts"), generate))
        return 1;
    // Set before the queries are built, as ScheduleQuery and setPerformer() below take their user
    // from here. The name has to be one of the generated 用户1 to 用户50.
    session().CurrentUserName = session().CurrentUserDbName = QStringLiteral("用户7");
    const QDate today = Clock::today();
    const QDate monthFirst = QDate(today.year(), today.month(), 1);
    // dayOfWeek() is 7 on Sunday, which % 7 turns into 0, so the grid begins on a Sunday: a month
    // starting on Wednesday goes back 3 days. The 42 days read below hold even a 31-day month that
    // starts on Saturday (6 + 31 = 37).
    const QDate gridFirst = monthFirst.addDays(-(monthFirst.dayOfWeek() % 7));
    // The last whole week: the generated rows lie in the past.
    const QDate weekFirst = today.addDays(-(today.dayOfWeek() % 7) - 7);
    // August gives (8 - 1) / 3 = 2, so the quarter starts in month 7 and ends the day before 1
    // October.
    const int quarter = (today.month() - 1) / 3;
    const QDate quarterFirst(today.year(), quarter * 3 + 1, 1);
    const QDate quarterLast = quarterFirst.addMonths(3).addDays(-1);
    // Shared by the reads below; a printed count is what the latest read left here, so it has to
    // follow that read directly.
    QList<ScheduleEntry> entries;
    const ScheduleQuery schedule(session().CurrentUserName);

    std::printf("\n-- the personal calendar: reads --\n");
    BenchBare::compare("a month (42 days) of one user's entries", [&] { schedule.singleDay(gridFirst, gridFirst.addDays(41), &entries); }, {}, 50);
    std::printf("   (%lld entries)\n", qint64(entries.size()));
    BenchBare::compare("a week of one user's entries", [&] { schedule.singleDay(weekFirst, weekFirst.addDays(6), &entries); }, {}, 50);
    BenchBare::compare("a quarter of one user's arrangements", [&] { schedule.arrangements(quarterFirst, quarterLast, &entries); }, {}, 50);
    std::printf("   (%lld arrangements)\n", qint64(entries.size()));
    BenchBare::compare("the arrangements touching a month", [&] { schedule.arrangements(gridFirst, gridFirst.addDays(41), &entries); }, {}, 50);

    std::printf("\n-- the personal calendar: pages filled and drawn --\n");
    {
        // The block destroys this window before the contact calendar is measured.
        PersonalCalendarWindow w;
        w.resize(1200, 800);
        w.show();
        w.selectPage(PersonalCalendarWindow::Month);
        fillAndDraw("month page", w);
        w.selectPage(PersonalCalendarWindow::Week);
        w.dtpFrom->setDate(weekFirst);
        w.dtpTo->setDate(weekFirst.addDays(6));
        fillAndDraw("week page", w);
        w.selectPage(PersonalCalendarWindow::Arrangements);
        fillAndDraw("arrangement page, a quarter", w);
        w.arrangementPage->chooseRange(ArrangementLayout::WholeYear);
        fillAndDraw("arrangement page, a year", w);
        w.selectPage(PersonalCalendarWindow::Day);
        fillAndDraw("day page", w);
    }

    std::printf("\n-- the business-contact calendar: reads --\n");
    QList<BusinessContactQuery::Contact> contacts;
    BusinessContactQuery own;
    own.setPerformer(session().CurrentUserName);
    BenchBare::compare("a month of one user's contacts", [&] { own.period(gridFirst, gridFirst.addDays(41), &contacts); }, {}, 50);
    std::printf("   (%lld contacts)\n", qint64(contacts.size()));
    BenchBare::compare("a week of one user's contacts", [&] { own.period(weekFirst, weekFirst.addDays(6), &contacts); }, {}, 50);
    // No performer is set, so the contacts of all 50 users count: category 0002 holds a quarter of
    // them, about 137 a day or 960 in the week.
    BusinessContactQuery branch;
    branch.setCategory(QStringLiteral("0002"));
    BenchBare::compare("a week of a category branch", [&] { branch.period(weekFirst, weekFirst.addDays(6), &contacts); }, {}, 50);
    std::printf("   (%lld contacts)\n", qint64(contacts.size()));

    std::printf("\n-- the business-contact calendar: pages filled and drawn --\n");
    {
        BusinessCalendarWindow w;
        // The module numbers go in before rolesApplied(), and that runs before show().
        w.ModuleNo = 6019;
        w.RequestedModuleNo = 6108;
        w.resize(1200, 800);
        w.rolesApplied();
        w.show();
        fillAndDraw("day page", w);
        w.selectPage(BusinessCalendarWindow::Week);
        w.dtpFrom->setDate(weekFirst);
        w.dtpTo->setDate(weekFirst.addDays(6));
        fillAndDraw("week page", w);
        w.selectPage(BusinessCalendarWindow::Month);
        fillAndDraw("month page", w);
    }
    return 0;
}
