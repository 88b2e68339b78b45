// The sales funnel's figures over 1,000,000 quotes spread over three years
// and over the stages (a tenth of them ended): all quotes, this month,
// this week, and a period holding every quote, each the median of five
// counts, and the funnel window as a user opens it, each beside the library
// running the same statements. Run: cmake --build build --target bench_funnel
// && QT_QPA_PLATFORM=offscreen build/bench/bench_funnel [quotes]
#include "benchbare.h"
#include "benchstart.h"
#include "benchtiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <programentry.h>
#include <quotestage.h>
#include <salesfunnelquery.h>
#include <saleswindows.h>
#include <salesfunnelwindow.h>
#include <QToolButton>
#include <memory>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
bool generate(int quotes)
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    const QStringList stages{"初步接触", "需求确认", "方案报价", "商务谈判", "签约"};
    // Each quote keeps its stage's key, as the quote editor saves it.
    QList<QVariant> keys;
    for (const QString &s : stages)
        keys << QuoteStage::keyOf(s);
    QRandomGenerator rng(11);
    const QDate today = QDate::currentDate();
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("INSERT INTO tlsalechance (sSortNo, sSaleFlow, iSaleFlow, sCustom, fRealTotalMoney, shabitus, dDate) "
                             "VALUES (?,?,?,?,?,?,?)"));
    for (int i = 0; i < quotes; ++i) {
        q.addBindValue(rng.bounded(4) == 0 ? QStringLiteral("0002") : QStringLiteral("0001"));
        const int stage = int(rng.bounded(int(stages.size())));
        q.addBindValue(stages.at(stage));
        q.addBindValue(keys.at(stage));
        q.addBindValue(QStringLiteral("客户%1").arg(rng.bounded(20000)));
        q.addBindValue(double(rng.bounded(1000000)) / 100.0);
        q.addBindValue(rng.bounded(10) == 0 ? QStringLiteral("已完成") : QStringLiteral("进行中"));
        q.addBindValue(SqlQuery::dateText(today.addDays(-qint64(rng.bounded(3 * 365)))));
        if (!q.exec())
            return false;
    }
    return tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"));
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    const int quotes = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    // The quotes' stage keys and the funnel's indexes come with the sales
    // windows' upgrade step.
    SalesWindows::registerWindows();
    if (!BenchStart::asAdministrator())
        return 1;
    const bool present = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalechance")).toInt() >= quotes;
    if (!BenchTiming::ensureData(home, present, QStringLiteral("%1 quotes").arg(quotes), [&] { return generate(quotes); }))
        return 1;

    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    struct Case { const char *name; QDate from, to; };
    const Case cases[] = {
        {"所有商机 (all open quotes)", QDate(), QDate()},
        {"本月 (this month)", QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())},
        {"本周 (this week)", monday, monday.addDays(6)},
        {"任意时间, three years", today.addYears(-3), today},
    };
    BenchTiming::heading("the funnel's counts, each in a query of its own");
    for (const Case &c : cases) {
        bool ok = true;
        SalesFunnelQuery::Stage total;
        BenchBare::compare(c.name, [&] {
            SalesFunnelQuery f;
            ok = ok && f.loadStages() && f.count(QString(), c.from, c.to);
            total = f.total();
        });
        if (!ok)
            return 1;
        std::printf("    %lld customers, %s\n", total.customers, qPrintable(SalesFunnelQuery::amountText(total.amountCents)));
    }
    BenchBare::compare("所有商机, the file not in the system's cache", [&] {
        SalesFunnelQuery f;
        if (!f.loadStages() || !f.count(QString()))
            std::printf("    the count failed\n");
    }, {.cold = true});

    // As a user meets it: the window opened, its first count shown, and a
    // period button clicked in a window just opened.
    BenchTiming::heading("the funnel window");
    std::unique_ptr<SalesFunnelWindow> w;
    BenchBare::compare("opened: its stages and the count of every open quote", [&] {
        w = std::make_unique<SalesFunnelWindow>();
        w->show();
    }, {.before = [&](int) { w.reset(); }});
    const auto fresh = [&](int) {
        w = std::make_unique<SalesFunnelWindow>();
        w->show();
    };
    BenchBare::compare("\"本月\" clicked in a window just opened", [&] { w->Sbtn_Month->click(); }, {.before = fresh});
    BenchBare::compare("\"任意时间\" clicked in a window just opened", [&] { w->SBtn_Alldate->click(); }, {.before = fresh});
    w.reset();
    ProgramEntry::stop();
    return 0;
}
