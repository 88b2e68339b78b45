// The sales funnel window: its list and picture over the demonstration
// stages, the period buttons, the stage order page, and its print.
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <funnelchart.h>
#include <pdftext.h>
#include <salesfunnelwindow.h>
#include <sqlquery.h>

namespace {
QStringList rowTexts(const QTreeWidget *l, int row)
{
    QStringList t;
    const QTreeWidgetItem *it = l->topLevelItem(row);
    for (int c = 0; c < l->columnCount(); ++c)
        t << it->text(c);
    return t;
}

void quotes()
{
    dbcheck::exec(QStringLiteral("DELETE FROM tlsalechance"));
    const QString today = SqlQuery::dateText(QDate::currentDate());
    const QString lastYear = SqlQuery::dateText(QDate::currentDate().addYears(-1));
    dbcheck::exec(QStringLiteral(
                      "INSERT INTO tlsalechance (iID, sSortNo, sSaleFlow, sCustom, fRealTotalMoney, shabitus, dDate) VALUES "
                      "(1, '0001', '初步接触', '华远', 300, '进行中', :t), (2, '0001', '商务谈判', '东泰', 100, '进行中', :t), "
                      "(3, '0001', '商务谈判', '东泰', 600, '进行中', :y), (4, '0001', '签约', '新宇', 900, '已完成', :t)"),
                  {{QStringLiteral("t"), today}, {QStringLiteral("y"), lastYear}});
}
} // namespace

class TestSalesFunnel : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

    std::unique_ptr<SalesFunnelWindow> open()
    {
        auto w = std::make_unique<SalesFunnelWindow>();
        w->show();
        return w;
    }

