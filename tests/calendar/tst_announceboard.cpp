/*
 * Drives the announcement board against a test database with eight known announcements and checks
 * what it lists, deletes, opens and stores. Before each test the setup starts the program, logs
 * in, registers the windows and seeds the rows; a test then opens the board, acts on its controls
 * and reads back the grid, the tables or the recorded dialogs. The real announcement editor is
 * replaced by a fake that appends its record id and preset category to a shared list, which is
 * emptied before each test. Mouse gestures need an exposed window, so those tests wait for
 * exposure first.
 */
#include <QtTest>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QToolButton>
#include <attachmentstore.h>
#include <filesaside.h>
#include <logwatch.h>
#include <calendarwindows.h>
#include <lookupfixture.h>
#include <modalscript.h>
#include <moduleform.h>
#include <testenv.h>
#include <announcementboard.h>
#include <listgestures.h>
#include <windowregistry.h>

#include "notefixture.h"
#include <usersettings.h>
#include <datafolder.h>
#include <attachments.h>
#include <shellopener.h>

using namespace LookupFixture;

namespace {

// Stands in for the announcement editor: records its roles.
struct EditorCall
{
    // The id the board handed over: 0 from the button for a new announcement, -1 from a double
    // click on an empty board, otherwise the iID of the announcement opened.
    int record;
    // The category as the board's combo writes it, number and name joined by a bar, such as
    // 0002|人事.
    QString preset;
};
QList<EditorCall> g_editors;

class FakeAnnounceEditor : public QDialog, public ModuleForm
{
public:
    // The board fills RecordId and PresetCategory before it calls this, so both are final here and
    // can be recorded without showing anything.
    void rolesApplied() override { g_editors.append({RecordId, PresetCategory}); }
};

} // namespace

class TestAnnounceBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void grantedCategory_data();
    void grantedCategory();
    void latestShowsPinnedOnceThenTheNewest();
    void sinceADate();
    void searchAndCategory_data();
    void searchAndCategory();
    void deleteAsksAndTakesTheAttachments();
    void newAndOpenGoThroughTheEditor();
    void doubleClickBesideTheRows_data();
    void doubleClickBesideTheRows();
    void doubleClickOnTheAttachments_data();
    void doubleClickOnTheAttachments();
    void rowHeightSetting();

private:
    AnnouncementBoard *openBoard();
    QString attachNotice();
    QStringList ids() const;
    TestEnv *m_env = nullptr;
    // Owned by the test object and deleted in cleanup; null until a test opens the board.
    AnnouncementBoard *m_board = nullptr;
};

void TestAnnounceBoard::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CalendarWindows::registerWindows();
    // Registered after the calendar windows, so that the fake is the last one entered under this
    // name; the checks on g_editors depend on it.
    WindowRegistry::instance().registerNamed("TFmEditannounce", [](QWidget *) { return new FakeAnnounceEditor; });
    g_editors.clear();
    exec("DELETE FROM tlannounce");
    exec("DELETE FROM TllMyBaseInfo WHERE iTypeID=6553");
    exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (9001,6553,'行政',  '0001'),"
         "(9002,6553,'人事','0002')");
    // The ones stand at the tenth to fifteenth characters; openBoard gives the board the same text
    // directly.
    setRights(1, 6076, 0, "000000000111111000000");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Forty days old on purpose: it is older than all the others, so it can stand first on the
    // board only because it is pinned.
    addAnnouncement(1, "置顶", "一般", QDate::currentDate().addDays(-40).toString("yyyy-MM-dd"), "放假安排");
    // Announcement i is dated 2*i days back, so a higher id is an older one: 2 is 4 days old and 8
    // is 16 days old. Odd ids go to category 0001 and even ids to 0002; 3 is the important one and
    // 4 the urgent one. The expected id lists below follow from this.
    for (int i = 2; i <= 8; ++i)
        addAnnouncement(i, i == 3 ? "重要" : "一般", i == 4 ? "紧急" : "一般",
                        QDate::currentDate().addDays(-i * 2).toString("yyyy-MM-dd"), QString("公告%1").arg(i),
                        i % 2 ? "0001" : "0002");
    Q_UNUSED(today)
}

