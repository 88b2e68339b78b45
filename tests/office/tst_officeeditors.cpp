// The car register and own-company editors on the demonstration data, and
// their opening through the module dispatcher; what the office editors keep
// as their link after "新增" and tell when a record cannot be read.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <shippedwindows.h>
#include <editortest.h>
#include <officewindows.h>
#include <optionaldateedit.h>
#include <recordeditor.h>
#include <session.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>
#include <owncompanyeditor.h>
#include <careditor.h>
#include <cartripeditor.h>
#include <carupkeepeditor.h>
#include <goodsissueeditor.h>
#include <meetingeditor.h>
#include <officemodules.h>
#include <editorroute.h>
#include <windowregistry.h>
#include <moduledispatcher.h>

namespace {
// Also reads a stored counter, not just COUNT(*): saveCar passes it a SELECT of one iValue.
int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

// Opens one editor class directly, without the dispatcher. The caller pairs Editor and module
// itself; a recordId of 0 gives a new record, a positive one loads that record.
template <class Editor>
std::unique_ptr<Editor> open(int module, int recordId)
{
    return EditorTest::open<Editor>(module, 6513, recordId);
}

// A new car trip, car upkeep or goods issue, opened from the record
// parentId of parentModule (0: from the list).
std::unique_ptr<RecordEditor> openLinked(int module, int parentModule, int parentId)
{
    // The concrete editor is chosen here so that linkAfterNew can drive all three through
    // RecordEditor. Another module yields null, which the caller has to check before use.
    switch (module) {
    case OfficeModules::CarTrips: return EditorTest::openFrom<CarTripEditor>(module, 6513, 0, parentModule, parentId);
    case OfficeModules::CarUpkeep: return EditorTest::openFrom<CarUpkeepEditor>(module, 6513, 0, parentModule, parentId);
    case OfficeModules::GoodsIssues:
        return EditorTest::openFrom<GoodsIssueEditor>(module, 6513, 0, parentModule, parentId);
    default: return nullptr;
    }
}
} // namespace

