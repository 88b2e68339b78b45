// The statistics tab of the module list window: periods, chart data per
// chart kind, saving the chart in the format its name asks for, its print
// read back from PDF, and the tab switch with grouping by column, day,
// month and year.
#include "listwindowfixture.h"
#include "modalscript.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGraphicsItemGroup>
#include <QChartView>
#include <QLegend>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QCheckBox>
#include <QToolButton>
#include <QTreeWidget>
#include <clock.h>
#include <pdftext.h>
#include <reportrenderer.h>
#include <listprintexport.h>
#include <liststatisticspane.h>
#include <statisticschartdata.h>
#include <statisticspieitem.h>
#include <statisticsperiod.h>
#include <usersettings.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <testenv.h>
#include <textprintwindow.h>

using namespace ListWindowFixture;

namespace {
// Twenty-six rights flags, of which the fifth alone is 0. In tst_listtools.cpp a 1 at that same
// place limits the user to their own records, so here it stays off and the statistics count
// everybody's.
const QString AllRights = QStringLiteral("11110111111111111111111111");

// Builds a group row for the chart tests. Caption is the same for all of them, so the tests tell
// the rows apart by chartLabel and chartValue.
ListStatistics::Row row(const QString &label, double value)
{
    ListStatistics::Row r;
    // Any caption but the total's will do here: the row captioned "合计" in chartData does not
    // become a chart value, while the rows from this helper do.
    r.caption = QStringLiteral("000001");
    r.chartLabel = label;
    r.chartValue = value;
    return r;
}

// Reads at most n leading bytes. A file that cannot be opened gives an empty array, so a
// comparison with a signature fails instead of reading from a closed file.
QByteArray head(const QString &file, int n)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}
} // namespace

