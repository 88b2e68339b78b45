// The product lines of one document of 1,000 lines (loading them into the
// frame's line model, recomputing the totals after an edit, saving them in
// one transaction; limit 50 ms each) and the product list window on
// 1,000,000 generated products (the list window's limits: 100 ms). Run:
// cmake --build build --target bench_productlines &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_productlines
// (QUENDA_BENCH_TRACE=5 also prints the list's statements slower than 5 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include "benchlistwindow.h"
#include "benchsqltrace.h"
#include "benchbare.h"
#include <memory>
#include "benchtiming.h"
#include <cstdio>
#include "benchwindows.h"
#include <modulecatalogue.h>
#include <productlinemodel.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <modulelistwindow.h>
#include <usersettings.h>

namespace {
constexpr int Lines = 1000;
// generateProducts() takes its row count from here, but the heading further down spells the number
// out.
constexpr int Products = 1000000;
using BenchTiming::median;
using BenchTiming::Repeats;
using BenchTiming::timeMs;


bool generateLines()
{
    return SqlQuery::run(QStringLiteral(
        "INSERT INTO tlsaleprolit (iID, iFK6025, iRowNo, sNo, sName, specif, sUnit, iNumber, fEachPrice, fdisprice, "
        "fTotalPrice, fRealTotalPrice, fReserve1, funProCout, sSortInfo, dDate, sReserve2, swarehouse) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000) "
        "SELECT 100000 + n, 1, n, 'CP250101-' || substr('000000' || n, -6), '办公用品' || n, 'A4', '个', n % 17 + 1, "
        "n % 90 + 9.9, n % 90 + 8.5, (n % 17 + 1) * (n % 90 + 9.9), (n % 17 + 1) * (n % 90 + 8.5), n % 50 + 5, "
        "n % 17 + 1, 'XS-250101-000001', '2025-01-01 00:00:00', '上海恒信科技有限公司', '总仓' FROM seq"));
}

// Ids run from 1000 to 1000999, so the recursion's end is 1000 + Products - 1. The modulo signs
// are followed by a space, which keeps QString::arg() from reading them as place markers like %1;
// keep that space. The three warehouse CASEs must stay in step, as a code belongs to a name.
// Product 1000 is in 0003 / 上海分仓 (1000 % 3 = 1), with number CP250121-0001000 and name 激光打印机1000.
bool generateProducts()
{
    return SqlQuery::run(QStringLiteral(
        "INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, sSpelling, specif, sunit, "
        "fEachPrice, fdisprice, fReserve1, fwhnow, fwhmin, fwhmax, sReserve2, dDate) "
        "WITH RECURSIVE seq(n) AS (SELECT 1000 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000 + %1) "
        "SELECT n, CASE n % 3 WHEN 0 THEN '0001' WHEN 1 THEN '0003' ELSE '0002' END, "
        "CASE n % 3 WHEN 0 THEN '总仓' WHEN 1 THEN '上海分仓' ELSE '北京分仓' END, "
        "CASE n % 3 WHEN 0 THEN '总仓' WHEN 1 THEN '上海分仓' ELSE '北京分仓' END, "
        "'CP' || (250101 + n % 28) || '-' || substr('000000' || n, -7), "
        "CASE n % 5 WHEN 0 THEN '激光打印机' WHEN 1 THEN '复印纸' WHEN 2 THEN '硒鼓' WHEN 3 THEN '办公椅' ELSE '投影仪' END || n, "
        "CASE n % 5 WHEN 0 THEN 'JGDYJ' WHEN 1 THEN 'FYZ' WHEN 2 THEN 'XG' WHEN 3 THEN 'BGY' ELSE 'TYY' END || n, "
        "'型号' || (n % 40), '台', n % 900 + 10, n % 900 + 9, n % 700 + 5, n % 300, 5, -1, '销售中', "
        "date('2020-01-01', '+' || (n % 2000) || ' days') || ' 00:00:00' FROM seq").arg(Products - 1));
}


// Repeats the document, date, customer and number that generateLines() stored, so a save of
// document 1 leaves those columns as they were. The new-document case overrides only documentId.
LineSaveArgs saveArgs()
{
    LineSaveArgs a;
    a.documentId = 1;
    a.moduleNo = 6025;
    a.reserve2 = QStringLiteral("上海恒信科技有限公司");
    a.date = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    a.sortInfo = QStringLiteral("XS-250101-000001");
    a.lineTable = QStringLiteral("tlsaleprolit");
    a.lineModuleNo = 6026;
    return a;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    // Both variables are set before the application starts, so the run works on its own empty data
    // and settings, not on those of the user.
    qputenv("QUENDA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    if (!ProgramEntry::start())
        return 1;
    // Fills in the session directly, in place of a login. It is a reference, so the line mode set
    // through it below applies to the whole program.
    Session &s = session();
    s.CurrentUserName = s.CurrentUserDbName = QStringLiteral("admin");
    s.LoginUserId = s.CurrentUserId = 2;
    s.CurrentUserGroupNo = 1;
    s.LoggedIn = 1;
    if (!generateLines()) {
        std::printf("line generation failed\n");
        return 1;
    }

    std::printf("%-52s %9s %8s\n", "document of 1,000 lines (median of 5)", "ms", "limit");
    for (int mode : {0, 1}) {
        s.ExtendedLineMode = mode;
        const char *name = mode == 0 ? "classic" : "extended";
        // Each mode has its own way to load: classic binds the document in one call, extended must
        // first be initialised for the table and then read the lines.
        const auto load = [&](ProductLineModel &m) {
            m.ModuleNo = 6025;
            if (mode == 0) {
                m.bindDocument(1, 6025, QStringLiteral("tlsaleprolit"));
            } else {
                m.initExtended(QStringLiteral("tlsaleprolit"), 0);
                m.loadLines(1, 6025, 0, QStringLiteral("tlsaleprolit"));
            }
        };
        // Kept in a variable because constData() points into it while the heading is printed.
        const QByteArray title = QStringLiteral("%1 line mode").arg(QLatin1String(name)).toUtf8();
        BenchTiming::heading(title.constData());
        // A new model for each run, so nothing read earlier can shorten the load.
        BenchBare::compare("load into the line model", [&] {
            ProductLineModel fresh;
            load(fresh);
        }, {}, 50);
        ProductLineModel m;
        load(m);
        int edit = 0;
        BenchBare::compare("edit one quantity, totals recomputed", [&] {
            // The quantity cycles through 3, 4, 5, 6, 7, so successive runs always set a value
            // different from the last one.
            m.setText(500, QStringLiteral("iNumber"), QString::number(3 + edit++ % 5));
        }, {}, 50);
        std::printf("    (%d lines, total %s)\n", m.lineCount(), qPrintable(m.GetTotal(3)));
        // A document loaded, one quantity edited, then saved: the first save
        // writes every line; a save after one more edit writes what changed.
        std::unique_ptr<ProductLineModel> doc;
        BenchBare::Options edited;
        edited.writes = true;
        // Prepares each run outside the timed part. Rows 10 to 14 take turns and the quantity 4 +
        // i grows, so when a row comes round again (run 0 sets 4, run 5 sets 9) its value differs
        // from the saved one and there is something to write.
        edited.before = [&](int i) {
            doc = std::make_unique<ProductLineModel>();
            load(*doc);
            doc->setText(10 + i % 5, QStringLiteral("iNumber"), QString::number(4 + i));
        };
        BenchBare::compare("save after load and an edit (all lines)", [&] { doc->saveLines(saveArgs()); }, edited, 50);
        // Replaces the earlier hook. The first save now belongs to the preparation, and the edit
        // after it touches another row (20 to 24), so the timed save finds a single changed line.
        edited.before = [&](int i) {
            doc = std::make_unique<ProductLineModel>();
            load(*doc);
            doc->setText(10 + i % 5, QStringLiteral("iNumber"), QString::number(4 + i));
            doc->saveLines(saveArgs());
            doc->setText(20 + i % 5, QStringLiteral("iNumber"), QString::number(5 + i));
        };
        BenchBare::compare("save again after one more edit", [&] { doc->saveLines(saveArgs()); }, edited, 50);
    }
    // A new document: 1,000 new lines, each with an id from the line counter.
    s.ExtendedLineMode = 0;
    std::unique_ptr<ProductLineModel> fresh;
    BenchBare::Options newLines;
    newLines.writes = true;
    // Turns a loaded copy of document 1 into new lines by giving each the id 0. The list is
    // changed outside the model and takes effect only through setLines().
    newLines.before = [&](int) {
        fresh = std::make_unique<ProductLineModel>();
        fresh->bindDocument(1, 6025, QStringLiteral("tlsaleprolit"));
        QList<ProductLine> lines = fresh->lines();
        for (ProductLine &l : lines)
            l.id = QStringLiteral("0");
        fresh->setLines(lines);
    };
    // Removes document 2 after each run, so every run inserts into an empty document; document 1
    // is not touched.
    newLines.after = [] { SqlQuery::run(QStringLiteral("DELETE FROM tlsaleprolit WHERE iFK6025=2")); };
    BenchTiming::heading("classic line mode, a new document");
    BenchBare::compare("save a new document of 1,000 lines", [&] {
        LineSaveArgs a = saveArgs();
        a.documentId = 2;
        fresh->saveLines(a);
    }, newLines, 50);
    fresh.reset();

    std::printf("\nGenerating %d products ...\n", Products);
    QElapsedTimer gen;
    gen.start();
    if (!generateProducts()) {
        std::printf("product generation failed\n");
        return 1;
    }
    // Gives SQLite's planner statistics on the million new rows before the list queries are timed.
    SqlQuery::run(QStringLiteral("ANALYZE"));
    std::printf("generated in %.1f s\n\n", gen.elapsed() / 1000.0);
    UserSettings::write(QStringLiteral("qvproListstyle"), QStringLiteral("2"));
    BenchSqlTrace::startIfAsked();
    BenchTiming::heading("product list, 1,000,000 products");
    // The window is also destroyed inside the timed block. FormShow() is left out here and added
    // in the next measurement, so the difference between the two is the cost of filling the list.
    BenchBare::compare("building the list window's widgets (no database work)",
                       [] { std::unique_ptr<ModuleListWindow> w(openModuleList(7003)); });
    BenchBare::compare("open the list window", [] {
        std::unique_ptr<ModuleListWindow> w(openModuleList(7003));
        w->FormShow();
    }, {}, 100);
    // Each figure in a window just opened, as a user meets it; a window
    // keeps its counts, so a second filter in the same one would not count.
    std::unique_ptr<ModuleListWindow> w;
    // Used as the untimed preparation. An exact match is searched through all levels of the tree;
    // if the warehouse is not there, value(0) is null and nothing is selected.
    const auto opened = [&](int) {
        w.reset(openModuleList(7003));
        w->FormShow();
        w->TV_Left->setCurrentItem(w->TV_Left->findItems(QStringLiteral("上海分仓"), Qt::MatchRecursive).value(0));
    };
    // Of the generated products 333,334 are in this warehouse, those with n % 3 = 1.
    BenchBare::compare("warehouse filter (上海分仓)", [&] { w->FilterByCategory(); }, {.before = opened}, 100);
    std::printf("    (%d rows)\n", w->MatchingRows);
    // Builds on opened() and applies the filter too, so each paging figure starts from a window
    // that has just been filtered.
    const auto filtered = [&](int i) {
        opened(i);
        w->FilterByCategory();
    };
    BenchBare::compare("page: first", [&] { w->PageFirst(); }, {.before = filtered}, 100);
    BenchBare::compare("page: next", [&] { w->PageNext(); }, {.before = filtered}, 100);
    BenchBare::compare("page: last", [&] { w->PageLast(); }, {.before = filtered}, 100);
    // The prefix fits n % 28 = 14 with n below 100000, which is 3,535 of the generated products.
    // The pager is restarted because it still belongs to the list shown on opening.
    BenchBare::compare("number prefix search (CP250115-00%)", [&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sNo"), ListCondition::Prefix, QStringLiteral("CP250115-00")}, ModuleListWindow::ListView, 0, 0,
                        QStringLiteral("DDATE"));
    }, {.before = opened}, 100);
    std::printf("    (%d rows)\n", w->MatchingRows);
    // Matches n % 5 = 2 with n starting in 12: 20 of four digits, 200 of five and 2,000 of six,
    // together 2,220.
    BenchBare::compare("name prefix search (硒鼓12%)", [&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Prefix, QStringLiteral("硒鼓12")}, ModuleListWindow::ListView, 0, 0,
                        QStringLiteral("DDATE"));
    }, {.before = opened}, 100);
    std::printf("    (%d rows)\n", w->MatchingRows);
    // Destroys the last window while the program is still running; left to the end of main() it
    // would outlive ProgramEntry::stop().
    w.reset();
    ProgramEntry::stop();
    return 0;
}
