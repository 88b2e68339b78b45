/*
 * Drives receiver matching and the note editor through their widgets and checks the result in the
 * tMemos table. Each test starts a new program environment with known users, signs in as user 2,
 * opens editors through one helper and clicks their buttons as a user would. Most checks then
 * count or read rows, because a note is stored as one row per receiver plus the sender's own.
 * Dialogs that would wait for a person are answered by scripts, which must be queued before the
 * click that opens them. Error messages are read back from the environment's dialog record.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <calendarwindows.h>
#include <logwatch.h>
#include <memonotewriter.h>
#include <memoreceivers.h>
#include <modalscript.h>
#include <testenv.h>
#include <memonoteeditor.h>
#include <loginuserpicker.h>
#include <windowregistry.h>

#include "notefixture.h"
#include <grouprights.h>
#include <usermessages.h>

using namespace NoteFixture;

class TestMemoNotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pairing_data();
    void pairing();
    void typedNamesAreLookedUp();
    void newNoteWithoutReceivers();
    void newNoteToPickedUsers();
    void receiversOfTheEditor_data();
    void receiversOfTheEditor();
    void systemMessageFiledThroughTheEditor();
    void failedSaveIsNotReportedAsSaved();
    void openingMarksOnlyTheReadersCopy();
    void openingWithoutARowOrWithoutTheTable();
    void savingAnOpenedNoteKeepsItsReceiver();
    void blankTextAndRights();

private:
    MemoNoteEditor *openEditor(int recordId = -1);
    TestEnv *m_env = nullptr;
    // Owns the editors from openEditor. They stay alive after closing, so a test can still read
    // result() and the fields after the save click.
    QList<MemoNoteEditor *> m_editors;
};

// Qt Test runs this before each test function, and before each row of a data-driven one, so no row
// sees notes or counter values left by another.
void TestMemoNotes::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    CalendarWindows::registerWindows();
    threeUsers();
    loginAs(2, "admin");
}

// The editors go first, while the environment they were opened in still exists. The list must be
// emptied after qDeleteAll, which leaves the dead pointers in it: the test object lives on, and
// the next cleanup would delete them again.
void TestMemoNotes::cleanup()
{
    qDeleteAll(m_editors);
    m_editors.clear();
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

// Sets the module, record, category and rights before rolesApplied() and show(), so the editor has
// them when it fills itself. The default -1 opens a new note. The window is shown without
// blocking, so the test goes on at once and clicks the buttons itself.
MemoNoteEditor *TestMemoNotes::openEditor(int recordId)
{
    auto *e = new MemoNoteEditor;
    m_editors << e;
    e->ModuleNo = 6075;
    e->RecordId = recordId;
    // Sort number and name in one text, split at the bar: a saved note has sSortNo "0001" and
    // sSortName "所有便签".
    e->PresetCategory = "0001|所有便签";
    e->RightsText = GroupRights::ofModule(6075);
    e->rolesApplied();
    e->show();
    return e;
}

void TestMemoNotes::pairing_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("pairs");  // "id:name" joined by " "
    // The comma at the end adds no third receiver: "10,11," still matches two names.
    QTest::newRow("picked, trailing comma") << "10,11," << "张三,李四" << true << "10:张三 11:李四";
    QTest::newRow("semicolons") << "10;11" << "张三;李四" << true << "10:张三 11:李四";
    QTest::newRow("one id alone") << "11" << "李四" << true << "11:李四";
    QTest::newRow("ids without names take user names") << "10,11" << "" << true << "10:张三 11:李四";
    // Id 11 belongs to the second name. Pairing by position would hand it to the first, so a list
    // with too few ids is refused as a whole.
    QTest::newRow("fewer ids than names is refused") << "11" << "陌生人,李四" << false << "";
    // The blank sits at the same place in both lists and is dropped from both, so 11 keeps its own
    // name.
    QTest::newRow("ids after a blank entry") << "10,,11" << "张三,,李四" << true << "10:张三 11:李四";
    // One bad id refuses everything; the valid 10 is not kept either.
    QTest::newRow("id that is no number") << "10,x" << "张三,李四" << false << "";
    QTest::newRow("nothing") << "" << "" << true << "";
}

// Joins the pairs into one text, so the order of the receivers is checked along with their
// content.
void TestMemoNotes::pairing()
{
    QFETCH(QString, ids);
    QFETCH(QString, names);
    QFETCH(bool, ok);
    QFETCH(QString, pairs);
    MemoReceivers r;
    QCOMPARE(r.pair(ids, names), ok);
    QStringList got;
    for (const MemoReceiver &m : r.receivers())
        got << QString::number(m.id) + ":" + m.name;
    QCOMPARE(got.join(' '), pairs);
    // The error text must be empty exactly when pair() succeeds, so a refusal has to leave a
    // reason.
    QCOMPARE(r.error().isEmpty(), ok);
}

void TestMemoNotes::typedNamesAreLookedUp()
{
    MemoReceivers r;
    // The receivers come back in the order typed, 11 before 10, and the space after the semicolon
    // is not part of the name.
    QVERIFY(r.resolve("李四; 张三"));
    QCOMPARE(r.receivers(), (QList<MemoReceiver>{{11, "李四"}, {10, "张三"}}));
    // One known name among unknown ones is not enough: the receivers end up empty, which also
    // drops the two from the call before. The entry with quotes must come back unchanged as one
    // unknown name.
    QVERIFY(!r.resolve("张三,陌生人,x' OR '1'='1"));
    QCOMPARE(r.unknownNames(), (QStringList{"陌生人", "x' OR '1'='1"}));
    QVERIFY(r.receivers().isEmpty());
}

void TestMemoNotes::newNoteWithoutReceivers()
{
    MemoNoteEditor *e = openEditor();
    QVERIFY(e->windowTitle().startsWith("便签：" + QDate::currentDate().toString("yyyy-MM-dd")));
    QVERIFY(e->windowTitle().endsWith(" admin"));
    // The number is already shown before saving. The counter stands at 100, so the next id is 101:
    // on 4 March 2026 the text would be BQ260304-000101.
    QCOMPARE(e->Edt_sNo->text(), "BQ" + QDate::currentDate().toString("yyMMdd") + "-000101");
    // The outer spaces are there to be trimmed, while the inner line break must survive. The first
    // line alone becomes sName.
    e->Cbb_sMemo->setPlainText("  第一行\n第二行  ");
    e->SBtn_Save->click();
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QCOMPARE(count(), 1);
    SqlQuery q("SELECT * FROM tMemos");
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.integer("iID"), 101);
    QCOMPARE(q.integer("iUserID"), 2);
    // With no receiver chosen, the sender's own copy is the only row, addressed to user 2.
    QCOMPARE(q.integer("iIDEmRece"), 2);
    QCOMPARE(q.str("sEmRece"), QString("admin"));
    QCOMPARE(q.str("sName"), QString("第一行"));
    QCOMPARE(q.str("sMemo"), QString("第一行\n第二行"));
    QCOMPARE(q.str("sSortNo"), QString("0001"));
    QCOMPARE(q.str("sSortName"), QString("所有便签"));
    QCOMPARE(q.str("sNo"), e->Edt_sNo->text());
    // Writing a note does not mark the sender's own copy as read.
    QCOMPARE(q.integer("iEmRead"), 0);
}

void TestMemoNotes::newNoteToPickedUsers()
{
    ModalScript script;
    // Stands in for the user in the picker that opens inside the Sbtn_sUser click. Any other
    // dialog is rejected, and the checks on the receiver box then fail.
    script.then([](QDialog *d) {
        auto *p = qobject_cast<LoginUserPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->UserNames = "张三,李四";
        p->UserIds = "10,11,";
        return int(QDialog::Accepted);
    });
    MemoNoteEditor *e = openEditor();
    e->Sbtn_SendUSer->click();
    QVERIFY(e->Pnl_sendUser->isVisible());
    e->Sbtn_sUser->click();
    QCOMPARE(e->Edt_sEmRece->currentText(), QString("张三,李四"));
    QCOMPARE(e->ReceiverIds, QString("10,11,"));
    e->Cbb_sMemo->setPlainText("下午三点开会");
    QVERIFY(m_env->lookAt(e, "memonote_editor"));
    e->SBtn_Save->click();
    QCOMPARE(count(), 3);
    // All three copies carry the number of row 101, the first one written, although each has its
    // own iID.
    QCOMPARE(count("sNo=(SELECT sNo FROM tMemos WHERE iID=101)"), 3);
    // Each copy names just its own receiver, not the whole "张三,李四" from the box.
    QCOMPARE(SqlQuery::scalar("SELECT sEmRece FROM tMemos WHERE iIDEmRece=10").toString(), QString("张三"));
    QCOMPARE(SqlQuery::scalar("SELECT sEmRece FROM tMemos WHERE iIDEmRece=11").toString(), QString("李四"));
    QCOMPARE(count("iIDEmRece=2 AND iUserID=2"), 1);
}

void TestMemoNotes::receiversOfTheEditor_data()
{
    // What the opener or the user left in the receiver box, and the copies
    // written besides the sender's own (empty "copies" = refused, nothing
    // written).
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("copies");
    QTest::newRow("opener ids and names") << "10,11" << "张三,李四" << false << "10:张三 11:李四";
    QTest::newRow("typed names, no ids") << "" << "李四" << true << "11:李四";
    // Editing the text makes the picked id 10 stale. The typed name is looked up instead and gives
    // 11.
    QTest::newRow("typed over picked ids") << "10," << "李四" << true << "11:李四";
    QTest::newRow("typed unknown name") << "" << "陌生人" << true << "";
    // Differs from the accepted typed rows in that nobody edited the text: names set by an opener
    // without ids are not looked up but refused.
    QTest::newRow("names without ids") << "" << "张三,李四" << false << "";
    QTest::newRow("fewer ids than names") << "11" << "陌生人,李四" << false << "";
}

void TestMemoNotes::receiversOfTheEditor()
{
    QFETCH(QString, ids);
    QFETCH(QString, names);
    QFETCH(bool, typed);
    QFETCH(QString, copies);
    MemoNoteEditor *e = openEditor();
    e->ReceiverIds = ids;
    if (typed) {
        // What typing into the box does: the text changes and is edited.
        e->Edt_sEmRece->lineEdit()->setText(names);
        // QLineEdit sends textEdited for user input but not for setText, so the test sends it.
        // Without it the typed rows would look like text set by an opener.
        emit e->Edt_sEmRece->lineEdit()->textEdited(names);
    } else {
        e->Edt_sEmRece->setEditText(names);
    }
    e->Cbb_sMemo->setPlainText("通知");
    e->SBtn_Save->click();
    QStringList got;
    // The sender's copy is written first and takes id 101, so the higher ids are the receivers'
    // copies, in writing order.
    SqlQuery q("SELECT iIDEmRece,sEmRece FROM tMemos WHERE iID>101 ORDER BY iID");
    QVERIFY(q.open());
    while (q.next())
        got << QString::number(q.integer("iIDEmRece")) + ":" + q.str("sEmRece");
    QCOMPARE(got.join(' '), copies);
    // A refusal must also hold back the sender's own copy, leave the editor unaccepted and tell
    // the user something.
    if (copies.isEmpty()) {
        QCOMPARE(count(), 0);
        QVERIFY(e->result() != QDialog::Accepted);
        QVERIFY(!m_env->dialogs.lastText().isEmpty());
    }
}

void TestMemoNotes::systemMessageFiledThroughTheEditor()
{
    // Unlike names typed in the editor, an unknown name here does not stop the message: it is
    // skipped, leaving the sender's copy and those for 10 and 11.
    UserMessages::send(QString(), "请审核报价单", "张三,陌生人,李四", 0, -2);
    QCOMPARE(count(), 3);
    QCOMPARE(count("iIDEmRece=10 AND sEmRece='张三'"), 1);
    QCOMPARE(count("iIDEmRece=11 AND sEmRece='李四'"), 1);
    QCOMPARE(count("iIDEmRece=2 AND iUserID=2"), 1);
    QCOMPARE(count("sMemo='请审核报价单'"), 3);
    // No receiver: only the sender's copy.
    UserMessages::send(QString(), "只给自己", QString(), -1, -2);
    QCOMPARE(count("sMemo='只给自己'"), 1);
}

void TestMemoNotes::failedSaveIsNotReportedAsSaved()
{
    // Without a counter no id can be taken: nothing is written, the failure
    // is shown, and the hidden save tells its caller.
    LookupFixture::exec("DELETE FROM TllMyTable_f WHERE iSerNo=6075");
    QVERIFY(!UserMessages::saveMemoNote("10", "张三", "会议改期", -3));
    QCOMPARE(count(), 0);
    QCOMPARE(m_env->dialogs.lastText(), QString("访问数据出现错误！"));

    // A copy that cannot be written undoes the others and the counter.
    threeUsers();
    // Occupies the second id the save will take: the sender's copy gets 101, then the copy for
    // user 10 runs into 102.
    addNote(102, 2, "admin", 10, "张三", "已有");
    MemoNoteEditor *e = openEditor();
    e->ReceiverIds = "10";
    e->Edt_sEmRece->setEditText("张三");
    e->Cbb_sMemo->setPlainText("第二份撞上已有的行");
    LogWatch::Expect refused(QStringLiteral("statement failed: UNIQUE constraint failed: tMemos.iID"));
    e->SBtn_Save->click();
    QVERIFY(e->result() != QDialog::Accepted);
    // The one row left is the prepared 102. Row 101 was already written and has to be undone, and
    // the counter must return from 102 to 100.
    QCOMPARE(count(), 1);
    QCOMPARE(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6075").toInt(), 100);
    QVERIFY(e->isNewNote());
}

void TestMemoNotes::openingMarksOnlyTheReadersCopy()
{
    addNote(201, 2, "admin", 10, "张三", "给张三");
    addNote(202, 2, "admin", 2, "admin", "自己的");
    // 张三 opens his copy: it becomes read.
    loginAs(10, "张三");
    MemoNoteEditor *e = openEditor(201);
    QCOMPARE(e->Cbb_sMemo->toPlainText(), QString("给张三"));
    // The title shows the stored date and the sender, even though user 10 is the one reading.
    QCOMPARE(e->windowTitle(), QString("便签：2026-03-04 08:00 admin"));
    QCOMPARE(count("iID=201 AND iEmRead=1 AND iIDEmRece=10"), 1);
    // 张三 opening admin's own copy neither marks it nor re-addresses it.
    openEditor(202);
    QCOMPARE(count("iID=202 AND iEmRead=0 AND iIDEmRece=2"), 1);
    // admin's own copy is marked read by admin.
    loginAs(2, "admin");
    openEditor(202);
    QCOMPARE(count("iID=202 AND iEmRead=1 AND iIDEmRece=2"), 1);
}

// Opening a note says nothing when there is no row (the note is marked
// read all the same) or when it cannot be read (then nothing is marked).
void TestMemoNotes::openingWithoutARowOrWithoutTheTable()
{
    // With the read flag's column renamed the mark fails where a read does
    // not: the failure shows that the mark was tried, and is not reported.
    QVERIFY(SqlQuery::run("ALTER TABLE tMemos RENAME COLUMN iEmRead TO iEmReadAway"));
    {
        // The inner block limits how long this log message is expected, so it cannot cover the
        // later steps.
        LogWatch::Expect marked(QStringLiteral("UPDATE tMemos SET iEmRead"));
        MemoNoteEditor *e = openEditor(999);
        QCOMPARE(m_env->dialogs.texts(), QStringList{});
        QVERIFY(e->Cbb_sMemo->toPlainText().isEmpty());
    }
    // The column gets its old name back before the second half, which needs a row with a readable
    // iEmRead.
    QVERIFY(SqlQuery::run("ALTER TABLE tMemos RENAME COLUMN iEmReadAway TO iEmRead"));
    addNote(401, 2, "admin", 2, "admin", "读不到");
    QVERIFY(SqlQuery::run("ALTER TABLE tMemos RENAME TO tMemos_gone"));
    {
        // Only the read fails: a mark would fail on the missing table too.
        LogWatch::Expect failed(QStringLiteral("SELECT \\* FROM tMemos"));
        MemoNoteEditor *e = openEditor(401);
        QCOMPARE(m_env->dialogs.texts(), QStringList{});
        QVERIFY(e->Cbb_sMemo->toPlainText().isEmpty());
    }
    QVERIFY(SqlQuery::run("ALTER TABLE tMemos_gone RENAME TO tMemos"));
    // With the table back in place, the flag of 401 can be checked: still 0, so the failed read
    // marked nothing.
    QCOMPARE(count("iID=401 AND iEmRead=0"), 1);
}

// Picking a user on an opened note does not redirect it. Row 301 keeps receiver 2 and its date
// while its text changes, and user 11 gets a new row with the same text.
void TestMemoNotes::savingAnOpenedNoteKeepsItsReceiver()
{
    addNote(301, 2, "admin", 2, "admin", "原来的");
    ModalScript script;
    script.then([](QDialog *d) {
        auto *p = qobject_cast<LoginUserPicker *>(d);
        p->UserNames = "李四";
        p->UserIds = "11,";
        return int(QDialog::Accepted);
    });
    MemoNoteEditor *e = openEditor(301);
    e->Sbtn_sUser->click();
    e->Cbb_sMemo->setPlainText("改过的\n第二行");
    e->SBtn_Save->click();
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QCOMPARE(count("iID=301 AND iIDEmRece=2 AND sEmRece='admin' AND sMemo='改过的\n第二行' AND sName='改过的'"), 1);
    // The first 16 characters reach to the minute, "2026-03-04 08:00", so the format of the
    // seconds does not matter.
    QCOMPARE(SqlQuery::scalar("SELECT dDate FROM tMemos WHERE iID=301").toString().left(16),
             QString("2026-03-04 08:00"));
    QCOMPARE(count("iIDEmRece=11 AND sEmRece='李四' AND sMemo='改过的\n第二行'"), 1);
    // Two rows, not three: the sender gets no second copy of a note that was already there.
    QCOMPARE(count(), 2);
}

void TestMemoNotes::blankTextAndRights()
{
    MemoNoteEditor *e = openEditor();
    e->Cbb_sMemo->setPlainText("   ");
    e->SBtn_Save->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("请您录入内容"));
    QCOMPARE(count(), 0);
    // Just the tenth of the 21 flags is set, and the save is refused for lack of "新增". The editor
    // uses the text as it is at the click, so changing it after opening takes effect.
    e->RightsText = "000000000100000000000";
    e->Cbb_sMemo->setPlainText("没有新增权限");
    e->SBtn_Save->click();
    QVERIFY(m_env->dialogs.lastText().contains("[新增]"));
    QCOMPARE(count(), 0);
    // "新增" clears the receivers and the text.
    e->RightsText = "000000000111111000000";
    e->ReceiverIds = "10";
    e->Edt_sEmRece->setEditText("张三");
    e->SBtn_New->click();
    QVERIFY(e->ReceiverIds.isEmpty());
    QVERIFY(e->Edt_sEmRece->currentText().isEmpty());
    QVERIFY(e->Cbb_sMemo->toPlainText().isEmpty());
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(TestMemoNotes)
#include "tst_memonotes.moc"
