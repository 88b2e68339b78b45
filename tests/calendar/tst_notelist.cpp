/*
 * Drives a note list window on a freshly started test program and compares the cards in its two
 * grids with the rows left in the database. Tests that need notes insert them first and open the
 * window afterwards, because opening it fills the page that is shown. The ids are then read back
 * from the cell texts in list order. Questions and warnings are collected by the environment's
 * dialog recorder, while a modal script answers the note editor, so nothing waits for a person.
 * The window and the environment are rebuilt for each run and share no state with the one before.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <calendarwindows.h>
#include <corewindows.h>
#include <listgestures.h>
#include <memonotelist.h>
#include <modalscript.h>
#include <testenv.h>
#include <shownquestion.h>
#include <memonoteeditor.h>
#include <notelistwindow.h>
#include <notewastetarget.h>
#include <windowregistry.h>

#include "notefixture.h"
#include <lookuplists.h>

using namespace NoteFixture;

// QtTest runs these slots in the order of declaration, with init() before and cleanup() after each
// of them. A slot with a _data twin runs once for each data row, so each row also gets its own
// program and database.
class TestNoteList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cardLayout_data();
    void cardLayout();
    void pageShowsTheNewestNotes();
    void ownAndReceivedPages();
    void unreadFirstThenAll();
    void searchFindsWhatWasTyped();
    void choosingAReceivedCardMarksItRead();
    void clickBesideTheCardsMarksNothing();
    void doubleClickEditsTheCurrentCard_data();
    void doubleClickEditsTheCurrentCard();
    void droppedCardsAreDeletedWithoutAQuestion();
    void deleteAllReceivedKeepsOwnNotes();
    void deleteAsksWithTheWarningIcon();
    void listReloadsAfterEdit();

private:
    NoteListWindow *openList(int pageTag = 0);
    QStringList idsOn(QTableWidget *grid) const;
    TestEnv *m_env = nullptr;
    // Owned by the fixture and deleted in cleanup(); it stays null in tests that open no window.
    NoteListWindow *m_list = nullptr;
};

void TestNoteList::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CoreWindows::registerWindows();   // the deleted notice
    CalendarWindows::registerWindows();
    threeUsers();
    // The tests add their notes for recipient 2 named admin, so the session must carry this id and
    // name before a window opens, or its pages would not find them.
    loginAs(2, "admin");
}

// The window goes first, while the environment it was opened in still exists. Resetting both
// pointers matters because the same test object serves the next run, which may open no window.
// Clearing the runner keeps a script of one test from answering dialogs in the next.
void TestNoteList::cleanup()
{
    delete m_list;
    m_list = nullptr;
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

// Opens the window on a page: tag 0 shows the user's own notes, tag 1 the received ones that are
// still unread. Mode and module number have to be set before rolesApplied(), and that before
// show(), as the first page depends on them.
NoteListWindow *TestNoteList::openList(int pageTag)
{
    m_list = new NoteListWindow;
    // Closing would otherwise delete the window, and cleanup() would then delete it a second time.
    m_list->setAttribute(Qt::WA_DeleteOnClose, false);
    m_list->OpenMode = pageTag;
    m_list->ModuleNo = m_list->RequestedModuleNo = 6075;
    m_list->rolesApplied();
    // The number of cards in a row follows from the width, so a fixed size keeps the layout the
    // same from run to run.
    m_list->resize(900, 600);
    m_list->show();
    return m_list;
}

// Collects the note ids row by row from left to right, which is the order of the list, so tests
// can compare sorting as well as content. Cards start in column 1. Cells without an item, and
// empty cells whose text yields no positive id, are passed over.
QStringList TestNoteList::idsOn(QTableWidget *grid) const
{
    QStringList ids;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && MemoCard::idOfCell(grid->item(r, c)->text()) > 0)
                ids << QString::number(MemoCard::idOfCell(grid->item(r, c)->text()));
    return ids;
}

void TestNoteList::cardLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // The widths fit one column per 180 pixels: 360 gives 2, 540 gives 3, 720 gives 4. At 170 not
    // even one fits, and 3 columns are used instead.
    QTest::newRow("360 wide: 2 a row") << 360 << 4 << 2 << 2;
    QTest::newRow("narrower than a card: 3") << 170 << 7 << 3 << 3;
    // The row count rounds up: 7 notes at 3 a row need 3 rows, the last holding one card. 8 notes
    // at 4 a row fill 2 exactly, and no notes give 0 rows, not one empty row.
    QTest::newRow("7 at 3 a row") << 540 << 7 << 3 << 3;
    QTest::newRow("exactly full") << 720 << 8 << 4 << 2;
    QTest::newRow("none") << 900 << 0 << 5 << 0;
}

void TestNoteList::cardLayout()
{
    QFETCH(int, width);
    QFETCH(int, notes);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QCOMPARE(MemoNoteList::cardColumns(width), columns);
    QCOMPARE(MemoNoteList::rowCount(notes, columns), rows);
}

void TestNoteList::pageShowsTheNewestNotes()
{
    for (int i = 1; i <= 15; ++i)
        addNote(100 + i, 2, "admin", 2, "admin", QString("便签%1").arg(i));
    NoteListWindow *w = openList();
    QCOMPARE(w->currentPage(), 0);
    const QStringList ids = idsOn(w->SG_MyNote);
    // A page holds 12 notes unless another size is chosen. Of 101 to 115 the newest come first, so
    // it runs from 115 down to 104, and 101 to 103 are left for the next page.
    QCOMPARE(ids.size(), 12);
    QCOMPARE(ids.first(), QString("115"));
    QCOMPARE(ids.last(), QString("104"));
    // 15 notes at 4 a row: the last row has three cards and an empty cell
    // that cannot be chosen.
    w->CBB_ListCount->setCurrentText("24");
    // Set by hand so the layout does not depend on the window's width, and before LoadNotes(),
    // which lays the cards out. Four card columns plus column 0 make the 5 columns checked below;
    // 15 notes need 4 rows.
    w->CardColumns = 4;
    QVERIFY(w->LoadNotes(w->SG_MyNote, MemoNoteList::MyNotes));
    QCOMPARE(w->SG_MyNote->rowCount(), 4);
    QCOMPARE(w->SG_MyNote->columnCount(), 5);
    QVERIFY(!(w->SG_MyNote->item(3, 4)->flags() & Qt::ItemIsSelectable));
    QVERIFY(w->SG_MyNote->item(3, 3)->flags() & Qt::ItemIsSelectable);
    QVERIFY(m_env->lookAt(w, "notelist_mine"));
}

// A note appears by sender and recipient: 201 goes from the user to himself and is his own, 203
// comes from someone else and is received. 202 lies in another user's box, so it must appear on
// neither page although user 2 wrote it. The unread button and the caption of the clearing button
// follow the page.
void TestNoteList::ownAndReceivedPages()
{
    addNote(201, 2, "admin", 2, "admin", "我写的");      // sender's own copy
    addNote(202, 2, "admin", 10, "张三", "我写的");      // 张三's copy
    addNote(203, 10, "张三", 2, "admin", "张三写给我的");
    NoteListWindow *w = openList();
    QCOMPARE(idsOn(w->SG_MyNote), QStringList{"201"});
    w->selectPage(1);
    QCOMPARE(idsOn(w->SG_GetNote), QStringList{"203"});
    QVERIFY(w->SBtn_UnReadNote->isVisible());
    QCOMPARE(w->SBtn_DelAllMyNote->text(), QString("一键清空留言"));
    w->selectPage(0);
    QVERIFY(!w->SBtn_UnReadNote->isVisible());
    QCOMPARE(w->SBtn_DelAllMyNote->text(), QString("一键清空便签"));
}

void TestNoteList::unreadFirstThenAll()
{
    // The last argument is the read mark: 1 here, 0 for the next note.
    addNote(301, 10, "张三", 2, "admin", "已读的", 1);
    addNote(302, 11, "李四", 2, "admin", "未读的", 0);
    NoteListWindow *w = openList(1);
    QCOMPARE(w->currentPage(), 1);
    QCOMPARE(idsOn(w->SG_GetNote), QStringList{"302"});
    QVERIFY(m_env->lookAt(w, "notelist_unread"));
    w->btnRefresh->click();
    // Refresh lifts the unread filter, and the unread button sets it again. The parentheses keep
    // the comma in the list from splitting the macro's arguments.
    QCOMPARE(idsOn(w->SG_GetNote), (QStringList{"302", "301"}));
    w->SBtn_UnReadNote->click();
    QCOMPARE(idsOn(w->SG_GetNote), QStringList{"302"});
}

void TestNoteList::searchFindsWhatWasTyped()
{
    addNote(401, 2, "admin", 2, "admin", "周五会议");
    // This text equals the search box's hint. If the hint were searched for, the blank search
    // below would list this one note instead of all three.
    addNote(402, 2, "admin", 2, "admin", "查询内容");
    addNote(403, 2, "admin", 2, "admin", "100%完成");
    NoteListWindow *w = openList();
    w->CbB_SearchTxt->setText("会议");
    w->SBtn_Search->click();
    QCOMPARE(idsOn(w->SG_MyNote), QStringList{"401"});
    // A percent sign is a wildcard in an SQL LIKE pattern and would match all three notes. Finding
    // 403 alone shows that it is taken literally.
    w->CbB_SearchTxt->setText("%");
    w->SBtn_Search->click();
    QCOMPARE(idsOn(w->SG_MyNote), QStringList{"403"});
    // Leaving the box empty shows the hint, which is never searched for:
    // a blank search changes nothing.
    w->CbB_SearchTxt->clear();
    w->btnRefresh->click();
    w->SBtn_Search->click();
    QCOMPARE(idsOn(w->SG_MyNote).size(), 3);
    QCOMPARE(w->CbB_SearchTxt->placeholderText(), QString("查询内容"));
}

void TestNoteList::choosingAReceivedCardMarksItRead()
{
    // Chosen with the mouse or reached with the keys, as the user does.
    addNote(501, 10, "张三", 2, "admin", "请回电");
    addNote(502, 10, "张三", 2, "admin", "明天见");
    NoteListWindow *w = openList();
    w->resize(900, 560);
    w->show();
    // The click below is aimed at a cell's rectangle, which is dependable once the window is on
    // screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->selectPage(1);
    QTableWidget *grid = w->SG_GetNote;
    // The card's text is a row of fields separated by carriage returns, the second being the read
    // mark. value(1) gives an empty string when the field is missing, so a malformed card fails
    // the comparison instead of crashing.
    const auto readMark = [grid](int column) { return grid->item(0, column)->text().split(QChar(13)).value(1); };
    // Switching to the page must not choose a card by itself: both are still unread before the
    // first click.
    QCOMPARE(readMark(1), QString("0"));
    QCOMPARE(readMark(2), QString("0"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
    QCOMPARE(readMark(1), QString("1"));
    QCOMPARE(count("iEmRead=1 AND iIDEmRece=2"), 1);
    // Key events act on the grid's current cell, so it takes the focus first. The step to the
    // right goes from column 1 to column 2 and has to mark that card as the click did.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentColumn(), 2);
    QCOMPARE(readMark(2), QString("1"));
    QCOMPARE(count("iID IN (501,502) AND iEmRead=1 AND iIDEmRece=2"), 2);
    // Read now: the list of unread notes no longer holds them.
    QCOMPARE(LookupLists::loadMemos(nullptr, -21), 0);
}

// Beside the cards no other card is chosen, and none is marked read.
void TestNoteList::clickBesideTheCardsMarksNothing()
{
    addNote(511, 10, "张三", 2, "admin", "请回电");
    addNote(512, 10, "张三", 2, "admin", "明天见");
    NoteListWindow *w = openList(1);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableWidget *grid = w->SG_GetNote;
    grid->setCurrentCell(-1, -1);
    QVERIFY(ListGestures::clickEmpty(grid));
    // The two cards fill columns 1 and 2, so the last column of row 0 is an empty cell. It carries
    // no item flags at all, which is why a click there cannot make it current.
    const int emptyColumn = grid->columnCount() - 1;
    QVERIFY(!grid->item(0, emptyColumn)->flags());
    ListGestures::clickAt(grid->viewport(), grid->visualItemRect(grid->item(0, emptyColumn)).center());
    QCOMPARE(count("iEmRead=1"), 0);
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// A double click is "编辑" of the card under the pointer; beside the cards
// (an empty cell, below the cards) it is "编辑" of the current card, and
// with none current, or on an empty page, it says that none is chosen.
void TestNoteList::doubleClickEditsTheCurrentCard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("notes");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("where");
    // The id of the note the editor is opened with, or 0 when no editor may open. An empty message
    // means that no dialog text may appear.
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("message");
    // Notes are listed newest first: 902 in column 1, 901 in column 2.
    QTest::newRow("own card") << 0 << 2 << "column 1" << "column 2" << 901 << QString();
    QTest::newRow("received card") << 1 << 2 << "none" << "column 1" << 902 << QString();
    QTest::newRow("below the cards, one current") << 0 << 2 << "column 2" << "below" << 901 << QString();
    QTest::newRow("empty cell, one current") << 1 << 2 << "column 1" << "empty cell" << 902 << QString();
    QTest::newRow("below the cards, none current") << 0 << 2 << "none" << "below" << 0 << "请先选择需要编辑的便签！";
    QTest::newRow("empty cell, none current") << 1 << 2 << "none" << "empty cell" << 0 << "请先选择需要编辑的留言！";
    QTest::newRow("empty page of notes") << 0 << 0 << "none" << "below" << 0 << "请先选择需要编辑的便签！";
    QTest::newRow("empty page of messages") << 1 << 0 << "none" << "below" << 0 << "请先选择需要编辑的留言！";
}

void TestNoteList::doubleClickEditsTheCurrentCard()
{
    QFETCH(int, page);
    QFETCH(int, notes);
    QFETCH(QString, chosen);
    QFETCH(QString, where);
    QFETCH(int, opened);
    QFETCH(QString, message);
    // A note counts as received when somebody else sent it, so page 1 needs sender 10 and page 0
    // the user himself.
    const int from = page == 1 ? 10 : 2;
    for (int i = 1; i <= notes; ++i)
        addNote(900 + i, from, from == 2 ? "admin" : "张三", 2, "admin", QString("便签%1").arg(i));
    NoteListWindow *w = openList();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->selectPage(page);
    QTableWidget *grid = w->currentGrid();
    QCOMPARE(grid->rowCount(), notes ? 1 : 0);
    // Drops any current cell the page came with, so the "none" rows really start without one.
    grid->setCurrentCell(-1, -1);
    // Turns a name from the data table into a point: "column 2" yields 2 from its second word.
    // "empty cell" has no number there and is taken first as the last column.
    const auto cellPoint = [grid](const QString &name) {
        const int column = name == "empty cell" ? grid->columnCount() - 1 : name.section(' ', 1).toInt();
        return grid->visualItemRect(grid->item(0, column)).center();
    };
    if (chosen != "none")
        ListGestures::clickAt(grid->viewport(), cellPoint(chosen));
    int shown = 0;
    ModalScript script;
    // Notes which record the editor was given and rejects it, so nothing is saved. If no editor
    // comes up, or another dialog does, shown keeps its 0.
    script.then([&shown](QDialog *d) {
        if (auto *e = qobject_cast<MemoNoteEditor *>(d))
            shown = e->noteId();
        return int(QDialog::Rejected);
    });
    // Earlier messages are dropped so that lastText() speaks of the double click alone.
    m_env->dialogs.clear();
    if (where == "below")
        QVERIFY(ListGestures::doubleClickEmpty(grid));
    else
        ListGestures::doubleClickAt(grid->viewport(), cellPoint(where));
    QCOMPARE(shown, opened);
    QCOMPARE(m_env->dialogs.lastText(), message);
}

// Cards dropped on the waste target go at once: the drop is the answer.
// Empty cells of the selection delete nothing.
void TestNoteList::droppedCardsAreDeletedWithoutAQuestion()
{
    for (int i = 1; i <= 5; ++i)
        addNote(600 + i, 2, "admin", 2, "admin", QString("便签%1").arg(i));
    NoteListWindow *w = openList();
    // Five notes at three a row give 605, 604, 603 above and 602, 601 and an empty cell below.
    // Selecting columns 1 and 2 of row 0 therefore deletes 605 and 604 and leaves 3.
    w->CardColumns = 3;
    QVERIFY(w->LoadNotes(w->SG_MyNote, MemoNoteList::MyNotes));
    QVERIFY(w->btn_DeleteNote->sources.contains(w->SG_MyNote));
    // Two rows of three columns: five cards and one empty cell.
    w->SG_MyNote->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 2), true);
    w->btn_DeleteNote->dropped(w->SG_MyNote);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QCOMPARE(count(), 3);
    QCOMPARE(idsOn(w->SG_MyNote).size(), 3);
    // Selects column 0 and the empty cells too; of these cells only those with a note id may lead
    // to a deletion.
    w->SG_MyNote->selectAll();
    w->btn_DeleteNote->dropped(w->SG_MyNote);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QCOMPARE(count(), 0);
    QVERIFY(idsOn(w->SG_MyNote).isEmpty());
}

void TestNoteList::deleteAllReceivedKeepsOwnNotes()
{
    addNote(701, 2, "admin", 2, "admin", "自己的");
    addNote(702, 10, "张三", 2, "admin", "收到的", 1);
    addNote(703, 11, "李四", 2, "admin", "收到的", 0);
    addNote(704, 2, "admin", 10, "张三", "张三的那份");
    NoteListWindow *w = openList();
    w->selectPage(1);
    // The queued No answers the first click and all 4 notes stay. Nothing is queued for the
    // second, which counts as consent: read and unread received notes both go, while 701 and the
    // other user's 704 remain.
    m_env->dialogs.answerNext(DialogCall::No);
    w->SBtn_DelAllMyNote->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("确定要清空[收到留言]？确认"));
    QCOMPARE(count(), 4);
    w->SBtn_DelAllMyNote->click();
    QCOMPARE(count(), 2);
    QCOMPARE(count("iID IN (701,704)"), 2);
    QVERIFY(idsOn(w->SG_GetNote).isEmpty());
}

// "删除" asks with the warning icon and No preselected; No keeps the card.
void TestNoteList::deleteAsksWithTheWarningIcon()
{
    addNote(611, 2, "admin", 2, "admin", "便签");
    NoteListWindow *w = openList();
    w->RightsText = QString(20, QLatin1Char('1'));
    w->SG_MyNote->setCurrentCell(0, 1);
    m_env->dialogs.answerNext(DialogCall::No);
    w->PMN_DeleteClick();
    QCOMPARE(m_env->dialogs.calls().size(), 1);
    // shownQuestion() puts title, buttons, preselected button, icon and text into one line, so a
    // single comparison covers the whole question.
    QCOMPARE(shownQuestion(m_env->dialogs.calls().first()),
             QString("警告！ | Yes/No | No preselected | warning icon | 确定要删除？确认"));
    QCOMPARE(count(), 1);
}

void TestNoteList::listReloadsAfterEdit()
{
    addNote(801, 2, "admin", 2, "admin", "旧的内容");
    NoteListWindow *w = openList();
    w->SG_MyNote->setCurrentCell(0, 1);
    ModalScript script;
    // Plays the user's part while the editor is open: types, saves with the editor's own button
    // and returns the result that button left. Any other dialog is rejected, which leaves the old
    // text and fails the check below.
    script.then([](QDialog *d) {
        auto *e = qobject_cast<MemoNoteEditor *>(d);
        if (!e)
            return int(QDialog::Rejected);
        e->show();
        e->Cbb_sMemo->setPlainText("新的内容");
        e->SBtn_Save->click();
        return e->result();
    });
    w->SBtn_Edit->click();
    QCOMPARE(script.seen.size(), 1);
    // The note's text is the last field of the card, hence the comparison with the end of the
    // cell.
    QVERIFY(w->SG_MyNote->item(0, 1)->text().endsWith("新的内容"));
    // Nothing chosen: the list says so.
    w->SG_MyNote->setCurrentCell(-1, -1);
    w->SBtn_Edit->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("请先选择需要编辑的便签！"));
}

// The test class is declared in this source file, so the moc file has to be included here for its
// slots to be found.
QTEST_MAIN(TestNoteList)
#include "tst_notelist.moc"
