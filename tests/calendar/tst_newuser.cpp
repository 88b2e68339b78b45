// A new user's first steps on the demonstration data: 张明 sends a note to
// 李静 and 王芳, 李静 reads it, publishes a pinned announcement, and the
// administrator files a new staff member with a photo. Every window is
// grabbed (QUENDA_LOOK_DIR keeps the pictures).
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <calendarwindows.h>
#include <listgestures.h>
#include <lookupfixture.h>
#include <modalscript.h>
#include <officewindows.h>
#include <testenv.h>
#include <announcementboard.h>
#include <homepagelinks.h>
#include <startpages.h>
#include <announcementeditor.h>
#include <staffeditor.h>
#include <memonoteeditor.h>
#include <notelistwindow.h>
#include <loginuserpicker.h>
#include <windowregistry.h>

#include "notefixture.h"
#include <grouprights.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <usermessages.h>

using namespace NoteFixture;

// The tests share one environment and build on each other. Qt Test runs the slots in the order
// declared here, not the order they are defined below, so the note must be sent before the test
// that reads it. Moving a slot changes what data the later ones find.
class TestNewUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sendANoteToTwoColleagues();
    void readItAsOneOfThem();
    void publishAPinnedAnnouncement();
    void addAStaffMemberWithAPhoto();
    void homePageLinksReachTheNoteEditorAndTheBoard();

private:
    // Created once in initTestCase and deleted once in cleanupTestCase, so rows and recorded
    // dialogs carry over from one test to the next.
    TestEnv *m_env = nullptr;
};

void TestNewUser::initTestCase()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    CalendarWindows::registerWindows();
    OfficeWindows::registerWindows();
    // The demonstration users are there from the first start.
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tllSysUser WHERE sUserName IN ('张明','李静','王芳')").toInt(), 3);
}

void TestNewUser::cleanupTestCase()
{
    WindowRegistry::instance().clear();
    delete m_env;
}

// Two dialogs nest here: the editor opens first, and the click on Sbtn_sUser inside its callback
// opens the picker, which uses up the second callback while the first is still running. The
// callbacks must therefore be queued in this order.
void TestNewUser::sendANoteToTwoColleagues()
{
    loginAs(4, "张明");
    ModalScript script;
    script.then([this](QDialog *d) {
        auto *e = qobject_cast<MemoNoteEditor *>(d);
        // QVERIFY returns without a value and cannot be used in a callback that returns int. A
        // wrong dialog is rejected instead, and the checks after the call notice it.
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        e->Sbtn_SendUSer->click();
        e->Sbtn_sUser->click();
        e->Cbb_sMemo->setPlainText("周五下午三点在二楼会议室开销售例会，请准时参加。");
        // Lets pending layout and paint events run, so the picture shows the text just set.
        QCoreApplication::processEvents();
        m_env->lookAt(e, "newuser_1_note_to_colleagues");
        e->SBtn_Save->click();
        return e->result();
    });
    script.then([](QDialog *d) {
        auto *p = qobject_cast<LoginUserPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->show();
        p->UserNames = "李静,王芳";
        p->UserIds = "5,7,";
        return int(QDialog::Accepted);
    });
    // Does not return until the editor is closed, so all copies are in the table when the counts
    // below run.
    UserMessages::editMemoNote(-1, 0, 0);
    QCOMPARE(script.seen.size(), 2);
    // Three copies: one each for users 5 and 7, and the sender's own for user 4.
    QCOMPARE(count("sMemo LIKE '周五下午三点%'"), 3);
    QCOMPARE(count("iIDEmRece=5 AND sEmRece='李静' AND iUserID=4 AND iEmRead=0"), 1);
    QCOMPARE(count("iIDEmRece=7 AND sEmRece='王芳' AND iUserID=4"), 1);
    QCOMPARE(count("iIDEmRece=4 AND iUserID=4"), 1);
}

