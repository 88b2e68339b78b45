/*
 * Tests how messages reach users: names are turned into ids, notes are filed through an editor or
 * directly through the store, and instant messages go to one shared window. The mode passed to
 * UserMessages::send() picks the path, with -2 filing a note and the other modes used here going
 * to the message window. Fake windows registered by name record what they are handed, while the
 * store tests read the rows back from the database. Some state outlives a single test, namely the
 * recorded notes, the shared window and the module traits, so it has to be reset by hand.
 */
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <optional>

#include <itemroles.h>
#include <logwatch.h>
#include <lookupfixture.h>
#include <memonoteeditorform.h>
#include <memonotestore.h>
#include <messagewindowform.h>
#include <messagesound.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <session.h>
#include <textscrambler.h>
#include <formlauncher.h>
#include <testenv.h>
#include <wavefile.h>
#include <windowregistry.h>
#include <modulecounter.h>
#include <datafolder.h>
#include <moduletraitsregistry.h>
#include <usermessages.h>

using namespace LookupFixture;

namespace {
// Stands in for the note editor of the messaging windows: records what the
// message services hand it when its save button is pressed.
struct NoteCall
{
    // The order of the fields matters: the save handler of FakeNoteEditor fills this struct with a
    // plain brace list, so a new field has to be added at the same place in both.
    int module = 0;
    int record = 0;
    QString preset, rights, ids, names, text;
    bool autoMessage = true;
    bool visibleOnScreen = true;
};
// Global because the editor that writes to it may already be gone when the test looks. init()
// empties it before each run.
QList<NoteCall> g_notes;

// The sender fills the public form fields and calls presetNote(), while saving goes through the
// button. A modal test finds that button by its object name, so the names set below are part of
// the contract.
class FakeNoteEditor : public QDialog, public ModuleForm, public MemoNoteEditorForm
{
public:
    FakeNoteEditor()
    {
        names = new QLineEdit(this);
        names->setObjectName("Edt_sEmRece");
        text = new QPlainTextEdit(this);
        text->setObjectName("Cbb_sMemo");
        box = new QCheckBox("自动发消息给收件人", this);
        box->setObjectName("CHB_AutoMsgRmd");
        // Starts checked, so a test that finds it off knows that setAutoMessage() was called.
        box->setChecked(true);
        save = new QPushButton("确定", this);
        save->setObjectName("SBtn_Save");
        // Records the note first and then accepts the dialog; the result set by accept() is what a
        // modal runner hands back as saved.
        connect(save, &QPushButton::clicked, this, [this] {
            g_notes.append({ModuleNo, RecordId, PresetCategory, RightsText, ReceiverIds, names->text(),
                            text->toPlainText(), box->isChecked(), !testAttribute(Qt::WA_DontShowOnScreen)});
            accept();
        });
    }
    void presetNote(const QString &receiverNames, const QString &note) override
    {
        names->setText(receiverNames);
        text->setPlainText(note);
    }
    void setAutoMessage(bool on) override { box->setChecked(on); }
    // Clicks the real button, so an unattended save takes the same path as a user's.
    void pressSave() override { save->click(); }
    QLineEdit *names;
    QPlainTextEdit *text;
    QCheckBox *box;
    QPushButton *save;
};

// Stands in for the instant-message window.
class FakeMessageWindow : public QWidget, public MessageWindowForm
{
public:
    // WA_DontShowOnScreen lets Qt treat the window as shown, with isVisible() and show events
    // working, while nothing appears on the screen.
    FakeMessageWindow()
    {
        auto *ids = new QLineEdit(this);
        ids->setObjectName("Edt_GetID");
        auto *label = new QLabel(this);
        label->setObjectName("LBl_getUse");
        auto *msg = new QLineEdit(this);
        msg->setObjectName("CBB_Msg");
        users = new QTreeWidget(this);
        users->setObjectName("LV_User");
        setAttribute(Qt::WA_DontShowOnScreen);
    }
    QTreeWidget *userList() override { return users; }
    // Only counts the call and reports success, so a test can tell an unseen send from a window
    // that was merely shown.
    bool sendUnseen() override
    {
        ++unseenSends;
        return true;
    }
    int unseenSends = 0;
    int shows = 0;
    // Counts every show, which separates a window shown and hidden again from one that was not
    // shown at all; isVisible() is false for both.
    void showEvent(QShowEvent *) override { ++shows; }
    void setReceiverIds(const QString &ids) override { findChild<QLineEdit *>("Edt_GetID")->setText(ids); }
    void presetMessage(const QString &receiverNames, const QString &message) override
    {
        findChild<QLabel *>("LBl_getUse")->setText(receiverNames);
        findChild<QLineEdit *>("CBB_Msg")->setText(message);
    }
    // The id under the Data role is what ends up among the receiver ids. Setting a check state is
    // what gives the item its check box.
    void addUser(const QString &name, int id)
    {
        auto *item = new QTreeWidgetItem(users);
        item->setText(0, name);
        item->setData(0, ItemRoles::Data, id);
        item->setCheckState(0, Qt::Unchecked);
    }
    // Returns names in list order, not in the order they were ticked or asked for.
    QStringList checked() const
    {
        QStringList l;
        for (int i = 0; i < users->topLevelItemCount(); ++i)
            if (users->topLevelItem(i)->checkState(0) == Qt::Checked)
                l << users->topLevelItem(i)->text(0);
        return l;
    }
    // Works for the two line edits and the label created in the constructor. Another name ends in
    // a null pointer, because the last cast is not checked.
    QString text(const char *name) const
    {
        QWidget *w = findChild<QWidget *>(name);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        return qobject_cast<QLabel *>(w)->text();
    }
    QTreeWidget *users;
};

} // namespace