// The board goes before the environment it was opened in. Either pointer may still be null when a
// test stopped early, which delete accepts.
void TestAnnounceBoard::cleanup()
{
    delete m_board;
    m_board = nullptr;
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

AnnouncementBoard *TestAnnounceBoard::openBoard()
{
    m_board = new AnnouncementBoard;
    // cleanup deletes the board, so closing it must not do so as well; rowHeightSetting closes it
    // and would otherwise leave m_board dangling.
    m_board->setAttribute(Qt::WA_DeleteOnClose, false);
    m_board->ModuleNo = 6076;
    m_board->RightsText = "000000000111111000000";
    // Called after the module number and rights are set, because the board takes up its roles
    // here.
    m_board->rolesApplied();
    m_board->resize(900, 600);
    m_board->show();
    return m_board;
}

// Attaches the file "通知.txt" to announcement 2; its stored name.
QString TestAnnounceBoard::attachNotice()
{
    const QString file = m_env->root() + "/通知.txt";
    QFile f(file);
    // An empty result tells the caller that nothing was stored; the tests check for it before
    // going on.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("attachment");
    f.close();
    QString stored;
    Attachments::store(file, 2, 6076, 0, stored);
    return stored;
}

// The ids on the board from top to bottom. Each announcement takes two grid rows, so the loop
// steps by two: rows 0, 2 and 4 belong to the first, second and third announcement.
QStringList TestAnnounceBoard::ids() const
{
    QStringList out;
    for (int r = 0; r < m_board->SG_Board->rowCount(); r += 2)
        out << QString::number(m_board->rowId(r));
    return out;
}

void TestAnnounceBoard::grantedCategory_data()
{
    QTest::addColumn<int>("granted");  // -1: no rights row
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rows");
    QTest::newRow("every category") << 0 << "授权管理[所有]类别的 公告" << 6;
    // Four is the number of even ids (2, 4, 6, 8), the ones filed under 0002. The six of the first
    // case are the pinned announcement and five others.
    QTest::newRow("one category") << 9002 << "授权管理[人事]类别的 公告" << 4;
    QTest::newRow("no rights row") << -1 << "没有任何授权管理公告" << 0;
}

void TestAnnounceBoard::grantedCategory()
{
    QFETCH(int, granted);
    QFETCH(QString, label);
    QFETCH(int, rows);
    // The rights row must be changed before the board opens, since the label and the rows are read
    // straight after opening.
    if (granted < 0)
        exec("DELETE FROM tllSysUserLicense WHERE iSerNo=6076");
    else
        exec("UPDATE tllSysUserLicense SET iReserve2=:g WHERE iSerNo=6076", {{"g", granted}});
    openBoard();
    QCOMPARE(m_board->Lbl_Rights->text(), label);
    QCOMPARE(int(ids().size()), rows);
}

void TestAnnounceBoard::latestShowsPinnedOnceThenTheNewest()
{
    openBoard();
    QVERIFY(m_board->RB_Latest->isChecked());
    // The pinned one first, then the five newest others.
    QCOMPARE(ids(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(m_board->Lbl_Count->text(), QString("共[6]条记录"));
    // Column 1 holds the mark for importance. Row 0 is the pinned announcement 1, row 4 is
    // announcement 3 and row 6 is announcement 4, by the two rows each one takes.
    QCOMPARE(m_board->SG_Board->item(0, 1)->text(), QString("1"));
    QCOMPARE(m_board->SG_Board->item(4, 1)->text(), QString("1"));   // 重要
    QCOMPARE(m_board->SG_Board->item(6, 1)->text(), QString("0"));   // 紧急 but not important
    QVERIFY(m_board->SG_Board->item(6, 7)->text().contains("紧急"));
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(m_board, "announce_board"));
}

void TestAnnounceBoard::sinceADate()
{
    openBoard();
    m_board->RB_Since->click();
    // Announcements 2 and 3 are 4 and 6 days old and fall inside the seven days; 4 is 8 days old
    // and falls out. The pinned one stays although it is 40 days old.
    m_board->DTP_Since->setDate(QDate::currentDate().addDays(-7));
    m_board->SBtn_Refresh->click();
    QCOMPARE(ids(), (QStringList{"1", "2", "3"}));
    QCOMPARE(UserSettings::read("iannocout"), QString("0"));
}

void TestAnnounceBoard::searchAndCategory_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("category");  // index in the category combo, 0 = none
    QTest::addColumn<QStringList>("expected");
    // The pinned announcement heads the result even where the search text does not match it, so a
    // search that finds nothing still leaves one row.
    QTest::newRow("search typed text") << "公告7" << 0 << QStringList{"1", "7"};
    QTest::newRow("search nothing found") << "查询内容" << 0 << QStringList{"1"};
    // Within a category the order is by age, oldest first: 7 is 14 days old, 5 is 10 and 3 is 6.
    // That is the reverse of the list of the latest.
    QTest::newRow("category 0001 shows pinned once") << "" << 1 << QStringList{"1", "7", "5", "3"};
    QTest::newRow("category 0002") << "" << 2 << QStringList{"1", "8", "6", "4", "2"};
}

void TestAnnounceBoard::searchAndCategory()
{
    QFETCH(QString, search);
    QFETCH(int, category);
    QFETCH(QStringList, expected);
    openBoard();
    if (category > 0) {
        m_board->Cbb_sSortName->setCurrentIndex(category);
        // Called directly, since setting the combo's index from code stands in for a user's
        // choice.
        m_board->categoryView();
    } else {
        m_board->Edt_Search->setText(search);
        m_board->SBtn_Search->click();
    }
    QCOMPARE(ids(), expected);
    QCOMPARE(m_board->Lbl_Count->text(), QString("共[%1]条记录").arg(expected.size()));
    // Running numbers go 1, 2, 3 down the board.
    QCOMPARE(m_board->SG_Board->item(2 * (int(expected.size()) - 1), 6)->text(), QString::number(expected.size()));
}

void TestAnnounceBoard::deleteAsksAndTakesTheAttachments()
{
    const QString stored = attachNotice();
    QVERIFY(!stored.isEmpty());
    // The stored file is found under the module number followed by the stored name, so 6076 has to
    // be put in front.
    const QString path = AttachmentStore(DataFolder::path()).attachmentPath("6076" + stored);
    QVERIFY(QFileInfo(path).isFile());
    openBoard();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    m_board->SG_Board->scrollToItem(m_board->SG_Board->item(2, 7));
    ListGestures::clickRow(m_board->SG_Board, 2);
    QCOMPARE(m_board->SG_Board->currentRow(), 2);
    QCOMPARE(m_board->lvAtt->topLevelItemCount(), 1);
    // Holds for one question; the later deletions are not scripted and go ahead on the dialogs'
    // standard answer.
    m_env->dialogs.answerNext(DialogCall::No);
    m_board->SBtn_Delete->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("您真的要删除[2]吗，删除后将不能恢复?确定"));
    QCOMPARE(NoteFixture::count(), 0);  // tMemos untouched, only asked
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlannounce WHERE iID=2").toInt(), 1);
    // A stored file that cannot be removed (a folder with something in it
    // stands in its place, which not even root removes as a file) keeps
    // the announcement and its attachment rows, and the message names it.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path + "/inside"));
    // The current row is set again before each further deletion, so that the test does not depend
    // on what the previous attempt left chosen.
    m_board->SG_Board->setCurrentCell(2, 7);
    {
        LogWatch::Expect refused(QStringLiteral("cannot be removed"));
        m_board->SBtn_Delete->click();
    }
    QCOMPARE(m_env->dialogs.lastText(), FilesAside::blockedMessage({path}));
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlannounce WHERE iID=2").toInt(), 1);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM inisys WHERE iflag=6076 AND iPara2=2").toInt(), 1);
    // Puts a plain file back where the folder stood, so that the next attempt meets something it
    // can remove.
    QVERIFY(QDir(path).removeRecursively());
    QFile back(path);
    QVERIFY(back.open(QIODevice::WriteOnly));
    back.close();
    // Once it can go, the announcement, its rows and its file go together.
    m_board->SG_Board->setCurrentCell(2, 7);
    m_board->SBtn_Delete->click();
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlannounce WHERE iID=2").toInt(), 0);
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM inisys WHERE iflag=6076 AND iPara2=2").toInt(), 0);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!ids().contains("2"));
    // Nothing chosen.
    m_board->SG_Board->setCurrentCell(-1, -1);
    m_board->SBtn_Delete->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("请先选择需要删除的记录"));
}