private slots:
    void init()
    {
        QVERIFY(run.start());
        quotes();
    }
    void cleanup() { run.stop(); }

    // Every quote at the start, a finished one too, each naming a customer
    // counted (the same customer twice in a stage counts twice): the stages
    // in order, the totals row last, the five stages in the bottom five
    // slices.
    void allQuotes()
    {
        auto w = open();
        const QTreeWidget *l = w->LV_SalesFunnelList;
        QCOMPARE(l->columnCount(), 4);
        QCOMPARE(l->headerItem()->text(1), QStringLiteral("客户数"));
        QCOMPARE(l->topLevelItemCount(), 6);
        QCOMPARE(rowTexts(l, 0), (QStringList{"初步接触", "1", "300.00", "15.8%"}));
        QCOMPARE(rowTexts(l, 3), (QStringList{"商务谈判", "2", "700.00", "36.8%"}));
        QCOMPARE(rowTexts(l, 4), (QStringList{"签约", "1", "900.00", "47.4%"}));
        QCOMPARE(rowTexts(l, 5), (QStringList{"合计", "4", "1900.00", ""}));
        QCOMPARE(l->topLevelItem(5)->data(0, Qt::UserRole).toInt(), -10);
        QVERIFY(l->topLevelItem(5)->font(0).bold());
        // Stage rows of an odd index light blue, the others white.
        for (int r = 0; r < 5; ++r) {
            const QBrush fill = l->topLevelItem(r)->background(2);
            if (r % 2)
                QCOMPARE(fill.color(), QColor(225, 240, 255));
            else
                QCOMPARE(fill.style(), Qt::NoBrush);
        }
        for (int s = 0; s < 3; ++s)
            QVERIFY(!w->Img_salesfunnel->sliceShown(s));
        QCOMPARE(w->Img_salesfunnel->sliceLabel(3), QStringLiteral("初步接触\n15.8%"));
        QCOMPARE(w->Img_salesfunnel->sliceLabel(7), QStringLiteral("签约\n47.4%"));
        QVERIFY(!w->DTP_begin->isVisible());
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("sales_funnel")));
    }

    // The period buttons: this month and this week count the quotes dated
    // in them and show the dates; "所有商机" hides them again.
    void periods()
    {
        auto w = open();
        const QDate today = QDate::currentDate();
        w->Sbtn_Month->click();
        QCOMPARE(w->mode(), SalesFunnelWindow::InPeriod);
        QCOMPARE(w->DTP_begin->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(w->DTP_End->date(), QDate(today.year(), today.month(), today.daysInMonth()));
        QVERIFY(w->DTP_begin->isVisible());
        QCOMPARE(rowTexts(w->LV_SalesFunnelList, 5), (QStringList{"合计", "3", "1300.00", ""}));
        w->Sbtn_Week->click();
        QCOMPARE(w->DTP_begin->date().dayOfWeek(), 1);
        QCOMPARE(w->DTP_begin->date().daysTo(w->DTP_End->date()), 6);
        w->SBtn_Alldate->click();
        w->DTP_begin->setDate(today.addYears(-2));
        w->SBtn_refresh->click();
        QCOMPARE(rowTexts(w->LV_SalesFunnelList, 5).at(1), QStringLiteral("4"));
        w->SBtn_Nodate->click();
        QCOMPARE(w->mode(), SalesFunnelWindow::AllQuotes);
        QVERIFY(!w->DTP_begin->isVisible());
    }

    // Moving stages and saving the order stores the positions 1, 2, 3...
    // and ranks the funnel anew.
    void stageOrder()
    {
        auto w = open();
        QTreeWidget *l = w->LV_ListTitleSet;
        w->SBtn_UpListTitle->click();   // nothing selected: the last row
        QCOMPARE(l->currentItem()->text(0), QStringLiteral("签约"));
        w->SBtn_UpListTitle->click();
        QCOMPARE(l->topLevelItem(3)->text(0), QStringLiteral("签约"));
        QCOMPARE(l->currentItem(), l->topLevelItem(3));
        l->setCurrentItem(l->topLevelItem(0));
        w->SBtn_UpListTitle->click();   // already first
        QVERIFY(!w->SBtn_UpListTitle->isEnabled());
        QVERIFY(w->SBtn_DownListTitle->isEnabled());
        w->SBtn_SaveOrder->click();
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT fReserve1 FROM TllMyBaseInfo WHERE iTypeID=6258 AND sName='签约'")), 4);
        QCOMPARE(w->LV_SalesFunnelList->topLevelItem(3)->text(0), QStringLiteral("签约"));
    }

    // "上移" and "下移" move the marked stage; with none marked (none
    // clicked yet, or the mark taken off the current row) "上移" marks the
    // last stage and "下移" the first, and nothing moves.
    void stageMovesNeedAMark_data()
    {
        QTest::addColumn<QString>("steps");    // "click<N>", "ctrl<N>", "up", "down"
        QTest::addColumn<QList<int>>("order"); // the stages by their first positions
        QTest::addColumn<int>("marked");
        QTest::newRow("上移, none marked") << "up" << QList<int>{0, 1, 2, 3, 4} << 4;
        QTest::newRow("下移, none marked") << "down" << QList<int>{0, 1, 2, 3, 4} << 0;
        QTest::newRow("下移, the mark taken off") << "click2 ctrl2 down" << QList<int>{0, 1, 2, 3, 4} << 0;
        QTest::newRow("上移, the mark taken off") << "click1 ctrl1 up" << QList<int>{0, 1, 2, 3, 4} << 4;
        QTest::newRow("下移, a marked stage") << "click2 down" << QList<int>{0, 1, 3, 2, 4} << 3;
        QTest::newRow("上移 twice after the mark") << "up up" << QList<int>{0, 1, 2, 4, 3} << 3;
    }
    void stageMovesNeedAMark()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, order);
        QFETCH(int, marked);
        auto w = open();
        w->PCtrl_Main->setCurrentIndex(1);
        QTreeWidget *l = w->LV_ListTitleSet;
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(l->topLevelItemCount(), 5);
        QStringList before;
        for (int i = 0; i < 5; ++i)
            before << l->topLevelItem(i)->text(0);
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("up"))
                QTest::mouseClick(w->SBtn_UpListTitle, Qt::LeftButton);
            else if (step == QLatin1String("down"))
                QTest::mouseClick(w->SBtn_DownListTitle, Qt::LeftButton);
            else if (step.startsWith(QLatin1String("ctrl")))
                QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  l->visualItemRect(l->topLevelItem(step.mid(4).toInt())).center());
            else
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                                  l->visualItemRect(l->topLevelItem(step.mid(5).toInt())).center());
        }
        QStringList after, expected;
        for (int i = 0; i < 5; ++i) {
            after << l->topLevelItem(i)->text(0);
            expected << before.at(order.at(i));
        }
        QCOMPARE(after, expected);
        QCOMPARE(l->selectedItems(), QList<QTreeWidgetItem *>{l->topLevelItem(marked)});
    }

    // Without stages the list holds only the totals and the picture keeps
    // its numbered slices; opened by the shared opener under its name.
    void noStages()
    {
        dbcheck::exec(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6258"));
        auto w = open();
        QCOMPARE(w->LV_SalesFunnelList->topLevelItemCount(), 1);
        for (int s = 0; s < FunnelChart::Slices; ++s)
            QCOMPARE(w->Img_salesfunnel->sliceLabel(s), QString::number(s + 1));
    }

    // Printed to PDF drawn, not photographed: the list's titles and figures
    // and the funnel's labels are text (a stage name outside the Basic
    // Multilingual Plane too), the file holds no picture; the picture saved
    // as a file.
    void print()
    {
        const QString rare = QStringLiteral("𠮷初步接触😀");
        dbcheck::exec(QStringLiteral("UPDATE TllMyBaseInfo SET sName=:n WHERE iTypeID=6258 AND sName='初步接触'"), {{QStringLiteral("n"), rare}});
        dbcheck::exec(QStringLiteral("UPDATE tlsalechance SET sSaleFlow=:n WHERE sSaleFlow='初步接触'"), {{QStringLiteral("n"), rare}});
        auto w = open();
        const QString pdf = run.env->root() + QStringLiteral("/funnel.pdf");
        QVERIFY(w->printToPdf(pdf));
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/funnel.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("/Subtype /Image"));
        const QString text = PdfText::read(pdf);
        QStringList expected{QStringLiteral("销售流程"), QStringLiteral("客户数"), QStringLiteral("商机金额"), QStringLiteral("百分比"),
                             QStringLiteral("说明:商机漏斗最多八级"), QStringLiteral("数据来自所有商机报价模块")};
        for (int r = 0; r < w->LV_SalesFunnelList->topLevelItemCount(); ++r)
            expected << rowTexts(w->LV_SalesFunnelList, r).filter(QRegularExpression(QStringLiteral(".")));
        QVERIFY(expected.contains(rare) && expected.contains(QStringLiteral("合计")));
        for (const QString &t : std::as_const(expected))
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in:\n") + text));
        // Each stage's name is in the list and on its slice.
        for (int s = 0; s < FunnelChart::Slices; ++s) {
            const QString name = w->Img_salesfunnel->sliceLabel(s).section(QLatin1Char('\n'), 0, 0);
            if (!name.isEmpty())
                QVERIFY2(text.count(name) >= 2, qPrintable(name + QStringLiteral(" once in:\n") + text));
        }
        const QString png = run.env->root() + QStringLiteral("/funnel.png");
        QVERIFY(w->saveChart(png));
        QImage saved(png);
        QVERIFY(!saved.isNull());
        QVERIFY(TestEnv::lookAt(w->Img_salesfunnel, QStringLiteral("sales_funnel_picture")));
    }
};

QTEST_MAIN(TestSalesFunnel)
#include "tst_salesfunnel.moc"