// The _data slots supply rows for the test of the same name, and every row gets its own init() and
// cleanup().
class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void userIdByName();
    void userIdsByNames_data();
    void userIdsByNames();
    void systemNoteGoesToTheNamedUsers_data();
    void systemNoteGoesToTheNamedUsers();
    void saveMemoNoteShownModally();
    void memoNoteStoreWritesOneCopyPerReceiver();
    void memoNoteStoreNeverPairsWrongNames();
    void memoNoteStoreRefusesBlankText();
    void notesNumberWithTheirModulesPrefix();
    void memoNoteStoreKeepsAllCopiesOrNone_data();
    void memoNoteStoreKeepsAllCopiesOrNone();
    void noteFilingWithoutEditorUsesTheStore();
    void messageWindowReceivers_data();
    void messageWindowReceivers();
    void messageWindowModesThatStayUnseen_data();
    void messageWindowModesThatStayUnseen();
    void messageWindowAbsentSaysNotAvailable();
    void soundFiles_data();
    void soundFiles();
    void soundWithoutDeviceNeverBlocks();

private:
    // Owned by the test object between init() and cleanup(); it also records the dialogs that the
    // code under test opens.
    TestEnv *m_env = nullptr;
};

void TestMessages::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    g_notes.clear();
    onlyAdministrator();
    addUser(10, "张三", 1, "系统管理员", 1, 1);
    addUser(11, "李四");
    addUser(12, "王五", 1, "系统管理员", 0);
    // The text given here has to reappear unchanged as RightsText in the note editor, which
    // systemNoteGoesToTheNamedUsers() checks.
    setRights(1, 6075, 0, "000000000111111000000");
}

void TestMessages::cleanup()
{
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    // The message window survives the send() that created it. It must go before the environment
    // does, and messageWindowAbsentSaysNotAvailable() relies on starting without one.
    if (QWidget *w = UserMessages::messageWindow())
        delete w;
    delete m_env;
    m_env = nullptr;
}

// An unknown name gives -10, which cannot be mistaken for a user id.
void TestMessages::userIdByName()
{
    QCOMPARE(UserMessages::userIdByName("张三"), 10);
    QCOMPARE(UserMessages::userIdByName("nobody"), -10);
    // Typed names are values, not SQL.
    QCOMPARE(UserMessages::userIdByName("x' OR '1'='1"), -10);
}