void TestAnnounceBoard::newAndOpenGoThroughTheEditor()
{
    ModalScript script;
    // One answer for each editor to be opened, in order: the new announcement is accepted, the
    // opened one rejected.
    script.answer(QDialog::Accepted).answer(QDialog::Rejected);
    openBoard();
    m_board->Cbb_sSortName->setCurrentIndex(2);
    m_board->SBtn_New->click();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    m_board->SG_Board->scrollToItem(m_board->SG_Board->item(4, 7));
    ListGestures::doubleClickRow(m_board->SG_Board, 4);
    QCOMPARE(g_editors.size(), 2);
    QCOMPARE(g_editors.at(0).record, 0);
    QCOMPARE(g_editors.at(0).preset, QString("0002|人事"));
    // Grid row 4 is the third announcement on the board, which has id 3.
    QCOMPARE(g_editors.at(1).record, 3);
    // No right to add: no editor.
    m_board->RightsText = "000000000100000000000";
    m_board->SBtn_New->click();
    QCOMPARE(g_editors.size(), 2);
    QVERIFY(m_env->dialogs.lastText().contains("[新增]"));
}

// Beside the rows a double click opens the current announcement; on an
// empty board, where none is current, a new one (record id -1).
void TestAnnounceBoard::doubleClickBesideTheRows_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("record");
    QTest::newRow("one announcement, current") << 1 << 1;
    QTest::newRow("empty board") << 0 << -1;
}

