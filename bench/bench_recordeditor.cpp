// Database work of the record editor frame on 1,000,000 cars: opening the
// car editor on a record (categories, the row, its attachments), saving it
// (update) and saving a new car (counter and insert), and the page turns of
// the record picker of a linked field over the same table.
// Run: cmake --build build --target bench_recordeditor &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_recordeditor
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <dialogs.h>
#include "benchwindows.h"
#include <officewindows.h>
#include <recordstore.h>
#include <relatedpickersetup.h>
#include <sqlquery.h>
#include <careditor.h>
#include <relatedpickerdialog.h>
#include <transactionguard.h>

namespace {
constexpr int Rows = 1000000;
using BenchTiming::timeMs;
const QString kAll = QStringLiteral("111111111111111111111");

bool generateCars()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    const bool ok = SqlQuery::run(QStringLiteral(
        "INSERT INTO tlcarmang (iID, sSortNo, sNo, sSortName, sType, iAllEmCou, shabitus, sracdriver, fcountra, "
        "sName, dDate, sMemo, sComOwner) "
        "WITH RECURSIVE seq(n) AS (SELECT 4 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000003) "
        "SELECT n, CASE n % 2 WHEN 0 THEN '0001' ELSE '0002' END, 'CL-260101-' || substr('000000' || n, -6), "
        "CASE n % 2 WHEN 0 THEN '总部' ELSE '分公司' END, '轿车', 5, '空闲', 'admin', n * 1.5, "
        "'沪A·' || n, '2025-01-01 00:00:00', '', '上海瑞丰科技有限公司' FROM seq"));
    return ok
           && SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=(SELECT MAX(iID) FROM tlcarmang) "
                                              "WHERE iSerNo=6035"))
           && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"))
           && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

CarEditor *carEditor(int id)
{
    auto *e = new CarEditor;
    e->ModuleNo = 6035;
    e->SortTypeNo = 6513;
    e->RecordId = id;
    e->RightsText = kAll;
    e->rolesApplied();
    return e;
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
    OfficeWindows::registerWindows();
    if (!startBenchProgram())
        return 1;
    std::printf("Generating %d cars in %s ...\n", Rows, qPrintable(dir.path()));
    if (!generateCars())
        return 2;
    DialogRecorder quiet; // the save messages are answered, not shown

    // Building the editor's widgets alone, then with showing a record.
    const int middle = Rows / 2;
    const double widgets = timeMs([] { delete carEditor(0); });
    const double open = timeMs([middle] {
        CarEditor *e = carEditor(middle);
        e->formShow();
        delete e;
    });
    RecordStore store(QStringLiteral("tlcarmang"), 6035);
    const double load = timeMs([&store, middle] { store.load(middle); });

    CarEditor *e = carEditor(middle);
    e->formShow();
    int turn = 0;
    const double update = timeMs([e, &turn] {
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sNoengine"))->setText(QString::number(++turn));
        e->saveClicked();
    });
    const double insert = timeMs([e] {
        e->newClicked();
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sName"))->setText(QStringLiteral("沪D·00001"));
        e->saveClicked();
    });
    delete e;

    // The record picker of a linked field over the cars.
    SqlQuery::run(QStringLiteral("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
                                    "VALUES (99001,6035,6063,1,'sCar','sName')"));
    RelatedPickerSetup setup;
    setup.load(QStringLiteral("sCar"), 6035, 6063);
    RelatedPickerDialog picker;
    picker.setup(setup);
    picker.resize(800, 500);
    const double pickerOpen = timeMs([&picker, &setup] {
        RelatedPickerDialog p;
        p.setup(setup);
        p.show();
    });
    picker.show();
    picker.SetStyle(RelatedPickerDialog::TipList);
    const double category = timeMs([&picker] { picker.ShowRecordsOfNode(0); });
    const int categoryRows = picker.MatchingRows;
    const double next = timeMs([&picker] { picker.NextPage(); });
    for (int i = 0; i < 2000; ++i)
        picker.NextPage(); // far into the list
    const double deepNext = timeMs([&picker] { picker.NextPage(); });
    const double previous = timeMs([&picker] { picker.PreviousPage(); });
    picker.Cbb_Field->setCurrentIndex(picker.Cbb_Field->findData(QStringLiteral("sName")));
    const double search = timeMs([&picker] { picker.Search(QStringLiteral("沪A·5000"), true); });
    const int searchRows = picker.MatchingRows;

    std::printf("%-52s %9s %8s\n", "operation (median of 5)", "ms", "limit");
    std::printf("%-52s %9.1f %8s\n", "car editor: building its widgets", widgets, "");
    std::printf("%-52s %9.1f %8s\n", "car editor: open on a record (widgets + database)", open, "");
    std::printf("%-52s %9.1f %8s\n", "  its database work (the difference)", open - widgets, "20");
    std::printf("%-52s %9.1f %8s\n", "  loading the row alone", load, "");
    std::printf("%-52s %9.1f %8s\n", "car editor: save (update of the row)", update, "20");
    std::printf("%-52s %9.1f %8s\n", "car editor: new + save (counter and insert)", insert, "20");
    std::printf("%-52s %9.1f %8s\n", "record picker: open (quick view of all rows)", pickerOpen, "");
    std::printf("%-52s %9.1f %8s  (%d rows)\n", "record picker: category (count + first page)", category, "100",
                categoryRows);
    std::printf("%-52s %9.1f %8s\n", "record picker: next page", next, "100");
    std::printf("%-52s %9.1f %8s\n", "record picker: next page, 100,000 rows in", deepNext, "100");
    std::printf("%-52s %9.1f %8s\n", "record picker: previous page there", previous, "100");
    std::printf("%-52s %9.1f %8s  (%d rows)\n", "record picker: substring search (count + page)", search, "",
                searchRows);
    return 0;
}
