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
#include "benchtiming.h"
#include <cstdio>
#include "benchwindows.h"
#include <modulecatalogue.h>
#include <productlinemodel.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <moduleservices.h>
#include <modulelistwindow.h>

namespace {
constexpr int Lines = 1000;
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
    qputenv("QUENDA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    if (!ProgramEntry::start())
        return 1;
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
        const auto load = [&](ProductLineModel &m) {
            m.ModuleNo = 6025;
            if (mode == 0) {
                m.bindDocument(1, 6025, QStringLiteral("tlsaleprolit"));
            } else {
                m.initExtended(QStringLiteral("tlsaleprolit"), 0);
                m.loadLines(1, 6025, 0, QStringLiteral("tlsaleprolit"));
            }
        };
        const double loading = timeMs([&] {
            ProductLineModel fresh;
            load(fresh);
        });
        ProductLineModel m;
        load(m);
        int edit = 0;
        const double recalc = timeMs([&] {
            m.setText(500, QStringLiteral("iNumber"), QString::number(3 + edit++ % 5));
        });
        // A document loaded, one quantity edited, then saved: the first save
        // writes every line; a save after one more edit writes what changed.
        QList<double> first, again;
        for (int i = 0; i < Repeats; ++i) {
            ProductLineModel doc;
            load(doc);
            doc.setText(10 + i, QStringLiteral("iNumber"), QString::number(4 + i));
            QElapsedTimer t;
            t.start();
            doc.saveLines(saveArgs());
            first << t.nsecsElapsed() / 1e6;
            doc.setText(20 + i, QStringLiteral("iNumber"), QString::number(5 + i));
            t.restart();
            doc.saveLines(saveArgs());
            again << t.nsecsElapsed() / 1e6;
        }
        const double save = median(first);
        const double saveAgain = median(again);
        std::printf("%-52s %9.1f %8s  (%d lines)\n", qPrintable(QStringLiteral("%1: load into the line model").arg(name)),
                    loading, "50", m.lineCount());
        std::printf("%-52s %9.1f %8s  (total %s)\n", qPrintable(QStringLiteral("%1: edit one quantity, totals recomputed").arg(name)),
                    recalc, "50", qPrintable(m.GetTotal(3)));
        std::printf("%-52s %9.1f %8s\n", qPrintable(QStringLiteral("%1: save after load and an edit (all lines)").arg(name)),
                    save, "50");
        std::printf("%-52s %9.1f %8s\n", qPrintable(QStringLiteral("%1: save again after one more edit").arg(name)),
                    saveAgain, "50");
    }
    // A new document: 1,000 new lines, each with an id from the line counter.
    s.ExtendedLineMode = 0;
    QList<double> runs;
    for (int i = 0; i < Repeats; ++i) {
        ProductLineModel m;
        m.bindDocument(1, 6025, QStringLiteral("tlsaleprolit"));
        QList<ProductLine> lines = m.lines();
        for (ProductLine &l : lines)
            l.id = QStringLiteral("0");
        m.setLines(lines);
        LineSaveArgs a = saveArgs();
        a.documentId = 2;
        QElapsedTimer t;
        t.start();
        m.saveLines(a);
        runs << t.nsecsElapsed() / 1e6;
        SqlQuery::run(QStringLiteral("DELETE FROM tlsaleprolit WHERE iFK6025=2"));
    }
    std::printf("%-52s %9.1f %8s\n", "classic: save a new document of 1,000 lines", median(runs), "50");

    std::printf("\nGenerating %d products ...\n", Products);
    QElapsedTimer gen;
    gen.start();
    if (!generateProducts()) {
        std::printf("product generation failed\n");
        return 1;
    }
    SqlQuery::run(QStringLiteral("ANALYZE"));
    std::printf("generated in %.1f s\n\n", gen.elapsed() / 1000.0);
    DM->WriteRegString(QStringLiteral("qvproListstyle"), QStringLiteral("2"));
    BenchSqlTrace::startIfAsked();
    const double widgets = timeMs([] { std::unique_ptr<ModuleListWindow> w(openModuleList(7003)); });
    const double open = timeMs([] {
        std::unique_ptr<ModuleListWindow> w(openModuleList(7003));
        w->FormShow();
    });
    std::unique_ptr<ModuleListWindow> w(openModuleList(7003));
    w->FormShow();
    QTreeWidgetItem *node = w->TV_Left->findItems(QStringLiteral("上海分仓"), Qt::MatchRecursive).value(0);
    w->TV_Left->setCurrentItem(node);
    const double category = timeMs([&] { w->FilterByCategory(); });
    const int categoryRows = w->MatchingRows;
    const double first = timeMs([&] { w->PageFirst(); });
    const double next = timeMs([&] { w->PageNext(); });
    const double last = timeMs([&] { w->PageLast(); });
    const double prefixNo = timeMs([&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sNo"), ListCondition::Prefix, QStringLiteral("CP250115-00")}, ModuleListWindow::ListView, 0, 0,
                        QStringLiteral("DDATE"));
    });
    const int prefixNoRows = w->MatchingRows;
    const double prefixName = timeMs([&] {
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Prefix, QStringLiteral("硒鼓12")}, ModuleListWindow::ListView, 0, 0,
                        QStringLiteral("DDATE"));
    });
    const int prefixNameRows = w->MatchingRows;
    w.reset();

    std::printf("%-52s %9s %8s\n", "product list, 1,000,000 products (median of 5)", "ms", "limit");
    std::printf("%-52s %9.1f %8s\n", "open the list window", open, "");
    std::printf("%-52s %9.1f %8s\n", "  building its widgets (no database work)", widgets, "");
    std::printf("%-52s %9.1f %8s\n", "  its database work (the difference)", open - widgets, "100");
    std::printf("%-52s %9.1f %8s  (%d rows)\n", "warehouse filter (上海分仓)", category, "100", categoryRows);
    std::printf("%-52s %9.1f %8s\n", "page: first", first, "100");
    std::printf("%-52s %9.1f %8s\n", "page: next", next, "100");
    std::printf("%-52s %9.1f %8s\n", "page: last", last, "100");
    std::printf("%-52s %9.1f %8s  (%d rows)\n", "number prefix search (CP250115-00%)", prefixNo, "100", prefixNoRows);
    std::printf("%-52s %9.1f %8s  (%d rows)\n", "name prefix search (硒鼓12%)", prefixName, "100", prefixNameRows);
    ProgramEntry::stop();
    return 0;
}
