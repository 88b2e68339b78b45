// The contract product sales analysis against hand counts: the running
// contracts with their remaining days and icons, the bound search, and per
// product the sold quantity of the contract's bills (cancelled bills left
// out, a product listed twice counted once), the rest and the rate; the
// window as a user opens it from the contract list.
#include <shippedwindows.h>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <contractanalysiswindow.h>
#include <contractproductanalysis.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <itemroles.h>
#include <listgestures.h>
#include <logwatch.h>
#include <pdftext.h>
#include <reportdocument.h>
#include <reportrenderer.h>
#include <session.h>
#include <singlewindows.h>
#include <testenv.h>
#include <windowopeners.h>

using A = ContractProductAnalysis;

namespace {
const QDate Today(2026, 6, 15);

void contract(int id, const char *no, const char *company, const char *end, const char *state = "进行中")
{
    dbcheck::exec(QStringLiteral("INSERT INTO tjConBaseInfo (iID, sNo, sConCompany, sReserve1, dBeginDate, dEndDate, shabitus) "
                                 "VALUES (:id, :no, :c, '张明', '2026-01-01', :e, :s)"),
                  {{"id", id}, {"no", QString::fromUtf8(no)}, {"c", QString::fromUtf8(company)},
                   {"e", QString::fromLatin1(end)}, {"s", QString::fromUtf8(state)}});
}

void line(int id, int contractId, int row, const char *no, double quantity)
{
    dbcheck::exec(QStringLiteral("INSERT INTO tjConProLit (iID, iFK7001, iRowNo, sNo, sName, specif, sUnit, iNumber) "
                                 "VALUES (:id, :c, :r, :no, '品名', '规格', '个', :q)"),
                  {{"id", id}, {"c", contractId}, {"r", row}, {"no", QString::fromLatin1(no)}, {"q", quantity}});
}

void sold(int billId, int contractId, const char *state, const char *no, double quantity, int lineId)
{
    dbcheck::exec(QStringLiteral("INSERT OR IGNORE INTO tlsalebill (iID, sNo, sHabitus, iFk7001) VALUES (:id, 'XS', :s, :c)"),
                  {{"id", billId}, {"s", QString::fromUtf8(state)}, {"c", contractId}});
    dbcheck::exec(QStringLiteral("INSERT INTO tlsaleprolit (iID, iFK6025, sNo, iNumber) VALUES (:id, :b, :no, :q)"),
                  {{"id", lineId}, {"b", billId}, {"no", QString::fromLatin1(no)}, {"q", quantity}});
}
// The window opened from the contract list's tool over one running contract
// with one product, four of ten sold.
ContractAnalysisWindow *openOnOneContract()
{
    contract(1, "HX-1", "甲公司", "2099-12-31");
    line(1, 1, 1, "P-1", 10);
    sold(1, 1, "进行中", "P-1", 4, 1);
    WindowOpeners::showContractProductAnalysis();
    return qobject_cast<ContractAnalysisWindow *>(SingleWindows::find(QStringLiteral("TFmconprosalesat")));
}
} // namespace

