// Database work of the record editor frame on 1,000,000 cars: opening the
// car editor on a record (categories, the row, its attachments), saving it
// (update) and saving a new car (counter and insert), and the page turns of
// the record picker of a linked field over the same table.
// Run: cmake --build build --target bench_recordeditor &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_recordeditor
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <memory>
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
// The generating SQL spells its upper bound out as 1000003, because the ids start at 4, so a new
// size has to be changed there as well. This constant sets the printed count and the record taken
// from the middle.
constexpr int Rows = 1000000;
using BenchTiming::timeMs;
const QString kAll = QStringLiteral("111111111111111111111");

bool generateCars()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // Ids run from 4 to 1000003, a million rows. The number keeps the last six digits of the
    // padded id: 4 ends in 000004 and 1000003 in 000003, so no ending occurs twice. The same n % 2
    // picks the category's code and its name, which keeps the two matched.
    const bool ok = SqlQuery::run(QStringLiteral(
        "INSERT INTO tlcarmang (iID, sSortNo, sNo, sSortName, sType, iAllEmCou, shabitus, sracdriver, fcountra, "
        "sName, dDate, sMemo, sComOwner) "
        "WITH RECURSIVE seq(n) AS (SELECT 4 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000003) "
        "SELECT n, CASE n % 2 WHEN 0 THEN '0001' ELSE '0002' END, 'CL-260101-' || substr('000000' || n, -6), "
        "CASE n % 2 WHEN 0 THEN '总部' ELSE '分公司' END, '轿车', 5, '空闲', 'admin', n * 1.5, "
        "'沪A·' || n, '2025-01-01 00:00:00', '', '上海瑞丰科技有限公司' FROM seq"));
    // The counter is raised to the highest id in the same transaction as the rows, so a new car
    // gets an id above them. ANALYZE and the truncating checkpoint wait for the commit; SQLite
    // cannot checkpoint inside a write transaction. The first step that fails ends the chain with
    // false.
    return ok
           && SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=(SELECT MAX(iID) FROM tlcarmang) "
                                              "WHERE iSerNo=6035"))
           && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"))
           && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The caller owns the editor, which has no parent, and deletes it. Showing the record is left to a
// later formShow, so id 0 is enough to build the widgets alone.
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
    // Declared before the application and so destroyed after it: the folder outlives the objects
    // below that use the database.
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
    BenchTiming::heading("the car editor");
    BenchBare::compare("building its widgets", [] { delete carEditor(0); });
    BenchBare::compare("open on a record in a new window (widgets + database)", [middle] {
        CarEditor *e = carEditor(middle);
        e->formShow();
        delete e;
    });
    RecordStore store(QStringLiteral("tlcarmang"), 6035);
    BenchBare::compare("loading the row alone", [&store, middle] { store.load(middle); }, {}, 20);

    CarEditor *e = carEditor(middle);
    e->formShow();
    int turn = 0;
    BenchBare::compare("save (update of the row)", [e, &turn] {
        // The counter gives each run a text of its own, so no save repeats the value before it.
        // The field is found by its object name; a renamed field would give a null pointer here.
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sNoengine"))->setText(QString::number(++turn));
        e->saveClicked();
    }, {.writes = true}, 20);
    BenchBare::compare("new + save (counter and insert)", [e] {
        // This has to come first: the editor still holds the record from the middle, and the save
        // would update that one instead of inserting.
        e->newClicked();
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sName"))->setText(QStringLiteral("沪D·00001"));
        e->saveClicked();
    }, {.writes = true}, 20);
    delete e;

    // The record picker of a linked field over the cars.
    SqlQuery::run(QStringLiteral("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
                                    "VALUES (99001,6035,6063,1,'sCar','sName')"));
    RelatedPickerSetup setup;
    // The field and both numbers repeat sFKField, iPKSerNo and iFKSerNo of the row inserted above,
    // which must therefore exist before the load.
    setup.load(QStringLiteral("sCar"), 6035, 6063);
    BenchTiming::heading("the record picker");
    BenchBare::compare("open (quick view of all rows)", [&setup] {
        RelatedPickerDialog p;
        p.setup(setup);
        p.show();
    });
    // Each figure in a picker just opened, as a user meets it.
    std::unique_ptr<RelatedPickerDialog> picker;
    const auto opened = [&](int) {
        picker = std::make_unique<RelatedPickerDialog>();
        picker->setup(setup);
        picker->resize(800, 500);
        picker->show();
        picker->SetStyle(RelatedPickerDialog::TipList);
    };
    BenchBare::compare("category (count + first page)", [&] { picker->ShowRecordsOfNode(0); }, {.before = opened}, 100);
    std::printf("    (%d rows)\n", picker->MatchingRows);
    // Loading the first page belongs to the preparation, so the run itself is just the turn from
    // page one to page two.
    const auto onFirstPage = [&](int i) {
        opened(i);
        picker->ShowRecordsOfNode(0);
    };
    BenchBare::compare("next page", [&] { picker->NextPage(); }, {.before = onFirstPage}, 100);
    // The label below counts 100,000 rows for these 2,000 turns, which is 50 rows a page; another
    // page size would need another number of turns.
    for (int i = 0; i < 2000; ++i)
        picker->NextPage(); // far into the list
    // Without a before step the same picker goes on, each run one page deeper, and the
    // previous-page runs then walk back from there.
    BenchBare::compare("next page, 100,000 rows in", [&] { picker->NextPage(); }, {}, 100);
    BenchBare::compare("previous page there", [&] { picker->PreviousPage(); }, {}, 100);
    BenchBare::compare("substring search (count + page)", [&] { picker->Search(QStringLiteral("沪A·5000"), true); },
                       {.before = [&](int i) {
                            opened(i);
                            picker->Cbb_Field->setCurrentIndex(picker->Cbb_Field->findData(QStringLiteral("sName")));
                        }});
    // Of the generated names, 111 contain the text: 5000 itself, 50000 to 50009 and 500000 to
    // 500099.
    std::printf("    (%d rows)\n", picker->MatchingRows);
    return 0;
}