// Each data row runs between its own init and cleanup, so a test starts from a fresh environment
// and may change settings, rights and windows without undoing it. The slots ending in _data feed
// the test of the same name.
class TestListStatsCharts : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    // The environment has to exist before the program starts, and the program before the login. A
    // failed start leaves init at the QVERIFY, before anything touches the session.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        // The rights are in place before a test opens its window, since the windows here are lists
        // of module 6061.
        grant(6061, AllRights);
    }
    void cleanup()
    {
        // Windows a test left registered, such as the text print window of statisticsTab, are
        // dealt with while the environment still exists.
        SingleWindows::clear();
        delete env;
        env = nullptr;
    }

    // The rows show how a tag is built: 1000 plus the month (1002 is February), 1000 plus a
    // hundred per quarter (1400 is the fourth), 2000 for the year and 2200 for its second half.
    // The grouping is 0 for a single month and 1 for the longer spans.
    void periods_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("grouping");
        QTest::newRow("whole year") << 2000 << 2024 << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QStringLiteral("全年") << 1;
        QTest::newRow("first quarter") << 1100 << 2024 << QDate(2024, 1, 1) << QDate(2024, 3, 31) << QStringLiteral("第一季度") << 1;
        QTest::newRow("fourth quarter") << 1400 << 2025 << QDate(2025, 10, 1) << QDate(2025, 12, 31) << QStringLiteral("第四季度") << 1;
        // 2024 has a 29 February, so an end taken from a fixed table of month lengths would fail
        // here.
        QTest::newRow("February of a leap year") << 1002 << 2024 << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QStringLiteral("二月") << 0;
        QTest::newRow("December") << 1012 << 2023 << QDate(2023, 12, 1) << QDate(2023, 12, 31) << QStringLiteral("十二月") << 0;
        QTest::newRow("second half") << 2200 << 2024 << QDate(2024, 7, 1) << QDate(2024, 12, 31) << QStringLiteral("下半年") << 1;
        // A tag without a period gives null dates and an empty caption, yet still a usable
        // grouping of 1.
        QTest::newRow("unknown") << 3000 << 2024 << QDate() << QDate() << QString() << 1;
    }
    // The range needs the tag and the year, while caption and grouping depend on the tag alone.
    void periods()
    {
        QFETCH(int, tag);
        QFETCH(int, year);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QString, caption);
        QFETCH(int, grouping);
        const StatisticsPeriod::Range r = StatisticsPeriod::range(tag, year);
        QCOMPARE(r.begin, begin);
        QCOMPARE(r.end, end);
        QCOMPARE(StatisticsPeriod::caption(tag), caption);
        QCOMPARE(StatisticsPeriod::groupingFor(tag), grouping);
    }

    void aroundADay()
    {
        // 10 December 2026 is a Thursday, in the middle of its week, so both ends have to be
        // worked out: back three days to Monday the 7th and on three days to Sunday the 13th.
        const QDate thursday(2026, 12, 10);
        QCOMPARE(StatisticsPeriod::week(thursday).begin, QDate(2026, 12, 7));
        QCOMPARE(StatisticsPeriod::week(thursday).end, QDate(2026, 12, 13));
        QCOMPARE(StatisticsPeriod::month(thursday).end, QDate(2026, 12, 31));
        QCOMPARE(StatisticsPeriod::year(thursday).begin, QDate(2026, 1, 1));
        // Twelve months, four quarters, two halves and the whole year make nineteen.
        QCOMPARE(StatisticsPeriod::tags().size(), 19);
    }

    void chartData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("marks");
        // The pie marks its values with their share of the total, to one decimal: 1 of 4 is 25.0%
        // and 3 of 4 is 75.0%. The other kinds show the plain value, without decimals for a whole
        // number.
        QTest::newRow("pie") << int(StatisticsChartData::Pie) << QStringList{QStringLiteral("25.0%"), QStringLiteral("75.0%")};
        QTest::newRow("bar") << int(StatisticsChartData::Bar) << QStringList{QStringLiteral("1"), QStringLiteral("3")};
        QTest::newRow("horizontal bar") << int(StatisticsChartData::HorizontalBar) << QStringList{QStringLiteral("1"), QStringLiteral("3")};
        QTest::newRow("line") << int(StatisticsChartData::Line) << QStringList{QStringLiteral("1"), QStringLiteral("3")};
    }
    void chartData()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, marks);
        // The total row is handed in with the groups, as the table has it, but must not become a
        // slice. Counted in, it would raise the sum from 4 to 8 and turn the pie's marks into
        // 12.5%, 37.5% and 50.0%.
        ListStatistics::Row total;
        total.caption = QStringLiteral("合计");
        total.chartValue = 4;
        const StatisticsChartData d = StatisticsChartData::from({row(QStringLiteral("A"), 1), row(QStringLiteral("B"), 3), total},
                                                                QStringLiteral("标题"), StatisticsChartData::Kind(kind));
        QCOMPARE(d.labels, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(d.values, (QList<double>{1, 3}));
        QCOMPARE(d.marks, marks);
        // The sum is made of the two values kept, 1 + 3.
        QCOMPARE(d.total(), 4.0);
        // The kind's number is the index into the names, so the order of the names has to follow
        // the enumeration. Each name is three characters long.
        QCOMPARE(StatisticsChartData::kindNames().at(kind).size(), 3);
        // With no rows a pie has no total to take shares of. Every kind must come out empty here
        // rather than divide by zero.
        const StatisticsChartData empty = StatisticsChartData::from({}, QString(), StatisticsChartData::Kind(kind));
        QVERIFY(empty.values.isEmpty());
    }

    // A chart drawn over another keeps only its own legend: the markers of
    // the chart before are gone, whichever kinds follow each other. A pie's
    // legend stands beside the chart: a row per slice, with its text and a
    // swatch of its colour.
    void redrawnChartsKeepOnlyTheirLegend_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("markers");   // of the last chart, in the chart's own legend
        QTest::addColumn<int>("slices");    // of the last chart, in the pie's legend
        // The enumerators are turned into int, since the rows hold them in a QList<int>.
        const int pie = StatisticsChartData::Pie, bar = StatisticsChartData::Bar, line = StatisticsChartData::Line;
        QTest::newRow("many slices, then few") << QList<int>{pie, pie} << QList<int>{400, 3} << 0 << 3;
        QTest::newRow("few slices, then many") << QList<int>{pie, pie} << QList<int>{3, 40} << 0 << 40;
        // Five bars make a single marker, because they belong to one series. The pie has none in
        // the chart's own legend, as its slices are listed beside the chart.
        QTest::newRow("slices, then bars") << QList<int>{pie, bar} << QList<int>{40, 5} << 1 << 0;
        QTest::newRow("bars, a line, then slices") << QList<int>{bar, line, pie} << QList<int>{5, 6, 7} << 0 << 7;
        // Drawing a pie without slices must clear the forty rows before it and hide the list.
        QTest::newRow("slices, then none") << QList<int>{pie, pie} << QList<int>{40, 0} << 0 << 0;
    }
    // Draws the charts of a data row one after another into the same pane and then examines the
    // last one in three places: the markers the legend reports, the graphics items it really
    // holds, and the pie's separate list.
    void redrawnChartsKeepOnlyTheirLegend()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, sizes);
        QFETCH(int, markers);
        QFETCH(int, slices);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        ListStatisticsPane *p = w->StatisticsPane;
        QLegend *legend = p->chartView()->chart()->legend();
        // The legend has child items of its own. They are counted before the test draws anything,
        // so that a marker left over later shows as a surplus.
        const qsizetype ownItems = legend->childItems().size();
        // kinds and sizes run side by side, so a data row needs as many sizes as kinds.
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            QList<ListStatistics::Row> rows;
            for (int i = 0; i < sizes.at(k); ++i)
                rows << row(QString::number(i), i + 1);
            // The values run from 1 upwards, so no slice is empty, and the labels from 0. Three
            // rows give values 1, 2 and 3 under the labels 0, 1 and 2.
            p->showChart(StatisticsChartData::from(rows, QStringLiteral("标题"), StatisticsChartData::Kind(kinds.at(k))));
        }
        QCOMPARE(legend->markers().size(), markers);
        QCOMPARE(legend->childItems().size(), ownItems);   // no marker left beside the legend's group
        // markers() tells what the legend believes it has. Counting the children of its item
        // groups as well finds markers that are still drawn though the legend has forgotten them.
        qsizetype grouped = 0;
        for (QGraphicsItem *child : legend->childItems())
            if (auto *group = qgraphicsitem_cast<QGraphicsItemGroup *>(child))
                grouped += group->childItems().size();
        QCOMPARE(grouped, qsizetype(markers));
        QCOMPARE(p->pie()->count(), qsizetype(slices));
        const QAbstractItemModel *shown = p->chartLegend()->model();
        QCOMPARE(shown->rowCount(), slices);
        QCOMPARE(p->chartLegend()->isHidden(), slices == 0);
        for (int i = 0; i < slices; ++i) {
            // A legend row is the label, a blank and the mark. For three slices the last one is 3
            // of 6 and reads "2 50.0%".
            QCOMPARE(shown->index(i, 0).data().toString(), QString::number(i) + QLatin1Char(' ') + p->chartData().marks.at(i));
            // The colour is taken from the middle of the swatch, where an outline would not count,
            // and compared as rgb values, since two QColor objects can differ in their format and
            // still show the same colour.
            const QImage swatch = shown->index(i, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
            QCOMPARE(swatch.pixelColor(swatch.rect().center()).rgb(), p->pie()->sliceColours().at(i).rgb());
        }
    }

    // The slices take the colours the chart library's light theme gives a
    // pie (read from its own pie of five), clockwise from twelve o'clock,
    // and thousands of thin slices still show their colours rather than
    // their white borders.
    void pieSlices_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("three") << 3;
        // Five years of 365 days. Slices this thin are where borders would cover the colours.
        QTest::newRow("the days of five years") << 1825;
    }
    void pieSlices()
    {
        QFETCH(int, count);
        // The colours are compared as names, so that a failure shows readable hex values.
        QStringList five;
        for (const QColor &c : StatisticsPieItem::colours(5))
            five << c.name();
        QCOMPARE(five, (QStringList{QStringLiteral("#a6d9f2"), QStringLiteral("#4db2e5"), QStringLiteral("#1b88bf"),
                                    QStringLiteral("#125b7f"), QStringLiteral("#092d40")}));
        // The item is painted straight into an image, without scene or view, so it must manage
        // with a null style option and a null widget.
        StatisticsPieItem pie;
        // Equal slices make the index a plain fraction of the count. At a quarter, half and three
        // quarters round these are slices 0, 1 and 2 of three, and slices 456, 912 and 1368 of
        // 1825.
        pie.setSlices(QList<double>(count, 1.0), QStringList(count, QStringLiteral("x")));
        pie.setPlotArea(QRectF(0, 0, 400, 400));   // a radius of 150 around (200, 200)
        QImage drawn(400, 400, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. The white ground is also what the check outside the
        // pie relies on.
        drawn.fill(Qt::white);
        {
            // The painter lives in its own block, so that it has finished with the image before
            // pixels are read from it.
            QPainter painter(&drawn);
            pie.paint(&painter, nullptr, nullptr);
        }
        // Half-way out at three, six and nine o'clock: the slices a quarter,
        // half and three quarters round.
        const QList<std::pair<QPoint, qreal>> places = {{{275, 200}, 0.25}, {{200, 275}, 0.5}, {{125, 200}, 0.75}};
        // The points lie 75 pixels from the centre, half the radius. Y grows downwards in an
        // image, so (200, 275) is six o'clock.
        for (const auto &[at, round] : places) {
            const QColor want = pie.sliceColours().at(int(count * round));
            const QColor got = drawn.pixelColor(at);
            // The three channel differences together may reach 23. At 75 pixels out one of the
            // 1825 slices is about a quarter of a pixel wide, so a pixel mixes several neighbours
            // and cannot match one colour exactly.
            QVERIFY2(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) + std::abs(got.blue() - want.blue()) < 24,
                     qPrintable(QStringLiteral("%1 at %2,%3 instead of %4").arg(got.name()).arg(at.x()).arg(at.y()).arg(want.name())));
        }
        // This point is 180 pixels above the centre, beyond the radius of 150.
        QCOMPARE(drawn.pixelColor(200, 20), QColor(Qt::white));   // outside the pie
    }

    // The picture's format follows the name it is saved under.
    void chartFormats_data()
    {
        // written is the name after saving. It differs from name just in the last row, where the
        // missing extension is filled in as .bmp. The capitals of "b.PNG" are recognised and kept.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("jpeg") << QStringLiteral("a.jpg") << QStringLiteral("a.jpg") << QByteArray("\xFF\xD8\xFF", 3);
        // The escape ends before the P, which is no hexadecimal digit, so the array is the byte
        // 0x89 followed by the letters PNG.
        QTest::newRow("png") << QStringLiteral("b.PNG") << QStringLiteral("b.PNG") << QByteArray("\x89PNG", 4);
        QTest::newRow("bitmap") << QStringLiteral("c.bmp") << QStringLiteral("c.bmp") << QByteArray("BM");
        QTest::newRow("no extension") << QStringLiteral("d") << QStringLiteral("d.bmp") << QByteArray("BM");
    }
    void chartFormats()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        // Not const, because writeChart hands the name really used back through it: "d" returns as
        // "d.bmp", and the checks below read the file under that name.
        QString file = env->root() + QLatin1Char('/') + name;
        QVERIFY(ListStatisticsPane::writeChart(img, file));
        QCOMPARE(file, env->root() + QLatin1Char('/') + written);
        QCOMPARE(head(file, int(magic.size())), magic);
        // Reading the picture back shows that more than the signature was written. A file that
        // does not decode gives a null image, whose size is not 40 by 30.
        QImage back(file);
        QCOMPARE(back.size(), img.size());
    }

    // Statistics of the customers by category, by month and by year, with
    // each chart kind; switching back restores the list.
    void statisticsTab()
    {
        // One window goes through all the steps, and each builds on the state the one before has
        // left: the chart kind, the grouping and the dates carry over.
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        ListStatisticsPane *p = w->StatisticsPane;
        w->TabC_ListOrChart->setCurrentIndex(1);
        QCOMPARE(w->displayMode(), int(ModuleListWindow::Statistics));
        // isHidden tells the widget's own state. isVisible would also be false because of a parent
        // that is not shown.
        QVERIFY(w->TBar_Main->isHidden());
        QVERIFY(!w->SBtn_ListSearch_stat->isHidden());
        QVERIFY(p->SBtn_Chart_Bzt->isChecked());
        QCOMPARE(w->PC_LeftTop->currentIndex(), 1);
        // By the category tree's root: one group per category.
        w->SearchMode = 0;
        // Search mode and tree node are set before the refresh, so that it counts by the root's
        // categories.
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->RefreshStatistics();
        const int groups = w->LV_Report->topLevelItemCount() - 1;   // and "合计"
        // Also guards the indexes below: an empty table would make groups -1.
        QVERIFY(groups > 1);
        QCOMPARE(w->LV_Report->headerItem()->text(1), QStringLiteral("统计项目"));
        QCOMPARE(p->chartData().kind, StatisticsChartData::Pie);
        QCOMPARE(p->chartData().values.size(), groups);
        // The total row follows the groups, so its index equals their number. Its count must agree
        // with the sum of the slices, which ties the chart to the table.
        QCOMPARE(p->chartData().total(), w->LV_Report->topLevelItem(groups)->text(2).toDouble());
        // Lets the event loop carry out pending layout and painting before the window is looked
        // at.
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("stats_pie_by_category")));
        // The list's print on the statistics page prints the page: the
        // chart drawn above the table, every text of both as printed, no
        // picture.
        const ReportDocument page = w->Printing->listReport();
        // The report carries the chart twice, as a picture and as a drawing. The PDF has to use
        // the drawing, as the search for an embedded image below shows.
        QVERIFY(page.FormImage.width() > 400 && page.FormImage.height() > 300);
        QVERIFY(!page.FormDrawing.isNull());
        // One printed row per group and one for the total.
        QCOMPARE(page.rowCount(), groups + 1);
        const QString pagePdf = env->root() + QStringLiteral("/stats_page.pdf");
        QVERIFY(ReportRenderer::writePdf(page, pagePdf));
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(pagePdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/stats_page.pdf"));
        QFile pageFile(pagePdf);
        QVERIFY(pageFile.open(QIODevice::ReadOnly));
        // A picture in a PDF is an object marked /Subtype /Image, so finding no such mark in the
        // raw bytes means that nothing was embedded as pixels.
        QVERIFY(!pageFile.readAll().contains("/Subtype /Image"));
        const QString pageText = PdfText::read(pagePdf);
        // Collects the heading and the item texts, the total's included, to compare their
        // characters with those extracted from the PDF.
        QString tableTexts = QStringLiteral("统计项目");
        for (int r = 0; r <= groups; ++r)
            tableTexts += w->LV_Report->topLevelItem(r)->text(1);
        QVERIFY2(pageText.contains(p->chartData().title) && pageText.contains(w->LV_Report->topLevelItem(0)->text(1)),
                 qPrintable(pageText));
        const QString pageWrong = PdfText::wrongCharacters(tableTexts + p->chartData().labels.join(QString()), pageText);
        QVERIFY2(pageWrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + pageWrong));
        // "统计图打印" prints the chart drawn: every text of it extracts as
        // itself, and it holds no picture.
        const QString chartPdf = env->root() + QStringLiteral("/stats_chart.pdf");
        // The chart's own report goes through the same checks as the page: no embedded picture,
        // and text that can be extracted.
        QVERIFY(ReportRenderer::writePdf(p->chartReport(), chartPdf));
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(chartPdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/stats_chart.pdf"));
        QFile chartFile(chartPdf);
        QVERIFY(chartFile.open(QIODevice::ReadOnly));
        QVERIFY(!chartFile.readAll().contains("/Subtype /Image"));
        const QString chartText = PdfText::read(chartPdf);
        QVERIFY2(chartText.contains(p->chartData().title) && chartText.contains(p->chartData().labels.first()),
                 qPrintable(chartText));
        const QString wrong = PdfText::wrongCharacters(p->chartData().title + p->chartData().labels.join(QString()), chartText);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        // "导出文本" writes the table as text into the plain-text print window.
        registerGenericWindows();
        p->PMN_ReportLV_Text->trigger();
        // The cast gives null both when no window has that name and when it is of another class.
        auto *text = qobject_cast<TextPrintWindow *>(SingleWindows::find(QStringLiteral("TFmLVDatePrint")));
        QVERIFY(text);
        const QStringList lines = text->REM_Date->toPlainText().split(QLatin1Char('\n'));
        // A heading line, the groups and the total, without a line break at the end: three groups
        // make five lines.
        QCOMPARE(lines.size(), groups + 2);
        QVERIFY(lines.first().startsWith(QStringLiteral("序号\t统计项目\t记录数")));
        QVERIFY(lines.last().startsWith(QStringLiteral("合计")));
        // By month as a line.
        p->SBtn_Chart_Xzt->click();
        p->RBtn_Chart_Mon->click();
        QCOMPARE(w->StatGrouping, 2);
        QCOMPARE(w->LV_Report->headerItem()->text(1), QStringLiteral("按月统计"));
        QCOMPARE(p->chartData().kind, StatisticsChartData::Line);
        // value(0) gives an empty string for an empty list, so a missing label fails the check
        // instead of running past the end.
        QVERIFY(p->chartData().labels.value(0).endsWith(QStringLiteral("月")));
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("stats_line_by_month")));
        // By year as bars.
        p->SBtn_Chart_Zzt->click();
        p->RBtn_Chart_Year->click();
        QCOMPARE(w->LV_Report->headerItem()->text(1), QStringLiteral("按年统计"));
        QCOMPARE(p->chartData().kind, StatisticsChartData::Bar);
        // The date filter: this month, by day, as bars.
        p->SBtn_ChartByDate->click();
        QVERIFY(p->ChB_ChartByDate->isChecked());
        QVERIFY(!p->Pnl_Tool->isHidden());
        QCOMPARE(w->StatGrouping, 1);
        // The expected month comes from Clock, the same source of the date as the program's, and
        // not from the system date.
        QCOMPARE(p->DTP_begin->date(), StatisticsPeriod::month(Clock::today()).begin);
        // A period of the year menu.
        p->SpEdt_AvYear->setValue(2024);
        // Year and tag are both set before they are applied, because together they give the dates:
        // 2000 with 2024 is 1 January to 31 December 2024.
        p->setPeriodTag(2000);
        w->ApplyStatisticsPeriod();
        QCOMPARE(p->DTP_begin->date(), QDate(2024, 1, 1));
        QCOMPARE(p->DTP_End->date(), QDate(2024, 12, 31));
        QCOMPARE(p->btnRange->text(), QStringLiteral("全年"));
        QCOMPARE(p->Lbl_Year->text(), QStringLiteral("2024年"));
        // Saving the chart: asked, then written as the name says (into the
        // folder of pictures to look at, when one is named).
        const QString folder = qEnvironmentVariableIsSet("QUENDA_LOOK_DIR") ? qEnvironmentVariable("QUENDA_LOOK_DIR") : env->root();
        for (const QString &name : {QStringLiteral("/saved_chart.jpg"), QStringLiteral("/saved_chart.png")}) {
            // The answer and the file name are laid down before SaveChart is called, since the
            // call returns only after its dialogs are done.
            env->dialogs.answerNext(DialogCall::Yes);
            ModalScript script;
            script.chooseFile(folder + name);
            QVERIFY(p->SaveChart());
        }
        QCOMPARE(head(folder + QStringLiteral("/saved_chart.jpg"), 2), QByteArray("\xFF\xD8", 2));
        QCOMPARE(head(folder + QStringLiteral("/saved_chart.png"), 4), QByteArray("\x89PNG", 4));
        // The signature alone would pass for a truncated file, so the JPEG is also decoded.
        QVERIFY(!QImage(folder + QStringLiteral("/saved_chart.jpg")).isNull());
        // Saying No writes nothing.
        env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!p->SaveChart());
        // Back to the list.
        w->TabC_ListOrChart->setCurrentIndex(0);
        QVERIFY(w->displayMode() != int(ModuleListWindow::Statistics));
        QVERIFY(!w->TBar_Main->isHidden());
    }

    // Back from the statistics, the search bar they opened stays unless it
    // was last closed.
    void searchBarAfterTheStatistics_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        // Of the three stored states just "0" hides the bar. The setting counts as open until
        // somebody has closed the bar.
        QTest::newRow("never set") << QString() << true;
        QTest::newRow("closed") << QStringLiteral("0") << false;
        QTest::newRow("open") << QStringLiteral("1") << true;
    }
    void searchBarAfterTheStatistics()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        // Stored before the window is opened, so the window finds it from the start.
        UserSettings::write(QStringLiteral("qvfListsearch"), stored);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        w->TabC_ListOrChart->setCurrentIndex(1);
        // On the statistics tab the bar shows whatever was stored. The setting has its say on the
        // way back to the list.
        QVERIFY(!w->Pnl_SearchList->isHidden());
        w->TabC_ListOrChart->setCurrentIndex(0);
        QCOMPARE(!w->Pnl_SearchList->isHidden(), shown);
        QCOMPARE(!w->ChB_RelDateSearch->isHidden(), shown);
    }

    // In topic mode without a topic column the statistics refuse.
    void topicRefusal()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        w->TabC_ListOrChart->setCurrentIndex(1);
        // The selection and the topic field are emptied after the switch of tab, so the refresh
        // called below meets exactly this state.
        w->LV_Left->setCurrentItem(nullptr);
        w->SearchMode = 2;
        w->TopicField.clear();
        // Earlier messages are dropped, so the last text can come from this refresh alone.
        env->dialogs.clear();
        w->RefreshStatistics();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选中主题分类列表！"));
    }
};

// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestListStatsCharts)
#include "tst_liststatscharts.moc"