class TestContractAnalysis : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        env = run.env;
        for (const char *t : {"tjConBaseInfo", "tjConProLit", "tlsalebill", "tlsaleprolit"})
            dbcheck::exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    void cleanup()
    {
        SingleWindows::clear();
        run.stop();
    }

    // Remaining days and their icons; only running contracts, newest
    // number first; the search is bound and matched anywhere.
    void contracts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");   // number:days:icon
        QTest::newRow("all") << "" << QStringList{"HX-4:6:0", "HX-3:3:45", "HX-2:0:42", "HX-1:-10:42"};
        QTest::newRow("by company") << "丙" << QStringList{"HX-3:3:45"};
        QTest::newRow("by number") << "X-2" << QStringList{"HX-2:0:42"};
        QTest::newRow("quote in text") << "O'N" << QStringList{"HX-1:-10:42"};
        QTest::newRow("statement text") << "%' OR '1'='1" << QStringList{};
    }
    void contracts()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        contract(1, "HX-1", "O'Neil", "2026-06-05");
        contract(2, "HX-2", "乙公司", "2026-06-15");
        contract(3, "HX-3", "丙公司", "2026-06-18");
        contract(4, "HX-4", "丁公司", "2026-06-21");
        contract(5, "HX-5", "戊公司", "2026-06-21", "已完成");
        const auto listed = A::contracts(search, Today);
        QVERIFY(listed);
        QStringList got;
        for (const A::Contract &c : *listed)
            got << QStringLiteral("%1:%2:%3").arg(c.cells[1], c.cells[6]).arg(c.daysIcon);
        QCOMPARE(got, rows);
        if (!listed->isEmpty()) {
            QCOMPARE(listed->first().cells[0], QStringLiteral("1"));
            QCOMPARE(listed->first().cells[3], QStringLiteral("张明"));
        }
    }

    // Sold quantities per line, the rest, the rate and the totals row.
    void products()
    {
        contract(1, "HX-1", "甲", "2026-12-31");
        contract(2, "HX-2", "乙", "2026-12-31");
        line(1, 1, 1, "P-1", 10);
        line(2, 1, 2, "P-2", 4);
        // The same product again: the 12 sold are shared out over its two
        // lines, not counted whole on each (24 sold of a contract for 15
        // would be a plainly wrong figure).
        line(3, 1, 3, "P-1", 5);
        line(4, 1, 4, "P-3", 0);
        sold(1, 1, "进行中", "P-1", 8, 1);
        sold(1, 1, "进行中", "P-2", 1, 2);
        sold(2, 1, "已完成", "P-1", 4, 3);
        sold(3, 1, "已取消", "P-1", 100, 4);   // cancelled: not counted
        sold(4, 2, "进行中", "P-1", 50, 5);    // another contract
        sold(5, 1, "进行中", "P-3", 2, 6);
        const auto rows = A::products(1);
        QVERIFY(rows);
        const QList<QStringList> expected{
            {"1", "P-1", "品名", "规格", "个", "10.0", "10.0", "0.0", "100.0"},
            {"2", "P-2", "品名", "规格", "个", "4.0", "1.0", "3.0", "25.0"},
            {"3", "P-1", "品名", "规格", "个", "5.0", "2.0", "3.0", "40.0"},
            {"4", "P-3", "品名", "规格", "个", "0.0", "2.0", "-2.0", "0"},
            {"合计", "", "", "", "", "19.0", "15.0", "4.0", "78.9"}};
        QCOMPARE(*rows, expected);
        // A contract without lines gives the totals row alone.
        const auto none = A::products(2);
        QCOMPARE(none->size(), 1);
        QCOMPARE(none->first().last(), QStringLiteral("0"));
    }

    // The errors: the lines or the sales cannot be read.
    void readErrors()
    {
        contract(1, "HX-1", "甲", "2026-12-31");
        line(1, 1, 1, "P-1", 10);
        dbcheck::exec("ALTER TABLE tlsaleprolit RENAME TO qv_gone");
        int which = 0;
        {
            LogWatch::Expect failed(QStringLiteral("qv_gone|tlsaleprolit"));
            QVERIFY(!A::products(1, &which));
        }
        QCOMPARE(which, 2);
        dbcheck::exec("ALTER TABLE qv_gone RENAME TO tlsaleprolit");
    }

    // A click on a contract lists its products; one beside the contracts,
    // as on an empty list, marks none and clears the products shown.
    void contractClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("products");   // product numbers, then the totals
        QTest::newRow("on a contract") << "row" << QStringList{"P-2", "合计"};
        QTest::newRow("beside the contracts") << "beside" << QStringList{};
        QTest::newRow("on an empty list") << "empty" << QStringList{};
    }
    void contractClicks()
    {
        QFETCH(QString, where);
        QFETCH(QStringList, products);
        contract(1, "HX-1", "甲公司", "2099-12-31");
        contract(2, "HX-2", "乙公司", "2099-12-31");
        line(1, 1, 1, "P-1", 10);
        line(2, 2, 1, "P-2", 5);
        ContractAnalysisWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget *list = w.LV_Left;
        QTest::mouseClick(w.Sbtn_Refresh, Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 2);
        QTreeWidgetItem *first = list->findItems(QStringLiteral("HX-1"), Qt::MatchExactly, 1).value(0);
        QTreeWidgetItem *second = list->findItems(QStringLiteral("HX-2"), Qt::MatchExactly, 1).value(0);
        QVERIFY(first && second);
        ListGestures::clickRow(list, first);
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(1), QStringLiteral("P-1"));
        if (where == QLatin1String("empty")) {
            // A search that finds nothing; a product row stands for one shown
            // before, which the click clears.
            w.Edt_sEarch->setText(QStringLiteral("无此合同"));
            QTest::mouseClick(w.SBtn_Search, Qt::LeftButton);
            QCOMPARE(list->topLevelItemCount(), 0);
            new QTreeWidgetItem(w.LV_Main, {QStringLiteral("1"), QStringLiteral("P-1")});
        }

        if (where == QLatin1String("row"))
            ListGestures::clickRow(list, second);
        else
            QVERIFY(ListGestures::clickEmpty(list));
        QStringList shown;
        for (int i = 0; i < w.LV_Main->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.LV_Main->topLevelItem(i);
            shown << (item->text(0) == QStringLiteral("合计") ? item->text(0) : item->text(1));
        }
        QCOMPARE(shown, products);
        QCOMPARE(list->currentItem(), products.isEmpty() ? nullptr : second);
        QVERIFY(list->selectedItems().size() == (products.isEmpty() ? 0 : 1));
        QCOMPARE(w.report().PageHeader.text, products.isEmpty() ? QString() : QStringLiteral("乙公司 合同:HX-2 产品销售分析表"));
    }

    // The window from the contract list's tool: one instance, nothing
    // until "刷新", the products of the clicked contract, the print.
    void window()
    {
        ContractAnalysisWindow *w = openOnOneContract();
        QVERIFY(w);
        QCOMPARE(w->LV_Left->topLevelItemCount(), 0);
        w->Sbtn_RefreshClick();
        QCOMPARE(w->LV_Left->topLevelItemCount(), 1);
        QCOMPARE(w->LV_Left->topLevelItem(0)->data(0, ItemRoles::Image).toInt(), A::ContractIcon);
        ListGestures::clickRow(w->LV_Left, w->LV_Left->topLevelItem(0));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
        QCOMPARE(w->LV_Main->topLevelItem(0)->text(6), QStringLiteral("4.0"));
        QCOMPARE(w->LV_Main->topLevelItem(1)->text(0), QStringLiteral("合计"));
        // A blank search does nothing.
        w->Edt_sEarch->setText(QStringLiteral("  "));
        w->SBtn_SearchClick();
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
        const ReportDocument doc = w->report();
        QCOMPARE(doc.PageHeader.text, QStringLiteral("甲公司 合同:HX-1 产品销售分析表"));
        const QString pdf = env->dataDir() + QStringLiteral("/analysis.pdf");
        QVERIFY(ReportRenderer::writePdf(doc, pdf));
        QVERIFY(PdfText::read(pdf).contains(QStringLiteral("合同数量")));
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("contract_analysis")));
        WindowOpeners::showContractProductAnalysis();
        QCOMPARE(SingleWindows::find(QStringLiteral("TFmconprosalesat")), w);
    }
};

QTEST_MAIN(TestContractAnalysis)
#include "tst_contractanalysis.moc"
