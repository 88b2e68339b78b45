/*
 * Tests the timed reminders and the voice call tool through their real windows: reminders are
 * stored with RemindStore, edited in the designer, rung by the alarm window's clock and managed in
 * its grid. Each test starts from a new environment with the admin logged in and the clock set to
 * a fixed moment, so dates and minutes can be written as plain numbers. Windows come either from
 * WindowOpeners and VoiceCalls, which share one instance through SingleWindows, or as local
 * objects. Modal dialogs are answered by a ModalScript that has to exist before the call that
 * opens them.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <alarmwindow.h>
#include <clock.h>
#include <messagingwindows.h>
#include <listgestures.h>
#include <modalscript.h>
#include <reminderclock.h>
#include <reminderdesigner.h>
#include <reminderpopup.h>
#include <reminderrules.h>
#include <remindstore.h>
#include <session.h>
#include <singlewindows.h>
#include <testenv.h>
#include <voicecall.h>
#include <voicetool.h>
#include <windowopeners.h>
#include <voicecalls.h>

namespace {

// Builds a reminder without saving it. Date and time are stored as separate numbers, the time as
// minutes since midnight, so 07:45 is 465. A cycle of 0 rings once and 2 daily, as the grid texts
// in alarmRingsAtItsMinute show.
RemindStore::Row row(const QString &content, const QDate &date, const QTime &time, int cycle = 0)
{
    RemindStore::Row r;
    r.RemindDate = ReminderRules::dateMinutes(date);
    r.RemindTime = ReminderRules::minuteOfDay(time);
    r.RecycRemind = cycle;
    r.RemindFile = QStringLiteral("3");
    r.RemindContent = content;
    return r;
}

// Makes a script step that runs before on the open designer and then saves as its OK button would.
// A dialog of another type is rejected, and so is a designer that refuses to save, so the caller
// sees a cancelled edit.
ModalScript::Step pressOk(std::function<void(ReminderDesigner *)> before = {})
{
    return [before](QDialog *d) {
        auto *designer = qobject_cast<ReminderDesigner *>(d);
        if (!designer)
            return int(QDialog::Rejected);
        if (before)
            before(designer);
        return designer->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

} // namespace

// QtTest calls init and cleanup around each test and around each row of a data-driven one, so no
// reminder or window carries over from one to the next.
class TestAlarmWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void designerTakesNowForMidnightAndKeepsQuotes();
    void designerChecks();
    void alarmRingsAtItsMinute();
    void alarmCommands();
    void doubleClickOpensTheMarkedReminder_data();
    void doubleClickOpensTheMarkedReminder();
    void alarmComesForward();
    void voiceToolAsTheServicesOpenIt();

private:
    TestEnv *m_env = nullptr;
    // Id of the logged-in user, under which the tests save and list reminders; init reads it after
    // the login.
    int m_user = 0;
};

void TestAlarmWindow::init()
{
    m_env = new TestEnv;
    MessagingWindows::registerWindows();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    m_user = session().CurrentUserId;
    // A Monday, 09:30:10. The ten seconds past the minute let a reminder for 09:30 count as due at
    // once.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 30, 10)));
}

void TestAlarmWindow::cleanup()
{
    // The shared windows go first, while the environment they were opened in still exists.
    SingleWindows::clear();
    delete m_env;
    m_env = nullptr;
}

void TestAlarmWindow::designerTakesNowForMidnightAndKeepsQuotes()
{
    const QString text = QStringLiteral("给'老王'回电话");
    // Midnight is the time the designer replaces, and the quotes in the text must survive both
    // saving and loading.
    const int id = RemindStore::save(m_user, row(text, QDate(2026, 5, 5), QTime(0, 0)));
    QVERIFY(id > 0);
    QString shownTime;
    ModalScript script;
    script.then(pressOk([&](ReminderDesigner *d) {
        shownTime = d->dtpRemindTime->time().toString(QStringLiteral("hh:mm"));
        QCOMPARE(d->memRemindContent->toPlainText(), text);
    }));
    // Getting the same id back shows that the stored reminder was changed and no second one added.
    QCOMPARE(WindowOpeners::editTimedReminder(QString(), id, Clock::today(), Clock::time()), id);
    // A reminder stored at 00:00 opens with the current time, and is saved so.
    QCOMPARE(shownTime, Clock::time().toString(QStringLiteral("hh:mm")));
    const auto saved = RemindStore::load(id);
    // 09:30 is stored as 570; the seconds of the clock are dropped.
    QCOMPARE(saved->RemindTime, ReminderRules::minuteOfDay(Clock::time()));
    QCOMPARE(saved->RemindContent, text);
    QCOMPARE(script.seen, QStringList{QStringLiteral("TRemindDsgnForm")});
}

void TestAlarmWindow::designerChecks()
{
    ReminderDesigner d;
    // Id 0 stands for a new reminder. The preset date and time are what the last two checks of
    // this test find in the store.
    d.RecordId = 0;
    d.presetReminder(QDate(2026, 6, 1), QTime(7, 45), QString());
    d.rolesApplied();
    // The content is still empty, so saving is refused with a message and the designer can be used
    // further.
    QVERIFY(!d.saveClicked());
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("提醒内容不能为空！"));

    d.memRemindContent->setPlainText(QStringLiteral("交周报"));
    d.rbCustom->setChecked(true);
    QVERIFY(d.edtDays->isEnabled() && !d.cbbCycle->isEnabled());
    // A count of 0 is reported and put back to 1 in the field, so the user goes on from a valid
    // value.
    d.edtDays->setText(QStringLiteral("0"));
    d.checkDayCount();
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("提醒时间至少等于1天！"));
    QCOMPARE(m_env->dialogs.calls().last().title, QStringLiteral("输入错误"));
    QCOMPARE(d.edtDays->text(), QStringLiteral("1"));
    d.edtDays->setText(QStringLiteral("20"));
    d.chbSound->setChecked(false);
    QVERIFY(d.saveClicked());
    QVERIFY(d.RecordId > 0);
    const auto saved = RemindStore::load(d.RecordId);
    // With the custom choice the type is 1 and RecycRemind holds the number of days, here 20,
    // instead of a cycle from the list.
    QCOMPARE(saved->RecycRemindType, 1);
    QCOMPARE(saved->RecycRemind, 20);
    QCOMPARE(saved->RemindEvent, 10);
    // Switching the sound off is stored as the file "-1".
    QCOMPARE(saved->RemindFile, QStringLiteral("-1"));
    QCOMPARE(saved->RemindDate, ReminderRules::dateMinutes(QDate(2026, 6, 1)));
    QCOMPARE(saved->RemindTime, 7 * 60 + 45);
}

void TestAlarmWindow::alarmRingsAtItsMinute()
{
    session().DataStructureVersion = 1012;
    const QString longText = QString(100, QChar(u'长'));
    // One reminder due this very minute, one daily since 1 May and one for next Monday; the
    // heading checked below counts all three.
    RemindStore::save(m_user, row(longText, Clock::today(), QTime(9, 30)));
    RemindStore::save(m_user, row(QStringLiteral("每天站会"), QDate(2026, 5, 1), QTime(10, 0), 2));
    RemindStore::save(m_user, row(QStringLiteral("下周的事"), QDate(2026, 5, 11), QTime(10, 0)));
    // With 1 the window is made but stays hidden while its clock runs; with 0, further down, the
    // same window is shown.
    WindowOpeners::showAlarmClock(1);
    auto *alarm = qobject_cast<AlarmWindow *>(SingleWindows::find(QStringLiteral("TFmMyTimeRemind")));
    QVERIFY(alarm);
    QVERIFY(!alarm->isVisible());
    QVERIFY(alarm->clock()->running());
    QCOMPARE(alarm->Mem_Today->toPlainText().split('\n').first(), QStringLiteral("今日提醒：3项"));
    // Its minute has come: the pop-up shows the first 80 characters.
    QVERIFY(alarm->clock()->tick(Clock::now()));
    QCOMPARE(alarm->popups().size(), 1);
    ReminderPopup *popup = alarm->popups().first();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->Mem_Content->toPlainText(), longText.left(80));
    QCOMPARE(popup->windowTitle(), QStringLiteral("定时提醒:2026-05-04"));
    QVERIFY(popup->SBtn_Close->isEnabled());
    QVERIFY(TestEnv::lookAt(popup, QStringLiteral("reminderpopup")));
    // 09:30:30 lies in the minute that has already rung, so the second tick reports nothing.
    QVERIFY(!alarm->clock()->tick(Clock::now().addSecs(20)));
    WindowOpeners::showAlarmClock(0);
    QVERIFY(alarm->isVisible());
    QCOMPARE(alarm->SG_Remind->rowCount(), 3);
    QCOMPARE(alarm->SG_Remind->item(0, 3)->text(), QStringLiteral("当次有效"));
    // The daily reminder was saved second but stands in the last row, so rows must not be taken
    // for the order of saving.
    QCOMPARE(alarm->SG_Remind->item(2, 3)->text(), QStringLiteral("每天一次"));
    QCOMPARE(alarm->SG_Remind->item(2, 5)->text(), QStringLiteral("有声音"));
    QVERIFY(TestEnv::lookAt(alarm, QStringLiteral("alarmwindow")));
    popup->close();
    // The list of pop-ups may empty only once the event loop has run, hence the waiting check.
    QTRY_VERIFY(alarm->popups().isEmpty());
    // "退出" only hides: the clock goes on.
    alarm->SBtn_Close->click();
    QVERIFY(!alarm->isVisible());
    QVERIFY(alarm->clock()->running());
}

void TestAlarmWindow::alarmCommands()
{
    // 51 reminders, numbered 0 to 50, are enough to bring up the advice to clean up when the
    // window is shown.
    for (int i = 0; i < 51; ++i)
        RemindStore::save(m_user, row(QStringLiteral("第%1条 '引号'").arg(i), QDate(2026, 5, 10), QTime(8, 0)));
    AlarmWindow alarm;
    alarm.show();
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("您的提示内容有50条了,建议清理！"));
    // Takes the current cell away, so that deleting and editing both find no reminder chosen.
    alarm.SG_Remind->setCurrentCell(-1, -1);
    alarm.deleteClicked();
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("请先选择需要删除的提醒！"));
    alarm.editClicked();
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("请先选择要编辑的提醒！"));
    alarm.searchClicked();
    QCOMPARE(m_env->dialogs.lastText(), QStringLiteral("请录入查询内容！"));
    // Matches number 7 alone, since "第17条" does not contain "第7条"; the quote checks that the
    // search copes with one in its text.
    alarm.Edt_Search->setText(QStringLiteral("第7条 '引"));
    alarm.searchClicked();
    QCOMPARE(alarm.SG_Remind->rowCount(), 1);
    alarm.SG_Remind->setCurrentCell(0, 0);
    // The id has to be read before the deletion, which fills the grid anew.
    const int id = alarm.rowId(0);
    alarm.deleteClicked();
    // Loading a deleted reminder still gives a record, with the id 0.
    QVERIFY(RemindStore::load(id)->RemindID == 0);
    // 51 less the deleted one: the grid shows the whole list again, not the search result.
    QCOMPARE(alarm.SG_Remind->rowCount(), 50);
    // The queued No answers the next question only; the second clearClicked has no queued answer
    // and goes through.
    m_env->dialogs.answerNext(DialogCall::No);
    alarm.clearClicked();
    QCOMPARE(RemindStore::list(m_user)->size(), 50);
    QVERIFY(m_env->dialogs.calls().last().defaultNo);
    alarm.clearClicked();
    QCOMPARE(RemindStore::list(m_user)->size(), 0);
    QCOMPARE(alarm.SG_Remind->rowCount(), 0);
    QVERIFY(alarm.clock()->reminders().isEmpty());
}

// A double click edits the reminder of the marked row wherever it lands (on a
// row it marks that row first); with no row marked, or an empty grid, it
// acts as "新增".
void TestAlarmWindow::doubleClickOpensTheMarkedReminder_data()
{
    QTest::addColumn<int>("reminders");
    QTest::addColumn<QString>("before"); // "click0": click row 0; "down": Down key; "ctrl0": Ctrl-click row 0
    QTest::addColumn<QString>("where");  // "row1" or "beside"
    QTest::addColumn<int>("openedRow");  // -1: a new reminder
    QTest::newRow("on another reminder") << 3 << "click0" << "row1" << 1;
    QTest::newRow("on the marked reminder") << 3 << "click0" << "row0" << 0;
    QTest::newRow("below the rows, a clicked row") << 3 << "click0" << "beside" << 0;
    // The Down key moves the mark from row 0 to row 1, so the double click beside the rows must
    // open row 1, not the row last clicked.
    QTest::newRow("below the rows, a row reached by keys") << 3 << "click0 down" << "beside" << 1;
    QTest::newRow("below the rows, the mark taken off") << 3 << "click0 ctrl0" << "beside" << -1;
    QTest::newRow("empty grid") << 0 << "" << "beside" << -1;
}

void TestAlarmWindow::doubleClickOpensTheMarkedReminder()
{
    QFETCH(int, reminders);
    QFETCH(QString, before);
    QFETCH(QString, where);
    QFETCH(int, openedRow);
    for (int i = 0; i < reminders; ++i)
        RemindStore::save(m_user, row(QStringLiteral("第%1条").arg(i), QDate(2026, 5, 10), QTime(8, 0)));
    AlarmWindow alarm;
    alarm.resize(700, 500);
    alarm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alarm));
    QCOMPARE(alarm.SG_Remind->rowCount(), reminders);
    // Skipping empty parts makes the empty text of the last data row mean no step at all.
    for (const QString &step : before.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("click0"))
            ListGestures::clickRow(alarm.SG_Remind, 0);
        else if (step == QLatin1String("ctrl0"))
            ListGestures::clickAt(alarm.SG_Remind->viewport(), ListGestures::rowPoint(alarm.SG_Remind, 0),
                                  Qt::ControlModifier);
        else if (step == QLatin1String("down"))
            QTest::keyClick(alarm.SG_Remind, Qt::Key_Down);
    }
    // Stays -1 if the dialog is no ModuleForm, which matches neither a stored id nor the 0 of a
    // new reminder.
    int opened = -1;
    ModalScript script;
    script.then([&opened](QDialog *d) {
        if (auto *f = dynamic_cast<ModuleForm *>(d))
            opened = f->RecordId;
        // Rejecting leaves the reminders unchanged, so rowId below still names the row that was
        // double-clicked.
        return int(QDialog::Rejected);
    });
    // Drops earlier messages, so that the last check sees just those the double click caused.
    m_env->dialogs.clear();
    if (where == QLatin1String("beside"))
        QVERIFY(ListGestures::doubleClickEmpty(alarm.SG_Remind));
    else
        ListGestures::doubleClickRow(alarm.SG_Remind, where.right(1).toInt());
    QCOMPARE(script.seen.size(), 1);
    // Compared by the id in the grid row, because all the reminders share one date and time and
    // the loop index need not be the row.
    QCOMPARE(opened, openedRow < 0 ? 0 : alarm.rowId(openedRow));
    QCOMPARE(m_env->dialogs.texts(), QStringList());
}

// The alarm window stays in front after its designer closes, and asking for
// it again brings it forward from behind another window.
void TestAlarmWindow::alarmComesForward()
{
    QWidget other;
    other.resize(400, 300);
    other.show();
    WindowOpeners::showAlarmClock(0);
    QWidget *alarm = SingleWindows::find(QStringLiteral("TFmMyTimeRemind"));
    QVERIFY(alarm && alarm->isVisible());
    // Window activation arrives through the event loop, so the active window is waited for here
    // and below.
    QTRY_COMPARE(QApplication::activeWindow(), alarm);

    ModalScript script;
    script.then(pressOk([&other](ReminderDesigner *d) {
        d->memRemindContent->setPlainText(QStringLiteral("下午开会"));
        // The main window comes forward as the designer closes.
        other.activateWindow();
    }));
    alarm->findChild<QToolButton *>(QStringLiteral("SBtn_New"))->click();
    QCOMPARE(RemindStore::list(m_user)->size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), alarm);

    other.activateWindow();
    // Without this wait the alarm window could still be the active one, and the last check would
    // pass without proving anything.
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    WindowOpeners::showAlarmClock(0);
    QTRY_COMPARE(QApplication::activeWindow(), alarm);
}

void TestAlarmWindow::voiceToolAsTheServicesOpenIt()
{
    // The name is used again near the end, where calling "admin" has to be recognised as calling
    // oneself.
    session().CurrentUserName = QStringLiteral("admin");
    VoiceCalls::start(QStringLiteral("张三"), QStringLiteral("REPC"));
    auto *tool = qobject_cast<VoiceTool *>(SingleWindows::find(QStringLiteral("TFmMyQvPhone")));
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->Lbl_LBinfo->text(), QStringLiteral("[张三]呼叫通话，等待中！"));
    QVERIFY(tool->call()->clockRunning());
    // A second start while a call is on only brings the tool to the front.
    VoiceCalls::start(QStringLiteral("李四"), QStringLiteral("CALL"));
    QCOMPARE(tool->peerName(), QStringLiteral("张三"));
    QVERIFY(TestEnv::lookAt(tool, QStringLiteral("voicetool")));
    // The peer's picture shows, and like the name it picks the peer.
    QVERIFY(!tool->Img_You->icon().isNull());
    {
        // The script has no steps and serves to record the dialogs: the picture and the name must
        // each open the same login picker. The block ends it before the call is hung up.
        ModalScript script;
        tool->Img_You->click();
        QTest::mouseClick(tool->Lbl_YouInfo, Qt::LeftButton);
        QCOMPARE(script.seen, (QStringList{QStringLiteral("frmSelLogins"), QStringLiteral("frmSelLogins")}));
    }
    tool->SBtn_HangUp->click();
    QCOMPARE(tool->callState(), VoiceCall::Idle);
    QVERIFY(tool->Lbl_Time->isHidden());
    tool->setPeerName(QStringLiteral("admin"));
    tool->SBtn_Call->click();
    QCOMPARE(tool->Lbl_LBinfo->text(), QStringLiteral("自己呼叫自己失败！"));
    tool->SBtn_Close->click();
    // The closed tool leaves SingleWindows with some delay, so its removal is waited for; the tool
    // pointer must not be used after the close.
    QTRY_VERIFY(!SingleWindows::find(QStringLiteral("TFmMyQvPhone")));
}

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
