// Sales bills on generated data: opening a bill of 200 lines in its editor
// and saving a 200-line bill in the combined mode (header, lines, quote,
// outbound bill with its lines, shipped quantities and stock in one
// transaction), each limit 50 ms; the summary of one bill ("核算") over
// 1,000,000 receipts, invoices and outbound bills, limit 20 ms. Run:
// cmake --build build --target bench_salesbill &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_salesbill
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchtiming.h"
#include <cstdio>
#include <productlinemodel.h>
#include <programentry.h>
#include <recordstore.h>
#include <salebillposting.h>
#include <salebillsummary.h>
#include <session.h>
#include <tadoqueryex.h>
#include <tdm.h>
#include <tfmedittlsalebill.h>
#include <tframeditselpro.h>
#include <transactionguard.h>

namespace {
constexpr int Rows = 1000000;
constexpr int Bills = 200000;
constexpr int BillLines = 200;
constexpr int Products = 400;

bool exec(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::printf("generation failed: %s\n", qPrintable(q.lastError().text()));
    return false;
}

// Bills, and a million receipts, invoices and outbound bills spread over
// them, each written with one prepared statement in one transaction.
bool generate()
{
    TransactionGuard tx;
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("INSERT INTO qvhproductinfo (iID, sSortNo, sSortName, swarehouse, sNo, sName, specif, sunit, "
                             "fEachPrice, fdisprice, fReserve1, fwhnow) VALUES (?,'0001','总仓','总仓',?,?,'A4','台',20,18,9,100000)"));
    for (int i = 1; i <= Products; ++i) {
        q.addBindValue(1000 + i);
        q.addBindValue(QStringLiteral("SB%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("产品%1").arg(i));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO tlsalebill (iID, sSortNo, sSortName, sNo, sHabitus, sCustom, sEmSale, dDate, "
                             "fRealTotalMoney, fprocount) VALUES (?,'0001','产品报价',?,'进行中',?,?,?,1000,10)"));
    static const char *people[] = {"张明", "李静", "王芳", "赵磊"};
    for (int i = 1; i <= Bills; ++i) {
        q.addBindValue(100 + i);
        q.addBindValue(QStringLiteral("XS-GEN-%1").arg(i));
        q.addBindValue(QStringLiteral("客户%1").arg(i % 5000));
        q.addBindValue(QString::fromUtf8(people[i % 4]));
        q.addBindValue(QDate(2025, 1, 1).addDays(i % 700).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        if (!exec(q))
            return false;
    }
    struct Table { const char *sql; const char *done; const char *open; };
    const Table tables[] = {
        {"INSERT INTO tlsalgmoney (iID, sNo, shabitus, fmoney, iFK6025) VALUES (?,?,?,?,?)", "已到账", "未到账"},
        {"INSERT INTO tlExinvoice (iID, sNo, shabitus, fmoneycou, iFK6025) VALUES (?,?,?,?,?)", "已开票", "未开票"},
        {"INSERT INTO tlExpoProMang (iID, sNo, shabitus, fprocount, iFK6025) VALUES (?,?,?,?,?)", "已出库", "未出库"}};
    for (const Table &t : tables) {
        q.prepare(QString::fromUtf8(t.sql));
        for (int i = 1; i <= Rows; ++i) {
            q.addBindValue(1000 + i);
            q.addBindValue(QStringLiteral("G-%1").arg(i));
            q.addBindValue(QString::fromUtf8(i % 4 ? t.done : t.open));
            q.addBindValue(double(i % 300 + 1));
            q.addBindValue(100 + 1 + (i * 7919) % Bills);
            if (!exec(q))
                return false;
        }
    }
    for (int module : {6025, 6072})
        TADOQueryEx::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=:v WHERE iSerNo=:m"),
                         {{QStringLiteral("v"), module == 6025 ? 100 + Bills : 1000 + Rows}, {QStringLiteral("m"), module}});
    return tx.commit();
}

QList<ProductLine> billLines()
{
    QList<ProductLine> lines;
    for (int i = 0; i < BillLines; ++i) {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        const int p = 1 + (i * 7) % Products;
        l.setValue(QStringLiteral("sNo"), QStringLiteral("SB%1").arg(p, 6, 10, QLatin1Char('0')));
        l.setValue(QStringLiteral("sName"), QStringLiteral("产品%1").arg(p));
        l.setValue(QStringLiteral("swarehouse"), QStringLiteral("总仓"));
        l.setValue(QStringLiteral("iNumber"), QString::number(1 + i % 5));
        l.setValue(QStringLiteral("fEachPrice"), QStringLiteral("20"));
        l.setValue(QStringLiteral("fdisprice"), QStringLiteral("18"));
        l.setValue(QStringLiteral("fReserve1"), QStringLiteral("9"));
        lines << l;
    }
    return lines;
}

// A new 200-line bill saved in the combined mode, as the editor saves it.
int saveCombined(bool extended)
{
    ProductLineModel lines;
    lines.ModuleNo = 6025;
    if (extended)
        lines.initExtended(QStringLiteral("tlsaleprolit"), 1);
    else
        lines.bindDocument(0, 6025, QStringLiteral("tlsaleprolit"));
    lines.setLines(billLines());
    SaleBillPosting posting(&lines);
    posting.OutboundCategory = QStringLiteral("0001|销售出库");
    RecordStore store(QStringLiteral("tlsalebill"), 6025);
    store.setFields({RecordField(QStringLiteral("sHabitus")), RecordField(QStringLiteral("sCustom")),
                     RecordField(QStringLiteral("fprocount")), RecordField(QStringLiteral("fRealTotalMoney")),
                     RecordField(QStringLiteral("dDate"))});
    RecordSave s;
    s.values = {{QStringLiteral("sHabitus"), QStringLiteral("进行中")},
                {QStringLiteral("sCustom"), QStringLiteral("基准客户")},
                {QStringLiteral("fprocount"), lines.quantityTotal()},
                {QStringLiteral("fRealTotalMoney"), lines.discountedTotal()},
                {QStringLiteral("dDate"), QDate::currentDate()}};
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("产品报价");
    QString error;
    s.alsoWrite = [&](int id, QString *why) {
        SaleBillPosting::Bill b;
        b.id = id;
        b.number = QStringLiteral("XS-BENCH-%1").arg(id);
        b.buyer = QStringLiteral("基准客户");
        b.date = QDateTime::currentDateTime();
        b.deliveryDue = b.date;
        b.sortNo = QStringLiteral("0001");
        b.receivable = lines.discountedTotal();
        const bool ok = posting.write(b, &error);
        *why = error;
        return ok;
    };
    const StoreResult r = store.save(s);
    posting.finish(r.ok());
    if (!r.ok()) {
        std::printf("save failed: %s %s\n", qPrintable(error), qPrintable(r.error));
        return 0;
    }
    return r.id;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QUENDA_HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return 1;
    }
    session().CurrentUserName = QStringLiteral("admin");
    std::printf("generating %d bills and %d receipts, invoices and outbound bills...\n", Bills, Rows);
    std::fflush(stdout);
    if (!generate())
        return 1;

