// Database work of the module list window on 1,000,000 customers (or the
// number given as the first argument): opening the window, page turns, a
// name prefix search, a category filter and a substring search (compared
// with the bare query in the sqlite3 shell on the same file), and building
// the text indexes of a file that has none yet. Run: cmake --build build
// --target bench_modulelist && QT_QPA_PLATFORM=offscreen
// build/bench/bench_modulelist [rows]. QUENDA_BENCH_DATA=<folder> keeps the
// generated database there for the next run (QUENDA_BENCH_TRACE=5 also
// prints the statements slower than 5 ms).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStackedWidget>
#include <QTreeWidget>

#include "customergenerator.h"

#include <algorithm>
#include "benchlistwindow.h"
#include "benchsqltrace.h"
#include "benchtiming.h"
#include <cstdio>
#include <cstdlib>
#include <combinedsearchswitch.h>
#include "benchwindows.h"
#include <heatanalysisbar.h>
#include <modulecatalogue.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <dbconnection.h>
#include <moduleservices.h>
#include <partnerstore.h>
#include <modulelistwindow.h>
#include <transactionguard.h>

namespace {
constexpr int DefaultRows = 1000000;
using BenchTiming::median;
using BenchTiming::Repeats;
using BenchTiming::timeMs;


// Stages, next and last contact dates for the filters of the list: five
// stages, a last contact within the last year (none for one in seven) and
// a next contact up to two months ahead.
bool prepareFilterData()
{
    return SqlQuery::run(QStringLiteral(
               "UPDATE tlcustomercom SET sReserve1 = CASE iID % 5 WHEN 0 THEN '筛选阶段' WHEN 1 THEN '跟单阶段' "
               "WHEN 2 THEN '商机阶段' WHEN 3 THEN '订单阶段' ELSE '放弃阶段' END, "
               "dReserve2 = CASE WHEN iID % 7 = 0 THEN NULL ELSE date('now', '-' || (iID * 7919 % 365) || ' days') || ' 00:00:00' END, "
               "dReserve1 = date('now', '+' || (iID * 104729 % 60) || ' days') || ' 00:00:00'"))
           && SqlQuery::run(QStringLiteral("ANALYZE")) && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}


// The shell's own timer for a statement (median of the runs), in ms.
double shellMs(const QString &dbFile, const QString &sql)
{
    QString script = QStringLiteral(".timer on\n");
    for (int i = 0; i < Repeats; ++i)
        script += sql + QStringLiteral("\n");
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {dbFile});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    QList<double> runs;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Run Time: real ")))
            runs << line.section(QLatin1Char(' '), 3, 3).toDouble() * 1000;
    return runs.isEmpty() ? -1 : median(runs);
}
} // namespace