void TestAnnounceBoard::doubleClickBesideTheRows()
{
    QFETCH(int, kept);
    QFETCH(int, record);
    // Ids above the kept number go: 1 leaves the pinned announcement, 0 leaves none.
    exec(QStringLiteral("DELETE FROM tlannounce WHERE iID>%1").arg(kept));
    m_board = new AnnouncementBoard;
    m_board->setAttribute(Qt::WA_DeleteOnClose, false);
    m_board->ModuleNo = 6076;
    m_board->RightsText = "000000000111111000000";
    m_board->rolesApplied();
    // Set before the window is shown so that the rows stay low: one announcement takes 22 + 40 =
    // 62 pixels, which leaves empty space below to double-click in.
    m_board->Edt_RowHeight->setText("40");
    m_board->resize(900, 600);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    QCOMPARE(m_board->SG_Board->rowCount(), 2 * kept);
    if (kept)
        ListGestures::clickRow(m_board->SG_Board, 0);
    ModalScript script;
    script.answer(QDialog::Rejected);
    m_env->dialogs.clear();
    QVERIFY(ListGestures::doubleClickEmpty(m_board->SG_Board));
    QCOMPARE(g_editors.size(), 1);
    QCOMPARE(g_editors.at(0).record, record);
    QCOMPARE(m_env->dialogs.texts(), QStringList());
}

// A double click on an attachment opens it; beside the attachments none
// stays chosen, and as on an empty list the user is told to choose one.
void TestAnnounceBoard::doubleClickOnTheAttachments_data()
{
    QTest::addColumn<int>("boardRow");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("on the attachment") << 2 << "row" << true << QString();
    QTest::newRow("beside it, after choosing it") << 2 << "beside" << false << "请您先选择需要打开的附件";
    QTest::newRow("no attachments") << 4 << "beside" << false << "请您先选择需要打开的附件";
}

void TestAnnounceBoard::doubleClickOnTheAttachments()
{
    QFETCH(int, boardRow);
    QFETCH(QString, where);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    QVERIFY(!attachNotice().isEmpty());
    QStringList shown;
    ShellOpener::setHandler([&shown](const QUrl &url) {
        shown << url.toLocalFile();
        return true;
    });
    // The handler holds a reference to the local list, and a failed check returns early. The guard
    // is declared after the list, so it takes the handler away before the list is destroyed.
    const auto desktop = qScopeGuard([] { ShellOpener::setHandler({}); });
    openBoard();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
    m_board->SG_Board->scrollToItem(m_board->SG_Board->item(boardRow, 7));
    ListGestures::clickRow(m_board->SG_Board, boardRow);
    QTreeWidget *list = m_board->lvAtt;
    QCOMPARE(list->topLevelItemCount(), boardRow == 2 ? 1 : 0);
    // Chooses the attachment first, so that the case beside it shows the choice being dropped by
    // the double click.
    if (list->topLevelItemCount())
        ListGestures::clickRow(list, list->topLevelItem(0));
    m_env->dialogs.clear();
    if (where == "row")
        ListGestures::doubleClickRow(list, list->topLevelItem(0));
    else
        QVERIFY(ListGestures::doubleClickEmpty(list));
    QCOMPARE(shown.size(), opened ? 1 : 0);
    if (opened)
        QVERIFY(shown.first().endsWith("通知.txt"));
    // The dialogs were cleared before the gesture, so an empty text means that no message
    // appeared.
    QCOMPARE(m_env->dialogs.lastText(), message);
}

void TestAnnounceBoard::rowHeightSetting()
{
    openBoard();
    m_board->Edt_RowHeight->setText("60");
    // Odd rows carry the adjustable height, even rows keep 22 pixels. Text that is not a number
    // falls back to 120.
    QCOMPARE(m_board->SG_Board->rowHeight(1), 60);
    QCOMPARE(m_board->SG_Board->rowHeight(0), 22);
    m_board->Edt_RowHeight->setText("abc");
    QCOMPARE(m_board->SG_Board->rowHeight(1), 120);
    m_board->Edt_RowHeight->setText("80");
    // The height is read back after the board has closed, with the last valid number typed.
    m_board->close();
    QCOMPARE(UserSettings::read("iannoheight"), QString("80"));
}

QTEST_MAIN(TestAnnounceBoard)
#include "tst_announceboard.moc"
