// What a user of the module list window meets on 1,000,000 customers (or
// the number given as the first argument): each filter's first time in a
// window of its own, its page and its count to the end, the longest turn
// of the window's event loop meanwhile, page turns and far jumps, the
// statistics by day and the text indexes built at the first start. Beside
// each figure the bare side: the SQLite library alone running the
// program's own statements (captured from one more run) on the program's
// connection, so the same file and page cache. Run: cmake --build build --target
// bench_modulelist && QT_QPA_PLATFORM=offscreen build/bench/bench_modulelist
// [rows]. QUENDA_BENCH_DATA=<folder> keeps the generated database there for
// the next run; QUENDA_BENCH_REINDEX=1 builds its text indexes again;
// QUENDA_BENCH_TRACE=5 prints the statements slower than 5 ms;
// QUENDA_BENCH_ONLY=<text> runs only the filters and sections whose name
// holds it.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStackedWidget>
#include <QTreeWidget>

#include "customergenerator.h"

#include <algorithm>
#include <optional>
#include "benchlistwindow.h"
#include "benchbare.h"
#include "benchsqltrace.h"
#include "benchtiming.h"
#include <cstdio>
#include <cstdlib>
#include <combinedsearchswitch.h>
#include <customerswindows.h>
#include "benchwindows.h"
#include <heatanalysisbar.h>
#include <liststatisticspane.h>
#include <longwork.h>
#include <modulecatalogue.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <dbconnection.h>
#include <partnerstore.h>
#include <modulelistwindow.h>
#include <transactionguard.h>
#include <usersettings.h>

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
    DbConnection::BulkWriteCache cache(2048);
    return SqlQuery::run(QStringLiteral(
               "UPDATE tlcustomercom SET sReserve1 = CASE iID % 5 WHEN 0 THEN '筛选阶段' WHEN 1 THEN '跟单阶段' "
               "WHEN 2 THEN '商机阶段' WHEN 3 THEN '订单阶段' ELSE '放弃阶段' END, "
               "dReserve2 = CASE WHEN iID % 7 = 0 THEN NULL ELSE date('now', '-' || (iID * 7919 % 365) || ' days') || ' 00:00:00' END, "
               "dReserve1 = date('now', '+' || (iID * 104729 % 60) || ' days') || ' 00:00:00'"))
           && SqlQuery::run(QStringLiteral("ANALYZE")) && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}


using BenchSqlTrace::Statement;
using BenchTiming::Figure;

// A piece of work done the first time in fresh windows: until the call
// that began it returned, until it was done, the longest turn of the
// event loop meanwhile, and the rows the window showed in the end.
struct FirstTimes
{
    Figure first, total, settled, turn;
    int rows = 0;
};

// A statement the library runs as it stands (no values to bind).
Statement plain(const QString &sql)
{
    return Statement{sql.toUtf8(), sql.toUtf8()};
}

// The statement an EXPLAIN of sql explains (sql itself when none): the
// window asks for a statement's plan before it runs it.
QString explainedOf(const QString &sql)
{
    static const QRegularExpression explained(QStringLiteral("^EXPLAIN (QUERY PLAN )?"));
    return QString(sql).remove(explained);
}

