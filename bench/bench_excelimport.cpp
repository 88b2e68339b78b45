// Speed of the workbook import: 100,000 customers x 20 filled columns (on
// the customers' full template) imported into a database that already
// holds 20,000 customers, with automatic numbering and the duplicate test
// on the name, through the same progress callback the wizard's cancellable
// progress dialog uses. Also shows that a cancel half-way leaves nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <excelimportjob.h>
#include <excelimportrules.h>
#include "benchwindows.h"
#include <customerswindows.h>
#include <sqlquery.h>
#include <workbookwriter.h>
#include "benchmemory.h"
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

namespace {
constexpr int Rows = 100000;
constexpr int Filled = 20;
constexpr int Existing = 20000;
constexpr double LimitMs = 10000;
constexpr double LimitMb = 300;

int count()
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")).toInt();
}

// The user's workbook: all titles, 20 columns filled; every 100th name is
// one the database already has.
bool writeWorkbook(const QString &path, const QList<ImportEntry> &entries)
{
    WorkbookWriter w(path);
    if (!w.open(true) || !w.addSheet(QStringLiteral("模版")))
        return false;
    for (int c = 0; c < entries.size(); ++c)
        w.writeText(0, c, entries.at(c).title);
    const QStringList existing = [] {
        QStringList names;
        SqlQuery q(QStringLiteral("SELECT sName FROM tlcustomercom ORDER BY iID LIMIT 1000"));
        if (q.open())
            while (q.next())
                names << q.str(QStringLiteral("sName"));
        return names;
    }();
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 0; c < Filled; ++c) {
            const ImportEntry &e = entries.at(c);
            if (e.column == QLatin1String("sNo") || e.column == QLatin1String("sSortNo"))
                continue;
            if (e.column == QLatin1String("sName"))
                w.writeText(r, c, r % 100 == 0 && !existing.isEmpty() ? existing.at((r / 100) % existing.size())
                                                                      : QStringLiteral("导入客户%1有限公司").arg(r));
            else if (e.kind == ImportEntry::Date)
                w.writeDate(r, c, QDateTime(QDate(2025, 1, 1).addDays(r % 700), QTime(0, 0)));
            else if (e.column == QLatin1String("sSortName"))
                w.writeText(r, c, r % 2 ? QStringLiteral("大客户") : QStringLiteral("华东区"));
            else
                w.writeText(r, c, QStringLiteral("%1-%2").arg(e.title).arg(r));
        }
    }
    return w.close();
}
// The job as the wizard makes it for the workbook: 20 columns ticked,
// numbering on, the duplicate test on the name.
ExcelImportJob makeJob(const QList<ImportEntry> &entries)
{
    ExcelImportJob job(QStringLiteral("tlcustomercom"), 6061, 6511);
    job.entries = entries;
    for (int c = 0; c < job.entries.size(); ++c)
        job.entries[c].ticked = c < Filled;
    job.categoryCode = QStringLiteral("0002");
    job.categoryName = QStringLiteral("区域客户");
    job.numbering = true;
    job.criterionColumn = QStringLiteral("sName");
    job.criterionTitle = QStringLiteral("名称");
    job.ownerName = QStringLiteral("admin");
    return job;
}

