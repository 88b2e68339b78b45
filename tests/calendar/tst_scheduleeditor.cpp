/*
 * Fills in the schedule entry editor as a user would, saves, and compares the rows in tCanc and
 * tCancUsers and the number counter with what was typed. The counter stands at 100 at the start of
 * a test, so a first new entry becomes 101, and a refused or failed save has to leave it at 100.
 * Existing entries are inserted directly and then opened by number in change mode. Removal through
 * the store and the colour table are tested without an editor.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <calendarwindows.h>
#include <clock.h>
#include <colourcategories.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <scheduleentryeditor.h>
#include <schedulestore.h>
#include <testenv.h>
#include <windowregistry.h>

#include "schedulefixture.h"

using namespace ScheduleFixture;

class TestScheduleEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void newEntryStoresItsDefaults();
    void newEntryStartsTodayAtTen();
    void dayCountAndEndFollowEachOther_data();
    void dayCountAndEndFollowEachOther();
    void changeKeepsCreatorAndReplacesParticipants();
    void readOnlyEntryOnlyItsCreatorSaves_data();
    void readOnlyEntryOnlyItsCreatorSaves();
    void failedSaveLeavesNothingAndRetryKeepsTheNumber();
    void missingCounterIsRefused();
    void deleteTakesEntryAndParticipants();
    void colourCategories();
    void signCycles();

private:
    ScheduleEntryEditor *open(int editMode = 0, int id = 0);
    TestEnv *m_env = nullptr;
    // The editor of the running test. open() replaces it and cleanup() deletes it, so tests must
    // not delete it themselves.
    ScheduleEntryEditor *m_editor = nullptr;
};

void TestScheduleEditor::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CalendarWindows::registerWindows();
    threeUsers();
    NoteFixture::loginAs(2, "admin");
}

// The editor is deleted while the environment still exists. The null pointers let cleanup() and
// open() delete without asking whether an editor was ever made.
void TestScheduleEditor::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    WindowRegistry::instance().clear();
    delete m_env;
    m_env = nullptr;
}

// Mode 0 starts a new entry, mode 1 changes the entry with the given number. Both values must be
// in place before show(), since the fields are expected to be filled when it returns. A pointer
// from an earlier call is dead afterwards.
ScheduleEntryEditor *TestScheduleEditor::open(int editMode, int id)
{
    delete m_editor;
    m_editor = new ScheduleEntryEditor;
    m_editor->EditMode = editMode;
    m_editor->RecordId = id;
    m_editor->show();
    return m_editor;
}

void TestScheduleEditor::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("users");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("endOffset"); // days from the start, multi-day only
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("no subject") << "" << "admin" << false << 0 << "请输入安排主题";
    QTest::newRow("blanks only") << "   " << "admin" << false << 0 << "请输入安排主题";
    QTest::newRow("semicolon") << "开会;讨论" << "admin" << false << 0 << "主题中不能包含“`”“;”等符号";
    QTest::newRow("backquote") << "开会`讨论" << "admin" << false << 0 << "主题中不能包含“`”“;”等符号";
    QTest::newRow("comma is fine") << "开会,讨论" << "admin" << false << 0 << "";
    QTest::newRow("nobody") << "开会" << "" << false << 0 << "至少要选择一个执行人";
    // Nothing but blanks and commas: no name is left after splitting, so this counts as nobody
    // although the field is not empty.
    QTest::newRow("only separators") << "开会" << " , ," << false << 0 << "至少要选择一个执行人";
    QTest::newRow("end before start") << "出差" << "admin" << true << -1 << "安排结束时间不能小于开始时间。多日日程一定要横跨多天。";
    // An end on the start day is accepted; the row before, one day earlier, is refused.
    QTest::newRow("end on the start day") << "出差" << "admin" << true << 0 << "";
}

void TestScheduleEditor::checksBeforeSaving()
{
    QFETCH(QString, subject);
    QFETCH(QString, users);
    QFETCH(bool, multi);
    QFETCH(int, endOffset);
    QFETCH(QString, message);
    ScheduleEntryEditor *e = open();
    const QDate start(2008, 3, 5);
    if (multi)
        e->presetMultiDay(start, start);
    else
        e->presetStart(start);
    e->edtTitle->setEditText(subject);
    e->edtExecer->setText(users);
    // Moved after the preset, which began with start and end on the same day. An offset of -1
    // makes the end 2008-03-04, a day before the start.
    if (multi)
        e->dtpTime->setDate(start.addDays(endOffset));
    const bool saved = e->btnOKClick();
    QCOMPARE(saved, message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(e->result(), ScheduleEntryEditor::ResultSaved);
        QCOMPARE(count("tCanc"), 1);
        QVERIFY(m_env->dialogs.calls().isEmpty());
    } else {
        QCOMPARE(m_env->dialogs.lastText(), message);
        QCOMPARE(m_env->dialogs.calls().last().kind, DialogCall::Warning);
        QCOMPARE(count("tCanc"), 0);
        // A refused save must not use up a number, and the editor stays open so the user can
        // correct the entry.
        QCOMPARE(counter(), 100);
        QVERIFY(e->isVisible());
    }
}

void TestScheduleEditor::newEntryStoresItsDefaults()
{
    ScheduleEntryEditor *e = open();
    QCOMPARE(e->windowTitle(), QString("新建日程安排"));
    e->presetStart(QDate(2008, 3, 5), QTime(9, 30));
    // The blanks around the subject are cut off on saving, as the stored sHint shows.
    e->edtTitle->setEditText("  拜访客户  ");
    e->edtPlace->setEditText("上海");
    e->memCont->setPlainText("带上合同");
    e->edtExecer->setText("admin,张三");
    // Two steps from sign 0 give sign 2, which is stored in clColor.
    e->nextSign();
    e->nextSign();
    QVERIFY(e->btnOKClick());
    QCOMPARE(e->RecordId, 101);
    QCOMPARE(counter(), 101);
    SqlQuery q("SELECT * FROM tCanc WHERE sID=101");
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.str("sHint"), QString("拜访客户"));
    QCOMPARE(q.str("dtExec"), QString("2008-03-05 09:30:00"));
    QCOMPARE(q.str("dtAlert"), q.str("dtExec"));
    // For a single day the end equals the start, time of day included; the alert time is the same
    // as well.
    QCOMPARE(q.str("dtTo"), QString("2008-03-05 09:30:00"));
    QCOMPARE(q.integer("sAlert"), 0);
    QCOMPARE(q.real("sTask"), 0.0);
    // The category list has 16 items, 0 to 15, so 99 lies outside it and stands for an entry whose
    // category was not chosen.
    QCOMPARE(q.integer("cType"), 99);
    QCOMPARE(q.integer("clColor"), 2);
    QCOMPARE(q.integer("bReadOnly"), 0);
    QCOMPARE(q.str("sOwner"), QString("admin"));
    QCOMPARE(q.str("sUser"), QString("admin"));
    QCOMPARE(q.str("shabitus"), QString("进行"));
    QCOMPARE(q.str("sPlace"), QString("上海"));
    QCOMPARE(q.str("sCont"), QString("带上合同"));
    QCOMPARE(participants(101), (QStringList{"admin", "张三"}));
}

void TestScheduleEditor::newEntryStartsTodayAtTen()
{
    ScheduleEntryEditor *e = open();
    QCOMPARE(e->dtpDate->date(), Clock::today());
    QCOMPARE(e->dtpTime->time(), QTime(10, 0));
    QCOMPARE(e->lblCreater->text(), QString("admin"));
    QCOMPARE(e->edtExecer->text(), QString("admin"));
    QVERIFY(e->rbSigle->isChecked());
    // The day count belongs to multi-day entries and stays hidden while the single-day button is
    // on.
    QVERIFY(!e->seDays->isVisible());
    QCOMPARE(e->cbType->count(), 16);
    QVERIFY(m_env->lookAt(e, "scheduleeditor_new"));
}

void TestScheduleEditor::dayCountAndEndFollowEachOther_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("newDays");
    QTest::addColumn<QDate>("newEnd");
    // Both ends count: the 5th to the 7th is 3 days, and 5 days from the 5th end on the 9th, the
    // start plus 4.
    QTest::newRow("5th to 7th, then 5 days") << QDate(2008, 3, 5) << QDate(2008, 3, 7) << 3 << 5 << QDate(2008, 3, 9);
    QTest::newRow("one day") << QDate(2008, 3, 5) << QDate(2008, 3, 5) << 1 << 1 << QDate(2008, 3, 5);
    // 2008 is a leap year: 27, 28 and 29 February and 1 March make 4 days, and 3 days end on the
    // 29th.
    QTest::newRow("over leap February") << QDate(2008, 2, 27) << QDate(2008, 3, 1) << 4 << 3 << QDate(2008, 2, 29);
    // 30 and 31 December with 1 and 2 January make 4 days; 10 days reach 8 January.
    QTest::newRow("over the year's end") << QDate(2008, 12, 30) << QDate(2009, 1, 2) << 4 << 10 << QDate(2009, 1, 8);
}

void TestScheduleEditor::dayCountAndEndFollowEachOther()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, days);
    QFETCH(int, newDays);
    QFETCH(QDate, newEnd);
    ScheduleEntryEditor *e = open();
    e->presetMultiDay(start, end);
    QVERIFY(e->rbMulti->isChecked());
    QVERIFY(e->seDays->isVisible());
    QCOMPARE(e->seDays->value(), days);
    // A new day count moves the end and must leave the start alone.
    e->seDays->setValue(newDays);
    QCOMPARE(e->dtpTime->date(), newEnd);
    QCOMPARE(e->dtpDate->date(), start);
    // Back to a single day: the time field takes the start date again.
    e->rbSigle->setChecked(true);
    QCOMPARE(e->dtpTime->date(), start);
    QVERIFY(!e->seDays->isVisible());
}

void TestScheduleEditor::changeKeepsCreatorAndReplacesParticipants()
{
    // Created by 张三, category 3, from 1 to 20 April, which is 20 days with both ends counted. The
    // separate end date is what makes the editor come up in multi-day mode.
    addEntry(7, "年度计划", "2008-04-01 09:00:00", {"张三", "admin"}, 3, "2008-04-20 09:00:00", "张三");
    ScheduleEntryEditor *e = open(1, 7);
    QCOMPARE(e->windowTitle(), QString("修改日程安排"));
    QCOMPARE(e->edtTitle->currentText(), QString("年度计划"));
    QVERIFY(e->rbMulti->isChecked());
    QCOMPARE(e->cbType->currentIndex(), 3);
    QCOMPARE(e->dtpTime->date(), QDate(2008, 4, 20));
    QCOMPARE(e->seDays->value(), 20);
    QCOMPARE(e->lblCreater->text(), QString("张三"));
    QCOMPARE(e->edtExecer->text(), QString("张三,admin"));
    e->edtExecer->setText("admin,李四");
    e->CHB_shabitus->setChecked(true);
    QVERIFY(e->btnOKClick());
    SqlQuery q("SELECT * FROM tCanc WHERE sID=7");
    QVERIFY(q.open() && q.next());
    // The change was saved by admin, yet creator and user remain 张三.
    QCOMPARE(q.str("sOwner"), QString("张三"));
    QCOMPARE(q.str("sUser"), QString("张三"));
    // This test never sets 2.5: it comes with the inserted entry and has to survive the change,
    // whereas a new entry stores 0.
    QCOMPARE(q.real("sTask"), 2.5);
    QCOMPARE(q.integer("cType"), 3);
    QCOMPARE(q.str("shabitus"), QString("结束"));
    QCOMPARE(q.str("dtTo").left(10), QString("2008-04-20"));
    // The participants are replaced, not added to: 张三 was taken off the list and has no row left.
    QCOMPARE(participants(7), (QStringList{"admin", "李四"}));
    QCOMPARE(counter(), 100); // a change takes no number
}

void TestScheduleEditor::readOnlyEntryOnlyItsCreatorSaves_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("userId");
    QTest::addColumn<bool>("saved");
    QTest::newRow("creator") << "张三" << 10 << true;
    QTest::newRow("another participant") << "admin" << 2 << false;
}

void TestScheduleEditor::readOnlyEntryOnlyItsCreatorSaves()
{
    QFETCH(QString, user);
    QFETCH(int, userId);
    QFETCH(bool, saved);
    // The last argument makes the entry read-only. Both users take part in it, so being a
    // participant is not enough to save; what counts is having created it.
    addEntry(8, "周会", "2008-04-01 09:00:00", {"张三", "admin"}, 99, {}, "张三", 1);
    NoteFixture::loginAs(userId, user);
    ScheduleEntryEditor *e = open(1, 8);
    e->edtTitle->setEditText("改了的周会");
    QCOMPARE(e->btnOKClick(), saved);
    QCOMPARE(SqlQuery::scalar("SELECT sHint FROM tCanc WHERE sID=8").toString(),
             saved ? QString("改了的周会") : QString("周会"));
    if (!saved)
        QCOMPARE(m_env->dialogs.lastText(), QString("只有创建人能修改，您只能浏览该日程"));
}

void TestScheduleEditor::failedSaveLeavesNothingAndRetryKeepsTheNumber()
{
    ScheduleEntryEditor *e = open();
    e->presetStart(QDate(2008, 3, 5));
    e->edtTitle->setEditText("拜访");
    e->edtExecer->setText("admin,张三");
    {
        // The second participant row cannot be written.
        failingwrites::failOnWrite({"tCancUsers"}, 2);
        // Confined to this block, so the expected log line belongs to the failing save and not to
        // the retry.
        LogWatch::Expect failed("refused");
        QVERIFY(!e->btnOKClick());
        failingwrites::stopFailing({"tCancUsers"});
    }
    QCOMPARE(m_env->dialogs.lastText(), QString("访问数据库出现错误！"));
    QVERIFY(e->isVisible());
    QCOMPARE(count("tCanc"), 0);
    QCOMPARE(count("tCancUsers"), 0);
    QCOMPARE(counter(), 100);
    QVERIFY(e->btnOKClick());
    QCOMPARE(e->RecordId, 101);
    QCOMPARE(participants(101), (QStringList{"admin", "张三"}));
}

void TestScheduleEditor::missingCounterIsRefused()
{
    // Takes away the row that holds the counter, so no number can be drawn. The save must then be
    // refused instead of storing an entry under a made-up number.
    LookupFixture::exec("DELETE FROM TllMyTable_f WHERE iSerNo=5005");
    ScheduleEntryEditor *e = open();
    e->edtTitle->setEditText("拜访");
    QVERIFY(!e->btnOKClick());
    QCOMPARE(m_env->dialogs.lastText(), QString("访问数据库出现错误！"));
    QCOMPARE(count("tCanc"), 0);
    QCOMPARE(count("tCanc", "sID=-1"), 0);
}

void TestScheduleEditor::deleteTakesEntryAndParticipants()
{
    // Deleting takes the entry and every participant row, and no other.
    addEntry(5, "甲", "2008-04-01 09:00:00", {"张三", "admin"});
    // Admin takes part in both entries, so deleting participants by name instead of by entry would
    // take this row as well.
    addEntry(6, "乙", "2008-04-01 10:00:00", {"admin"});
    ScheduleStore store;
    QVERIFY(store.remove(5));
    QCOMPARE(count("tCanc"), 1);
    QCOMPARE(count("tCancUsers", "sID=5"), 0);
    QCOMPARE(count("tCancUsers", "sID=6"), 1);
}

void TestScheduleEditor::colourCategories()
{
    ColourCategories c;
    QVERIFY(c.load());
    QCOMPARE(c.colour(0), QColor(0xFF, 0xCC, 0x69));
    // Stored colours keep red in the lowest byte and blue in the highest: 1, 2, 3 become 0x030201.
    // The opposite order to 0xRRGGBB makes the conversion necessary in both directions.
    QCOMPARE(ColourCategories::toStored(QColor(1, 2, 3)), 0x030201);
    QCOMPARE(ColourCategories::fromStored(0x030201), QColor(1, 2, 3));
    // A stored category outside 0..15 is drawn in the default colour.
    for (int outside : {-1, 16, 99, 1000})
        QCOMPARE(c.colour(outside), ColourCategories::defaultColour());
    // A caption is stored as typed, quotes and all.
    QVERIFY(c.setName(4, "客户's 拜访"));
    QVERIFY(c.setColour(4, QColor(10, 20, 30)));
    // A second object reads the table again, which shows that the changes reached the database and
    // not just the first object.
    ColourCategories again;
    QVERIFY(again.load());
    QCOMPARE(again.name(4), QString("客户's 拜访"));
    QCOMPARE(again.colour(4), QColor(10, 20, 30));
    // The item text is the stored number, a semicolon and the caption. 10, 20, 30 are 0A, 14, 1E
    // in hex and read 0x1E140A with blue first.
    QCOMPARE(again.itemText(4), QString::number(0x1E140A) + ";客户's 拜访");
    // With fewer rows the last row read stands for the rest.
    LookupFixture::exec("DELETE FROM tColor WHERE iID>=5");
    ColourCategories few;
    QVERIFY(few.load());
    // Rows 0 to 4 are left. Row 4, changed above, therefore supplies colour and name for 5 to 15.
    QCOMPARE(few.colour(15), QColor(10, 20, 30));
    QCOMPARE(few.name(9), QString("客户's 拜访"));
    // An empty table is filled again at the next start, and only then.
    LookupFixture::exec("DELETE FROM tColor");
    QVERIFY(ColourCategories::ensureRows(nullptr));
    QCOMPARE(count("tColor"), 16);
    // A changed caption tells whether the next ensureRows() writes over a table that already has
    // rows.
    LookupFixture::exec("UPDATE tColor SET sName='自定' WHERE iID=0");
    QVERIFY(ColourCategories::ensureRows(nullptr));
    QCOMPARE(SqlQuery::scalar("SELECT sName FROM tColor WHERE iID=0").toString(), QString("自定"));
}

void TestScheduleEditor::signCycles()
{
    ScheduleEntryEditor *e = open();
    QCOMPARE(e->sign(), 0);
    e->previousSign();
    // There are five signs, 0 to 4, and stepping back from 0 wraps to 4. Two steps forward then go
    // over 0 to 1, and a click on the picture is one more step forward.
    QCOMPARE(e->sign(), 4);
    for (int i = 0; i < 2; ++i)
        e->nextSign();
    QCOMPARE(e->sign(), 1);
    QTest::mouseClick(e->imgSign, Qt::LeftButton);
    QCOMPARE(e->sign(), 2);
}

QTEST_MAIN(TestScheduleEditor)
#include "tst_scheduleeditor.moc"