// Exercises the editors against a database that each test function, and each data row, gets from
// its own run. The slots ending in _data fill a table, and the slot of the same name then runs
// once per row, fetching the columns by name. Dialog messages are read back from env; modal
// windows are answered through modal, whose answer has to be queued before the click that opens
// the window.
class TestOfficeEditors : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Both pointers are borrowed from run and set again in init(), so they hold only until the
    // next cleanup().
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { OfficeWindows::registerTraits(); }
    void init()
    {
        // Has to come first: env and modal are taken from the run it starts. If it fails, QTest
        // skips the test function, so no test works with stale pointers.
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
    }
    // QTest calls this also after a failed check, which returns early from the test, so the next
    // row still begins from a fresh start().
    void cleanup() { run.stop(); }

    void newCarDefaults()
    {
        auto e = open<CarEditor>(6035, 0);
        // Prefix, today's date as yyMMdd, then a six-digit counter: with three cars in the
        // demonstration data, the next one on 31 January 2027 would be CL-270131-000004.
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sNo")->text(),
                 QStringLiteral("CL-") + QDate::currentDate().toString("yyMMdd") + QStringLiteral("-000004"));
        QCOMPARE(e->SEdt_iAllEmCou->value(), 0);
        QCOMPARE(e->Edt_fcountra->text(), QStringLiteral("0"));
        // Goes over whatever date boxes the editor has, so a date field added later is covered too
        // and is named in the failure if it starts filled.
        for (OptionalDateEdit *d : e->findChildren<OptionalDateEdit *>())
            QVERIFY2(d->isEmpty(), qPrintable(d->objectName()));
        // The box clamps to its range of 0 to 100: 150 becomes 100, and -3 becomes 0.
        e->SEdt_iAllEmCou->setValue(150);
        QCOMPARE(e->SEdt_iAllEmCou->value(), 100);
        e->SEdt_iAllEmCou->setValue(-3);
        QCOMPARE(e->SEdt_iAllEmCou->value(), 0);
    }

    // The amounts with a unit show it in a label of its own after the box.
    void amountUnits_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unit");
        QTest::newRow("car odometer") << 6035 << "行驶公里数:" << "Km";
        QTest::newRow("meeting cost") << 6043 << "费用:" << "元";
        QTest::newRow("upkeep cost") << 6082 << "花费:" << "元";
    }
    void amountUnits()
    {
        QFETCH(int, module);
        QFETCH(QString, caption);
        QFETCH(QString, unit);
        std::unique_ptr<RecordEditor> e;
        // The last branch takes every module other than 6035 and 6043, so a new data row for a
        // further editor needs its own branch here.
        if (module == 6035)
            e = open<CarEditor>(module, 0);
        else if (module == 6043)
            e = open<MeetingEditor>(module, 0);
        else
            e = open<CarUpkeepEditor>(module, 0);
        // The part of the object name that the caption label shares with its amount box:
        // Lbl_fcountra for the car, Lbl_fmoney for the other two.
        const QString box = module == 6035 ? QStringLiteral("fcountra") : QStringLiteral("fmoney");
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("Lbl_") + box)->text(), caption);
        QStringList texts;
        for (const QLabel *l : e->findChild<QWidget *>(QStringLiteral("Pnl_Print"))->findChildren<QLabel *>())
            texts << l->text();
        // Counts labels whose whole text is the unit. A unit written into the caption would not
        // count, and a second label with the same unit fails as well.
        QCOMPARE(texts.count(unit), 1);
    }

    void loadCar()
    {
        auto e = open<CarEditor>(6035, 1);
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("沪A·8K236"));
        // The odometer is text with two fixed decimals once loaded, whereas a new car shows a
        // plain "0".
        QCOMPARE(e->Edt_fcountra->text(), QStringLiteral("48620.50"));
        QCOMPARE(e->Cbb_shabitus->currentText(), QStringLiteral("空闲"));
        QCOMPARE(e->SEdt_iAllEmCou->value(), 7);
        QCOMPARE(e->DTP_dborn->optionalDate(), QDate(2022, 8, 1));
        e->resize(660, 600);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("car_editor")));
    }

    // A new car with empty dates and an odometer; a bad odometer is refused
    // naming the field, before an id is taken.
    void saveCar_data()
    {
        QTest::addColumn<QString>("odometer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("number") << "1234.5" << true;
        QTest::newRow("not a number") << "12km" << false;
    }
    // A single body serves both rows: the expected counts depend on saved, and the checks on the
    // stored row run only for the accepted odometer.
    void saveCar()
    {
        QFETCH(QString, odometer);
        QFETCH(bool, saved);
        auto e = open<CarEditor>(6035, 0);
        e->Edt_sName->setText(QStringLiteral("沪C·12345"));
        e->Cbb_sType->setEditText(QStringLiteral("货车"));
        e->Edt_fcountra->setText(odometer);
        e->DTP_dEndInsur->setDate(QDate(2027, 1, 31));
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(count("SELECT COUNT(*) FROM tlcarmang"), saved ? 4 : 3);
        // The stored counter for module 6035 moves together with the rows, from 3 to 4. After a
        // refused save it has to stay at 3, which shows that the input is checked before a number
        // is drawn.
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6035"), saved ? 4 : 3);
        // A refused save leaves no row 4 to read, so the test ends after checking that the message
        // names the field.
        if (!saved) {
            QVERIFY(env->dialogs.lastText().contains(QStringLiteral("[行驶公里数]")));
            return;
        }
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("信息已经保存！"));
        // The new car is iID 4 because the counter stood at 3 before the save.
        SqlQuery q(QStringLiteral("SELECT * FROM tlcarmang WHERE iID=4"));
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.real("fcountra"), 1234.5);
        QCOMPARE(q.str("sType"), QStringLiteral("货车"));
        // A date left empty is stored as NULL, not as some default day; a date that is set is
        // stored as text with a midnight time.
        QVERIFY(q.value("dDate").isNull());
        QCOMPARE(q.str("dEndInsur"), QStringLiteral("2027-01-31 00:00:00"));
        // No category was picked above, so this is the code a new car gets by itself.
        QCOMPARE(q.str("sSortNo"), QStringLiteral("0001"));
    }

    // The own company: a record without a name is saved as it stands; a
    // save shows "保存完毕" without a message box and only then leaves the
    // saved result; a second save updates the same row.
    void ownCompanySave()
    {
        auto e = open<OwnCompanyEditor>(6063, 0);
        QCOMPARE(e->Edt_sComLm->text(), QStringLiteral("admin"));
        QVERIFY(e->Edt_sName->text().isEmpty());
        // Removes the proposed number so that the save has to supply one; the check below expects
        // the record's own id, "3".
        e->findChild<QLineEdit *>("Edt_sNo")->clear();
        QVERIFY(e->saveClicked());
        QVERIFY(env->dialogs.texts().isEmpty());
        // isVisibleTo asks whether the label would show if the editor were shown, so the check
        // does not depend on the window really being on screen.
        QVERIFY(e->findChild<QLabel *>("Lbl_SaveHit")->isVisibleTo(e.get()));
        QCOMPARE(e->SavedResult, 10);
        // The editor takes over the id of the inserted row. The second save relies on it to update
        // row 3 instead of inserting a fourth.
        QCOMPARE(e->RecordId, 3);
        QCOMPARE(SqlQuery::scalar("SELECT sNo FROM tlselfcompany WHERE iID=3").toString(), QStringLiteral("3"));
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tlselfcompany WHERE iID=3").toString(), QString());
        e->Edt_sName->setText(QStringLiteral("广州分公司"));
        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, 3);
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tlselfcompany WHERE iID=3").toString(), QStringLiteral("广州分公司"));
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlselfcompany").toInt(), 3);
        // Starting another record has to hide the hint, which would otherwise seem to speak of the
        // unsaved one.
        e->newClicked();
        QVERIFY(!e->findChild<QLabel *>("Lbl_SaveHit")->isVisibleTo(e.get()));
    }

    void ownCompanyFailedSaveLeavesNoResult()
    {
        // Failures provoked here on purpose are logged; they are expected.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed"), LogWatch::MayAppear);
        // The trigger aborts each insert inside the database, so the failure comes after the
        // editor's own checks, at the statement itself. The name is filled in below, which leaves
        // the trigger as the reason for the refusal.
        SqlQuery::run("CREATE TRIGGER tr_no_company BEFORE INSERT ON tlselfcompany BEGIN SELECT RAISE(ABORT,'no'); END");
        auto e = open<OwnCompanyEditor>(6063, 0);
        e->Edt_sName->setText(QStringLiteral("广州分公司"));
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(e->SavedResult, 0);
        // The id must not be kept from the failed insert, or a later save would try to update a
        // row that does not exist.
        QVERIFY(e->RecordId < 1);
    }

    // The warehouse address follows the office address until entered.
    void warehouseFollowsOffice()
    {
        auto e = open<OwnCompanyEditor>(6063, 1);
        QCOMPARE(e->Edt_sAddwareh->text(), QStringLiteral("上海市浦东新区川沙路1200号"));
        // setText stands in for typing: the change alone has to carry over to the warehouse box,
        // even though the loaded record already had a warehouse address.
        e->Edt_sAddoffice->setText(QStringLiteral("上海市徐汇区"));
        QCOMPARE(e->Edt_sAddwareh->text(), QStringLiteral("上海市徐汇区"));
        e->activateWindow();
        e->Edt_sAddwareh->setFocus();
        // Qt delivers a focus event only in an active window, which a test run cannot count on, so
        // the event is also sent directly.
        QApplication::sendEvent(e->Edt_sAddwareh, new QFocusEvent(QEvent::FocusIn));
        // Entering the box was enough to end the following, without typing anything: the warehouse
        // keeps the 徐汇区 address while the office moves on to 静安区.
        e->Edt_sAddoffice->setText(QStringLiteral("上海市静安区"));
        QCOMPARE(e->Edt_sAddwareh->text(), QStringLiteral("上海市徐汇区"));
        // A new record starts following again, whatever was done to the one before it.
        e->newClicked();
        QVERIFY(e->warehouseFollows());
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("own_company")));
    }

    // Down in the name box goes to the telephone on the first page only.
    void downArrowToPhone()
    {
        auto e = open<OwnCompanyEditor>(6063, 1);
        QTest::keyClick(e->Edt_sName, Qt::Key_Down);
        // The editor's own focusWidget() is used because it remembers the child that last took
        // focus even when the window is not active.
        QCOMPARE(e->focusWidget(), e->Edt_sPhone);
        e->PCtrl_Main->setCurrentIndex(1);
        // The first key press moved the focus to the telephone, so it is put back; otherwise the
        // last check would compare against the wrong starting point.
        e->Edt_sName->setFocus();
        QTest::keyClick(e->Edt_sName, Qt::Key_Down);
        QCOMPARE(e->focusWidget(), e->Edt_sName);
    }

    // Both editors open from the dispatcher by module number.
    // The office pickers of a linked record: a pick links the record; a
    // cancelled pick empties the name and links none (-1).
    void cancelledPickUnlinks_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("linked");   // the module of the linked records
        QTest::newRow("work report: assignment") << 6051 << "SBtn_sArranwork" << "Edt_sArranwork" << 6040;
        QTest::newRow("work evaluation: assignment") << 6052 << "SBtn_sArranwork" << "Edt_sArranwork" << 6040;
        QTest::newRow("staff file: company") << 6013 << "SBtn_sCompany" << "Edt_sCompany" << 6063;
        QTest::newRow("certificate: company") << 6094 << "Sbtn_sCustCom" << "Edt_sCompany" << 6063;
        QTest::newRow("car trip: car") << 6036 << "SBtn_sName" << "Edt_sName" << 6035;
        QTest::newRow("car upkeep: car") << 6082 << "SBtn_sName" << "Edt_sName" << 6035;
        QTest::newRow("goods issue: goods") << 6033 << "Sbtn_SelesName" << "Edt_sName" << 6032;
    }
    void cancelledPickUnlinks()
    {
        QFETCH(int, module);
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(int, linked);
        // openRegistered looks the window up by module number, so the registrations have to be in
        // place first.
        registerShippedWindows();
        const std::unique_ptr<QWidget> w = EditorTest::openRegistered(module, 6513);
        // The lookup hands back a plain QWidget; parentId() belongs to the common base
        // RecordEditor, whatever the concrete editor is.
        auto *e = dynamic_cast<RecordEditor *>(w.get());
        QVERIFY(e);
        auto *b = w->findChild<QAbstractButton *>(button);
        auto *name = w->findChild<QLineEdit *>(edit);
        QVERIFY(b && name);
        // Queued before the click, because the picker is modal and click() returns only after it
        // has closed. The pick names record 1, which the link check then expects.
        modal->then(EditorTest::pick(QStringLiteral("选中的"), 1));
        b->click();
        QCOMPARE(e->parentId(linked), 1);
        // A field that follows its link shows the linked record's own name.
        name->setText(QStringLiteral("选中的"));
        // The name was filled just above so that the emptying can be seen; the link still stands
        // at 1 from the pick.
        modal->answer(QDialog::Rejected);
        b->click();
        QCOMPARE(name->text(), QString());
        // Not 0: -1 marks a link that was dropped, while linkAfterNew finds 0 stored for a record
        // opened from the list without one.
        QCOMPARE(e->parentId(linked), -1);
    }

    // Cancelling the category window leaves no category and no code (a save
    // then asks for one); cancelling a list's "..." window empties its combo.
    void cancelledWindowsEmptyTheField_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("combo");
        QTest::newRow("car: category") << 6035 << "Sbtn_sSortName" << "Cbb_sSortName";
        QTest::newRow("car: type list") << 6035 << "Sbtn_sType" << "Cbb_sType";
        QTest::newRow("car trip: reason list") << 6036 << "Sbtn_sReason" << "Cbb_sReason";
        QTest::newRow("meeting: category") << 6043 << "Sbtn_sSortName" << "Cbb_sSortName";
        QTest::newRow("announcement: category") << 6076 << "Sbtn_sSortName" << "Cbb_sSortName";
        QTest::newRow("announcement: state list") << 6076 << "Sbtn_shabitus" << "Cbb_shabitus";
    }
    void cancelledWindowsEmptyTheField()
    {
        QFETCH(int, module);
        QFETCH(QString, button);
        QFETCH(QString, combo);
        registerShippedWindows();
        const std::unique_ptr<QWidget> w = EditorTest::openRegistered(module, 6513);
        auto *e = dynamic_cast<RecordEditor *>(w.get());
        QVERIFY(e);
        auto *b = w->findChild<QAbstractButton *>(button);
        auto *c = w->findChild<QComboBox *>(combo);
        QVERIFY(b && c);
        // An editable combo takes free text. A fixed list accepts only its own entries, so its
        // last one is chosen instead.
        if (c->isEditable())
            c->setEditText(QStringLiteral("手填的"));
        else if (c->count() > 0)
            c->setCurrentIndex(c->count() - 1);
        // Guards the test itself: with a combo that was empty from the start, the check after the
        // cancel would prove nothing.
        QVERIFY(!c->currentText().isEmpty());
        modal->answer(QDialog::Rejected);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(c->currentText(), QString());
        // Only the category rows have a code label to look at; the list rows end with the combo.
        if (combo == QLatin1String("Cbb_sSortName"))
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Lbl_sSortNo"))->text(), QString());
    }

    // The link of a car trip, car upkeep or goods issue: 0 when opened
    // without its car or item, the one it was opened from, and -1 once
    // "新增" started another record.
    void linkAfterNew_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("linked");   // the module of the linked records
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("openedFrom"); // the linked record, 0: the list
        QTest::addColumn<bool>("startedNew");
        QTest::addColumn<int>("stored");
        // Three editors times the four ways of opening below make twelve rows, named for example
        // "car trip from a record, new".
        const struct { const char *name; int module; int linked; const char *table; } editors[] = {
            {"car trip", 6036, 6035, "tlcarusemang"},
            {"car upkeep", 6082, 6035, "tlcarsupport"},
            {"goods issue", 6033, 6032, "tlcommoshoin"},
        };
        for (const auto &e : editors) {
            // The values are streamed in the order of the addColumn calls above; a column added
            // there needs its value at the same place here.
            const auto row = [&e](const char *how, int from, bool startedNew, int stored) {
                QTest::addRow("%s %s", e.name, how) << e.module << e.linked << QString::fromLatin1(e.table) << from
                                                    << startedNew << stored;
            };
            row("from the list", 0, false, 0);
            // Starting another record changes the link even when there was none: 0 becomes -1,
            // just as 1 does in the last row.
            row("from the list, new", 0, true, -1);
            row("from a record", 1, false, 1);
            row("from a record, new", 1, true, -1);
        }
    }
    void linkAfterNew()
    {
        QFETCH(int, module);
        QFETCH(int, linked);
        QFETCH(QString, table);
        QFETCH(int, openedFrom);
        QFETCH(bool, startedNew);
        QFETCH(int, stored);
        // From the list there is neither a parent module nor a parent record, passed as 0 and -1;
        // the link stored by such a record is nevertheless 0.
        const auto e = openedFrom > 0 ? openLinked(module, linked, openedFrom) : openLinked(module, 0, -1);
        QVERIFY(e);
        if (startedNew)
            e->newClicked();
        QVERIFY(e->saveClicked());
        // The link column carries the linked module's number: a car trip is read with SELECT
        // iFK6035 FROM tlcarusemang. Table and column names cannot be bound as parameters, so they
        // are put into the text, and only the id is bound.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT iFK%1 FROM %2 WHERE iID=:i").arg(linked).arg(table),
                                  {{"i", e->RecordId}})
                     .toInt(),
                 stored);
    }

    // A record that cannot be read: each editor tells it in its own words,
    // or, for the front desk's registers and a cooperation request, not at
    // all.
    void loadErrors_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        // Three strings for each dialog expected, compared in this order.
        QTest::addColumn<QStringList>("told");   // kind, title, text; empty: nothing
        QTest::newRow("work report") << 6051 << "tldeptworrept" << QStringList{"info", "提示", "读取数据错误！"};
        QTest::newRow("meeting") << 6043 << "tlmeetimang" << QStringList{"error", "错误", "访问数据出现错误940714！"};
        QTest::newRow("visitor") << 6038 << "tlcomvisit" << QStringList{};
        QTest::newRow("staff going out") << 6037 << "tlemoutlit" << QStringList{};
        QTest::newRow("cooperation request") << 6057 << "tlcooperlit" << QStringList{};
    }
    void loadErrors()
    {
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(QStringList, told);
        registerShippedWindows();
        const std::unique_ptr<QWidget> w = EditorTest::openRegistered(module, 6513);
        auto *e = dynamic_cast<RecordEditor *>(w.get());
        QVERIFY(e);
        // Drops whatever opening the editor may have shown, so that only the dialogs of
        // loadRecord() are compared.
        env->dialogs.clear();
        // Renamed only after the editor has opened, so that the failure falls on loadRecord() and
        // not on the queries made while opening.
        QVERIFY(SqlQuery::run(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO gone")));
        // The failed statement names the missing table in the log; announcing it here keeps the
        // deliberate error from counting as an unexpected one.
        LogWatch::Expect failed(table);
        QVERIFY(!e->loadRecord(1));
        QStringList shown;
        // Each call adds three strings, so a second dialog would make six and fail the comparison.
        // Any kind other than Error is taken down as "info".
        for (const DialogCall &c : env->dialogs.calls())
            shown << (c.kind == DialogCall::Error ? QStringLiteral("error") : QStringLiteral("info")) << c.title << c.text;
        QCOMPARE(shown, told);
    }

    void openFromDispatcher_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("name");
        QTest::newRow("car") << 6035 << "FmEdittlcarmang" << "沪A·8K236";
        QTest::newRow("own company") << 6063 << "FmEditlselfcompany" << "上海瑞丰科技有限公司";
    }
    void openFromDispatcher()
    {
        QFETCH(int, module);
        QFETCH(QString, editor);
        QFETCH(QString, name);
        // Both registrations come before open(), which finds the editor by its module number
        // alone.
        registerGenericWindows();
        OfficeWindows::registerWindows();
        QString shown;
        // Runs while the editor is open, the only time its name box can be read: the text is
        // copied out before the dialog is closed as rejected. Capturing shown by reference is fine
        // because it outlives the open() call below.
        modal->then([&shown](QDialog *d) {
            d->show();
            shown = d->findChild<QLineEdit *>("Edt_sName")->text();
            return int(QDialog::Rejected);
        });
        ModuleDispatcher().open({.UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = module,
                                 .RecordId = 1});
        // Compares the whole list, so exactly one modal window may have appeared, and it has to be
        // the editor of that module.
        QCOMPARE(modal->seen, QStringList{editor});
        QCOMPARE(shown, name);
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc output is included
// afterwards because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestOfficeEditors)
#include "tst_officeeditors.moc"