void TestNewUser::readItAsOneOfThem()
{
    loginAs(5, "李静");
    NoteListWindow list;
    // The window is a local variable. Deleting itself on close would free memory that was not
    // allocated with new, and the destructor would run again at the end of the function.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.OpenMode = 1;  // from the main window's unread notice
    list.rolesApplied();
    list.resize(900, 560);
    list.show();
    QCOMPARE(list.currentPage(), 1);
    QTableWidgetItem *card = list.SG_GetNote->item(0, 1);
    QVERIFY(card);
    QVERIFY(card->text().contains("周五下午三点"));
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(&list, "newuser_2_unread_notes"));

    ModalScript script;
    // Looks at the note and closes without saving, so the read flag checked below can come from
    // opening alone.
    script.then([this](QDialog *d) {
        auto *e = qobject_cast<MemoNoteEditor *>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        QCoreApplication::processEvents();
        m_env->lookAt(e, "newuser_3_reading_the_note");
        return int(QDialog::Rejected);
    });
    // The click below is aimed at a position in the viewport, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Chooses the card with a mouse click as a user would; SBtn_Edit then opens the note on that
    // card.
    ListGestures::clickAt(list.SG_GetNote->viewport(), list.SG_GetNote->visualItemRect(card).center());
    list.SBtn_Edit->click();
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(count("iIDEmRece=5 AND iEmRead=1"), 1);
    QCOMPARE(count("iIDEmRece=7 AND iEmRead=0"), 1);  // 王芳 has not read hers
}

void TestNewUser::publishAPinnedAnnouncement()
{
    loginAs(5, "李静");
    // The category must exist before the editor fills its list. It appears there as sort number,
    // bar and name: "0001|公司通知".
    LookupFixture::exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (99001,6553,'公司通知','0001')");
    AnnouncementBoard board;
    board.setAttribute(Qt::WA_DeleteOnClose, false);
    board.ModuleNo = 6076;
    board.RightsText = GroupRights::ofModule(6076);
    board.rolesApplied();
    board.resize(900, 560);
    board.show();
    ModalScript script;
    script.then([this](QDialog *d) {
        auto *e = qobject_cast<AnnouncementEditor *>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        auto *category = e->findChild<QComboBox *>("Cbb_sSortName");
        // findText gives -1 if the category is missing, which would leave the box without a
        // selection.
        category->setCurrentIndex(category->findText("0001|公司通知"));
        e->Cbb_stitle->setEditText("元旦放假安排");
        e->Edt_sEmAnn->setEditText("李静");
        e->Mem_sMemo->setPlainText("1月1日至3日放假，4日正常上班。");
        e->CHB_Top->click();
        QCoreApplication::processEvents();
        m_env->lookAt(e, "newuser_4_announcement_editor");
        // Saving and closing are separate clicks here; the dialog's result is read after both.
        e->findChild<QToolButton *>("SBtn_Save")->click();
        e->findChild<QToolButton *>("SBtn_Close")->click();
        return e->result();
    });
    board.SBtn_New->click();
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(SqlQuery::scalar("SELECT sImport FROM tlannounce WHERE stitle='元旦放假安排'").toString(), QString("置顶"));
    // At least one other announcement must be listed, otherwise finding the pinned one in row 0
    // would prove nothing about its place.
    QVERIFY(board.SG_Board->rowCount() >= 2);
    // Column 7 carries both the pin mark and the title in one text.
    QVERIFY(board.SG_Board->item(0, 7)->text().contains("置顶"));
    QVERIFY(board.SG_Board->item(0, 7)->text().contains("元旦放假安排"));
    // Every colleague hears of it.
    QCOMPARE(count("sMemo LIKE '%发布公告:元旦放假安排' AND iIDEmRece=4"), 1);
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(&board, "newuser_5_board_with_pinned"));
}