// The semicolon separates names only when the text has no comma. In the row with both, "张三;admin"
// is therefore one unknown name and is skipped, which leaves just 11.
void TestMessages::userIdsByNames_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("ids");
    QTest::newRow("one name, no trailing comma") << "张三" << "10";
    QTest::newRow("commas") << "张三,admin" << "10,2";
    QTest::newRow("semicolons and blanks") << "张三; admin" << "10,2";
    QTest::newRow("both separators: split at comma only") << "张三;admin,李四" << "11";
    QTest::newRow("unknown skipped") << "张三,nobody,admin" << "10,2";
    QTest::newRow("empty parts") << ",,张三,," << "10";
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("quote in a name") << "a'b,张三" << "10";
}

void TestMessages::userIdsByNames()
{
    QFETCH(QString, names);
    QFETCH(QString, ids);
    // Starts with old content to show that the result replaces it, even when a blank input leaves
    // it empty.
    QString out = "old";
    UserMessages::userIdsByNames(names, out);
    QCOMPARE(out, ids);
}

// Names and ids have to stay paired after an unknown name is taken out, and that name must be told
// to the user. With only unknown names the note is still saved, with no receivers.
void TestMessages::systemNoteGoesToTheNamedUsers_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("paired");
    QTest::addColumn<QString>("reported");
    QTest::newRow("two users") << "张三,admin" << "10,2" << "张三,admin" << "";
    QTest::newRow("unknown name in the middle") << "张三,陌生人,admin" << "10,2" << "张三,admin" << "陌生人";
    QTest::newRow("only unknown") << "陌生人" << "" << "" << "陌生人";
    QTest::newRow("semicolons") << "admin;张三" << "2,10" << "admin,张三" << "";
}

void TestMessages::systemNoteGoesToTheNamedUsers()
{
    QFETCH(QString, names);
    QFETCH(QString, ids);
    QFETCH(QString, paired);
    QFETCH(QString, reported);
    WindowRegistry::instance().registerNamed("TFmEditMemoNote", [](QWidget *) { return new FakeNoteEditor; });
    // No modal runner is set for this mode: the editor is filled and its save button pressed by
    // the code, without a user.
    UserMessages::send(QString(), "请审核报价单 BJ-0001", names, 0, -2);
    QCOMPARE(g_notes.size(), 1);
    const NoteCall &n = g_notes.first();
    QCOMPARE(n.module, 6075);
    // A record of -1 stands for a new note, not a change to a stored one.
    QCOMPARE(n.record, -1);
    QCOMPARE(n.preset, QString("0001|所有便签"));
    QCOMPARE(n.rights, QString("000000000111111000000"));
    QCOMPARE(n.ids, ids);
    QCOMPARE(n.names, paired);
    QCOMPARE(n.text, QString("请审核报价单 BJ-0001"));
    // The box was checked when the editor was created, so it has been switched off on the way. The
    // screen check next to it shows that the editor was kept hidden.
    QVERIFY(!n.autoMessage);
    QVERIFY(!n.visibleOnScreen);
    if (reported.isEmpty()) {
        QVERIFY(m_env->dialogs.calls().isEmpty());
    } else {
        QCOMPARE(m_env->dialogs.calls().size(), 1);
        // Compares only the end of the message, so its opening words can change without breaking
        // the test.
        QVERIFY(m_env->dialogs.lastText().endsWith(reported));
    }
}

