// The statistics report and the salesman analysis: their figures against a
// hand calculation over a few bills, quotes and receipts, the periods they
// cover, and the windows as a sales manager reads and prints them.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <coremodules.h>
#include <editortest.h>
#include <exactcents.h>
#include <listgestures.h>
#include <logwatch.h>
#include <pdftext.h>
#include <periodstatistics.h>
#include <reportdocument.h>
#include <reportrenderer.h>
#include <salesmananalysis.h>
#include <salesmananalysiswindow.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <statisticsreportwindow.h>
#include <moduledispatcher.h>
#include <windowopeners.h>

namespace {
// Replaces the contents of four tables with a few rows whose sums can be checked by hand; the
// expected figures below depend on each of them. The tables are emptied first so that rows already
// there cannot enter a sum. Returns false at the first statement that fails, which makes init
// fail.
bool loadBills()
{
    // Several rows sit on an edge on purpose. Bill 4 at 23:30 on 31 March belongs to March, while
    // bill 5 at midnight of 1 April and bill 6 at 23:59 on 29 February do not. Bill 6 has a quote
    // in its salesman's name, and bill 7 has no salesman and no amounts. Receipts 1 and 2 name 李四
    // as agent although bill 1 is 张三's, and receipt 5 belongs to no bill.
    const QStringList sql{
        "DELETE FROM tlsalebill", "DELETE FROM tlsalechance", "DELETE FROM tlsalgmoney", "DELETE FROM tlledmielit",
        "INSERT INTO tlsalebill (iID,sEmSale,sCustom,sHabitus,dDate,fProMoney,fRealTotalMoney,fprocount,fgetmoney,fungetmoney,fwritinvo) VALUES "
        "(1,'张三','甲公司','进行中','2024-03-01 10:00:00',1000,900,10,450,450,300),"
        "(2,'张三','乙公司','已完成','2024-03-01 15:00:00',500,500,5,500,0,500),"
        "(3,'李四','甲公司','进行中','2024-03-15 00:00:00',200,180,2,0,180,0),"
        "(4,'李四','丙公司','已完成','2024-03-31 23:30:00',100,100,1,100,0,0),"
        "(5,'张三','甲公司','进行中','2024-04-01 00:00:00',70,70,1,0,70,0),"
        "(6,'王五''s','丁公司','进行中','2024-02-29 23:59:00',40,40,1,0,40,0),"
        "(7,'','戊公司','进行中','2024-01-10 00:00:00',0,0,0,0,0,0)",
        "INSERT INTO tlsalechance (iID,dDate,fchancemoney) VALUES "
        "(1,'2024-03-01 09:00:00',100),(2,'2024-03-02 09:00:00',0),(3,'2024-03-03 09:00:00',50),(4,'2024-03-04 09:00:00',75)",
        // Receipts: credited to the salesman of their bill, of any state.
        "INSERT INTO tlsalgmoney (iID,iFK6025,sPayCom,shabitus,fmoney,dDate,sEmAgent) VALUES "
        "(1,1,'甲公司','已到账',300,'2024-03-05 10:00:00','李四'),"
        "(2,1,'甲公司','已到账',150,'2024-03-31 18:00:00','李四'),"
        "(3,3,'甲公司','未到账',80,'2024-03-06 10:00:00','李四'),"
        "(4,4,'丙公司','已到账',100,'2024-03-20 10:00:00','李四'),"
        "(5,-1,'散客','已到账',999,'2024-03-07 10:00:00','李四'),"
        "(6,2,'乙公司','已到账',500,'2024-04-02 10:00:00','张三')",
        "INSERT INTO tlledmielit (iID,dDate,finmoney,fexmoney) VALUES "
        "(1,'2024-03-02 10:00:00',1200,0),(2,'2024-03-02 11:00:00',0,300),(3,'2024-03-09 10:00:00',50.5,0)",
    };
    for (const QString &s : sql)
        if (!SqlQuery::run(s))
            return false;
    return true;
}

// Puts the caption in front of the cells, so an index into such a row is one higher than the index
// into Row::cells: the count is 1 here and cells.at(0) there. Icons and marks are left out and
// need checks of their own.
QList<QStringList> rowsOf(const PeriodStatistics::Table &t)
{
    QList<QStringList> rows;
    for (const PeriodStatistics::Row &r : t.rows)
        rows << (QStringList{r.caption} + r.cells);
    return rows;
}

// Reads the texts as the list shows them, one per column of the list, so a comparison also fails
// when the number of columns changes. Children of the rows are not visited.
QList<QStringList> rowsOf(const QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

// Finds a window that was opened indirectly and handed back no pointer. The first top-level widget
// of the type is taken, or null if there is none. This is unambiguous for StatisticsReportWindow
// because cleanup deletes those windows after each test.
template <class W>
W *openWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<W *>(w))
            return found;
    return nullptr;
}

// The period most tests ask for. Both are dates without a time, and the last day counts to its
// end.
const QDate March1(2024, 3, 1);
const QDate March31(2024, 3, 31);
} // namespace