// The customers an earlier import added go, and the numbering with them.
void removeImported()
{
    SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID>:n"), {{QStringLiteral("n"), Existing}});
    SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=:n WHERE iSerNo=6061"), {{QStringLiteral("n"), Existing}});
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    useBenchFolders(dir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    registerGenericWindows();
    // The customers' numbering and owners, without their windows.
    CustomersWindows::registerTraits();
    if (!startBenchProgram())
        return 1;
    std::printf("Generating %d customers and a workbook of %d rows in %s ...\n", Existing, Rows, qPrintable(dir.path()));
    if (!generateCustomers(Existing))
        return 2;
    QList<ImportEntry> entries;
    if (!ExcelImportRules::loadEntries(6061, entries))
        return 3;
    const QString book = dir.path() + QStringLiteral("/customers.xlsx");
    if (!writeWorkbook(book, entries))
        return 4;

    QList<double> readMs, prepareMs, writeMs, totalMs, readMb, prepareMb, writeMb;
    double baseMb = 0;
    int imported = 0, duplicates = 0;
    bool failed = false;
    // One import as the wizard runs it; its write's milliseconds.
    const auto import = [&](int run) {
        removeImported();
        // Memory above what the program held before the import, as the
        // wizard goes: the workbook read, its rows converted, the reader
        // let go, the rows written.
        BenchMemory::resetPeak();
        const double base = BenchMemory::currentMb();
        if (run == 0)
            baseMb = base;
        QElapsedTimer all;
        all.start();
        auto reader = std::make_unique<WorkbookReader>();
        failed = failed || !reader->read(book);
        readMs << all.nsecsElapsed() / 1e6;
        readMb << BenchMemory::peakMb() - base;
        if (run == 0)
            std::printf("  first import: %.0f MB held after reading\n", BenchMemory::currentMb() - base);
        ExcelImportJob job = makeJob(entries);
        QElapsedTimer t;
        t.start();
        if (!failed)
            job.prepare(reader->sheets().at(ExcelImportJob::dataSheet(*reader)));
        if (run == 0)
            std::printf("  first import: %.0f MB held after converting\n", BenchMemory::currentMb() - base);
        reader.reset();   // as the wizard: the workbook is let go before the rows are written
        if (run == 0) {
            malloc_trim(0);
            std::printf("  first import: %.0f MB held by the converted rows\n", BenchMemory::currentMb() - base);
        }
        prepareMs << t.nsecsElapsed() / 1e6;
        prepareMb << BenchMemory::peakMb() - base;
        QProgressDialog progress(QStringLiteral("正在导入数据，请稍候……"), QStringLiteral("取消"), 0, Rows);
        progress.setMinimumDuration(500);
        t.restart();
        const ExcelImportJob::Result r = job.write([&](int done, int) {
            if (done % 256 == 0)
                progress.setValue(done);
            return !progress.wasCanceled();
        });
        writeMs << t.nsecsElapsed() / 1e6;
        totalMs << all.nsecsElapsed() / 1e6;
        writeMb << BenchMemory::peakMb() - base;
        failed = failed || r.outcome != ExcelImportJob::Result::Done;
        imported = r.imported;
        duplicates = r.duplicates;
        return writeMs.last();
    };
    // The bare side of the write, in turns with the imports: the
    // statements of one more import (its inserts, the duplicate test's
    // lookups, the numbering) run by the library alone into the same
    // table, with its indexes and triggers.
    std::unique_ptr<ExcelImportJob> pending;
    BenchBare::Options bareWrite;
    bareWrite.writes = true;
    bareWrite.before = [&](int) {
        removeImported();
        WorkbookReader reader;
        reader.read(book);
        pending = std::make_unique<ExcelImportJob>(makeJob(entries));
        pending->prepare(reader.sheets().at(ExcelImportJob::dataSheet(reader)));
    };
    bareWrite.after = removeImported;
    const BenchBare::Comparison write =
        BenchBare::alternate([&](int run, const auto &) { return import(run); }, [&] { pending->write(); }, bareWrite);
    if (failed)
        return 5;
    const double total = BenchTiming::median(totalMs);
    std::printf("import of %d rows x %d columns (numbering, duplicate test on the name, %d existing customers)\n", Rows,
                Filled, Existing);
    std::printf("  imported %d, held back as duplicates %d\n", imported, duplicates);
    std::printf("  read workbook   %8.0f ms\n", BenchTiming::median(readMs));
    std::printf("  convert rows    %8.0f ms\n", BenchTiming::median(prepareMs));
    std::printf("  write (1 tx)    %8.0f ms\n", BenchTiming::median(writeMs));
    BenchTiming::heading("the write, one transaction");
    BenchBare::print("the rows written", write, 0);
    if (const QList<double> pairs = BenchTiming::pairRatios(write.program, write.bare); !pairs.isEmpty())
        std::printf("    ratio to the bare insert %.2f (limit 1.2)%s\n", BenchTiming::median(pairs),
                    BenchTiming::median(pairs) > 1.2 ? "  OVER" : "");
    std::printf("  total           %8.0f ms  (limit %.0f ms) %s\n", total, LimitMs, total <= LimitMs ? "ok" : "TOO SLOW");
    // The first run's: later ones reuse what the first left allocated.
    const double peak = writeMb.first();
    std::printf("  memory of the first import above the %.0f MB the program held: peak %.0f MB after reading, "
                "%.0f MB after converting, %.0f MB in all  (limit %.0f MB) %s\n", baseMb, readMb.first(),
                prepareMb.first(), peak, LimitMb, peak <= LimitMb ? "ok" : "TOO MUCH");

    // A cancel half-way through leaves the table as it was.
    SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID>:n"), {{QStringLiteral("n"), Existing}});
    WorkbookReader reader;
    reader.read(book);
    ExcelImportJob job(QStringLiteral("tlcustomercom"), 6061, 6511);
    job.entries = entries;
    for (int c = 0; c < job.entries.size(); ++c)
        job.entries[c].ticked = c < Filled;
    job.categoryCode = QStringLiteral("0002");
    job.numbering = true;
    job.prepare(reader.sheets().at(0));
    QElapsedTimer t;
    t.start();
    const ExcelImportJob::Result r = job.write([](int done, int total) { return done < total / 2; });
    std::printf("  cancel at 50%%: %s after %.0f ms, customers %d (before %d)\n",
                r.outcome == ExcelImportJob::Result::Cancelled ? "cancelled" : "NOT CANCELLED", t.nsecsElapsed() / 1e6,
                count(), Existing);
    return total <= LimitMs ? 0 : 7;
}