void TestMessages::saveMemoNoteShownModally()
{
    WindowRegistry::instance().registerNamed("TFmEditMemoNote", [](QWidget *) { return new FakeNoteEditor; });
    // Runs both outcomes in one test. The notes are cleared in each round, or the count of the
    // second would include the first.
    for (bool save : {true, false}) {
        g_notes.clear();
        ModalRunner::setRunner([save](QDialog *d) {
            if (save)
                d->findChild<QPushButton *>("SBtn_Save")->click();
            // Clicking save has accepted the dialog by now. Without the click the result is still
            // 0, which is the value of Rejected.
            return d->result();
        });
        // The id list may end in a comma, as it does when ids are collected in a loop.
        QCOMPARE(UserMessages::saveMemoNote("10,", "张三", "明天开会", 0), save);
        QCOMPARE(g_notes.size(), save ? 1 : 0);
        if (save)
            QVERIFY(g_notes.first().autoMessage);
    }
    // Without an editor nothing can be shown.
    WindowRegistry::instance().clear();
    // Mode 0 needs an editor and reports failure without one, unlike mode -2, which files the note
    // directly.
    QVERIFY(!UserMessages::saveMemoNote("10", "张三", "x", 0));
}

void TestMessages::memoNoteStoreWritesOneCopyPerReceiver()
{
    int next = 100;
    // The store asks this function for the id of every row, so the test decides the ids: 100 for
    // the sender's copy, then 101 and 102 for the receivers.
    MemoNoteStore store([&] { return next++; });
    store.SenderId = 2;
    store.SenderName = "admin";
    // The empty last entry in both lists is skipped: three copies are written, not four.
    QVERIFY(store.fileNew({"10", "11", ""}, {"张三", "李四", ""}, "  第一行\n第二行  "));
    QCOMPARE(store.writtenIds(), (QList<int>{100, 101, 102}));
    SqlQuery q("SELECT * FROM tMemos ORDER BY iID");
    QVERIFY(q.open());
    // The first copy belongs to the sender, who is entered as its receiver too.
    const QList<QPair<int, QString>> expected{{2, "admin"}, {10, "张三"}, {11, "李四"}};
    QString no;
    for (const auto &e : expected) {
        QVERIFY(q.next());
        QCOMPARE(q.integer("iIDEmRece"), e.first);
        QCOMPARE(q.str("sEmRece"), e.second);
        QCOMPARE(q.integer("iUserID"), 2);
        QCOMPARE(q.str("sUser"), QString("admin"));
        // Blanks around the text are trimmed but the line break inside stays, and the first line
        // alone becomes the title.
        QCOMPARE(q.str("sMemo"), QString("第一行\n第二行"));
        QCOMPARE(q.str("sName"), QString("第一行"));
        QCOMPARE(q.str("sSortNo"), QString("0001"));
        QCOMPARE(q.str("sSortName"), QString("所有便签"));
        QCOMPARE(q.integer("iEmRead"), 0);
        QVERIFY(q.dateTime("dDate").isValid());
        // Remembers the number of the first copy, because all copies of one note have to share it.
        if (no.isEmpty())
            no = q.str("sNo");
        QCOMPARE(q.str("sNo"), no);
    }
    QVERIFY(!q.next());
}

void TestMessages::memoNoteStoreNeverPairsWrongNames()
{
    int next = 1;
    MemoNoteStore store([&] { return next++; });
    store.SenderId = 2;
    store.SenderName = "admin";
    // Three names, two ids: each copy carries its receiver's own name.
    QVERIFY(store.fileNew({"11", "10"}, {"陌生人", "李四", "张三"}, "通知"));
    QCOMPARE(SqlQuery::scalar("SELECT sEmRece FROM tMemos WHERE iIDEmRece=11").toString(), QString("李四"));
    QCOMPARE(SqlQuery::scalar("SELECT sEmRece FROM tMemos WHERE iIDEmRece=10").toString(), QString("张三"));
}

void TestMessages::memoNoteStoreRefusesBlankText()
{
    // The same id on every call is enough, since nothing may be written.
    MemoNoteStore store([] { return 1; });
    // The store shows nothing: its result carries the message.
    const StoreResult r = store.fileNew({"10"}, {"张三"}, "   ");
    QCOMPARE(r.outcome, StoreResult::Refused);
    QCOMPARE(r.message(), QString("请您录入内容"));
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tMemos").toInt(), 0);
    // Filing without a note editor, the caller tells it.
    QVERIFY(UserMessages::saveMemoNote("10", "张三", "   ", -2));
    // In this mode saveMemoNote() returned true although no note was filed, so the dialog is what
    // tells of the refusal.
    QCOMPARE(m_env->dialogs.lastText(), QString("请您录入内容"));
}

