// Contracts on generated data: 100,000 sales contracts with 1,000,000
// settlements and 1,000,000 business contacts among them. The money
// figures of one contract (RecalcContractSums, limit 20 ms), widget-free
// and in the editor; saving and opening a sales and a purchase contract of
// 500 lines and 50 clauses in their editor (limit 50 ms each). Run:
// cmake --build build --target bench_contracts &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_contracts
// QUENDA_BENCH_DATA=<folder> keeps the generated database there for the
// next run; QUENDA_BENCH_TRACE=<ms> prints the statements slower than that.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "benchdocument.h"
#include "benchstart.h"
#include "benchbare.h"
#include "benchtiming.h"
#include <contracteditor.h>
#include <contractkind.h>
#include <contractswindows.h>
#include <contractsums.h>
#include <cstdio>
#include <memory>
#include <vector>
#include <productswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
using BenchTiming::line;
using BenchTiming::timeMs;
constexpr int Contracts = 100000;
constexpr int Settlements = 1000000;
constexpr int Contacts = 1000000;
constexpr int FirstId = 100000;    // far above the demonstration rows (business contacts reach 1006)
constexpr int DocumentLines = 500;
constexpr int Clauses = 50;

// The contracts, then their settlements and business contacts, ten of
// each per contract, spread over the contracts so that a contract's rows
// lie far apart in the file. Each table is written with one prepared
// statement in one transaction; a failed statement prints its error.
bool executed(QSqlQuery &q)
{
    if (q.exec())
        return true;
    std::printf("  %s: %s\n", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
    return false;
}

bool generate()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QSqlQuery c(QSqlDatabase::database());
    QSqlQuery s(QSqlDatabase::database());
    QSqlQuery b(QSqlDatabase::database());
    if (!c.prepare(QStringLiteral("INSERT INTO tjConBaseInfo (iID, sSortNo, sSortName, sNo, sName, sConCompany, "
                                  "sServiceCompany, fMoney, shabitus, sJudge, dDate, sConType, iFk6061) "
                                  "VALUES (?,'0001','产品销售合同',?,?,?,'上海瑞丰科技有限公司',?,'进行中','未审核',?,'销售合同',3)"))
        || !s.prepare(QStringLiteral("INSERT INTO tjConPayCheck (iID, iFK7001, sSortNo, sSortName, sNo, fGetMoney, "
                                     "fPayMoney, sHabitus, dDate) VALUES (?,?,'0001','产品销售合同',?,?,?,?,?)"))
        || !b.prepare(QStringLiteral("INSERT INTO tlsalebusin (iID, iFK7001, sSortNo, sName, fSpend, dDate) "
                                     "VALUES (?,?,'0001',?,?,?)")))
        return false;
    const QString date = SqlQuery::dateText(QDate(2026, 6, 1));
    for (int i = 0; i < Contracts; ++i) {
        c.addBindValue(FirstId + i);
        c.addBindValue(QStringLiteral("HX-260601-%1").arg(i, 6, 10, QLatin1Char('0')));
        c.addBindValue(QStringLiteral("打印设备供货%1").arg(i));
        c.addBindValue(QStringLiteral("客户单位%1").arg(i % 5000));
        c.addBindValue(double(10000 + i % 9000));
        c.addBindValue(date);
        if (!executed(c))
            return false;
    }
    for (int i = 0; i < Settlements; ++i) {
        s.addBindValue(FirstId + i);
        s.addBindValue(FirstId + i % Contracts);
        s.addBindValue(QStringLiteral("HZ-260601-%1").arg(i, 7, 10, QLatin1Char('0')));
        s.addBindValue(double(100 + i % 50));
        s.addBindValue(i % 7 == 0 ? 20.0 : 0.0);
        s.addBindValue(i % 3 == 0 ? QStringLiteral("未结算") : QStringLiteral("已结算"));
        s.addBindValue(date);
        if (!executed(s))
            return false;
    }
    for (int i = 0; i < Contacts; ++i) {
        b.addBindValue(FirstId + i);
        b.addBindValue(FirstId + i % Contracts);
        b.addBindValue(QStringLiteral("拜访%1").arg(i));
        b.addBindValue(double(10 + i % 20));
        b.addBindValue(date);
        if (!executed(b))
            return false;
    }
    return tx.commit()
           && BenchTiming::raiseCounters({{7001, FirstId + Contracts}, {7005, FirstId + Settlements},
                                          {6019, FirstId + Contacts}});
}

// Ten settlements and ten business contacts of the contract, so that its
// sums in the window add up rows of its own among the million of each.
bool addSettledRows(const ContractKind &kind, int contract)
{
    TransactionGuard tx;
    const QString link = kind.linkColumn();
    SqlQuery s(QStringLiteral("INSERT INTO %1 (iID, %2, sSortNo, sSortName, sNo, fGetMoney, fPayMoney, sHabitus, dDate) "
                              "VALUES ((SELECT COALESCE(MAX(iID), 0) + 1 FROM %1), :c, '0001', :kind, :no, 500, 120, "
                              "'已结算', :d)")
                   .arg(kind.settlementTable, link));
    SqlQuery b(QStringLiteral("INSERT INTO tlsalebusin (iID, %1, sSortNo, sName, fSpend, dDate) VALUES "
                              "((SELECT MAX(iID) + 1 FROM tlsalebusin), :c, '0001', :name, 35, :d)")
                   .arg(link));
    const QString date = SqlQuery::dateText(QDate(2026, 6, 1));
    for (int r = 1; r <= 10; ++r) {
        s.bind(QStringLiteral("c"), contract).bind(QStringLiteral("kind"), kind.kindText);
        s.bind(QStringLiteral("no"), QStringLiteral("HZ-%1-%2").arg(contract).arg(r));
        b.bind(QStringLiteral("c"), contract).bind(QStringLiteral("name"), QStringLiteral("回访%1").arg(r));
        if (!s.bind(QStringLiteral("d"), date).exec() || !b.bind(QStringLiteral("d"), date).exec())
            return false;
    }
    return tx.commit();
}

