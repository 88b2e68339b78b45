// The business-card folder on 100,000 cards and 300,000 contacts: a page of
// the card grid (first, middle and last), a search, and opening a card's
// details (summary and the contact, log and fee lists).
// Run: cmake --build build --target bench_cards &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_cards
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cardgridmodel.h>
#include <cardquery.h>
#include <cardswindows.h>
#include <cstdio>
#include <memory>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Contacts, fees and log entries scale with this count through arg(), but the fixed rows in main
// (1100, 1660, 8330), card 77770 and the searched contact and phone number are picked for 100,000
// cards.
constexpr int Cards = 100000;
using BenchTiming::timeMs;

void line(const char *what, double ms, double limit)
{
    std::printf("%-60s %8.2f ms  (limit %.0f ms)%s\n", what, ms, limit, ms > limit ? "  OVER" : "");
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// Four users' cards, a third of them shared, in four categories and the
// bin; three contacts a card; fees and log entries on every tenth card.
bool generate()
{
    // The deletes and the inserts share one transaction, so that emptying the tables is committed
    // only together with the new rows.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // The generated folder takes the place of the demonstration cards,
    // whose ids it would reuse.
    for (const char *table : {"tComs", "tCustoms", "tFee", "tCustomWork"})
        if (!SqlQuery::run(QStringLiteral("DELETE FROM ") + QLatin1String(table)))
            return false;
    // The remainders of n tie the columns together. Every card of admin (n % 4 = 0) lies in 广东;
    // with n % 5 = 0 for 广州 and category 0001, the area measured in main holds each 20th card,
    // 5,000 in all. n % 3 = 0 shares a card and n % 5 = 4 puts it in the bin, 98. Letter K comes
    // from n % 26 = 10, as 65 + 10 is the code of K.
    const bool cards = SqlQuery::run(QStringLiteral(
        "INSERT INTO tComs (iID, sName, sCom, sCountry, sProvence, sCity, sUser, sPinyin, ilmID, sType, sSortNo, "
        "sSortName, sDef1, sValue1, sDef2, sValue2, sDef5, sValue5, dtCreate, iShare) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
        "SELECT n, '名片' || n, '恒信' || (n % 997) || '科技有限公司', '中国', "
        "json_extract('[\"广东\",\"上海\",\"北京\",\"江苏\"]', '$[' || (n % 4) || ']'), "
        "json_extract('[\"广州\",\"深圳\",\"上海\",\"南京\",\"北京\"]', '$[' || (n % 5) || ']'), "
        "json_extract('[\"admin\",\"王芳\",\"李强\",\"赵磊\"]', '$[' || (n % 4) || ']'), "
        "char(65 + n % 26) || 'XKJ', n * 3, '99', "
        "json_extract('[\"0001\",\"0002\",\"0003\",\"0004\",\"98\"]', '$[' || (n % 5) || ']'), '客户名片', "
        "'电话:', '(021)' || (50000000 + n), '传真:', '(021)' || (60000000 + n), '网址:', 'www.c' || n || '.cn', "
        "date('now', '-' || (n % 60) || ' days') || ' 00:00:00', CASE WHEN n % 3 = 0 THEN 1 ELSE 0 END FROM seq")
                                             .arg(Cards));
    // Integer division gives three contacts to a card: n = 4, 5 and 6 all yield card 2.
    const bool contacts = cards && SqlQuery::run(QStringLiteral(
        "INSERT INTO tCustoms (iID, icusID, sName, sSex, sTel, sMobel, sMail, sDept, sDuty, sPinyin) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
        "SELECT n, (n + 2) / 3, json_extract('[\"王\",\"李\",\"张\",\"刘\",\"陈\"]', '$[' || (n % 5) || ']') || '联系' || n, "
        "CASE n % 2 WHEN 0 THEN '男' ELSE '女' END, '(021)' || (70000000 + n), '139' || (10000000 + n), "
        "'p' || n || '@example.cn', '采购部', '经理', 'LX' FROM seq").arg(Cards * 3));
    // Fee n and log entry n both go to card n * 10: card 77770 gets number 7777, with a fee of
    // -(7777 % 300) - 0.5 = -277.5.
    const bool side = contacts && SqlQuery::run(QStringLiteral(
        "INSERT INTO tFee (iID, dtLink, sHint, cPrice, dtDate, sType, sUser) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
        "SELECT n, n * 10, '餐费', -(n % 300) - 0.5, '2026-01-01 00:00:00', '招待费', 'admin' FROM seq").arg(Cards / 10))
        && SqlQuery::run(QStringLiteral(
        "INSERT INTO tCustomWork (iID, lmID, dtDate, sMode, sSubject, cFee, sUser) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) "
        "SELECT n, n * 10, '2026-01-01 00:00:00', '拜访', '拜访客户', 20, 'admin' FROM seq").arg(Cards / 10));
    // side is true only if every insert before it succeeded, so a partly filled folder is not
    // committed.
    return side && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"));
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    useBenchFolders(dir);
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    QApplication app(argc, argv);
    CardsWindows::registerWindows();
    if (!startBenchProgram())
        return 1;
    QElapsedTimer gen;
    gen.start();
    if (!generate()) {
        std::printf("generating the data failed\n");
        return 1;
    }
    std::printf("%d cards and %d contacts ready in %.0f s\n\n", Cards, Cards * 3, gen.elapsed() / 1000.0);
    const QString me = QStringLiteral("admin");

    std::printf("-- a page of the card grid (count, then the cells of one screen) --\n");
    const auto gridPage = [&](const char *what, const CardView &view, int firstRow) {
        BenchBare::compare(what, [&] {
            // The model is built and loaded inside the timed function, so the count is paid for in
            // the measured time.
            CardGridModel m;
            m.setColumnsPerRow(3);
            m.load(view, me);
            // A negative firstRow means the last eight rows. With fewer than eight, say 5, this
            // gives -3, and the bounds of the loop cut that to rows 0 to 4; an empty grid reads
            // nothing.
            const int row = firstRow < 0 ? m.rowCount() - 8 : firstRow;
            for (int r = qMax(0, row); r < qMin(m.rowCount(), row + 8); ++r)
                for (int c = 1; c <= 3; ++c)
                    m.data(m.index(r, c));
        }, {}, 100);
    };
    gridPage("category 0001, first page", CardView::category(QStringLiteral("0001")), 0);
    gridPage("category 0001, middle page", CardView::category(QStringLiteral("0001")), 3000);
    gridPage("category 0001, last page", CardView::category(QStringLiteral("0001")), -1);
    gridPage("recycle bin, first page", CardView::category(QStringLiteral("98")), 0);
    gridPage("search result node (every visible card), last page", CardView::category(QStringLiteral("ooppp")), -1);
    gridPage("letter K, first page", CardView::byLetter(QStringLiteral("K")), 0);
    gridPage("area 广东 / 广州, first page", CardView::byArea(3, QStringLiteral("中国"), QStringLiteral("广东"), QStringLiteral("广州")), 0);
    gridPage("created in the last 10 days, first page", CardView::createdSince(QDate::currentDate().addDays(-10)), 0);

    // The same screens with the count left out (the model is loaded before
    // the clock starts): what reading one page costs by its depth, and the
    // next page after a page already read.
    std::printf("\n-- the page alone, the count excluded --\n");
    const auto pageOnly = [&](const char *what, const CardView &view, int firstRow, int thenRow) {
        // Filled by loaded.before and used by cells() in the timed part; until before has run it
        // is null, so the timed part depends on that hook.
        std::unique_ptr<CardGridModel> m;
        const auto cells = [&](int from) {
            const int row = from < 0 ? m->rowCount() - 8 : from;
            for (int r = qMax(0, row); r < qMin(m->rowCount(), row + 8); ++r)
                for (int c = 1; c <= 3; ++c)
                    m->data(m->index(r, c));
        };
        BenchBare::Options loaded;
        loaded.before = [&](int) {
            m = std::make_unique<CardGridModel>();
            m->setColumnsPerRow(3);
            m->load(view, me);
            // With thenRow set, the page at firstRow is read here, untimed, and the clock covers
            // the page at thenRow; with -1 the page at firstRow is the one timed.
            if (thenRow >= 0)
                cells(firstRow);
        };
        BenchBare::compare(what, [&] { cells(thenRow >= 0 ? thenRow : firstRow); }, loaded, 100);
    };
    const CardView category = CardView::category(QStringLiteral("0001"));
    pageOnly("category 0001, first page", category, 0, -1);
    pageOnly("category 0001, a page a third down", category, 1100, -1);
    pageOnly("category 0001, middle page", category, 1660, -1);
    pageOnly("category 0001, last page", category, -1, -1);
    // Rows 1100 to 1107 are read first, then 1140 to 1147 are timed: a page a little further down,
    // not the adjoining one.
    pageOnly("category 0001, the page after a third down", category, 1100, 1140);
    pageOnly("every visible card, middle page", CardView::category(QStringLiteral("ooppp")), 8330, -1);
    pageOnly("every visible card, last page", CardView::category(QStringLiteral("ooppp")), -1, -1);

    std::printf("\n-- search (cards and contacts, first page) --\n");
    // Contact 4242 is called 张 because 4242 % 5 = 2 picks the third surname; it belongs to card
    // (4242 + 2) / 3 = 1414.
    gridPage("a contact's name (张联系4242)", CardView::search(QStringLiteral("张联系4242"), CardView::CardsAndContacts), 0);
    // 50000000 + 12345 is the phone of card 12345, which is shared as 12345 divides by 3.
    gridPage("a card's phone ((021)50012345)", CardView::search(QStringLiteral("(021)50012345"), CardView::CardsAndContacts), 0);
    // These words stand in the company name of every generated card, while 无此名片 below is written
    // nowhere by generate().
    gridPage("common words (科技)", CardView::search(QStringLiteral("科技"), CardView::CardsAndContacts), 0);
    gridPage("found nowhere (无此名片)", CardView::search(QStringLiteral("无此名片"), CardView::CardsAndContacts), 0);
    gridPage("cards only, found nowhere (无此名片)", CardView::search(QStringLiteral("无此名片"), CardView::CardsOnly), 0);

    std::printf("\n-- opening a card's details --\n");
    // A multiple of ten, since only those cards have a fee and a log entry; this one has one of
    // each and the contacts 233308 to 233310.
    const int card = 77770;
    BenchBare::compare("summary (four counts)", [&] { CardQuery::summary(card); }, {}, 50);
    BenchBare::compare("contacts list", [&] { CardQuery::rows(CardQuery::List::Contacts, card); }, {}, 50);
    BenchBare::compare("contact log with total", [&] { CardQuery::rows(CardQuery::List::Log, card); }, {}, 50);
    BenchBare::compare("fees with total", [&] { CardQuery::rows(CardQuery::List::Fees, card); }, {}, 50);
    std::printf("\nload average at end: %s\n", qPrintable(loadAverage()));
    // Called while app and the temporary folder still exist; both go when main returns.
    ProgramEntry::stop();
    return 0;
}
