/*
 * Checks the announcement editor from a blank form to the stored row and the notices it sends.
 * Each test starts with three users, two categories and an empty announcement table, and opens the
 * editor through a helper that sets its roles in the order the window needs. The tests then fill
 * the fields, press the editor's own buttons and compare the announcement table, the notes table,
 * the recorded dialogs and the save tag. The save tag is 0 until a save succeeds and decides
 * whether closing counts as accepted.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <calendarwindows.h>
#include <categorycombobox.h>
#include <lookupfixture.h>
#include <testenv.h>
#include <announcementeditor.h>
#include <windowregistry.h>

#include "notefixture.h"

using namespace LookupFixture;

namespace {
// The frame's own controls, found by name as a user would find them.
template <class T = QToolButton>
T *child(QObject *o, const char *name)
{
    // Gives null when no child of that type has the name, and the callers use the result at once,
    // so the name and the type must both match.
    return o->findChild<T *>(QLatin1String(name));
}
} // namespace

class TestAnnounceEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newKeepsTheBoardsCategory();
    void blankTitleIsRefusedBeforeSaving();
    void publishingFilesTheNoticeForEveryUserOnce();
    void pinBoxSetsTheImportance();
    void newStartsOverAndExportText();

private:
    AnnouncementEditor *open(int recordId, const QString &preset = QString());
    TestEnv *m_env = nullptr;
    std::unique_ptr<AnnouncementEditor> m_editor;
};

void TestAnnounceEditor::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CalendarWindows::registerWindows();
    NoteFixture::threeUsers();
    // Logs in after the users are set up; the publisher's own copy of a notice is later looked for
    // under user id 2.
    NoteFixture::loginAs(2, "admin");
    setRights(1, 6076, 0, "000000000111111000000");
    exec("DELETE FROM TllMyBaseInfo WHERE iTypeID=6553");
    exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (9001,6553,'行政','0001'),"
         "(9002,6553,'人事','0002')");
    // An empty table lets the tests select without a condition, and the first announcement saved
    // is then expected to have id 1.
    exec("DELETE FROM tlannounce");
}

void TestAnnounceEditor::cleanup()
{
    m_editor.reset();
    WindowRegistry::instance().clear();
    delete m_env;
    m_env = nullptr;
}

// Opens announcement recordId, or a blank form for 0. The former editor is destroyed on the way,
// so a pointer from an earlier call must not be used afterwards.
AnnouncementEditor *TestAnnounceEditor::open(int recordId, const QString &preset)
{
    m_editor = std::make_unique<AnnouncementEditor>();
    m_editor->ModuleNo = 6076;
    m_editor->SortTypeNo = 6553;
    m_editor->RecordId = recordId;
    m_editor->RightsText = "000000000111111000000";
    m_editor->PresetCategory = preset;
    // The roles must be complete before this call, and formShow follows it to fill the form.
    m_editor->rolesApplied();
    m_editor->formShow();
    return m_editor.get();
}

void TestAnnounceEditor::newKeepsTheBoardsCategory()
{
    AnnouncementEditor *e = open(0, "0002|人事");
    QCOMPARE(child<QComboBox>(e, "Cbb_sSortName")->currentText(), QString("0002|人事"));
    QCOMPARE(e->Cbb_sPri->currentText(), QString("一般"));
    QCOMPARE(e->Cbb_sImport->currentText(), QString("一般"));
    QCOMPARE(e->Cbb_shabitus->currentText(), QString("公告中"));
    QCOMPARE(e->DTP_dDate->date(), QDate::currentDate());
    // The proposed number is GG, the date in six digits and a dash; on 7 March 2011 it would begin
    // GG110307-.
    QVERIFY(child<QLineEdit>(e, "Edt_sNo")->text().startsWith("GG" + QDate::currentDate().toString("yyMMdd") + "-"));
    QCOMPARE(e->Cbb_sImport->findText("置顶"), e->Cbb_sImport->count() - 1);
    QCOMPARE(e->Edt_sEmAnn->itemText(0), QString());
    e->show();
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(e, "announce_editor"));
}

void TestAnnounceEditor::blankTitleIsRefusedBeforeSaving()
{
    AnnouncementEditor *e = open(0, "0001|行政");
    e->Mem_sMemo->setPlainText("没有标题的公告");
    child(e, "SBtn_Save")->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("请您先录入公告主题"));
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlannounce").toInt(), 0);
    // The refused save leaves the tag at 0, so closing reports a rejected dialog to whoever opened
    // it.
    QCOMPARE(e->saveTag(), 0);
    child(e, "SBtn_Close")->click();
    QCOMPARE(e->result(), int(QDialog::Rejected));
}

void TestAnnounceEditor::publishingFilesTheNoticeForEveryUserOnce()
{
    AnnouncementEditor *e = open(0, "0001|行政");
    // The blanks around the title are there to be trimmed: the stored title and the text of the
    // notice are compared without them.
    e->Cbb_stitle->setEditText("  春节放假通知 ");
    e->Edt_sEmAnn->setEditText("admin");
    e->Mem_sMemo->setPlainText("2月10日至17日放假。");
    child(e, "SBtn_Save")->click();
    // Looks at the first dialog, since others may follow it during the same save.
    QCOMPARE(m_env->dialogs.calls().first().text, QString("信息已经保存！"));
    SqlQuery q("SELECT * FROM tlannounce");
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.str("stitle"), QString("春节放假通知"));
    QCOMPARE(q.str("sSortNo"), QString("0001"));
    QCOMPARE(q.str("sImport"), QString("一般"));
    QCOMPARE(q.str("shabitus"), QString("公告中"));
    // The notice reaches every user, and the publisher keeps his own copy.
    QCOMPARE(NoteFixture::count("sMemo LIKE '%发布公告:春节放假通知'"), 3);
    QCOMPARE(NoteFixture::count("iIDEmRece=10"), 1);
    QCOMPARE(NoteFixture::count("iIDEmRece=11"), 1);
    QCOMPARE(NoteFixture::count("iIDEmRece=2 AND iUserID=2"), 1);
    QVERIFY(SqlQuery::scalar("SELECT sMemo FROM tMemos WHERE iIDEmRece=10").toString().startsWith("admin "));
    QCOMPARE(e->saveTag(), 1);
    child(e, "SBtn_Close")->click();
    QCOMPARE(e->result(), int(QDialog::Accepted));

    // A later save of the published announcement, with the automatic
    // message ticked or not, files no second notice.
    for (bool tick : {true, false}) {
        // Opens the stored announcement in a fresh window, which replaces the one above. The total
        // of notes stays at 3 while the text changes, so the save went through without a notice.
        AnnouncementEditor *again = open(1);
        child<QCheckBox>(again, "CHB_AutoMsgRmd")->setChecked(tick);
        again->Mem_sMemo->setPlainText(tick ? "改期" : "再改期");
        child(again, "SBtn_Save")->click();
        QCOMPARE(NoteFixture::count(), 3);
        QCOMPARE(SqlQuery::scalar("SELECT sMemo FROM tlannounce WHERE iID=1").toString(),
                 QString(tick ? "改期" : "再改期"));
    }
    // Nor does saving a new one twice in the same window.
    AnnouncementEditor *second = open(0, "0001|行政");
    second->Cbb_stitle->setEditText("年会通知");
    child(second, "SBtn_Save")->click();
    QCOMPARE(NoteFixture::count("sMemo LIKE '%发布公告:年会通知'"), 3);
    second->Mem_sMemo->setPlainText("地点改在二楼");
    // The form stayed open after its first save and now stands for a stored announcement; treated
    // as new again, it would bring the count to 6.
    child(second, "SBtn_Save")->click();
    QCOMPARE(NoteFixture::count("sMemo LIKE '%发布公告:年会通知'"), 3);
}

void TestAnnounceEditor::pinBoxSetsTheImportance()
{
    AnnouncementEditor *e = open(0, "0001|行政");
    e->CHB_Top->click();
    QCOMPARE(e->Cbb_sImport->currentText(), QString("置顶"));
    // Unticking returns to the ordinary importance, and the third click pins again so that the
    // saved row can be checked.
    e->CHB_Top->click();
    QCOMPARE(e->Cbb_sImport->currentText(), QString("一般"));
    e->CHB_Top->click();
    e->Cbb_stitle->setEditText("置顶公告");
    child(e, "SBtn_Save")->click();
    QCOMPARE(SqlQuery::scalar("SELECT sImport FROM tlannounce").toString(), QString("置顶"));
}

void TestAnnounceEditor::newStartsOverAndExportText()
{
    AnnouncementEditor *e = open(0, "0002|人事");
    e->Cbb_stitle->setEditText("体检安排");
    e->Edt_sDeptann->setEditText("行政人事部");
    e->Edt_sEmAnn->setEditText("admin");
    child<QCheckBox>(e, "CHB_AutoMsgRmd")->setChecked(false);
    child(e, "SBtn_Save")->click();
    QCOMPARE(e->saveTag(), 1);
    const QString text = e->exportText();
    QVERIFY(text.startsWith("【编号】：GG"));
    // The parts are separated by carriage returns alone, and the category appears by its name
    // without the number 0002.
    QVERIFY(text.contains(" 【状态】：公告中 【类别】：人事\r【公告标题】：体检安排\r【紧急度】：一般 【重要度】：一般 【日期】："));
    QVERIFY(text.endsWith("\r【发布】：行政人事部 【发布人】：admin\r"));
    child(e, "SBtn_New")->click();
    // Starting over resets the tag and the title but keeps the category, so that several
    // announcements can be entered under the same one.
    QCOMPARE(e->saveTag(), 0);
    QCOMPARE(child<QComboBox>(e, "Cbb_sSortName")->currentText(), QString("0002|人事"));
    QVERIFY(e->Cbb_stitle->currentText().isEmpty());
    QVERIFY(e->isNewRecord());
}

QTEST_MAIN(TestAnnounceEditor)
#include "tst_announceeditor.moc"