// The clauses of the contract, as the clause grid keeps them.
bool addClauses(const ContractKind &kind, int contract)
{
    SqlQuery q(QStringLiteral("INSERT INTO %1 (iID, %2, iRowNo, sNo, sSortNo, sSortName, sName, sHabitus, sMemo) "
                              "VALUES ((SELECT COALESCE(MAX(iID), 0) + 1 FROM %1), :c, :r, :no, '0001', '通用条款', :t, "
                              "'使用中', :m)")
                   .arg(kind.clauseTable, kind.linkColumn()));
    TransactionGuard tx;
    for (int r = 1; r <= Clauses; ++r) {
        q.bind(QStringLiteral("c"), contract).bind(QStringLiteral("r"), r);
        q.bind(QStringLiteral("no"), QStringLiteral("TK-%1").arg(r)).bind(QStringLiteral("t"), QStringLiteral("条款%1").arg(r));
        q.bind(QStringLiteral("m"), QStringLiteral("条款%1：双方应按约定履行，任何一方违约应承担相应责任。").arg(r));
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

// A new contract of the kind with 500 lines saved, 50 clauses, ten
// settlements and ten business contacts added to it, then opened and saved
// again, in its editor with its widgets, as the user does.
void timeContract(const ContractKind &kind, const DialogRecorder &dialogs)
{
    ContractEditor editor;
    BenchDocument::openNew(editor, kind.moduleNo, kind.categoryType);
    const QList<ProductLine> lines = BenchDocument::lines(DocumentLines, [](int i) {
        return QStringLiteral("CP%1").arg(i, 7, 10, QLatin1Char('0'));
    });
    const QByteArray name = kind.kindText.toUtf8();
    const int saved = BenchDocument::timeSaves(editor, name.constData(), lines, dialogs, [&editor](int run) {
        editor.Edt_sName->setText(QStringLiteral("年度供货合同%1").arg(run));
        editor.Edt_sConCompany->setText(QStringLiteral("南京华远电子有限公司"));
        editor.Edt_sServiceCompany->setText(QStringLiteral("上海瑞丰科技有限公司"));
    });
    if (saved <= 0)
        return;
    if (!addClauses(kind, saved) || !addSettledRows(kind, saved)) {
        std::printf("  the clauses, settlements or business contacts could not be added\n");
        return;
    }
    std::printf("  and %d clauses, 10 settlements and 10 business contacts:\n", Clauses);
    BenchDocument::timeOpen(editor, saved, DocumentLines);
    // The windows are closed after the timing: closing is not opening.
    int shown = 0;
    std::vector<std::unique_ptr<ContractEditor>> opened;
    BenchBare::compare("open in a new window: built, shown and filled", [&] {
             auto &fresh = *opened.emplace_back(std::make_unique<ContractEditor>());
             fresh.ModuleNo = kind.moduleNo;
             fresh.SortTypeNo = kind.categoryType;
             fresh.RecordId = saved;
             fresh.RightsText = QString(21, QLatin1Char('1'));
             fresh.rolesApplied();
             fresh.show();
             shown = fresh.frame()->lines()->lineCount();
         }, {}, 50);
    opened.clear();
    if (shown != DocumentLines)
        std::printf("  the new window shows %d lines, not %d\n", shown, DocumentLines);
    BenchBare::compare("save again: the opened contract with its lines", [&] {
             if (!editor.saveClicked())
                 std::printf("  the save failed: %s\n", qPrintable(dialogs.lastText()));
         }, {.writes = true}, 50);
    BenchBare::compare("RecalcContractSums in the window", [&] { editor.RecalcContractSums(); }, {}, 20);
    std::printf("  (%s)\n", qPrintable(editor.Lbl_Con_MlR->text()));
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    const QString home = BenchTiming::useDataFolder(temp);
    QApplication app(argc, argv);
    ProductsWindows::registerWindows();
    ContractsWindows::registerWindows();
    if (!BenchStart::asAdministrator())
        return 1;
    DialogRecorder dialogs;
    session().DataStructureVersion = 1012;
    const QString what = QStringLiteral("%1 contracts, %2 settlements and %3 business contacts")
                             .arg(Contracts)
                             .arg(Settlements)
                             .arg(Contacts);
    if (!BenchTiming::ensureData(home, BenchTiming::hasRow(QStringLiteral("tlsalebusin"), FirstId + Contacts - 1), what,
                                 generate))
        return 1;
    std::printf("load average before measuring: %s\n", qPrintable(BenchTiming::loadAverage()));

    std::printf("money figures of one contract among %d settlements and %d business contacts:\n", Settlements,
                Contacts);
    int next = 12345;
    ContractFigures f;
    BenchBare::compare("RecalcContractSums (settled sums and business cost)", [&] {
             f = ContractSums::recalc(ContractKind::salesKind(), FirstId + next, QStringLiteral("10000"), 0, 0, 1012);
             next += 7919;
         }, {}, 20);
    std::printf("  (%s)\n", f.ok ? qPrintable(f.summary(ContractKind::salesKind())) : qPrintable(f.error));

    for (const ContractKind *kind : {&ContractKind::salesKind(), &ContractKind::purchaseKind()}) {
        for (int mode : {0, 1}) {
            session().ExtendedLineMode = mode;
            timeContract(*kind, dialogs);
        }
    }
    std::printf("load average at the end: %s\n", qPrintable(BenchTiming::loadAverage()));
    ProgramEntry::stop();
    return 0;
}
