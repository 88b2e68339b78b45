// The work desk and the two sales analyses over a large company: 1,000,000
// customers, business contacts, quotes and sales bills, and 100,000 of each
// other record the desk counts. Times the database work of the desk's own
// tree (every section), the team's tree, the statistics report of a year
// and the salesman analysis, each beside the library running the same
// statements.
// Run: cmake --build build --target bench_workdesk &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_workdesk [large] [other]
#include "benchbare.h"
#include "benchstart.h"
#include "benchtiming.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <calendarwindows.h>
#include <cstdio>
#include <customerswindows.h>
#include <periodstatistics.h>
#include <programentry.h>
#include <salesmananalysis.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <worksections.h>

namespace {
constexpr int Salesmen = 20;
// The fixed seed makes each run with the same arguments draw the same values. The dates still
// move, as they are counted from the current day.
QRandomGenerator rng(7);
// Read once, so data and queries agree on the day even if a run passes midnight.
const QDate Today = QDate::currentDate();

QString salesman(int i)
{
    // Wraps around after 20, so any row number will do: 23 gives the same name as 3. Neighbouring
    // offsets such as i and i + 1 give different people within one record.
    return QStringLiteral("业务员%1").arg(i % Salesmen);
}

QString someDay(int pastDays, int futureDays = 0)
{
    // bounded(n) yields 0 to n - 1, so the + 1 makes both ends reachable. someDay(60, 60) draws 0
    // to 120 and subtracts 60, which gives 60 days back to 60 days ahead.
    const QDate d = Today.addDays(qint64(rng.bounded(pastDays + futureDays + 1)) - pastDays);
    return SqlQuery::dateText(QDateTime(d, QTime(int(rng.bounded(24)), int(rng.bounded(60)))));
}

// Fills a table through one prepared statement. values(i) must return as many entries as there are
// columns, in the same order. It opens no transaction of its own and relies on the one in
// generate().
bool insert(const QString &table, const QStringList &columns, int rows, const std::function<QVariantList(int)> &values)
{
    QSqlQuery q(QSqlDatabase::database());
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), marks.join(','))))
        return false;
    for (int i = 0; i < rows; ++i) {
        for (const QVariant &v : values(i))
            q.addBindValue(v);
        if (!q.exec()) {
            // Printed here because the callers pass on only true or false.
            std::printf("%s: %s\n", qPrintable(table), qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

QString state(int inProgressOf10)
{
    // Draws 0 to 9, so state(3) is in progress for 0, 1 and 2, about three rows in ten.
    return int(rng.bounded(10)) < inProgressOf10 ? QStringLiteral("进行中") : QStringLiteral("已完成");
}

bool generate(int large, int other)
{
    // One transaction spans all tables, so they are committed together or not at all. main depends
    // on this when it checks a single table to see whether the data exists.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    const QVariant none;
    // Every step below starts with ok &&, so after the first failure the remaining tables are
    // skipped.
    bool ok = true;
    for (const char *table : {"tlcustomercom", "tlsalecustom"}) {
        const int n = QString::fromLatin1(table) == QStringLiteral("tlcustomercom") ? large : other;
        ok = ok && insert(QString::fromLatin1(table), {"sName", "sOringal", "sMainlm", "sResponPeople", "dDate", "dReserve1", "dReserve2"}, n,
                          [&](int i) -> QVariantList {
                              // One draw from 0 to 99 decides two things. 0 to 2 is shared by the
                              // team, 3 has no owner and the rest belong to a salesman;
                              // separately, every multiple of 10 leaves dReserve2 null.
                              const int kind = int(rng.bounded(100));
                              const QString owner = kind < 3 ? QStringLiteral("团队共享") : kind < 4 ? QString() : salesman(i);
                              // Values in a braced list are evaluated from left to right, so the
                              // random draws keep their order and the seed keeps giving the same
                              // rows.
                              return {QStringLiteral("单位%1").arg(i), QStringLiteral("网络"), QStringLiteral("联系人%1").arg(i), owner,
                                      someDay(1000), someDay(60, 60), kind % 10 == 0 ? none : QVariant(someDay(400))};
                          });
    }
    ok = ok && insert("tlsalebusin", {"sName", "performer", "dBegDate", "iFK6061", "sRelCustom", "sRelCuLm"}, large, [&](int i) -> QVariantList {
        // The + 1 moves the reference from 0 to large - 1 up to 1 to large, so it is never 0.
        return {QStringLiteral("联系%1").arg(i), salesman(i), someDay(1000, 30), int(rng.bounded(large)) + 1, QStringLiteral("单位"), QStringLiteral("人")};
    });
    ok = ok && insert("tlsalechance", {"sCustom", "sCusLM", "fProMoney", "fchancemoney", "sEmsale", "shabitus", "dDate"}, large,
                      [&](int i) -> QVariantList {
                          const double m = double(rng.bounded(1000000)) / 100.0;
                          // Only 5000 different customer names, so a million quotes come to 200
                          // for each.
                          return {QStringLiteral("客户%1").arg(i % 5000), QStringLiteral("人"), m, m, salesman(i), state(3), someDay(1000)};
                      });
    ok = ok && insert("tlsalebill", {"sCustom", "sCusLM", "sEmSale", "sHabitus", "dDate", "fProMoney", "fRealTotalMoney", "fprocount", "fgetmoney",
                                     "fungetmoney", "fwritinvo", "fExpoprocou", "dGetmonylim", "dInPro"},
                      large, [&](int i) -> QVariantList {
                          const double m = double(rng.bounded(1000000)) / 100.0;
                          // Whole units from 0 up to the whole part of m, so the amount left open,
                          // m - got, is never negative. For m = 12.34 the draw is 0 to 12. The + 1
                          // also keeps the bound above 0 when m is below 1.
                          const double got = double(rng.bounded(int(m) + 1));
                          return {QStringLiteral("客户%1").arg(i % 5000), QStringLiteral("人"), salesman(i), state(2), someDay(1000), m * 1.1, m,
                                  double(rng.bounded(20)), got, m - got, got, double(rng.bounded(20)), someDay(300, 60), someDay(300, 60)};
                      });
    ok = ok && insert("tlcustlm", {"sName", "sReserve1", "dtBirth", "sCompany", "sMobel", "sTel"}, other, [&](int i) -> QVariantList {
        // 20000 days reach back almost 55 years, which spreads the birthdays over all days of the
        // year.
        return {QStringLiteral("联系人%1").arg(i), salesman(i), someDay(20000), QStringLiteral("单位"), QStringLiteral("139"), QStringLiteral("010")};
    });
    for (const char *table : {"tjConBaseInfo", "tjBuyConBaseInfo"})
        ok = ok && insert(QString::fromLatin1(table), {"sReserve1", "sWritePeople", "shabitus", "sConCompany", "sServiceCompany", "fMoney", "dBeginDate",
                                                       "dEndDate", "dDate"},
                          other, [&](int i) -> QVariantList {
                              // The two people are always different, as i and i + 1 never meet
                              // within 20 names.
                              return {salesman(i), salesman(i + 1), state(5), QStringLiteral("甲方"), QStringLiteral("乙方"), 1000.0, someDay(700),
                                      someDay(300, 400), someDay(700)};
                          });
    ok = ok && insert("tlserforcust", {"sName", "sHabitus", "sEmAgent", "sSerLM", "sCompanyCus", "sLmCus", "dDate"}, other, [&](int i) -> QVariantList {
        // bounded(5) is 0 in one case out of five, and only then is the record still open. The
        // agent column holds two names joined by a comma, such as 业务员0,业务员3 for row 0.
        return {QStringLiteral("服务%1").arg(i), rng.bounded(5) ? QStringLiteral("已完成") : QStringLiteral("受理中"),
                salesman(i) + QStringLiteral(",") + salesman(i + 3), salesman(i + 5), QStringLiteral("客户"), QStringLiteral("人"), someDay(700)};
    });
    ok = ok && insert("tloffercondoc", {"sName", "sHabitus", "sLMoffer", "smidstconlm", "sLmConfirm", "slastConLm", "dDate"}, other,
                      [&](int i) -> QVariantList {
                          // About one document in four is still pending. Its four people are
                          // consecutive salesmen, so each salesman appears in every one of the
                          // four columns.
                          return {QStringLiteral("文件%1").arg(i), rng.bounded(4) ? QStringLiteral("已终审") : QStringLiteral("待审"), salesman(i),
                                  salesman(i + 1), salesman(i + 2), salesman(i + 3), someDay(700)};
                      });
    ok = ok && insert("tlannounce", {"stitle", "sPri", "sImport", "dDate", "sDeptann", "sEmAnn", "shabitus"}, other, [&](int i) -> QVariantList {
        return {QStringLiteral("公告%1").arg(i), QStringLiteral("一般"), QStringLiteral("一般"), someDay(2000), QStringLiteral("行政部"),
                salesman(i), QStringLiteral("公告中")};
    });
    ok = ok && insert("tlSalejournal", {"sName", "sEmAgent", "sHabitus", "dDate"}, other, [&](int i) -> QVariantList {
        return {QStringLiteral("日志%1").arg(i), salesman(i), QStringLiteral("待批示"), someDay(700)};
    });
    ok = ok && insert("qvhproductinfo", {"sNo", "swarehouse", "sName", "specif", "sSortName", "fwhnow", "fwhmin", "sReserve2"}, other,
                      [&](int i) -> QVariantList {
                          // The stock is 0 to 99 and the minimum -1 to 8, so a small share of the
                          // products lies below its minimum.
                          return {QStringLiteral("P%1").arg(i), QStringLiteral("总仓"), QStringLiteral("产品%1").arg(i), QString(),
                                  QStringLiteral("总仓"), double(rng.bounded(100)), double(rng.bounded(10)) - 1, QStringLiteral("销售中")};
                      });
    ok = ok && insert("tlsalgmoney", {"iFK6025", "sPayCom", "shabitus", "fmoney", "dDate"}, other, [&](int) -> QVariantList {
        // About one payment in ten has not arrived.
        return {int(rng.bounded(large)) + 1, QStringLiteral("客户"), rng.bounded(10) ? QStringLiteral("已到账") : QStringLiteral("未到账"),
                double(rng.bounded(100000)) / 100.0, someDay(700)};
    });
    // ANALYZE runs after the commit and gives the query planner statistics on the finished tables;
    // without them it would choose its plans blind to their sizes.
    return ok && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"));
}

// Counts the sections over all groups. failed is only ever set, never cleared, so a failure in any
// repeat or tree is still known at the end of main.
int sectionCount(const QList<WorkTree::Group> &tree, bool *failed)
{
    int n = 0;
    for (const WorkTree::Group &g : tree)
        for (const WorkTree::Section &s : g.sections) {
            ++n;
            *failed = *failed || s.failed;
        }
    return n;
}
// Each section of a tree on its own, to find the slow ones.
void timeSections(const QList<WorkTree::SectionDef> &defs)
{
    for (const WorkTree::SectionDef &def : defs) {
        const QByteArray what = QStringLiteral("  %1").arg(def.title).toUtf8();
        // No limit is passed, as these figures only show where the time of the whole tree goes.
        BenchBare::compare(what.constData(), [&] { WorkTree::runSection(def); });
    }
}
} // namespace

int main(int argc, char **argv)
{
    // Declared first and so destroyed last, after the application object.
    QTemporaryDir temp;
    const QString folder = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    // Text that is no number becomes 0. With large at 0 the count below can never be smaller, so
    // nothing is generated and the tables are measured as they are.
    const int large = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    const int other = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 100000;
    // The windows are registered before the program is started.
    CustomersWindows::registerWindows();
    SalesWindows::registerWindows();
    CalendarWindows::registerWindows();
    if (!BenchStart::asAdministrator())
        return 1;
    // From here on the session belongs to one of the generated salesmen, about one row in twenty
    // of most tables. The context below uses the same name, so both must be changed together.
    session().CurrentUserName = session().CurrentUserDbName = salesman(3);
    // Existing data is used again if there are enough bills. The bills stand for all tables, so a
    // different second argument alone does not lead to new data.
    if (SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebill")).toInt() < large) {
        std::printf("generating %d customers, contacts, quotes and bills, %d of each other record...\n", large, other);
        std::fflush(stdout);
        QElapsedTimer gen;
        gen.start();
        if (!generate(large, other))
            return 1;
        std::printf("generated in %.1f s\n\n", gen.elapsed() / 1000.0);
    }

    WorkSections::Context c;
    c.day = c.today = Today;
    c.userName = c.userDbName = salesman(3);
    // Answers yes to every question about rights, so no section is left out for want of one.
    c.rights = WorkDeskRights([](int) { return true; });
    bool failed = false;
    int sections = 0;
    BenchTiming::heading("the work desk's trees, each built anew");
    // The count is taken from the last repeat, while failures add up over all of them.
    BenchBare::compare("work desk, own tree", [&] { sections = sectionCount(WorkSections::buildMyWork(c), &failed); }, {}, 300);
    // The same tree once more, with its own figure, as reading from disk can outweigh the query
    // work.
    BenchBare::compare("work desk, own tree, the file not in the system's cache",
                       [&] { sections = sectionCount(WorkSections::buildMyWork(c), &failed); }, {.cold = true}, 300);
    std::printf("    (%d sections)\n", sections);
    timeSections(WorkSections::myWorkSections(c));
    BenchBare::compare("work desk, team tree", [&] { sections = sectionCount(WorkSections::buildTeamWork(c), &failed); }, {}, 1000);
    BenchBare::compare("work desk, team tree, the file not in the system's cache",
                       [&] { sections = sectionCount(WorkSections::buildTeamWork(c), &failed); }, {.cold = true}, 1000);
    std::printf("    (%d sections)\n", sections);
    timeSections(WorkSections::teamWorkSections(c));
    // The whole calendar year, including the part still to come.
    const QDate first(Today.year(), 1, 1), last(Today.year(), 12, 31);
    // Collects the results of all the analyses below and helps decide the exit code.
    bool ok = true;
    BenchTiming::heading("the analyses");
    BenchBare::compare("statistics report, bills of a year",
                       [&] { ok = ok && PeriodStatistics::sales(6025, PeriodStatistics::ByMonth, first, last); }, {}, 1000);
    BenchBare::compare("statistics report, quotes of a year",
                       [&] { ok = ok && PeriodStatistics::sales(6017, PeriodStatistics::ByMonth, first, last); });
    const QDate monthStart(Today.year(), Today.month(), 1);
    // Going one month ahead from the first and one day back gives the last day for any length of
    // month: 1 February 2024 leads to 1 March and then 29 February.
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    // The number is cast to the enumeration, so the loop has to follow if kinds are added or
    // removed.
    for (int kind = 0; kind < 3; ++kind) {
        const QByteArray all = QStringLiteral("salesman analysis, kind %1, every salesman").arg(kind).toUtf8();
        BenchBare::compare(all.constData(),
            [&] { ok = ok && SalesmanAnalysis::salesmen(SalesmanAnalysis::Kind(kind), monthStart, monthEnd); }, {}, 200);
        const QByteArray one = QStringLiteral("salesman analysis, kind %1, one salesman").arg(kind).toUtf8();
        // Asks for the customers of the salesman who is also the session's user, so generated rows
        // exist for him.
        BenchBare::compare(one.constData(),
            [&] { ok = ok && SalesmanAnalysis::customers(SalesmanAnalysis::Kind(kind), salesman(3), monthStart, monthEnd); });
    }
    ProgramEntry::stop();
    // The exit code reflects failed sections and analyses; times over a limit do not enter into it
    // here.
    return ok && !failed ? 0 : 1;
}