    std::printf("sales bill of %d lines (limit 50 ms):\n", BillLines);
    for (int mode : {0, 1}) {
        session().ExtendedLineMode = mode;
        int saved = 0;
        const double save = BenchTiming::timeMs([&] { saved = saveCombined(mode == 1); });
        // Opening: the editor's load of the header and its lines.
        TFmEdittlsalebill editor;
        editor.ModuleNo = 6025;
        editor.SortTypeNo = 6410;
        editor.RecordId = saved;
        editor.RightsText = QString(20, QLatin1Char('1'));
        editor.rolesApplied();
        editor.show();
        int shown = 0;
        const double open = BenchTiming::timeMs([&] {
            editor.loadRecord(saved);
            shown = editor.frame()->lines()->lineCount();
        });
        std::printf("  %-8s open %7.1f ms (%d lines)   save with outbound bill and stock %7.1f ms\n",
                    mode ? "extended" : "classic", open, shown, save);
    }

    std::printf("summary of one bill over %d receipts, invoices and outbound bills (limit 20 ms):\n", Rows);
    int bill = 100 + 1;
    double received = 0;
    const double ms = BenchTiming::timeMs([&] {
        const auto s = SaleBillSummary::read(bill);
        received = s ? s->received : -1;
        bill += 997;
    });
    std::printf("  RecalcSummary queries %7.3f ms (received %.2f)\n", ms, received);
    ProgramEntry::stop();
    return 0;
}