void TestMessages::notesNumberWithTheirModulesPrefix()
{
    // The prefix is the notes module's trait, known without a note editor.
    QCOMPARE(ModuleTraitsRegistry::get(6075).NumberPrefix, QString("BQ"));
    // This is a reference into the registry shared by the whole program, so the change stays in
    // force until it is put back.
    ModuleTraits &traits = ModuleTraitsRegistry::instance().edit(6075);
    traits.NumberPrefix = "NT";
    MemoNoteStore store([] { return 7; });
    store.SenderId = 2;
    store.SenderName = "admin";
    // The result is kept and checked later: QVERIFY leaves the function on failure, and the
    // changed prefix would then spill into the tests that follow. With no receivers only the
    // sender's copy is written, under id 7.
    const bool filed = store.fileNew({}, {}, "通知").ok();
    traits.NumberPrefix = "BQ";
    QVERIFY(filed);
    QVERIFY(SqlQuery::scalar("SELECT sNo FROM tMemos WHERE iID=7").toString().startsWith("NT"));
}

// An id of -1 means that the counter failed. In the last row the third id repeats the first, so
// two rows are written before the database turns down the third.
void TestMessages::memoNoteStoreKeepsAllCopiesOrNone_data()
{
    QTest::addColumn<QList<int>>("ids");   // what the counter hands out, call by call
    QTest::addColumn<bool>("refused");     // the database refuses a row
    QTest::newRow("no id for the sender's copy") << QList<int>{-1, 101, 102} << false;
    QTest::newRow("no id for the last receiver") << QList<int>{100, 101, -1} << false;
    QTest::newRow("the last receiver's row is refused") << QList<int>{100, 101, 100} << true;
}

void TestMessages::memoNoteStoreKeepsAllCopiesOrNone()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, refused);
    qsizetype call = 0;
    // Calls beyond the end of the list also get -1, so an unexpected extra request fails instead
    // of repeating an id.
    MemoNoteStore store([&] { return ids.value(call++, -1); });
    store.SenderId = 2;
    store.SenderName = "admin";
    // The expectation is created only for the row in which a statement really fails. In the other
    // rows the store gives up on the missing id, with no SQL error to expect.
    std::optional<LogWatch::Expect> failure;
    if (refused)
        failure.emplace(QStringLiteral("statement failed.*INSERT INTO tMemos"));
    const StoreResult r = store.fileNew({"10", "11"}, {"张三", "李四"}, "通知");
    QCOMPARE(r.outcome, StoreResult::Failed);
    QCOMPARE(r.message(), QString("访问数据出现错误！"));
    // Rows that had already gone in must be taken back, as a note that reached only some receivers
    // is not allowed to remain.
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tMemos").toInt(), 0);
    QVERIFY(store.writtenIds().isEmpty());
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestMessages::noteFilingWithoutEditorUsesTheStore()
{
    // A new database has the notes module in its catalogue, with the table
    // its store writes and a counter that numbers the notes.
    const QString row = SqlQuery::scalar("SELECT sTableName FROM TllMyTable_f WHERE iSerNo=6075").toString();
    // The catalogue keeps table names scrambled, so the value has to be unscrambled before it can
    // be compared.
    QCOMPARE(TextScrambler::unscrambleOrEmpty(row, TextScrambler::CatalogueKey), QString("tMemos"));
    // Without a note editor the automatic notes are filed directly: the
    // sender's copy and the receiver's.
    UserMessages::send(QString(), "客户来访", "张三", 0, -2);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tMemos").toInt(), 2);
    // Two rows but one distinct number: both copies carry the same one, with the prefix of the
    // notes module.
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(DISTINCT sNo) FROM tMemos WHERE sNo LIKE 'BQ%'").toInt(), 1);
    // The ids have to come from the module's counter. If they did not, its next value could fall
    // on an id already used.
    QVERIFY(ModuleCounter::next(6075) > SqlQuery::scalar("SELECT MAX(iID) FROM tMemos").toInt());
}