// A list counted in slices of its keys or in groups of an index, counted
// by one statement: the plain count the program plans before it chooses
// how to step it (or the slices' statement without the slice), with no
// index named, no grouping and no group's values. Printed, so the bare
// side's work can be checked.
QList<Statement> countAtOnce(const QList<Statement> &statements, const QString &table)
{
    static const QRegularExpression slice(QStringLiteral(" AND \\(iID>-?\\d+ AND iID<=-?\\d+\\)"));
    for (const Statement &s : statements) {
        QString sql = explainedOf(QString::fromUtf8(s.expanded));
        if (!sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM ") + table) || sql.contains(QStringLiteral(" INDEXED BY ")))
            continue;
        sql.remove(slice);
        sql.replace(QStringLiteral(" NOT INDEXED"), QString());
        std::printf("    (bare count: %s)\n", qPrintable(sql.left(240)));
        return {plain(sql)};
    }
    return {};
}

// The library alone running the statements, timed as often as the
// program's runs; invalid when there are none or one fails.
Figure bareRuns(QList<Statement> statements)
{
    if (statements.isEmpty())
        return {};
    QString error;
    bool ok = true;
    Figure f = BenchTiming::measure([&] { ok = ok && BenchBare::replay(statements, &error); });
    if (!ok) {
        std::printf("    (no bare figure: %s)\n", qPrintable(error));
        return {};
    }
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    const int Rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : DefaultRows;
    QTemporaryDir dir;
    const QString home = BenchTiming::useDataFolder(dir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    // The customer list's person filter and heat analysis are what the
    // customers folder declares for it; its text index upgrade is left out,
    // as the generator fills that index itself.
    CustomersWindows::registerTraits();
    if (!startBenchProgram())
        return 1;

    // A kept file is complete when its last row has the filter data.
    // The progress window paints at each report: the longest time without
    // one is the longest it could not.
    Figure indexBuild, unreported;
    const auto buildTextIndexes = [&] {
        QElapsedTimer build;
        qint64 lastReport = 0, longestUnreported = 0;
        // Where the longest wait ended, to find the step that made it.
        QString endedBy = QStringLiteral("the end");
        LongWork::setReporter([&](const QString &what, qint64 done, qint64 total) {
            if (build.elapsed() - lastReport > longestUnreported) {
                longestUnreported = build.elapsed() - lastReport;
                endedBy = QStringLiteral("%1 %2/%3 at %4 ms").arg(what).arg(done).arg(total).arg(build.elapsed());
            }
            lastReport = build.elapsed();
        });
        build.start();
        const bool built = PartnerStore::ensureIndexes(nullptr);
        LongWork::setReporter({});
        if (!built)
            return false;
        indexBuild.add(build.nsecsElapsed() / 1e6);
        if (build.elapsed() - lastReport > longestUnreported)
            endedBy = QStringLiteral("the end at %1 ms").arg(build.elapsed());
        unreported.add(double(std::max(longestUnreported, build.elapsed() - lastReport)));
        std::printf("the longest wait for a report ended with: %s\n", qPrintable(endedBy));
        SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("text indexes built in %.1f s\n\n", indexBuild.median() / 1000.0);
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
            || !SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts"))) {
            std::printf("generation failed\n");
            return 1;
        }
        std::optional<IndexesBuiltAfter> indexesAfter;
        if (Rows > 2000000)
            indexesAfter.emplace(QStringLiteral("tlcustomercom"));
        if (!generateCustomers(Rows)) {
            std::printf("generation failed\n");
            return 1;
        }
        if (!prepareFilterData()) {
            std::printf("filter data failed\n");
            return 1;
        }
        if (indexesAfter && !indexesAfter->build()) {
            std::printf("building the indexes failed\n");
            return 1;
        }
        std::printf("generated in %.1f s\n", gen.elapsed() / 1000.0);
        if (!buildTextIndexes()) {
            std::printf("text index failed\n");
            return 1;
        }
    } else if (!qEnvironmentVariableIsEmpty("QUENDA_BENCH_REINDEX")
               && (!SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts_terms"))
                   || !SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlcustomercom_fts")) || !buildTextIndexes())) {
        std::printf("text index failed\n");
        return 1;
    } else if (SubstringSearch::indexedColumns(QStringLiteral("tlcustomercom")).isEmpty() && !buildTextIndexes()) {
        // A file kept from a run before the text index came gets it now.
        std::printf("text index failed\n");
        return 1;
    }
    // What an upgrade of a kept file left in the log is not the list's work.
    SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    UserSettings::write(QStringLiteral("qvfListstyle"), QStringLiteral("2"));
    BenchSqlTrace::startIfAsked();

    
    // The text index of the customers filled by the library alone as the
    // program fills it, into a table of another name (the program's own
    // stays); a fill of ten million rows takes a minute, so it runs once.
    if (indexBuild.valid()) {
        const QStringList columns = SubstringSearch::indexedColumns(QStringLiteral("tlcustomercom"));
        QStringList padded;
        for (const QString &c : columns)
            padded << QStringLiteral("coalesce(%1,'')||char(1,1)").arg(c);
        QList<Statement> fill = {
            plain(QStringLiteral("CREATE VIRTUAL TABLE qvbench_fts USING fts5(%1, content='', tokenize='trigram', detail='column', "
                                 "columnsize=0)")
                      .arg(columns.join(QStringLiteral(", ")))),
            plain(QStringLiteral("INSERT INTO qvbench_fts (qvbench_fts, rank) VALUES ('automerge', 0)")),
            plain(QStringLiteral("INSERT INTO qvbench_fts (rowid, %1) SELECT iID, %2 FROM tlcustomercom")
                      .arg(columns.join(QStringLiteral(", ")), padded.join(QStringLiteral(", ")))),
            plain(QStringLiteral("INSERT INTO qvbench_fts (qvbench_fts) VALUES ('optimize')"))};
        Figure bareFill;
        const int fills = Rows > 2000000 ? 1 : BenchTiming::Repeats;
        for (int i = 0; i < fills; ++i) {
            QString error;
            QElapsedTimer t;
            t.start();
            const bool filled = BenchBare::replay(fill, &error);
            if (filled)
                bareFill.add(t.nsecsElapsed() / 1e6);
            else
                std::printf("    (no bare figure: %s)\n", qPrintable(error));
            SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS qvbench_fts"));
            if (!filled)
                break;
        }
        SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        BenchTiming::heading("Text indexes built at the first start after an upgrade (bare: the customers' index, the library alone)");
        BenchTiming::row("text indexes of a file without them", indexBuild, bareFill);
        BenchTiming::row("  the longest time the progress window waited", unreported, {}, 100);
    }

    QTreeWidgetItem *(*const node)(ModuleListWindow &, const QString &) = [](ModuleListWindow &w, const QString &name) {
        return name.isEmpty() ? w.TV_Left->topLevelItem(0) : w.TV_Left->findItems(name, Qt::MatchRecursive).value(0);
    };
    const auto fresh = [] {
        std::unique_ptr<ModuleListWindow> w(openModuleList(6061));
        w->FormShow();
        return w;
    };
    // The reads of one run: the settings a window writes as it goes are
    // not the list's work.
    const auto captured = [](const std::function<void()> &work) {
        BenchSqlTrace::Capture capture;
        work();
        QList<Statement> reads;
        for (const Statement &st : capture.take()) {
            const QByteArray lead = st.sql.trimmed().left(7).toUpper();
            if (lead.startsWith("SELECT") || lead.startsWith("WITH") || lead.startsWith("EXPLAIN"))
                reads << st;
        }
        return reads;
    };
    const auto firstTimes = [&](const std::function<LoopRun(ModuleListWindow &)> &work) {
        FirstTimes t;
        for (int i = 0; i < BenchTiming::Repeats; ++i) {
            std::unique_ptr<ModuleListWindow> w = fresh();
            const LoopRun run = work(*w);
            t.first.add(run.firstMs);
            t.total.add(run.totalMs);
            t.settled.add(run.settledMs);
            t.turn.add(run.longestTurnMs);
            t.rows = w->MatchingRows;
        }
        return t;
    };
    std::printf("\n%d customers, list-view style, 50 rows a page\n", Rows);

    // Opening: rights, column catalogue, category tree and this week's list;
    // building the widgets alone is measured apart (no database work).
    BenchTiming::heading("Opening the window");
    {
        const Figure widgets = BenchTiming::measure([] { std::unique_ptr<ModuleListWindow> w(openModuleList(6061)); });
        const Figure open = BenchTiming::measure([&] { fresh(); });
        BenchTiming::row("open the list window", open, bareRuns(captured([&] { fresh(); })));
        BenchTiming::row("  building its widgets (no database work)", widgets, {});
    }

    // Each filter the first time, in a window of its own (a window keeps
    // its counts): its page, then its count to the end, which a large list
    // takes between the window's events.
    const QDate since = QDate::currentDate().addDays(-365);
    const QString combinedRows = QStringLiteral("1,(,单位名称,右模糊,上海,),并且,sName,0,2,(,业务员,全等于,张明,),并且,sResponPeople,0,"
                                                "3,(,录入日期,大于等于,%1,),结束,dDate,-1")
                                     .arg(since.toString(QStringLiteral("yyyy-MM-dd")));
    // As the search bar runs it: every record, whatever the window listed.
    const auto search = [](ModuleListWindow &w, const QString &text) {
        w.SearchMode = 1;
        w.Pager.restart();
        w.RunListQuery({QStringLiteral("sName"), ListCondition::Contains, text}, ModuleListWindow::ListView, 0, 0,
                       QStringLiteral("DDATE"));
    };
    const struct
    {
        const char *what;
        std::function<void(ModuleListWindow &)> apply;
    } filters[] = {
        {"every customer (the tree's root)",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.FilterByCategory();
         }},
        {"category filter (普通客户, with sub-categories)",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, QStringLiteral("普通客户")));
             w.FilterByCategory();
         }},
        {"person filter (张明), every customer",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.SetPerson(QStringLiteral("张明"));
             w.FilterByCategory();
         }},
        {"heat analysis, 30 days, every customer",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.Pnl_CustAnasi->CBB_DayCount->setCurrentText(QStringLiteral("30"));
             w.Pnl_CustAnasi->toggle(QDate::currentDate());
             w.FilterByCategory();
         }},
        {"topic: one stage's records (跟单阶段)",
         [](ModuleListWindow &w) { w.ShowTopic(QStringLiteral("sReserve1"), QStringLiteral("跟单阶段")); }},
        {"combined condition, three terms",
         [&](ModuleListWindow &w) {
             w.TV_Left->setCurrentItem(node(w, {}));
             w.CombinedSearch->setRows(combinedRows, {});
             w.FilterByCategory();
         }},
        {"substring search (%恒信%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("恒信")); }},
        {"rare substring search (%远航恒信医疗%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("远航恒信医疗")); }},
        {"substring in every name (%公司%)", [&](ModuleListWindow &w) { search(w, QStringLiteral("公司")); }},
    };
    // QUENDA_BENCH_ONLY: the filters and sections whose name holds it.
    const QString only = qEnvironmentVariable("QUENDA_BENCH_ONLY");
    const auto wanted = [&only](const char *name) { return only.isEmpty() || QString::fromUtf8(name).contains(only); };
    BenchTiming::heading("Each filter the first time, in a fresh window (bare: the count at once; then every statement it ran)");
    for (const auto &f : filters) {
        if (!wanted(f.what))
            continue;
        const auto firstTime = [&](ModuleListWindow &w) {
            return runInLoop([&] { f.apply(w); }, [&] { return w.MatchingRows >= 0; }, false, [&] { return !w.searching(); });
        };
        const FirstTimes t = firstTimes(firstTime);
        std::unique_ptr<ModuleListWindow> w = fresh();
        const QList<Statement> statements = captured([&] { firstTime(*w); });
        BenchTiming::row(qPrintable(QStringLiteral("%1: its first page (%2 rows)").arg(QString::fromUtf8(f.what)).arg(t.rows)), t.first, {});
        BenchTiming::row("  its count to the end", t.total, bareRuns(countAtOnce(statements, QStringLiteral("tlcustomercom"))));
        BenchTiming::row(qPrintable(QStringLiteral("  the same, bare: its %1 statements").arg(statements.size())), t.total,
                         bareRuns(statements));
        BenchTiming::row("  its longest turn of the event loop", t.turn, {}, 50);
    }
    // Pages of a category list whose count the window keeps.
    if (wanted("Pages of a list whose count is kept")) {
        BenchTiming::heading("Pages of a list whose count is kept");
        std::unique_ptr<ModuleListWindow> w = fresh();
        w->TV_Left->setCurrentItem(node(*w, QStringLiteral("普通客户")));
        w->FilterByCategory();
        while (w->MatchingRows < 0 || w->readingAhead())
            QCoreApplication::processEvents();
        const int categoryRows = w->MatchingRows;
        const auto pageFigure = [&](const char *what, const std::function<void()> &turnPage) {
            const Figure program = BenchTiming::measure(turnPage);
            BenchTiming::row(what, program, bareRuns(captured(turnPage)), 50);
        };
        pageFigure("page: first", [&] { w->PageFirst(); });
        w->PageFirst();
        pageFigure("page: next", [&] { w->PageNext(); });
        w->Pager.setPageEnd((categoryRows / 2 / 50) * 50);
        w->RefreshList(0);
        pageFigure("page: in the middle, read there again", [&] { w->RefreshList(0); });
        pageFigure("page: next, in the middle", [&] { w->PageNext(); });
        pageFigure("page: previous, in the middle", [&] { w->PagePrevious(); });
        pageFigure("page: last", [&] { w->PageLast(); });
        pageFigure("name prefix search (上海恒信%)", [&] {
            w->RunListQuery({QStringLiteral("sName"), ListCondition::Prefix, QStringLiteral("上海恒信")}, ModuleListWindow::ListView, 0, 0,
                            QStringLiteral("DDATE"));
        });
        w->TV_Left->setCurrentItem(node(*w, {}));
        pageFigure("quick view 本周 (this week's new)", [&] { w->CalendarRange(1); });
        pageFigure("quick view 本月 (this month's new)", [&] { w->CalendarRange(2); });
        pageFigure("topic list: the stage values", [&] { w->LoadTopicValues(QStringLiteral("sReserve1")); });
        w->SetPerson(QStringLiteral("张明"));
        pageFigure("person filter, this week", [&] { w->CalendarRange(1); });
    }

    // A jump into the middle of a large list right after it is shown,
    // before its ladder is read: the window stays responsive and shows the
    // page once it can find it.
    if (wanted("A jump to the middle right after the list is shown, and after its ladder is read")) {
        BenchTiming::heading("A jump to the middle right after the list is shown, and after its ladder is read");
        const auto jumpFigure = [&](const char *what, const QString &category) {
            Figure jumped, turn;
            for (int i = 0; i < BenchTiming::Repeats; ++i) {
                std::unique_ptr<ModuleListWindow> jw = fresh();
                jw->TV_Left->setCurrentItem(node(*jw, category));
                jw->FilterByCategory();
                while (jw->MatchingRows < 0)
                    QCoreApplication::processEvents();
                const int total = jw->MatchingRows;
                const LoopRun run = runInLoop(
                    [&] {
                        jw->Pager.setPageEnd((total / 2 / 50) * 50);
                        jw->RefreshList(0);
                    },
                    [&] { return !jw->placeWaiting(); });
                jumped.add(run.totalMs);
                turn.add(run.longestTurnMs);
            }
            BenchTiming::row(what, jumped, {});
            BenchTiming::row("  its longest turn of the event loop", turn, {}, 100);
        };
        jumpFigure("first jump to the middle, every customer", {});
        jumpFigure("first jump to the middle, 普通客户", QStringLiteral("普通客户"));
        {
            Figure readAhead, turn, jump;
            for (int i = 0; i < BenchTiming::Repeats; ++i) {
                std::unique_ptr<ModuleListWindow> iw = fresh();
                const LoopRun run = runInLoop(
                    [&] {
                        iw->TV_Left->setCurrentItem(node(*iw, {}));
                        iw->FilterByCategory();
                    },
                    [&] { return iw->MatchingRows >= 0 && !iw->readingAhead(); });
                readAhead.add(run.totalMs);
                turn.add(run.longestTurnMs);
                iw->Pager.setPageEnd((iw->MatchingRows / 2 / 50) * 50);
                QElapsedTimer t;
                t.start();
                iw->RefreshList(0);
                jump.add(t.nsecsElapsed() / 1e6);
            }
            BenchTiming::row("every customer left idle: its ladder read between events", readAhead, {});
            BenchTiming::row("  its longest turn of the event loop", turn, {}, 50);
            BenchTiming::row("  then the jump to the middle", jump, {}, 50);
        }
    }

    // A record changed: the first page shows at once and the whole list is
    // counted again between the window's events.
    if (wanted("After a change")) {
        BenchTiming::heading("After a change");
        std::unique_ptr<ModuleListWindow> cw = fresh();
        cw->TV_Left->setCurrentItem(node(*cw, {}));
        cw->FilterByCategory();
        Figure page, counted, turn;
        for (int i = 0; i < BenchTiming::Repeats; ++i) {
            SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName = sName WHERE iID = 1"));
            const LoopRun run = runInLoop([&] { cw->PageFirst(); }, [&] { return cw->MatchingRows >= 0; });
            page.add(run.firstMs);
            counted.add(run.totalMs);
            turn.add(run.longestTurnMs);
        }
        BenchTiming::row("the first page of every customer", page, {}, 50);
        BenchTiming::row("  its count to the end", counted, {});
        BenchTiming::row("  its longest turn of the event loop", turn, {}, 50);
    }

    // The statistics tab: every customer grouped by the day it was entered;
    // a large table shows its first days at once and the rest as they come.
    if (wanted("Statistics of every customer by day")) {
        BenchTiming::heading("Statistics of every customer by day (bare: the days read at once; then every statement it ran)");
        const auto byDay = [&](ModuleListWindow &sw) {
            sw.TV_Left->setCurrentItem(node(sw, {}));
            sw.SearchMode = 0;
            sw.Nb_Main->setCurrentIndex(ModuleListWindow::Statistics);
            sw.StatGrouping = 1;
            return runInLoop([&] { sw.RefreshList(0); }, [&] { return sw.MatchingRows >= 0; }, true);
        };
        const FirstTimes t = firstTimes(byDay);
        std::unique_ptr<ModuleListWindow> sw = fresh();
        const QList<Statement> statements = captured([&] { byDay(*sw); });
        // The same groups read by one statement: the slices' statement
        // without its slice.
        static const QRegularExpression slice(QStringLiteral(" AND \\(DDATE (IS NOT NULL|>'[^']*')\\)| LIMIT \\d+$"),
                                              QRegularExpression::CaseInsensitiveOption);
        QList<Statement> atOnce;
        for (const Statement &st : statements) {
            const QString sql = QString::fromUtf8(st.expanded);
            if (sql.contains(QStringLiteral(" as amytitle "))) {
                atOnce << plain(explainedOf(sql).remove(slice));
                std::printf("    (bare: %s)\n", atOnce.last().sql.left(240).constData());
                break;
            }
        }
        BenchTiming::row("the first days shown", t.first, {}, 300);
        BenchTiming::row(qPrintable(QStringLiteral("  every day (%1 days)").arg(t.rows)), t.total, bareRuns(atOnce));
        BenchTiming::row(qPrintable(QStringLiteral("  the same, bare: its %1 statements").arg(statements.size())), t.total,
                         bareRuns(statements));
        BenchTiming::row("  until the chart is laid out and painted", t.settled, {});
        BenchTiming::row("  its longest turn of the event loop", t.turn, {}, 50);
        // The floor of that turn: the same chart drawn by the statistics
        // pane alone, without the database or the table, in a window of the
        // same size; its turns are the chart's own.
        const StatisticsChartData chart = sw->StatisticsPane->chartData();
        Figure chartTurn;
        for (int i = 0; i < BenchTiming::Repeats; ++i) {
            ListStatisticsPane pane(sw.get(), nullptr);
            pane.resize(sw->StatisticsPane->size());
            pane.show();
            QCoreApplication::processEvents();
            chartTurn.add(runInLoop([&] { pane.showChart(chart); }, [] { return true; }, true).longestTurnMs);
        }
        BenchTiming::row(qPrintable(QStringLiteral("  the chart alone (%1 slices): its longest turn").arg(chart.values.size())),
                         chartTurn, {}, 50);
    }
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    return 0;
}
