// Business contacts and the business journal on 1,000,000 contacts (five
// years of four salesmen) and 200,000 journal entries: the contact editor
// opening and saving a contact with its follow-up, a month of the journal,
// and the contact review of a month.
// Run: cmake --build build --target bench_contacts &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_contacts
// QUENDA_BENCH_DATA=<folder> keeps the generated database for the next run.
#include "benchsqltrace.h"
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <businesscontacteditor.h>
#include <businessjournalstore.h>
#include <calendarwindows.h>
#include <cstdio>
#include <customerswindows.h>
#include <journalcontactreview.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <todaycontacts.h>
#include <transactionguard.h>



namespace {
// generate() repeats this number, the journal count and the id offset as literals in its SQL, so
// they have to change together; hasRow() and the counters are given values computed from these
// constants.
constexpr int Contacts = 1000000;
constexpr int Journals = 200000;
constexpr int FirstId = 100000;
using BenchTiming::line;
using BenchTiming::timeMs;

// The contacts, then the journal entries, as two statements of one
// transaction; the counters continue after them.
bool generate()
{
    // The inner join writes a contact only where its customer exists, so customers 1 to 360 have
    // to be there first. For n = 4 the contact has id 100,004, customer 5, the performer admin,
    // the state 进行中 and a date four days back. Performer and state both go by n % 4, so it is
    // exactly admin's contacts that carry this state.
    const QStringList statements{
        QStringLiteral(
            "INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sNo, sName, sType, sRelCustom, sRelCuLm, sHabitus, performer, "
            "iFK6061, dBegDate, dDate, sMemo, fReserve1) "
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000000) "
            "SELECT n + 100000, '0001', '电话联系', 'SW-' || n, '跟单', '电话', c.sName, c.sMainlm, "
            "CASE n % 4 WHEN 0 THEN '进行中' ELSE '已结束' END, "
            "json_extract('[\"admin\",\"张明\",\"王芳\",\"李静\"]', '$[' || (n % 4) || ']'), c.iID, "
            "datetime('now', 'localtime', '-' || (n % 1825) || ' days', '+' || (n % 600) || ' minutes'), "
            "date('now', 'localtime', '-' || (n % 1825) || ' days') || ' 00:00:00', '内容', -1 "
            "FROM seq JOIN tlcustomercom AS c ON c.iID = (n % 360) + 1"),
        QStringLiteral(
            "INSERT INTO tlSalejournal (iID, sSortNo, sSortName, sNo, sName, sType, sEmAgent, dDate, sMemo, sConfLm, sHabitus) "
            "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 200000) "
            "SELECT n + 100000, '0001', '销售日志', 'YB' || n, '日报', '日报', "
            "json_extract('[\"admin\",\"张明\",\"王芳\",\"李静\"]', '$[' || (n % 4) || ']'), "
            "date('now', 'localtime', '-' || (n % 1825) || ' days') || ' 00:00:00', '今天的工作', 'admin', '待批示' FROM seq")};
    TransactionGuard tx;
    bool ok = tx.active();
    for (const QString &sql : statements)
        ok = ok && SqlQuery::run(sql);
    // The highest ids are 1,100,000 for contacts and 300,000 for journal entries. A failed insert
    // leaves ok false, and then neither the counters nor the commit are reached.
    ok = ok && BenchTiming::raiseCounters({{6019, FirstId + Contacts}, {6089, FirstId + Journals}}) && tx.commit();
    return ok && SqlQuery::run(QStringLiteral("ANALYZE"));
}

// The editor on a contact, as the dispatcher opens it.
void openOn(BusinessContactEditor &e, int contact)
{
    // These fields are the editor's input and are filled in before rolesApplied() and formShow()
    // run.
    e.ModuleNo = 6019;
    e.SortTypeNo = 6261;
    e.RecordId = contact;
    e.RightsText = QStringLiteral("111111111111111111111");
    e.rolesApplied();
    e.formShow();
}
} // namespace

int main(int argc, char *argv[])
{
    std::printf("load average at start: %s\n", qPrintable(BenchTiming::loadAverage()));
    QTemporaryDir temp;
    BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    CalendarWindows::registerWindows();
    CustomersWindows::registerWindows();
    SalesWindows::registerWindows();
    if (!startBenchProgram())
        return 1;
    // One look for the highest contact id answers for the journal entries too, since both are
    // committed in one transaction.
    if (!BenchTiming::hasRow(QStringLiteral("tlsalebusin"), FirstId + Contacts) && !generate()) {
        std::printf("generating the data failed\n");
        return 1;
    }
    // Started after the data is there, so the generating statements stay out of the trace.
    BenchSqlTrace::startIfAsked();
    const QDate today = QDate::currentDate();
    // The range is the whole calendar month, though the generated dates end on the day of
    // generation: on the 3rd it holds three days, about 1,640 contacts.
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate monthEnd(today.year(), today.month(), today.daysInMonth());

    std::printf("\n-- the contact editor --\n");
    const int contact = FirstId + 4;
    BenchBare::compare("open a contact", [&] {
             // The editor is constructed and destroyed inside the timed function, so both count as
             // part of opening.
             BusinessContactEditor e;
             openOn(e, contact);
         }, {}, 50);
    BusinessContactEditor e;
    openOn(e, contact);
    // Clicked once and untimed; the timed saves then all use this one open editor.
    e.CHb_NextBus->click();
    BenchBare::compare("save a contact with its follow-up and the partner's date", [&] { e.saveClicked(); }, {.writes = true}, 50);

    std::printf("\n-- the journal --\n");
    BusinessJournalStore::Filter all{monthStart, monthEnd, QString(), QStringLiteral("0001"), QString()};
    BusinessJournalStore::Filter mine = all;
    // mine is a copy of all with only the owner changed, so the two timings differ by that
    // condition alone.
    mine.owner = QStringLiteral("张明");
    BenchBare::compare("a month of everybody's journals", [&] { BusinessJournalStore::list(all); }, {}, 100);
    BenchBare::compare("a month of one salesman's journals", [&] { BusinessJournalStore::list(mine); }, {}, 100);

    std::printf("\n-- the contact review and the assistant --\n");
    JournalContactReview::Query everybody{monthStart, monthEnd, QString(), true, QStringLiteral("0001"), true};
    JournalContactReview::Query own{monthStart, monthEnd, QStringLiteral("张明"), false, QString(), true};
    // listed and reviewRows outlive the timed function: the text table below is made from the rows
    // left here, so the review has to be measured first.
    qsizetype listed = 0;
    QList<JournalContactReview::Row> reviewRows;
    BenchBare::compare("review of a month, everybody's (the tab's rows)", [&] {
             const auto c = JournalContactReview::contacts(everybody);
             reviewRows = JournalContactReview::rows(*c, true);
             listed = c->size();
         }, {}, 200);
    std::printf("  (%lld contacts in the month)\n", static_cast<long long>(listed));
    BenchBare::compare("the same review as a text table (the import)", [&] { JournalContactReview::text(reviewRows); }, {}, 200);
    BenchBare::compare("review of a month, one salesman's", [&] {
             JournalContactReview::rows(*JournalContactReview::contacts(own), false);
         }, {}, 200);
    // On the day of generation admin has 136 contacts dated today: n has to divide by both 4 and
    // 1825, which is every 7,300th.
    BenchBare::compare("the assistant's day", [&] { TodayContacts::of(QStringLiteral("admin"), today); }, {}, 50);
    return 0;
}