void TestNewUser::homePageLinksReachTheNoteEditorAndTheBoard()
{
    loginAs(2, "admin");
    // The environment is shared, so dialogs recorded by earlier tests must go before the check
    // below that none appeared.
    m_env->dialogs.clear();
    // The start page links both; the links open modules through the
    // dispatcher, as the tree does.
    QVERIFY(StartPages::install(m_env->dataDir()));
    QFile start(HomePageLinks::homePageFile(m_env->dataDir()));
    QVERIFY(start.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(start.readAll());
    // The two links differ in form: the note link has a minus before its module number, the board
    // link has none.
    QVERIFY(page.contains("VAREX:-6075\">写便签"));
    QVERIFY(page.contains("VAREX:6076\">内部公告"));
    QVERIFY(Rights::inTree(6076, 0));

    // "写便签": a new note in the note editor, not a field-less form.
    ModalScript script;
    // Takes any dialog without checking its type; the name recorded in script.seen is compared
    // after the call.
    script.then([this](QDialog *d) {
        d->show();
        m_env->lookAt(d, "newuser_6_new_note_from_home");
        return int(QDialog::Rejected);
    });
    ModuleDispatcher().open(
        {.ParentId = 0, .UserId = 2, .UserName = "admin", .ModuleNo = 6075, .RecordId = 0, .ShowMode = 0});
    QCOMPARE(script.seen, QStringList{"FmEditMemoNote"});

    // "内部公告": the board, with its tab entry.
    ModuleDispatcher().open({.ParentId = 0, .UserId = 2, .UserName = "admin", .ModuleNo = 6076, .ShowMode = 0});
    AnnouncementBoard *board = nullptr;
    // The test gets no pointer from the dispatcher, so it searches the application's top-level
    // windows for a visible board.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<AnnouncementBoard *>(w); b && b->isVisible())
            board = b;
    QVERIFY(board);
    QCOMPARE(board->ModuleNo, 6076);
    // The test passed just the module number 6076, so the category type 6553 was filled in while
    // the board was opened.
    QCOMPARE(board->SortTypeNo, 6553);
    QVERIFY(session().OpenWindowList.contains("6076"));
    QVERIFY2(m_env->dialogs.calls().isEmpty(), qPrintable(m_env->dialogs.texts().join(" / ")));
    QCoreApplication::processEvents();
    m_env->lookAt(board, "newuser_7_board_from_tree");
    // The open-window list belongs to the session, which outlives this test, so the entry checked
    // above is removed after closing.
    board->close();
    session().OpenWindowList.clear();
}

void TestNewUser::addAStaffMemberWithAPhoto()
{
    loginAs(2, "admin");
    // OR IGNORE lets the insert pass without error if a row with the same key is already there.
    LookupFixture::exec("INSERT OR IGNORE INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (99101,6513,'销售部','0009')");
    QImage img(96, 123, QImage::Format_RGB32);
    img.fill(QColor(70, 130, 180));
    const QString photo = m_env->root() + "/新同事.jpg";
    QVERIFY(img.save(photo, "JPG"));
    StaffEditor e;
    e.ModuleNo = 6013;
    e.SortTypeNo = 6513;
    // Zero stands for a new record; after a successful save the field holds the new id, which is
    // checked below.
    e.RecordId = 0;
    e.RightsText = GroupRights::ofModule(6013);
    e.rolesApplied();
    e.formShow();
    e.show();
    ModalScript script;
    // Queued before the button click, because the file is asked for inside that click.
    script.chooseFile(photo);
    e.Sbtn_AddEmPhoto->click();
    auto *dept = e.findChild<QComboBox *>("Cbb_sSortName");
    dept->setCurrentIndex(dept->findText("0009|销售部"));
    e.Edt_sName->setText("陈晓");
    e.Edt_iage->setText("26");
    // Sets the answer to the next question before the save click, since a question raised during
    // the save has to be answered while the click is still running.
    m_env->dialogs.answerNext(DialogCall::No);
    e.findChild<QToolButton *>("SBtn_Save")->click();
    QVERIFY(e.RecordId > 0);
    // The name is stored without its folder, although the full path under the environment's root
    // was chosen.
    QCOMPARE(SqlQuery::scalar("SELECT sPhotoName FROM tlhumaninfo WHERE sName='陈晓'").toString(), QString("新同事.jpg"));
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(&e, "newuser_6_staff_with_photo"));
}

QTEST_MAIN(TestNewUser)
#include "tst_newuser.moc"
