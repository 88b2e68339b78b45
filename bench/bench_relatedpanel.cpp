// The list window's analysis on 1,000,000 customers with as many related
// rows (contact persons, business contacts, sales bills): statistics by
// category, month and year; each related tab of a selected customer; and
// the record overview. Run: cmake --build build --target bench_relatedpanel &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_relatedpanel
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "../tests/listwindow/relatedfixture.h"
#include "benchlistwindow.h"
#include "benchsqltrace.h"
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <cstdio>
#include <cstdlib>
#include <listrowsmodel.h>
#include <liststatisticspane.h>
#include <recordoverviewpane.h>
#include <relatedrecordspanel.h>
#include <modulelistwindow.h>
#include <transactionguard.h>

namespace {
// 1,000,000 unless given as the first argument (a smaller run to try it).
int Rows = 1000000;
using BenchTiming::timeMs;

// One related row per customer in each table, spread over the customers at
// random (some have several, some none), dated over two years around today.
bool generateRelated()
{
    RelatedFixture::ensureCustomerRelations();
    // The fixed seed repeats the same draws on each run with the same number of rows, as long as
    // the order of the draws in the loop stays. The dates still move, since they count from today.
    QRandomGenerator rng(20261212);
    const QDate today = QDate::currentDate();
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // Each statement is prepared once and executed for each row. The values are bound by position,
    // so the addBindValue calls in the loop must follow the order of the question marks, which
    // skip the columns written as constants.
    QSqlQuery busin(QSqlDatabase::database()), person(QSqlDatabase::database()), bill(QSqlDatabase::database());
    busin.prepare(QStringLiteral("INSERT INTO tlsalebusin (sName, sType, dBegDate, dDate, sHabitus, performer, sMemo, iFK6061) "
                                 "VALUES (?,?,?,?,'进行中','张明','',?)"));
    person.prepare(QStringLiteral("INSERT INTO tlcustlm (iFK6061, sName, sSex, sDept, sDuty, sMobel, dDate) "
                                  "VALUES (?,?,?,?,'经理','13900000000',?)"));
    bill.prepare(QStringLiteral("INSERT INTO tlsalebill (sNo, sName, dDate, iFK6061) VALUES (?,?,?,?)"));
    for (int i = 1; i <= Rows; ++i) {
        // bounded(Rows) gives 0 to Rows - 1, so the ids drawn are 1 to Rows. The other two tables
        // draw their own customer, which is why one customer may have contacts but no bills.
        const int customer = 1 + int(rng.bounded(Rows));
        // The draw of 0 to 729 less 365 gives 365 days ago up to 364 days ahead, so there are both
        // past and future rows.
        const QString d = SqlQuery::dateText(today.addDays(qint64(rng.bounded(730)) - 365));
        busin.addBindValue(QStringLiteral("拜访%1").arg(i));
        busin.addBindValue(i % 2 ? QStringLiteral("拜访") : QStringLiteral("电话"));
        busin.addBindValue(d);
        busin.addBindValue(d);
        busin.addBindValue(customer);
        person.addBindValue(1 + int(rng.bounded(Rows)));
        person.addBindValue(QStringLiteral("联系人%1").arg(i));
        person.addBindValue(i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        person.addBindValue(QStringLiteral("部门%1").arg(i % 7));
        person.addBindValue(d);
        bill.addBindValue(QStringLiteral("XS-%1").arg(i));
        bill.addBindValue(QStringLiteral("销售单%1").arg(i));
        bill.addBindValue(d);
        bill.addBindValue(1 + int(rng.bounded(Rows)));
        // A failed insert returns before the commit below is reached.
        for (QSqlQuery *q : {&busin, &person, &bill})
            if (!q->exec()) {
                std::printf("insert failed: %s\n", qPrintable(q->lastError().text()));
                return false;
            }
    }
    return tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"))
           && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}
} // namespace

int main(int argc, char **argv)
{
    // atoi gives 0 for text that is no number, so such an argument, like a negative one, leaves
    // the default in place.
    if (argc > 1 && std::atoi(argv[1]) > 0)
        Rows = std::atoi(argv[1]);
    QTemporaryDir dir;
    useBenchFolders(dir);
    QApplication app(argc, argv);
    if (!startBenchProgram())
        return 1;
    std::printf("generating %d customers and %d rows of each related table...\n", Rows, Rows);
    // Generating takes long, and a buffered output, such as a pipe, would hold the line back until
    // later.
    std::fflush(stdout);
    if (!generateCustomers(Rows)) {
        std::printf("generating the customers failed\n");
        return 2;
    }
    if (!generateRelated())
        return 2;
    // Started after the generation, so the inserts stay out of a trace.
    BenchSqlTrace::startIfAsked();

    ModuleListWindow *w = openModuleList(6061);
    w->FormShow();
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));

    // Statistics by category (the tree's root), by month and by year.
    w->TabC_ListOrChart->setCurrentIndex(1);
    w->SearchMode = 0;
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
    ListStatisticsPane *p = w->StatisticsPane;
    // The order matters: the position in this list is also the index set in Cbb_ChartSatType, so
    // "by month", the third entry, selects index 2.
    const QList<QPair<const char *, QRadioButton *>> groupings = {
        {"by category", p->RBtn_Chart_Mr}, {"by day", p->RBtn_Chart_Day}, {"by month", p->RBtn_Chart_Mon}, {"by year", p->RBtn_Chart_Year}};
    // g must stay a reference, because the index is worked out from its address within the list; a
    // copy would lie outside it.
    for (const auto &g : groupings) {
        g.second->setChecked(true);
        p->Cbb_ChartSatType->setCurrentIndex(int(&g - &groupings.first()));
        const QByteArray what = QByteArray("statistics ") + g.first;
        BenchBare::compare(what.constData(), [&] { w->ApplyStatisticsGrouping(); });
        std::printf("    (%d groups)\n", w->LV_Report->topLevelItemCount() - 1);
    }
    w->TabC_ListOrChart->setCurrentIndex(0);

    // A customer with related rows in every table.
    const int id = SqlQuery::scalar(QStringLiteral("SELECT b.iFK6061 FROM tlsalebusin AS b, tlcustlm AS l, tlsalebill AS s "
                                                      "WHERE l.iFK6061=b.iFK6061 AND s.iFK6061=b.iFK6061 LIMIT 1")).toInt();
    RelatedRecordsPanel *r = w->RelatedPanel;
    // The panel reads the current record of the list; select the customer.
    w->ShowTopic(QStringLiteral("iID"), QString::number(id));
    // The list was just narrowed to one iID, so the first row is the customer wanted.
    w->DB_Main->setCurrentIndex(w->rowsModel()->index(0, 0));
    // Both ids should be the same; if they differ, the figures below belong to another record.
    std::printf("selected customer %d (current %d)\n", id, w->currentRecordId());
    for (int t = 0; t < r->TabCtr_CenterBottom->count(); ++t) {
        // The tab is changed outside the measured call, which then covers filling the panel alone.
        r->setCurrentTab(t);
        const QByteArray what = ("related tab " + r->TabCtr_CenterBottom->tabText(t)).toUtf8();
        BenchBare::compare(what.constData(), [&] { r->ShowRelatedPanel(false); });
        // Page 2 of the stack shows the cards, which are counted in lbDays; otherwise the rows of
        // the grid count. Tab 0 has no rows of its own and prints 0.
        const bool cards = r->Nb_CenterBottom->currentIndex() == 2;
        std::printf("    (%d %s)\n", t == 0 ? 0 : cards ? int(r->lbDays->count()) : r->rowCount(), cards ? "cards" : "rows");
    }
    // From here the tabs are measured as grids instead of cards. Tab 0 is left out, so the loop
    // starts at 1.
    r->ToggleView(false);
    for (int t = 1; t < r->TabCtr_CenterBottom->count(); ++t) {
        r->setCurrentTab(t);
        const QByteArray what = ("related grid " + r->TabCtr_CenterBottom->tabText(t)).toUtf8();
        BenchBare::compare(what.constData(), [&] { r->ShowRelatedPanel(false); });
        std::printf("    (%d rows)\n", r->rowCount());
    }
    r->setCurrentTab(0);
    // Leaving comes first in each run, so that the click opens the overview anew instead of
    // meeting it already open. The time of leaving is therefore part of the figure.
    BenchBare::compare("overview open", [&] {
        w->Overview->leave();
        w->Overview->MMN_StViZhClick();
    });
    std::printf("    (%d future, %d past rows)\n", w->Overview->LV_showinfoClat->topLevelItemCount(),
                w->Overview->LV_showinfoCbef->topLevelItemCount());
    BenchBare::compare("overview refresh", [&] { w->Overview->showRecord(id); });
    // The window has to go before main returns, since widgets must not outlive the QApplication.
    delete w;
    return 0;
}
