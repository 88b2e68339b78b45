// The sales funnel's figures over 1,000,000 quotes spread over three years
// and over the stages (a tenth of them ended): all quotes, this month,
// this week, and a period holding every quote, each the median of five
// counts. Run: cmake --build build --target bench_funnel &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_funnel [quotes]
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
    qputenv("QUENDA_HOME", temp.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (temp.path() + QStringLiteral("/config")).toUtf8());
    QApplication app(argc, argv);
    const int quotes = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
    // The quotes' stage keys and the funnel's indexes come with the sales
    // windows' upgrade step.
    SalesWindows::registerWindows();
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    std::printf("generating %d quotes...\n", quotes);
    std::fflush(stdout);
    QElapsedTimer gen;
    gen.start();
    if (!generate(quotes))
        return 1;
    std::printf("generated in %.1f s\n\n", gen.elapsed() / 1000.0);

    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    struct Case { const char *name; QDate from, to; };
    const Case cases[] = {
        {"所有商机 (all open quotes)", QDate(), QDate()},
        {"本月 (this month)", QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())},
        {"本周 (this week)", monday, monday.addDays(6)},
        {"任意时间, three years", today.addYears(-3), today},
    };
    std::printf("%-30s %12s %12s %10s\n", "period", "customers", "amount", "ms");
    SalesFunnelQuery f;
    if (!f.loadStages())
        return 1;
    for (const Case &c : cases) {
        bool ok = true;
        const double ms = BenchTiming::timeMs([&] { ok = ok && f.loadStages() && f.count(QString(), c.from, c.to); });
        if (!ok)
            return 1;
        std::printf("%-30s %12lld %12s %10.1f\n", c.name, f.total().customers,
                    qPrintable(SalesFunnelQuery::amountText(f.total().amountCents)), ms);
    }
    ProgramEntry::stop();
    return 0;
}