// Several receivers are joined with a trailing comma, while a single one has none. The ids follow
// the window's list from the bottom up, so admin, 张三, 李四 become "11,10,2,". Mode 0 takes the id it
// is given and ticks nobody.
void TestMessages::messageWindowReceivers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("receiverId");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("reported");
    QTest::newRow("mode 0 by id") << 0 << "张三" << 10 << "10" << QStringList{} << "张三" << "";
    QTest::newRow("-1 all users") << -1 << "" << 0 << "11,10,2," << QStringList{"admin", "张三", "李四"}
                                  << "李四,张三,admin," << "";
    QTest::newRow("-1 several") << -1 << "admin,李四" << 0 << "11,2," << QStringList{"admin", "李四"} << "admin,李四"
                                << "";
    QTest::newRow("-1 one") << -1 << "张三" << 0 << "10" << QStringList{"张三"} << "张三" << "";
    // The label keeps the names as they were typed, the stranger included, but only known users
    // are ticked and get an id.
    QTest::newRow("-1 blanks and a stranger") << -1 << "admin, 李四,陌生人" << 0 << "11,2,"
                                              << QStringList{"admin", "李四"} << "admin, 李四,陌生人" << "陌生人";
}

void TestMessages::messageWindowReceivers()
{
    QFETCH(int, mode);
    QFETCH(QString, names);
    QFETCH(int, receiverId);
    QFETCH(QString, ids);
    QFETCH(QStringList, checked);
    QFETCH(QString, label);
    QFETCH(QString, reported);
    // Counts how often the factory runs, which shows later whether the second send() opened
    // another window.
    int created = 0;
    WindowRegistry::instance().registerNamed("TFmMyQVMSG", [&created](QWidget *) {
        ++created;
        auto *w = new FakeMessageWindow;
        w->addUser("admin", 2);
        w->addUser("张三", 10);
        w->addUser("李四", 11);
        return w;
    });
    UserMessages::send(QString(), "你好", names, receiverId, mode);
    auto *w = static_cast<FakeMessageWindow *>(UserMessages::messageWindow());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // The window is told to connect when it is shown, and for which user, the logged-in
    // administrator with id 2.
    QCOMPARE(w->ConnectOnShow, 1);
    QCOMPARE(w->CurrentUserId, 2);
    QCOMPARE(w->text("Edt_GetID"), ids);
    QCOMPARE(w->checked(), checked);
    QCOMPARE(w->text("LBl_getUse"), label);
    QCOMPARE(w->text("CBB_Msg"), QString("你好"));
    // A name without a user is told, never silently dropped.
    if (reported.isEmpty()) {
        // The dialogs are checked before the second send() below, which would report the same
        // stranger again.
        QVERIFY(m_env->dialogs.calls().isEmpty());
    } else {
        QCOMPARE(m_env->dialogs.calls().size(), 1);
        QVERIFY(m_env->dialogs.lastText().endsWith(reported));
    }
    // One window for the program.
    UserMessages::send(QString(), "再见", names, receiverId, mode);
    // The factory ran once, so the pointer taken after the first send() is still the current
    // window and now holds the new text.
    QCOMPARE(created, 1);
    QCOMPARE(w->text("CBB_Msg"), QString("再见"));
}

// Both modes end with a hidden window but differ on the way: -3 sends without a single show, while
// 1 shows the window once, hides it again and sends nothing.
void TestMessages::messageWindowModesThatStayUnseen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("unseenSends");
    QTest::addColumn<QString>("ids");
    QTest::newRow("-3 sends unseen") << -3 << 0 << 1 << "10";
    QTest::newRow("1 connects unseen") << 1 << 1 << 0 << "10";
}