// Checks the sales figures on two levels against the rows of loadBills. The first tests call
// PeriodStatistics and SalesmanAnalysis directly and compare whole tables; the later ones drive
// SalesmanAnalysisWindow and StatisticsReportWindow with clicks and selectors and read the lists,
// the labels and the printed PDF. The environment in run is started and filled anew by init before
// each test and stopped by cleanup, so a test may insert bills of its own without disturbing the
// next.
class TestSalesAnalyses : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    // The order counts: loadBills runs its statements against the database of the environment that
    // run.start brings up. If either step fails, QtTest skips the test itself.
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        QVERIFY(loadBills());
    }
    void cleanup()
    {
        SingleWindows::clear();
        // The windows are collected before the first one is deleted. QPointer covers the case that
        // deleting one window takes another with it: its entry is null by then, and deleting null
        // does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<StatisticsReportWindow *>(w))
                windows << w;
        qDeleteAll(windows);
        // The environment goes last, so that the windows are destroyed while it still exists.
        run.stop();
    }

    // Sales bills of March by day: the last day whole, rates against the
    // net sales, their plain mean, and the analysis row.
    void salesByDay()
    {
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::ByDay, March1, March31);
        QVERIFY(t);
        QCOMPARE(t->columns.size(), 9);
        QCOMPARE(t->columns.at(0).title, QStringLiteral("日期"));
        QCOMPARE(t->columns.at(6).title, QStringLiteral("已收款:元"));
        // The first row is bills 1 and 2: gross 1000 + 500 = 1500, net 900 + 500 = 1400, the
        // discount 100 between them, received 450 + 500 = 950, and the rate 950 / 1400 = 68 %. The
        // day amounts carry a leading blank, the totals do not. The analysis row divides the
        // totals: 1800 / 18 = 100.00 and 1680 / 18 = 93.33 per piece, 120 / 1800 = 6.7 % discount.
        // The mean 56.0 weighs the three days equally; 1050 / 1680 would give 62.5.
        const QList<QStringList> expected{
            {"2024-03-01日", "2", " 1500.00", " 100.00", " 1400.00", " 15", " 950.00", "68", " 800.00"},
            {"2024-03-15日", "1", " 200.00", " 20.00", " 180.00", " 2", " 0.00", "0", " 0.00"},
            {"2024-03-31日", "1", " 100.00", " 0.00", " 100.00", " 1", " 100.00", "100", " 0.00"},
            {"合计", "4", "1800.00", "120.00", "1680.00", "18", "1050.00", "", "800.00"},
            {"", "分析", "产品均价:100.00", "优惠率:6.7%", "产品均价:93.33", "", "", "平均率:56.0", ""},
        };
        QCOMPARE(rowsOf(*t), expected);
        QCOMPARE(t->rows.at(0).icon, 42);   // collected below 100 %
        QCOMPARE(t->rows.at(2).icon, 51);
        QCOMPARE(t->rows.at(3).icon, 20);
        // The totals row is told apart by its mark, so code that uses the table need not compare
        // captions.
        QCOMPARE(int(t->rows.at(3).mark), int(PeriodStatistics::Row::Total));
        QCOMPARE(t->rows.at(4).analysisIcon, 60);
    }

    // The segments 0, 1 and 2 are day, month and year. The quarter counts bill 7 in January, bill
    // 6 in February and bills 1 to 4 in March, six in all; the year adds bill 5 of April. Bill 7
    // counts although its amounts are 0.
    void salesBySegment_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("months of a quarter") << 1 << QDate(2024, 1, 1) << QDate(2024, 3, 31)
                                             << QStringList{"1月", "2月", "3月", "合计", ""}
                                             << QStringList{"1", "1", "4", "6", "分析"};
        QTest::newRow("year") << 2 << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QStringList{"2024年", "合计", ""}
                              << QStringList{"7", "7", "分析"};
        QTest::newRow("one day, late bill included") << 0 << March31 << March31 << QStringList{"2024-03-31日", "合计", ""}
                                                     << QStringList{"1", "1", "分析"};
        // A period without bills has no segment rows, but the totals and the analysis row still
        // appear, so a table of sales bills is never empty here.
        QTest::newRow("nothing") << 0 << QDate(2023, 1, 1) << QDate(2023, 1, 31) << QStringList{"合计", ""}
                                 << QStringList{"0", "分析"};
    }
    void salesBySegment()
    {
        QFETCH(int, segment);
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, counts);
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::Segment(segment), begin, end);
        QVERIFY(t);
        QStringList c, n;
        for (const PeriodStatistics::Row &r : t->rows) {
            c << r.caption;
            // The caption is kept apart from the cells, so cell 0 is the count, or the word 分析 in
            // the analysis row, whose caption is empty.
            n << r.cells.at(0);
        }
        QCOMPARE(c, captions);
        QCOMPARE(n, counts);
    }

    // Without bills: zeros and the average of nothing.
    void noBills()
    {
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::ByDay, QDate(2023, 1, 1), QDate(2023, 1, 31));
        QVERIFY(t);
        // With nothing to divide by, the analysis row stays blank after its label, and the average
        // appears in the totals row instead of the analysis row.
        QCOMPARE(rowsOf(*t), (QList<QStringList>{{"合计", "0", "0.00", "0.00", "0.00", "0", "0.00", "平均率:0.0", "0.00"},
                                                 {"", "分析", "", "", "", "", "", "", ""}}));
    }

    // A period without net sales above 0 shows its net sales in the rate
    // column, marked as below 100, and they count in the mean as they are.
    void rateWithoutSales_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("average");
        QTest::newRow("nothing sold") << 0.0 << "0" << "平均率:0.0";
        // The mean takes the net sales unrounded: 10 January gives 0 and 11 January -50.4, so the
        // mean is -25.2. The -50 shown in the column would have given -25.0.
        QTest::newRow("goods returned") << -50.4 << "-50" << "平均率:-25.2";
    }
    void rateWithoutSales()
    {
        QFETCH(double, net);
        QFETCH(QString, rate);
        QFETCH(QString, average);
        // Bill 8 falls on the day after bill 7, which has no amounts either. The table then has
        // four rows: the two days, the totals and the analysis, which is where the indexes below
        // come from.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebill (iID,dDate,fProMoney,fRealTotalMoney,fprocount,fgetmoney) "
                              "VALUES (8,'2024-01-11 00:00:00',0,:n,0,0)",
                              {{"n", net}}));
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::ByDay, QDate(2024, 1, 10), QDate(2024, 1, 11));
        QVERIFY(t);
        QCOMPARE(t->rows.at(0).cells.at(6), QStringLiteral("0"));
        QCOMPARE(t->rows.at(1).cells.at(6), rate);
        QCOMPARE(t->rows.at(1).icon, 42);
        QCOMPARE(t->rows.at(3).cells.at(6), average);
    }

    // Quotes: the change against the period before; after a period that
    // summed 0 that sum itself.
    void quoteChanges()
    {
        const auto t = PeriodStatistics::sales(6017, PeriodStatistics::ByDay, March1, March31);
        QVERIFY(t);
        QCOMPARE(t->columns.size(), 4);
        // The sums of the four days are 100, 0, 50 and 75. The first day has nothing before it and
        // shows 0%. The second falls by (0 - 100) / 100 = -100%. The third follows a sum of 0 and
        // shows that 0 as its change, and the fourth rises by (75 - 50) / 50 = 50%. Quotes get
        // neither a totals row nor an analysis row.
        QCOMPARE(rowsOf(*t), (QList<QStringList>{{"2024-03-01日", "1", " 100.00元", "0%"},
                                                 {"2024-03-02日", "1", " 0.00元", "-100%"},
                                                 {"2024-03-03日", "1", " 50.00元", "0%"},
                                                 {"2024-03-04日", "1", " 75.00元", "50%"}}));
        QCOMPARE(t->rows.at(0).icon, 51);
        // The icon follows the direction of the change: 73 for the fall, 74 for the rise, and 51
        // where the change shown is 0%.
        QCOMPARE(t->rows.at(1).icon, 73);
        QCOMPARE(t->rows.at(2).icon, 51);
        QCOMPARE(t->rows.at(3).icon, 74);
    }

    // For the account slips, income and expense are summed apart and share one cell: on 2 March
    // 1200 came in and 300 went out in two slips. Receipts have no sum, so their rows end after
    // the count. Receipt 5 counts here although it belongs to no bill; receipt 6 of 2 April lies
    // outside the period.
    void moduleSums_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("account slips, income and expense") << 6031 << "tlledmielit"
            << QList<QStringList>{{"2024-03-02日", "2", "[收1200.00 支300.00]"}, {"2024-03-09日", "1", "[收50.50 支0.00]"}};
        QTest::newRow("receipts, no sum column") << 6079 << "tlsalgmoney"
            << QList<QStringList>{{"2024-03-05日", "1"}, {"2024-03-06日", "1"}, {"2024-03-07日", "1"}, {"2024-03-20日", "1"},
                                  {"2024-03-31日", "1"}};
    }
    void moduleSums()
    {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QList<QStringList>, rows);
        const auto t = PeriodStatistics::module(module, table, PeriodStatistics::ByDay, March1, March31);
        QVERIFY(t);
        QCOMPARE(rowsOf(*t), rows);
        // The sum column is missing altogether when a module has no sum: three columns for the
        // slips, two for the receipts.
        QCOMPARE(t->columns.size(), rows.first().size());
    }

    void moduleQueryFails()
    {
        // Declared ahead of the call, because the failure that names this table happens inside it.
        // The result must be empty in the sense of no table at all, which a caller can tell from a
        // table without rows.
        LogWatch::Expect failed(QStringLiteral("tlnothere"));
        QVERIFY(!PeriodStatistics::module(6019, QStringLiteral("tlnothere"), PeriodStatistics::ByDay, March1, March31));
    }

    // Per salesman: open bills whatever their date, the bills of a month,
    // and the receipts of a month that arrived, credited to the bill's
    // salesman.
    void salesmen_data()
    {
        // The kinds 0, 1 and 2 are the open bills, the sales of the period and its receipts. 张三's
        // open bills are 1 and 5, so 900 + 70 = 970 with 450 + 70 = 520 still open; bill 2 is
        // finished and left out. His March sales are bills 1 and 2, 900 + 500 = 1400. In each of
        // these results the largest total comes first.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QList<QStringList>>("rows");   // name, total, received, open
        QTest::newRow("open bills") << 0 << ""
            << QList<QStringList>{{"张三", "970.00", "450.00", "520.00"}, {"李四", "180.00", "0.00", "180.00"},
                                  {"王五's", "40.00", "0.00", "40.00"}, {"", "0.00", "0.00", "0.00"}};
        QTest::newRow("open bills, own only") << 0 << "李四" << QList<QStringList>{{"李四", "180.00", "0.00", "180.00"}};
        QTest::newRow("March sales, the last day whole") << 1 << ""
            << QList<QStringList>{{"张三", "1400.00", "950.00", "450.00"}, {"李四", "280.00", "100.00", "180.00"}};
        // 张三 gets 300 + 150 = 450 because bill 1 is his, although both receipts name 李四 as agent.
        // 李四 gets 80 + 100 = 180: the 80 counts while still marked 未到账. Receipt 5 has no bill and
        // reaches nobody. Received and open stay 0.00, since the total already is the money
        // received.
        QTest::newRow("March receipts, arrived or not") << 2 << ""
            << QList<QStringList>{{"张三", "450.00", "0.00", "0.00"}, {"李四", "180.00", "0.00", "0.00"}};
    }
    void salesmen()
    {
        QFETCH(int, kind);
        QFETCH(QString, own);
        QFETCH(QList<QStringList>, rows);
        const auto got = SalesmanAnalysis::salesmen(SalesmanAnalysis::Kind(kind), March1, March31, own);
        QVERIFY(got);
        QList<QStringList> texts;
        for (const SalesmanAnalysis::Row &r : *got)
            texts << QStringList{r.name, SalesmanAnalysis::money(r.total), SalesmanAnalysis::money(r.received),
                                 SalesmanAnalysis::money(r.open)};
        QCOMPARE(texts, rows);
    }

    // The same figures one level down, for a single salesman by customer. 甲公司 has two open bills
    // with 张三, numbers 1 and 5, but one March sale, because bill 5 is dated 1 April.
    void customers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QList<QStringList>>("rows");   // name, count, total
        QTest::newRow("open bills") << 0 << "张三" << QList<QStringList>{{"甲公司", "2", "970.00"}};
        QTest::newRow("March sales") << 1 << "张三" << QList<QStringList>{{"甲公司", "1", "900.00"}, {"乙公司", "1", "500.00"}};
        QTest::newRow("March receipts") << 2 << "张三" << QList<QStringList>{{"甲公司", "2", "450.00"}};
        QTest::newRow("March receipts, one not arrived") << 2 << "李四"
            << QList<QStringList>{{"丙公司", "1", "100.00"}, {"甲公司", "1", "80.00"}};
        // The quote in the name must reach the query as part of the value and not end a text
        // inside it.
        QTest::newRow("a name with a quote") << 0 << "王五's" << QList<QStringList>{{"丁公司", "1", "40.00"}};
        // An empty name selects the bills without a salesman, here bill 7; it does not mean all
        // salesmen.
        QTest::newRow("no name, as the totals row has") << 0 << QString() << QList<QStringList>{{"戊公司", "1", "0.00"}};
    }
    void customers()
    {
        QFETCH(int, kind);
        QFETCH(QString, salesman);
        QFETCH(QList<QStringList>, rows);
        const auto got = SalesmanAnalysis::customers(SalesmanAnalysis::Kind(kind), salesman, March1, March31);
        QVERIFY(got);
        QList<QStringList> texts;
        for (const SalesmanAnalysis::Row &r : *got)
            texts << QStringList{r.name, QString::number(r.count), SalesmanAnalysis::money(r.total)};
        QCOMPARE(texts, rows);
    }

    // Stored amounts become cents as money rounds them: half a cent away
    // from zero on the decimal the amount stands for.
    void amountsRoundAsMoney()
    {
        // These amounts have no exact binary form: the double nearest to 1.005 lies slightly below
        // it, and rounding that double would give 1.00 instead of 1.01. The same holds for 0.285
        // and 4.015.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebill (iID,sEmSale,sCustom,sHabitus,dDate,fProMoney,fRealTotalMoney,fprocount,"
                              "fgetmoney,fungetmoney,fwritinvo) VALUES (8,'赵六','己公司','进行中','2024-05-02 10:00:00',"
                              "1.005,1.005,1,0.285,4.015,0)"));
        // The bill is dated May and the period is March; it is found because open bills are taken
        // whatever their date.
        const auto own = SalesmanAnalysis::salesmen(SalesmanAnalysis::OpenBills, March1, March31, "赵六");
        QVERIFY(own);
        QCOMPARE(own->size(), 1);
        QCOMPARE(SalesmanAnalysis::money(own->first().total), QStringLiteral("1.01"));
        QCOMPARE(SalesmanAnalysis::money(own->first().received), QStringLiteral("0.29"));
        QCOMPARE(SalesmanAnalysis::money(own->first().open), QStringLiteral("4.02"));
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::ByDay, QDate(2024, 5, 2), QDate(2024, 5, 2));
        QVERIFY(t);
        QCOMPARE(t->rows.at(0).cells.at(1), QStringLiteral(" 1.01"));
        QCOMPARE(t->rows.at(0).cells.at(5), QStringLiteral(" 0.29"));
    }

    // Thousands of bills add to the cent in the salesman analysis and the
    // period statistics, however large: a REAL sum drifts.
    void thousandsOfBillsAddToTheCent_data()
    {
        // The limit is in cents, so 1000000000000 is ten billion. Even 5000 amounts at the larger
        // limit stay below 5000000000000000000, which still fits into a qint64, so the expected
        // totals cannot overflow.
        QTest::addColumn<qint64>("most");
        QTest::newRow("up to ten billion") << qint64(1000000000000);
        QTest::newRow("up to the largest amount") << qint64(999999999999999);
    }
    void thousandsOfBillsAddToTheCent()
    {
        QFETCH(qint64, most);
        exactcents::Amounts amounts(most);
        qint64 total = 0, received = 0;
        // One transaction around all inserts spares a commit for each of the 5000 rows.
        QVERIFY(SqlQuery::run(QStringLiteral("BEGIN")));
        SqlQuery insert(QStringLiteral(
            "INSERT INTO tlsalebill (iID,sEmSale,sCustom,sHabitus,dDate,fProMoney,fRealTotalMoney,fprocount,fgetmoney,"
            "fungetmoney,fwritinvo) VALUES (:id,'赵六','己公司','进行中',:d,:t,:t,1,:r,:u,:r)"));
        for (int i = 0; i < 5000; ++i) {
            // The whole-number division leaves its remainder in the open part, t - r, so received
            // and open add up to the total exactly: 100 cents become 33 and 67.
            const qint64 t = amounts.next(), r = t / 3;
            total += t;
            received += r;
            // The ids start at 100, clear of the bills 1 to 7, and the days run from 1 to 9 May.
            // Gross and net share one value, as do received and invoiced, which is why the
            // discount below must be 0.00 and two columns must agree.
            insert.bind(QStringLiteral("id"), 100 + i).bind(QStringLiteral("d"), QStringLiteral("2024-05-0%1 10:00:00").arg(1 + i % 9));
            insert.bind(QStringLiteral("t"), exactcents::stored(t)).bind(QStringLiteral("r"), exactcents::stored(r));
            QVERIFY(insert.bind(QStringLiteral("u"), exactcents::stored(t - r)).exec());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("COMMIT")));
        const auto own = SalesmanAnalysis::salesmen(SalesmanAnalysis::OpenBills, March1, March31, "赵六");
        QVERIFY(own);
        QCOMPARE(own->size(), 1);
        QCOMPARE(SalesmanAnalysis::money(own->first().total), exactcents::text(total));
        QCOMPARE(SalesmanAnalysis::money(own->first().received), exactcents::text(received));
        QCOMPARE(SalesmanAnalysis::money(own->first().open), exactcents::text(total - received));
        const auto byCustomer = SalesmanAnalysis::customers(SalesmanAnalysis::OpenBills, "赵六", March1, March31);
        QVERIFY(byCustomer);
        // All these bills name one customer, so the first row has to hold the complete total.
        QCOMPARE(SalesmanAnalysis::money(byCustomer->first().total), exactcents::text(total));
        const auto t = PeriodStatistics::sales(6025, PeriodStatistics::ByMonth, QDate(2024, 5, 1), QDate(2024, 5, 31));
        QVERIFY(t);
        // By month the nine days fall into a single row for May, so the totals are at index 1.
        const QStringList sums = rowsOf(*t).at(1);
        QCOMPARE(sums.at(0), QStringLiteral("合计"));
        QCOMPARE(sums.at(1), QStringLiteral("5000"));
        QCOMPARE(sums.at(2), exactcents::text(total));
        QCOMPARE(sums.at(3), QStringLiteral("0.00"));
        QCOMPARE(sums.at(4), exactcents::text(total));
        QCOMPARE(sums.at(6), exactcents::text(received));
        QCOMPARE(sums.at(8), exactcents::text(received));
    }

    // Both amounts are cents, so 45000 of 90000 is 50.0%. A total of 0 must give 0.0% and not a
    // division by zero; one decimal is kept, as 100 of 300 shows.
    void rates_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << qint64(45000) << qint64(90000) << "50.0%";
        QTest::newRow("nothing received") << qint64(0) << qint64(18000) << "0.0%";
        QTest::newRow("no sales") << qint64(0) << qint64(0) << "0.0%";
        QTest::newRow("a third") << qint64(100) << qint64(300) << "33.3%";
    }
    void rates()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(SalesmanAnalysis::rate(received, total), text);
    }

    // The analysis as the sales bills' list opens it: the month chosen, a
    // salesman clicked, printed to PDF, "刷新" back to the current month.
    void salesmanWindow()
    {
        // The handler has to be in place before the window is opened below, since it does its work
        // while the window is up as a modal dialog.
        run.modal->then([this](QDialog *d) {
            auto *w = qobject_cast<SalesmanAnalysisWindow *>(d);
            if (!w)
                return int(QDialog::Rejected);
            w->show();
            // QCOMPARE and QVERIFY leave the function they stand in with a plain return, which a
            // lambda returning int does not allow. Inside this inner lambda a failed check skips
            // the remaining ones, and the outer one still returns a result for the dialog.
            [&] {
                QCOMPARE(w->windowTitle(), QStringLiteral("业务员客户销售回款 分析表"));
                QCOMPARE(w->Cbb_Type->currentIndex(), 1);
                w->chooseMonth(2024, 3);
                QCOMPARE(w->Lbl_YearMonth->text(), QStringLiteral("2024年3月"));
                // The rates are 950 / 1400 = 67.9% and 100 / 280 = 35.7%. The totals row leaves
                // its rate empty.
                QCOMPARE(rowsOf(w->LV_Main), (QList<QStringList>{
                                                 {"1", "张三", "2024年3月", "1400.00", "950.00", "450.00", "67.9%"},
                                                 {"2", "李四", "2024年3月", "280.00", "100.00", "180.00", "35.7%"},
                                                 {"合计", "", "", "1680.00", "1050.00", "630.00", ""}}));
                w->showSalesman(w->LV_Main->topLevelItem(1));
                QVERIFY(!w->Pnl_bot->isHidden());
                QCOMPARE(w->Lbl_EmSale->text(), QStringLiteral("李四"));
                // 李四's March bills are 3 and 4, one for each customer, and their totals match his
                // row in the list above.
                QCOMPARE(rowsOf(w->LV_bot), (QList<QStringList>{
                                                {"1", "甲公司", "1", "180.00", "0.00", "180.00", "0.0%"},
                                                {"2", "丙公司", "1", "100.00", "100.00", "0.00", "100.0%"},
                                                {"合计", "", "", "280.00", "100.00", "180.00", ""}}));
                // The argument true chooses the customers' list over the salesmen's, both for the
                // title and for the report printed next.
                QCOMPARE(w->listTitle(true), QStringLiteral("李四销售回款_相关单位统计表"));
                const QString pdf = run.env->root() + QStringLiteral("/salesman.pdf");
                QVERIFY(ReportRenderer::writePdf(w->report(true), pdf));
                const QString printed = PdfText::read(pdf);
                for (const char *t : {"李四销售回款_相关单位统计表", "丙公司", "对方单位", "280.00"})
                    QVERIFY2(printed.contains(QString::fromUtf8(t)), qPrintable(printed));
                QVERIFY(TestEnv::lookAt(w, QStringLiteral("salesman-analysis")));
                // "刷新" goes back to the current month; the selectors still show March.
                const QDate today = QDate::currentDate();
                w->Sbtn_Refresh->click();
                QCOMPARE(w->periodBegin(), QDate(today.year(), today.month(), 1));
                QCOMPARE(w->periodEnd(), QDate(today.year(), today.month(), today.daysInMonth()));
                QCOMPARE(w->Lbl_YearMonth->text(), QStringLiteral("%1年%2月").arg(today.year()).arg(today.month()));
                QCOMPARE(w->CBB_Month->currentIndex(), 2);
                QCOMPARE(w->SEdt_Year->value(), 2024);
                // The new kind is read for the current month and not for the March still shown by
                // the selectors. They take effect again when the month is chosen, as the next line
                // does.
                w->Cbb_Type->setCurrentIndex(2);   // a refresh too
                QCOMPARE(w->periodBegin(), QDate(today.year(), today.month(), 1));
                w->chooseMonth(2024, 3);
                QCOMPARE(w->LV_Main->headerItem()->text(3), QStringLiteral("销售收款"));
                // Receipts have no received or open part, so the list shrinks to four columns; the
                // total is 450 + 180 = 630.
                QCOMPARE(rowsOf(w->LV_Main).last(), (QStringList{"合计", "", "", "630.00"}));
            }();
            return int(QDialog::Accepted);
        });
        WindowOpeners::showSalesOutstanding(Module::SalesBill, 1);
        // This also catches a handler that met another dialog or none, in which case the checks
        // inside it would not have run.
        QCOMPARE(run.modal->seen, QStringList{QStringLiteral("TFmsalesoutstand")});
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // A salesman pressed and released beside the salesmen is marked by the
    // list, as Qt's lists do, and his customers are the ones shown.
    void dragFromASalesmanToBeside()
    {
        // Built directly instead of through WindowOpeners. The module and the mode are set before
        // rolesApplied and show, an order kept wherever a test here creates this window itself.
        SalesmanAnalysisWindow w;
        w.ModuleNo = Module::SalesBill;
        w.OpenMode = 0;
        w.rolesApplied();
        w.resize(1000, 700);
        w.show();
        // The gestures below aim at positions taken from the visible rows, so the window has to be
        // on screen with its layout done.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Cbb_Type->setCurrentIndex(1);
        w.chooseMonth(2024, 3);
        QTreeWidget *list = w.LV_Main;
        QCOMPARE(list->topLevelItemCount(), 3);
        // Starting from 张三 makes the change visible: the label must move on to 李四.
        ListGestures::clickRow(list, list->topLevelItem(0));
        QCOMPARE(w.Lbl_EmSale->text(), QStringLiteral("张三"));
        // The release needs a point without a row; the window was made large enough for one to
        // exist below its three rows.
        QVERIFY(ListGestures::hasEmptyPoint(list));
        // The press lands on 李四's row and the release beside the rows. The customers must follow
        // the row that became current, not the place where the button was let go.
        ListGestures::dragAt(list->viewport(), list->visualItemRect(list->topLevelItem(1)).center(),
                             ListGestures::emptyPoint(list));
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QCOMPARE(w.Lbl_EmSale->text(), QStringLiteral("李四"));
        QCOMPARE(rowsOf(w.LV_bot).first().at(1), QStringLiteral("甲公司"));
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The year runs from 1 to 10000; the year 10000 names no month a date
    // can hold: it is refused with a message and the period stays.
    void yearBeyondTheCalendar()
    {
        SalesmanAnalysisWindow w;
        w.ModuleNo = Module::SalesBill;
        w.OpenMode = 0;
        w.rolesApplied();
        w.show();
        w.Cbb_Type->setCurrentIndex(1);
        QCOMPARE(w.SEdt_Year->minimum(), 1);
        QCOMPARE(w.SEdt_Year->maximum(), 10000);
        w.chooseMonth(9999, 12);
        QCOMPARE(w.periodEnd(), QDate(9999, 12, 31));
        // Messages up to this point are dropped, so the one expected below can only come from the
        // step to the year 10000.
        run.env->dialogs.clear();
        w.SEdt_Year->setFocus();
        // A real key press raises the spin box from 9999 to 10000 while the month stays December,
        // hence the date named in the message.
        QTest::keyClick(w.SEdt_Year, Qt::Key_Up);
        QCOMPARE(w.SEdt_Year->value(), 10000);
        QCOMPARE(run.env->dialogs.texts(), QStringList{QStringLiteral("无效的日期：10000年12月")});
        QCOMPARE(run.env->dialogs.calls().first().kind, DialogCall::Error);
        // The spin box keeps 10000 after the refusal, but the period and its label remain at the
        // last valid month.
        QCOMPARE(w.periodEnd(), QDate(9999, 12, 31));
        QCOMPARE(w.Lbl_YearMonth->text(), QStringLiteral("9999年12月"));
    }

    // A click on a salesman lists his customers' open bills; one on "合计",
    // whose name is empty, lists the bills that name no salesman; one beside
    // the rows, with 李四's customers shown before, marks no row and empties
    // the customers.
    void salesmanClicks_data()
    {
        // An empty row text means a click beside the rows. The column salesman is what the label
        // shows afterwards; beside the rows it keeps 李四 although his customers are gone, and then
        // not even a totals row is left.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QList<QStringList>>("customers");
        QTest::newRow("a salesman") << "李四" << "李四"
                                  << QList<QStringList>{{"1", "甲公司", "1", "180.00", "0.00", "180.00", "0.0%"},
                                                        {"合计", "", "", "180.00", "0.00", "180.00", ""}};
        // The totals row has no name in its name column, so the click asks for an empty salesman
        // and finds bill 7 of 戊公司.
        QTest::newRow("the totals") << "合计" << ""
                                  << QList<QStringList>{{"1", "戊公司", "1", "0.00", "0.00", "0.00", "0.0%"},
                                                        {"合计", "", "", "0.00", "0.00", "0.00", ""}};
        QTest::newRow("beside the rows") << "" << "李四" << QList<QStringList>{};
    }
    void salesmanClicks()
    {
        QFETCH(QString, row);
        QFETCH(QString, salesman);
        QFETCH(QList<QStringList>, customers);
        SalesmanAnalysisWindow w;
        w.ModuleNo = Module::SalesBill;
        w.OpenMode = 0;
        w.rolesApplied();
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget *list = w.LV_Main;
        // Salesmen are found by the name in column 1, the totals row by 合计 in column 0. The two
        // cannot be confused, because column 0 of a salesman holds his running number.
        const auto rowOf = [list](const QString &text) -> QTreeWidgetItem * {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = list->topLevelItem(i);
                if (item->text(1) == text || item->text(0) == text)
                    return item;
            }
            return nullptr;
        };
        QVERIFY(rowOf(QStringLiteral("李四")) && rowOf(QStringLiteral("合计")));
        // 张三 is clicked first so that the customers' list is filled; an empty or changed list
        // afterwards is then the work of the click under test.
        ListGestures::clickRow(list, rowOf(QStringLiteral("张三")));
        QVERIFY(w.LV_bot->topLevelItemCount() > 0);
        if (row.isEmpty()) {
            ListGestures::clickRow(list, rowOf(QStringLiteral("李四")));
            QVERIFY(ListGestures::clickEmpty(list));
            QVERIFY(!list->currentItem());
            QVERIFY(list->selectedItems().isEmpty());
        } else {
            ListGestures::clickRow(list, rowOf(row));
        }
        QCOMPARE(w.Lbl_EmSale->text(), salesman);
        QCOMPARE(rowsOf(w.LV_bot), customers);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The own bills only, through the user's own list.
    void ownAnalysis()
    {
        // The name has to be set before the window is created, since it decides whose bills are
        // read.
        session().CurrentUserName = QStringLiteral("李四");
        SalesmanAnalysisWindow w;
        w.ModuleNo = Module::MySalesBill;
        w.OpenMode = 0;
        w.rolesApplied();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("我的销售回款分析"));
        // Of 李四's two bills only number 3 is open, so the finished bill 4 does not appear. The
        // period column says 至今 because open bills are taken up to now, and the year selector is
        // hidden for the same reason.
        QCOMPARE(rowsOf(w.LV_Main), (QList<QStringList>{{"1", "李四", "至今", "180.00", "0.00", "180.00", "0.0%"},
                                                        {"合计", "", "", "180.00", "0.00", "180.00", ""}}));
        QVERIFY(w.SEdt_Year->isHidden());
    }

    // Opened as the statistics of every module: a click on a module counts
    // its records with its sum, a click on a group only folds it; a click
    // beside the items works on the item left selected.
    void everyModulesStatistics()
    {
        StatisticsReportWindow w;
        w.RequestedModuleNo = Module::StatisticsView;
        w.rolesApplied();
        w.resize(900, 700);
        w.show();
        QVERIFY(w.TV_Left->topLevelItemCount() > 1);
        QTreeWidgetItem *group = w.TV_Left->topLevelItem(0);
        // Groups carry a negative number where a module carries its module number; this is how a
        // click tells the two apart.
        QVERIFY(group->data(0, Qt::UserRole).toInt() < 0);
        QTreeWidgetItem *contacts = nullptr;
        for (QTreeWidgetItemIterator it(w.TV_Left); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == Module::BusinessContact)
                contacts = *it;
        QVERIFY(contacts);
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebusin (iID,sName,dDate,fSpend) VALUES (9001,'a','2024-03-05 10:00:00',12.5),"
                              "(9002,'b','2024-03-05 11:00:00',7.5)"));
        // Folding everything and then opening just the parents of the wanted item makes it
        // clickable and keeps the tree short, which leaves an empty spot for the clicks beside the
        // items.
        w.TV_Left->collapseAll();
        for (QTreeWidgetItem *up = contacts->parent(); up; up = up->parent())
            up->setExpanded(true);
        w.SpEdt_AvYear->setValue(2024);
        ListGestures::clickRow(w.TV_Left, contacts);
        QCOMPARE(w.TV_Left->currentItem(), contacts);
        // The range is applied to the year set above and to the module clicked, so the two records
        // of 5 March appear as 12.5 + 7.5 = 20.00.
        w.chooseRange(1003);
        QCOMPARE(w.selectedTable(), QStringLiteral("tlsalebusin"));
        QCOMPARE(w.LV_Main->headerItem()->text(2), QStringLiteral("金额/数量"));
        QCOMPARE(rowsOf(w.LV_Main), (QList<QStringList>{{"2024-03-05日", "2", "20.00"}}));
        // The window does not know of this third record. It can appear in the list only if the
        // click beside the items reckons the figures again.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebusin (iID,sName,dDate,fSpend) VALUES (9003,'c','2024-03-06 09:00:00',1)"));
        QVERIFY(ListGestures::clickEmpty(w.TV_Left));
        QCOMPARE(w.TV_Left->currentItem(), contacts);
        QCOMPARE(rowsOf(w.LV_Main), (QList<QStringList>{{"2024-03-05日", "2", "20.00"}, {"2024-03-06日", "1", "1.00"}}));

        w.TV_Left->collapseAll();
        ListGestures::clickRow(w.TV_Left, group);
        QVERIFY(group->isExpanded());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);   // the last result stays
        // The group is the selected item now, so a click beside the items folds it again, and the
        // figures of the module shown before remain.
        QVERIFY(ListGestures::clickEmpty(w.TV_Left));
        QCOMPARE(w.TV_Left->currentItem(), group);
        QVERIFY(!group->isExpanded());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The report opened for 6088: the sales summary alone, this month by
    // day, then March of 2024 chosen from the year menu; printed to PDF.
    // A click in the statistics tree, on its item or beside it, reckons the
    // figures again for the item that is selected; with none selected
    // nothing is reckoned.
    void statisticsTreeClicks_data()
    {
        // March starts with five rows: three days, the totals and the analysis. The bill added
        // later falls on 20 March, a day without bills so far, so six rows mean that the figures
        // were reckoned again and five that they were not.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows");
        QTest::newRow("on the item") << "row" << 6;
        QTest::newRow("beside the item") << "beside" << 6;
        QTest::newRow("beside, none selected") << "none" << 5;
    }
    void statisticsTreeClicks()
    {
        QFETCH(QString, where);
        QFETCH(int, rows);
        // The window is opened through the dispatcher, as a module, and then looked up among the
        // top-level windows.
        ModuleDispatcher().open({.ParentId = 0,
                                 .UserId = session().LoginUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = Module::StatisticsReport});
        auto *w = openWindow<StatisticsReportWindow>();
        QVERIFY(w);
        w->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->SpEdt_AvYear->setValue(2024);
        w->chooseRange(1003);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 5);
        // Inserted after the first result is on screen, so the row count depends on the click
        // alone.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebill (iID,sEmSale,sCustom,sHabitus,dDate,fProMoney,fRealTotalMoney,fprocount,"
                              "fgetmoney,fungetmoney,fwritinvo) VALUES (20,'张三','甲公司','进行中','2024-03-20 10:00:00',"
                              "10,10,1,0,10,0)"));
        QTreeWidget *tree = w->TV_Left;
        if (where == QLatin1String("none"))
            tree->setCurrentItem(nullptr);
        if (where == QLatin1String("row"))
            ListGestures::clickRow(tree, tree->topLevelItem(0));
        else
            QVERIFY(ListGestures::clickEmpty(tree));
        QCOMPARE(w->LV_Main->topLevelItemCount(), rows);
        QCOMPARE(tree->currentItem(), where == QLatin1String("none") ? nullptr : tree->topLevelItem(0));
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The report opened for this module offers one item, so its tree has a single entry, already
    // selected and reckoned as the sales bills 6025 for the current month.
    void statisticsWindow()
    {
        ModuleDispatcher().open({.ParentId = 0,
                                 .UserId = session().LoginUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = Module::StatisticsReport});
        auto *w = openWindow<StatisticsReportWindow>();
        QVERIFY2(w, qPrintable(run.env->dialogs.texts().join(" / ")));
        QCOMPARE(w->TV_Left->topLevelItemCount(), 1);
        QCOMPARE(w->TV_Left->topLevelItem(0)->text(0), QStringLiteral("销售一览表"));
        QVERIFY(w->Sbtn_Month->isChecked());
        QCOMPARE(w->selectedModule(), 6025);
        QCOMPARE(w->selectedTable(), QStringLiteral("tlsalebill"));
        QCOMPARE(w->periodBegin(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));

        // The year goes in first, because the range picks a month of the year shown in the spin
        // box: March of 2024 runs from 2024-03-01 to 2024-03-31.
        w->SpEdt_AvYear->setValue(2024);
        w->chooseRange(1003);
        QCOMPARE(w->btnRange->text(), QStringLiteral("三月"));
        QCOMPARE(w->Lbl_DateInfo->text(), QStringLiteral("从2024-03-01至2024-03-31"));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 5);
        QCOMPARE(w->LV_Main->topLevelItem(3)->text(0), QStringLiteral("合计"));
        // Column 7 is the rate column; in the analysis row it holds the same mean of 56.0 that
        // salesByDay works out.
        QCOMPARE(w->LV_Main->topLevelItem(4)->text(7), QStringLiteral("平均率:56.0"));
        const QString pdf = run.env->root() + QStringLiteral("/statistics.pdf");
        QVERIFY(ReportRenderer::writePdf(w->report(), pdf));
        const QString printed = PdfText::read(pdf);
        // The PDF is read back as text, so title, period, a day, the mean and the name of the
        // person who drew it up are checked on the printed page and not just in the window.
        for (const char *t : {"销售一览表", "从2024-03-01至2024-03-31", "平均率:56.0", "2024-03-15日", "制表:admin"})
            QVERIFY2(printed.contains(QString::fromUtf8(t)), qPrintable(printed));
        // This range switches the segment from days to months as well, and the first row becomes
        // January, the month of bill 7.
        w->chooseRange(1100);
        QCOMPARE(w->Cbb_ChartSatType->currentIndex(), 1);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(0), QStringLiteral("1月"));
        // "本月" is this month again, in the current year.
        w->thisMonth();
        QCOMPARE(w->SpEdt_AvYear->value(), QDate::currentDate().year());
        w->chooseRange(1003);
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("statistics-report")));
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }
};

QTEST_MAIN(TestSalesAnalyses)
#include "tst_salesanalyses.moc"