int main(int argc, char *argv[])
{
    // The yardstick must be there before the rows are generated for it.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::printf("the sqlite3 shell is missing; bash scripts/deps.sh installs it\n");
        return 1;
    }
    const int Rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : DefaultRows;
    QTemporaryDir dir;
    const QString home = BenchTiming::useDataFolder(dir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    if (!startBenchProgram())
        return 1;

    // A kept file is complete when its last row has the filter data.
    double indexBuild = -1;
    const auto buildTextIndexes = [&indexBuild] {
        QElapsedTimer build;
        build.start();
        if (!PartnerStore::ensureIndexes(nullptr))
            return false;
        indexBuild = build.elapsed();
        SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("text indexes built in %.1f s\n\n", indexBuild / 1000.0);
        return true;
    };
    if (SqlQuery::scalar(QStringLiteral("SELECT dReserve1 FROM tlcustomercom WHERE iID=:n"), {{QStringLiteral("n"), Rows}}).isNull()
        || BenchTiming::hasRow(QStringLiteral("tlcustomercom"), Rows + 1)) {
        std::printf("Generating %d customers in %s ...\n", Rows, qPrintable(home));
        QElapsedTimer gen;
        gen.start();
        // Generated as an earlier version's file, without the text index,
        // which is then built as the first start of this version builds it.
        if (!SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts_terms"))
            || !SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts"))
            || !generateCustomers(Rows)) {
            std::printf("generation failed\n");
            return 1;
        }
        if (!prepareFilterData()) {
            std::printf("filter data failed\n");
            return 1;
        }
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
        if (!buildTextIndexes()) {
            std::printf("text index failed\n");
            return 1;
        }
    } else if (SubstringSearch::indexedColumns(QStringLiteral("tlcustomercom")).isEmpty() && !buildTextIndexes()) {
        // A file kept from a run before the text index came gets it now.
        std::printf("text index failed\n");
        return 1;
    }
    // What an upgrade of a kept file left in the log is not the list's work.
    SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    DM->WriteRegString(QStringLiteral("qvfListstyle"), QStringLiteral("2"));
    BenchSqlTrace::startIfAsked();

    // Opening: rights, column catalogue, category tree and this week's list;
    // building the widgets alone is measured apart (no database work).
    const double widgets = timeMs([] { std::unique_ptr<ModuleListWindow> w(openModuleList(6061)); });
    const double open = timeMs([] {
        std::unique_ptr<ModuleListWindow> w(openModuleList(6061));
        w->FormShow();
    });
    // A window keeps its own counts: each run's first count is made in a
    // window of its own, so the figure is a median as the shell's is.
    QList<double> firstCounts;
    for (int i = 0; i < Repeats; ++i) {
        std::unique_ptr<ModuleListWindow> fresh(openModuleList(6061));
        fresh->FormShow();
        fresh->TV_Left->setCurrentItem(fresh->TV_Left->findItems(QStringLiteral("普通客户"), Qt::MatchRecursive).value(0));
        QElapsedTimer firstCount;
        firstCount.start();
        fresh->FilterByCategory();
        firstCounts << firstCount.nsecsElapsed() / 1e6;
    }
    const double categoryFirst = median(firstCounts);
    std::unique_ptr<ModuleListWindow> w(openModuleList(6061));
    w->FormShow();
    QTreeWidgetItem *node = w->TV_Left->findItems(QStringLiteral("普通客户"), Qt::MatchRecursive).value(0);
    w->TV_Left->setCurrentItem(node);
    w->FilterByCategory();
    const double category = timeMs([&] { w->FilterByCategory(); });
    const int categoryRows = w->MatchingRows;
    const double first = timeMs([&] { w->PageFirst(); });
    w->PageFirst();
    const double next = timeMs([&] { w->PageNext(); });
    w->Pager.setPageEnd((categoryRows / 2 / 50) * 50);
    QElapsedTimer firstJump;
    firstJump.start();
    w->RefreshList(0);   // straight to the middle
    const double jumpFirst = firstJump.nsecsElapsed() / 1e6;
    const double jump = timeMs([&] { w->RefreshList(0); });
    const double middle = timeMs([&] { w->PageNext(); });
    const double previous = timeMs([&] { w->PagePrevious(); });
    const double last = timeMs([&] { w->PageLast(); });
    // The whole list left idle: the window reads its ladder between events
    // (each turn of the event loop one slice), then jumps to the middle.
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
    w->Pager.restart();
    w->FilterByCategory();
    const int wholeRows = w->MatchingRows;
    QElapsedTimer idle, turn;
    idle.start();
    qint64 longestTurn = 0;
    while (w->readingAhead()) {
        turn.start();
        QCoreApplication::processEvents();
        longestTurn = std::max(longestTurn, turn.elapsed());
    }
    const double readAhead = idle.nsecsElapsed() / 1e6;
    w->Pager.setPageEnd((wholeRows / 2 / 50) * 50);
    QElapsedTimer afterIdle;
    afterIdle.start();
    w->RefreshList(0);
    const double jumpAfterIdle = afterIdle.nsecsElapsed() / 1e6;
    // A record changed: the first page shows at once and the whole list is
    // counted again a slice at a time between the window's events.
    QList<double> changedPage, recounted;
    qint64 longestCountTurn = 0;
    for (int i = 0; i < Repeats; ++i) {
        SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName = sName WHERE iID = 1"));
        QElapsedTimer changed;
        changed.start();
        w->PageFirst();
        changedPage << changed.nsecsElapsed() / 1e6;
        while (w->MatchingRows < 0) {
            turn.start();
            QCoreApplication::processEvents();
            longestCountTurn = std::max(longestCountTurn, turn.elapsed());
        }
        recounted << changed.nsecsElapsed() / 1e6;
    }
    const double prefix = timeMs([&] {
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Prefix, QStringLiteral("上海恒信")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    });
    const int prefixRows = w->MatchingRows;
    // A common text shows its page before its count, which the window
    // takes between its events.
    const auto countedRows = [&w] {
        while (w->MatchingRows < 0)
            QCoreApplication::processEvents();
        return w->MatchingRows;
    };
    // The first search of a text: its page, then its count between events.
    QElapsedTimer searched;
    searched.start();
    w->Pager.restart();
    w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("恒信")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    const double substringFirst = searched.nsecsElapsed() / 1e6;
    qint64 longestSearchTurn = 0;
    while (w->MatchingRows < 0) {
        turn.start();
        QCoreApplication::processEvents();
        longestSearchTurn = std::max(longestSearchTurn, turn.elapsed());
    }
    const double substringCounted = searched.nsecsElapsed() / 1e6;
    const double substring = timeMs([&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("恒信")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    });
    const int substringRows = countedRows();
    QElapsedTimer rareSearched;
    rareSearched.start();
    w->Pager.restart();
    w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("远航恒信医疗")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    const double rareFirst = rareSearched.nsecsElapsed() / 1e6;
    const double rare = timeMs([&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("远航恒信医疗")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    });
    const int rareRows = countedRows();
    const double all = timeMs([&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("公司")}, ModuleListWindow::ListView, 0, 0, QStringLiteral("DDATE"));
    });
    const int allRows = countedRows();
    const double ourCount = timeMs([] {
        SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%恒信%'"));
    });

    // Filters of the list (each with the whole list's first page).
    QTreeWidgetItem *root = w->TV_Left->topLevelItem(0);
    w->TV_Left->setCurrentItem(root);
    const QDate since = QDate::currentDate().addDays(-365);
    w->CombinedSearch->setRows(QStringLiteral("1,(,单位名称,右模糊,上海,),并且,sName,0,2,(,业务员,全等于,张明,),并且,sResponPeople,0,"
                                              "3,(,录入日期,大于等于,%1,),结束,dDate,-1").arg(since.toString(QStringLiteral("yyyy-MM-dd"))),
                               {});
    const double combined = timeMs([&] { w->FilterByCategory(); });
    const int combinedRows = w->MatchingRows;
    w->CombinedSearch->clear();
    const double week = timeMs([&] { w->CalendarRange(1); });
    const int weekRows = w->MatchingRows;
    const double month = timeMs([&] { w->CalendarRange(2); });
    const int monthRows = w->MatchingRows;
    const double topicValues = timeMs([&] { w->LoadTopicValues(QStringLiteral("sReserve1")); });
    const int topicCount = w->LV_TopicName->topLevelItemCount();
    const double topic = timeMs([&] { w->ShowTopic(QStringLiteral("sReserve1"), QStringLiteral("跟单阶段")); });
    const int topicRows = w->MatchingRows;
    w->SetPerson(QStringLiteral("张明"));
    const double personWeek = timeMs([&] { w->CalendarRange(1); });
    const int personWeekRows = w->MatchingRows;
    w->TV_Left->setCurrentItem(root);
    const double personAll = timeMs([&] { w->FilterByCategory(); });
    const int personAllRows = w->MatchingRows;
    w->SetPerson(QString());
    w->Pnl_CustAnasi->toggle(QDate::currentDate());
    w->Pnl_CustAnasi->CBB_DayCount->setCurrentText(QStringLiteral("30"));
    const double heat = timeMs([&] { w->FilterByCategory(); });
    const int heatRows = w->MatchingRows;
    const QString heatDate = QDate::currentDate().addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
    // The statistics tab: every customer grouped by the day it was entered.
    w->Pnl_CustAnasi->toggle(QDate::currentDate());
    w->TV_Left->setCurrentItem(root);
    w->SearchMode = 0;
    w->Nb_Main->setCurrentIndex(ModuleListWindow::Statistics);
    w->StatGrouping = 1;
    const double byDay = timeMs([&] { w->RefreshList(0); });
    const int dayGroups = w->MatchingRows;
    w.reset();

    // The shell reads the same file once the program has let go of it.
    const QString dbFile = DbConnection::path();
    ProgramEntry::stop();
    const double shellCommon = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%恒信%';"));
    const double shellAll = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%公司%';"));
    const double shellRare = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%远航恒信医疗%';"));
    const QString person = QStringLiteral("(sResponPeople LIKE '张明,%' OR sResponPeople LIKE '%,张明' OR sResponPeople LIKE '%,张明,%' "
                                          "OR sResponPeople='张明' OR sWritePeople LIKE '张明,%' OR sWritePeople LIKE '%,张明' "
                                          "OR sWritePeople LIKE '%,张明,%' OR sWritePeople='张明')");
    const double shellPerson = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE ") + person + QLatin1Char(';'));
    const double shellHeat = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE dReserve2<='%1 00:00:00' OR dReserve2 IS NULL;").arg(heatDate));
    // The combined condition as the list runs it, its values written in.
    const double shellCombined = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE (sName LIKE '上海%') AND "
                                                                "(sResponPeople = '张明' COLLATE NOCASE) AND (dDate >= '%1 00:00:00');")
                                                     .arg(since.toString(QStringLiteral("yyyy-MM-dd"))));
    const double shellCategory = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%';"));
    const double shellByDay = shellMs(dbFile, QStringLiteral("SELECT substr(dDate,1,10), COUNT(iID) FROM tlcustomercom GROUP BY substr(dDate,1,10);"));
    const double shellTopic = shellMs(dbFile, QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sReserve1='跟单阶段';"));
    if (std::min({shellByDay, shellCategory, shellCommon, shellAll, shellRare, shellPerson, shellHeat, shellCombined, shellTopic}) < 0) {
        std::printf("the sqlite3 shell gave no timing on %s (shown as -1)\n", qPrintable(dbFile));
    }

    std::printf("%d customers, load average %s\n", Rows, qPrintable(BenchTiming::loadAverage()));
    if (indexBuild >= 0)
        std::printf("%-46s %9.1f %8s\n", "text indexes of a file without them", indexBuild, "");
    std::printf("%-46s %9s %8s\n", "operation (median of 5, list-view style, 50 rows)", "ms", "limit");
    std::printf("%-46s %9.1f %8s\n", "open the list window", open, "");
    std::printf("%-46s %9.1f %8s\n", "  building its widgets (no database work)", widgets, "");
    std::printf("%-46s %9.1f %8s\n", "  its database work (the difference)", open - widgets, "50");
    std::printf("%-46s %9.1f %8s\n", "category filter, its first count (new windows)", categoryFirst, "");
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellCategory, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", categoryFirst / shellCategory, "1.5");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "category filter (普通客户, with sub-categories)", category, "50", categoryRows);
    std::printf("%-46s %9.1f %8s\n", "page: first", first, "50");
    std::printf("%-46s %9.1f %8s\n", "page: next", next, "50");
    std::printf("%-46s %9.1f %8s\n", "page: jump to the middle, the first", jumpFirst, "");
    std::printf("%-46s %9.1f %8s\n", "page: jump to the middle (refresh there)", jump, "50");
    std::printf("%-46s %9.1f %8s\n", "page: next, in the middle", middle, "50");
    std::printf("%-46s %9.1f %8s\n", "page: previous, in the middle", previous, "50");
    std::printf("%-46s %9.1f %8s\n", "page: last", last, "50");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "whole list: ladder read between events, in all", readAhead, "", wholeRows);
    std::printf("%-46s %9lld %8s\n", "  its longest turn of the event loop", static_cast<long long>(longestTurn), "50");
    std::printf("%-46s %9.1f %8s\n", "  then the first jump to the middle", jumpAfterIdle, "50");
    std::printf("%-46s %9.1f %8s\n", "after a change: the first page, counting", median(changedPage), "50");
    std::printf("%-46s %9.1f %8s\n", "  its count, taken between events", median(recounted), "");
    std::printf("%-46s %9lld %8s\n", "  the longest turn of the event loop", static_cast<long long>(longestCountTurn), "50");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "name prefix search (上海恒信%)", prefix, "50", prefixRows);
    std::printf("%-46s %9.1f %8s\n", "substring search (%恒信%), the first", substringFirst, "100");
    std::printf("%-46s %9.1f %8s\n", "  its count, taken between events", substringCounted, "");
    std::printf("%-46s %9lld %8s\n", "  the longest turn of the event loop", static_cast<long long>(longestSearchTurn), "50");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "substring search (%恒信%)", substring, "100", substringRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellCommon, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", substring / shellCommon, "1.5");
    std::printf("%-46s %9.1f %8s\n", "  (bare count on the program's connection)", ourCount, "");
    std::printf("%-46s %9.1f %8s\n", "rare substring search, the first", rareFirst, "100");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "rare substring search (%远航恒信医疗%)", rare, "", rareRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellRare, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", rare / shellRare, "1.5");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "substring in every name (%公司%)", all, "", allRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellAll, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", all / shellAll, "1.5");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "combined condition, three terms", combined, "100", combinedRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellCombined, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", combined / shellCombined, "");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "quick view 本周 (this week's new)", week, "100", weekRows);
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "quick view 本月 (this month's new)", month, "100", monthRows);
    std::printf("%-46s %9.1f %8s  (%d values)\n", "topic list: the stage values", topicValues, "100", topicCount);
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "topic list: one stage's records", topic, "", topicRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellTopic, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", topic / shellTopic, "1.5");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "person filter, this week", personWeek, "50", personWeekRows);
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "person filter, all customers", personAll, "", personAllRows);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellPerson, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", personAll / shellPerson, "1.5");
    std::printf("%-46s %9.1f %8s  (%d rows)\n", "heat analysis, 30 days, all customers", heat, "", heatRows);
    std::printf("%-46s %9.1f %8s  (%d days)\n", "statistics of every customer by day", byDay, "300", dayGroups);
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, grouped by the day", shellByDay, "");
    std::printf("%-46s %9.1f %8s\n", "  sqlite3 shell, bare count", shellHeat, "");
    std::printf("%-46s %9.2f %8s\n", "  ratio", heat / shellHeat, "1.5");
    return 0;
}