void TestMessages::messageWindowModesThatStayUnseen()
{
    QFETCH(int, mode);
    QFETCH(int, shows);
    QFETCH(int, unseenSends);
    QFETCH(QString, ids);
    WindowRegistry::instance().registerNamed("TFmMyQVMSG", [](QWidget *) {
        auto *w = new FakeMessageWindow;
        w->addUser("张三", 10);
        return w;
    });
    UserMessages::send(QString(), "报表已上传", "张三", 10, mode);
    auto *w = static_cast<FakeMessageWindow *>(UserMessages::messageWindow());
    QVERIFY(w);
    // Not enough by itself, as it holds in both modes; the two counters below tell them apart.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->shows, shows);
    QCOMPARE(w->unseenSends, unseenSends);
    QCOMPARE(w->text("CBB_Msg"), QString("报表已上传"));
    QCOMPARE(w->text("Edt_GetID"), ids);
}

void TestMessages::messageWindowAbsentSaysNotAvailable()
{
    // Must exist before the first send(), because that is when the message is logged.
    LogWatch::Expect told(QStringLiteral("not available, nothing is registered for TFmMyQVMSG"));
    UserMessages::send(QString(), "你好", "张三", 10, 0);
    UserMessages::send(QString(), "你好", "", 0, -1);
    QVERIFY(!UserMessages::messageWindow());
    // Each of the two attempts tells the user, so the same text is expected twice.
    QCOMPARE(m_env->dialogs.texts(), (QStringList{FormLauncher::NotAvailableText, FormLauncher::NotAvailableText}));
}

// Kind 0 falls back to newmsg.wav when the name is blank or has no file. Kinds 1 and 6075 have no
// such fallback, and kind 2 plays nothing even though ding.wav exists.
void TestMessages::soundFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("0 named") << "ding" << 0 << "ding.wav";
    QTest::newRow("0 missing falls back") << "nothere" << 0 << "newmsg.wav";
    QTest::newRow("0 blank") << "" << 0 << "newmsg.wav";
    QTest::newRow("1 named") << "ding" << 1 << "ding.wav";
    QTest::newRow("1 missing: nothing") << "nothere" << 1 << "";
    QTest::newRow("6075 named") << "ding" << 6075 << "ding.wav";
    QTest::newRow("6075 blank: nothing") << "" << 6075 << "";
    QTest::newRow("other kind") << "ding" << 2 << "";
}

void TestMessages::soundFiles()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, file);
    const QString folder = m_env->dataDir() + "/sound/msg";
    // Both files are created for every row, so an empty result comes from the rules for the kind
    // and not from a missing default sound.
    QDir().mkpath(folder);
    writeWave(folder + "/ding.wav");
    writeWave(folder + "/newmsg.wav");
    const QString got = MessageSound::fileFor(folder, name, kind);
    QCOMPARE(got.isEmpty() ? QString() : QFileInfo(got).fileName(), file);
    // A folder that does not exist gives nothing for any kind, because the fallback file is
    // missing there as well.
    QVERIFY(MessageSound::fileFor(m_env->root() + "/nosuch", name, kind).isEmpty());
}

void TestMessages::soundWithoutDeviceNeverBlocks()
{
    // playSound() takes no folder, so the file has to lie in the program's own data folder to be
    // found.
    const QString folder = DataFolder::path() + "/sound/msg";
    QDir().mkpath(folder);
    writeWave(folder + "/newmsg.wav");
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 3; ++i) {
        UserMessages::playSound("newmsg", 0);
        // Kind 1 with an unknown name has no file to play and must return quietly.
        UserMessages::playSound("missing", 1);
    }
    // Runs the event loop for a moment, so that work the player has queued is carried out before
    // the checks.
    QTest::qWait(50);
    // A generous limit: it is meant to catch a call that waits for a sound to end or for a device,
    // not to measure speed.
    QVERIFY(t.elapsed() < 5000);
    QVERIFY(m_env->dialogs.calls().isEmpty());
    // A busy cursor left behind would show that a call did not finish its clean-up.
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
