/*
 * Tests reminders at three levels: the rule that decides whether a reminder rings in a given
 * minute, the stored rows, and the clock that rings them. The rule and the clock work on
 * ActiveReminder values, built in memory or loaded by the store for one user. Times are counted in
 * minutes, a date as a multiple of 1440 and a time of day as 0 to 1439. Tests pass their own times
 * to fires() and tick(), so a whole year runs without waiting. Store tests need the login done in
 * init(), since they take the user id from the session.
 */
#include <QtTest>

#include <QSignalSpy>
#include <clock.h>
#include <messagingwindows.h>
#include <reminderclock.h>
#include <reminderrules.h>
#include <remindstore.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {

// Start date and time go into separate fields, both in minutes: 09:00 becomes 540, the date a
// multiple of 1440. With type 0 the value is a cycle code from 0 (once) to 7 (yearly); with type 1
// it is a number of days. The content carries the id, which todaysReminders() relies on for its
// expected text.
ActiveReminder reminder(int type, int value, const QDate &date, const QTime &time, int id = 1)
{
    ActiveReminder r;
    r.RemindID = id;
    r.RecycRemindType = type;
    r.RecycRemind = value;
    r.RemindDate = ReminderRules::dateMinutes(date);
    r.RemindTime = ReminderRules::minuteOfDay(time);
    r.RemindContent = QStringLiteral("提醒%1").arg(id);
    return r;
}

// Type and cycle come last here and default to a one-time reminder, while reminder() takes them
// first. No id is set, and save() then hands out a new one.
RemindStore::Row row(const QString &content, const QDate &date, const QTime &time, int type = 0, int cycle = 0)
{
    RemindStore::Row r;
    r.RemindDate = ReminderRules::dateMinutes(date);
    r.RemindTime = ReminderRules::minuteOfDay(time);
    r.RecycRemindType = type;
    r.RecycRemind = cycle;
    r.RemindFile = QStringLiteral("10");
    r.RemindContent = content;
    return r;
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name, and QtTest runs that test
// once per row.
class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void minuteScale();
    void firingRules_data();
    void firingRules();
    void aSimulatedYear_data();
    void aSimulatedYear();
    void storeKeepsWhatWasTyped();
    void activeRemindersAndSearch();
    void clockRingsOncePerMinuteAcrossReloads();
    void todaysReminders();

private:
    // Owned by this class: made in init() and deleted in cleanup(), so each run of a test gets its
    // own.
    TestEnv *m_env = nullptr;
};

// QtTest calls this before each test and again for each data row. A failed QVERIFY returns at
// once, so loginAdmin() runs only on a started program.
void TestReminders::init()
{
    m_env = new TestEnv;
    MessagingWindows::registerWindows();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
}

void TestReminders::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

void TestReminders::minuteScale()
{
    // Day zero is 30 December 1899, so 1 January 1900 is two days on: 2 * 1440 = 2880.
    QCOMPARE(ReminderRules::dateMinutes(QDate(1899, 12, 30)), 0);
    QCOMPARE(ReminderRules::dateMinutes(QDate(1900, 1, 1)), 2 * 1440);
    // The 59 seconds must be dropped, not rounded up: 9 * 60 + 30 = 570. dateOf() then has to get
    // the day back out of the sum.
    const QDateTime t(QDate(2026, 3, 4), QTime(9, 30, 59));
    QCOMPARE(ReminderRules::minutes(t), ReminderRules::dateMinutes(QDate(2026, 3, 4)) + 570);
    QCOMPARE(ReminderRules::dateOf(ReminderRules::minutes(t)), QDate(2026, 3, 4));
}

void TestReminders::firingRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("fires");

    auto at = [](int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); };
    QTest::newRow("once, on time") << 0 << 0 << at(2026, 5, 1, 8, 0) << at(2026, 5, 1, 8, 0) << true;
    QTest::newRow("once, next day") << 0 << 0 << at(2026, 5, 1, 8, 0) << at(2026, 5, 2, 8, 0) << false;
    // Once the start has passed, hourly looks only at the minute, 15 here: 00:15 the next day
    // fires, 00:16 does not, and 09:15 on the first day comes too early.
    QTest::newRow("hourly, same hour") << 0 << 1 << at(2026, 5, 1, 10, 15) << at(2026, 5, 1, 10, 15) << true;
    QTest::newRow("hourly, across midnight") << 0 << 1 << at(2026, 5, 1, 10, 15) << at(2026, 5, 2, 0, 15) << true;
    QTest::newRow("hourly, off the quarter") << 0 << 1 << at(2026, 5, 1, 10, 15) << at(2026, 5, 2, 0, 16) << false;
    QTest::newRow("hourly, before the start") << 0 << 1 << at(2026, 5, 1, 10, 15) << at(2026, 5, 1, 9, 15) << false;
    QTest::newRow("daily, not started") << 0 << 2 << at(2026, 5, 1, 8, 0) << at(2026, 4, 30, 8, 0) << false;
    // Day cycles count from the start date: 1 May to 7 May is 6 days, a multiple of 3, while 8 May
    // is 7 days on.
    QTest::newRow("every 3 days") << 0 << 3 << at(2026, 5, 1, 8, 0) << at(2026, 5, 7, 8, 0) << true;
    QTest::newRow("every 3 days, off day") << 0 << 3 << at(2026, 5, 1, 8, 0) << at(2026, 5, 8, 8, 0) << false;
    QTest::newRow("weekly") << 0 << 4 << at(2026, 5, 1, 8, 0) << at(2026, 5, 29, 8, 0) << true;
    QTest::newRow("every 10 days") << 0 << 5 << at(2026, 5, 1, 8, 0) << at(2026, 5, 21, 8, 0) << true;
    // A month without the start day is left out, with no move to its last day: June has no 31st,
    // so 30 June stays silent.
    QTest::newRow("monthly on the 31st, June") << 0 << 6 << at(2026, 5, 31, 8, 0) << at(2026, 6, 30, 8, 0) << false;
    QTest::newRow("monthly on the 31st, July") << 0 << 6 << at(2026, 5, 31, 8, 0) << at(2026, 7, 31, 8, 0) << true;
    // Counted by day number, a 1 March reminder would ring on 29 February
    // of a leap year: a plainly wrong day.
    QTest::newRow("yearly 1 March, leap year") << 0 << 7 << at(2027, 3, 1, 8, 0) << at(2028, 3, 1, 8, 0) << true;
    QTest::newRow("yearly 1 March, not 29 Feb") << 0 << 7 << at(2027, 3, 1, 8, 0) << at(2028, 2, 29, 8, 0) << false;
    // Type 1 reads the value as days: 1 June plus 20 is 21 June, plus 40 is 11 July.
    QTest::newRow("custom 20, 21 June") << 1 << 20 << at(2026, 6, 1, 7, 45) << at(2026, 6, 21, 7, 45) << true;
    QTest::newRow("custom 20, 11 July") << 1 << 20 << at(2026, 6, 1, 7, 45) << at(2026, 7, 11, 7, 45) << true;
    QTest::newRow("custom 20, 20 June") << 1 << 20 << at(2026, 6, 1, 7, 45) << at(2026, 6, 20, 7, 45) << false;
    // Value 1 means every day under type 1 but hourly under type 0. 08:45 shares minute 45 with
    // the start, so mixing up the two types would make this row fire.
    QTest::newRow("custom 1, another minute") << 1 << 1 << at(2026, 6, 1, 7, 45) << at(2026, 6, 2, 8, 45) << false;
    // Code 8 lies past the known cycles and must not fire, even at its exact start.
    QTest::newRow("unknown cycle") << 0 << 8 << at(2026, 6, 1, 7, 45) << at(2026, 6, 1, 7, 45) << false;
}

void TestReminders::firingRules()
{
    QFETCH(int, type);
    QFETCH(int, cycle);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, now);
    QFETCH(bool, fires);
    QCOMPARE(ReminderRules::fires(reminder(type, cycle, start.date(), start.time()), now), fires);
}

void TestReminders::aSimulatedYear_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("rings");     // in 2028, a leap year
    QTest::addColumn<QDate>("oneDay");  // a day that must be among them

    QTest::newRow("once") << 0 << 0 << QDate(2028, 2, 29) << 1 << QDate(2028, 2, 29);
    // The first day has 18 rings, 06:30 to 23:30, and the 30 days after it have 24 each: 18 + 720
    // = 738.
    QTest::newRow("hourly from 1 Dec") << 0 << 1 << QDate(2028, 12, 1) << 18 + 30 * 24 << QDate(2028, 12, 31);
    QTest::newRow("daily") << 0 << 2 << QDate(2028, 1, 1) << 366 << QDate(2028, 2, 29);
    // 366 / 3 = 122 rings, the last on day 364 of the year, 29 December.
    QTest::newRow("every 3 days") << 0 << 3 << QDate(2028, 1, 1) << 122 << QDate(2028, 12, 29);
    QTest::newRow("weekly") << 0 << 4 << QDate(2028, 1, 3) << 52 << QDate(2028, 12, 25);
    // Days 1, 11, 21 and so on up to 361 make 37 rings; day 361 of a leap year is 26 December.
    QTest::newRow("every 10 days") << 0 << 5 << QDate(2028, 1, 1) << 37 << QDate(2028, 12, 26);
    // Seven months have a 31st. The 29th in the next row reaches twelve only because February 2028
    // has one.
    QTest::newRow("monthly on the 31st") << 0 << 6 << QDate(2028, 1, 31) << 7 << QDate(2028, 12, 31);
    QTest::newRow("monthly on the 29th") << 0 << 6 << QDate(2028, 1, 29) << 12 << QDate(2028, 2, 29);
    QTest::newRow("yearly 1 March") << 0 << 7 << QDate(2027, 3, 1) << 1 << QDate(2028, 3, 1);
    QTest::newRow("yearly on leap day") << 0 << 7 << QDate(2024, 2, 29) << 1 << QDate(2028, 2, 29);
    // 1 June plus 10 * 20 days is 18 December, so there are 11 rings with the first; the next
    // would fall in January 2029.
    QTest::newRow("custom 20") << 1 << 20 << QDate(2028, 6, 1) << 11 << QDate(2028, 12, 18);
}

void TestReminders::aSimulatedYear()
{
    // Every minute of a leap year through the clock: the reminder rings at
    // its minutes, and a second tick in the same minute rings nothing.
    QFETCH(int, type);
    QFETCH(int, cycle);
    QFETCH(QDate, start);
    QFETCH(int, rings);
    QFETCH(QDate, oneDay);
    ReminderClock clock;
    clock.setReminders({reminder(type, cycle, start, QTime(6, 30))});
    QList<QDateTime> rang;
    // Fields without a time zone, as the clock reads them: no day is
    // longer or shorter than another.
    QDateTime now(QDate(2028, 1, 1), QTime(0, 0), Qt::UTC);
    // The lambda runs inside tick() and reads now by reference, so it records the minute being
    // tried.
    connect(&clock, &ReminderClock::ringing, this, [&](const ActiveReminder &) { rang << now; });
    const QDateTime end(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC);
    for (; now < end; now = now.addSecs(60)) {
        // tick() tells whether something rang. Adding 30 seconds stays within the minute, so the
        // second call checks that the clock remembers what it has rung.
        if (clock.tick(now))
            QVERIFY(!clock.tick(now.addSecs(30)));
    }
    QCOMPARE(rang.size(), rings);
    bool seen = false;
    for (const QDateTime &t : rang) {
        QCOMPARE(t.time().minute(), 30);
        // Only the hourly cycle may ring at another hour than 06:30. The type is checked too,
        // since under type 1 the same number is a count of days.
        if (cycle != ReminderRules::Hourly || type == 1)
            QCOMPARE(t.time(), QTime(6, 30));
        seen = seen || t.date() == oneDay;
    }
    QVERIFY(seen);
}

void TestReminders::storeKeepsWhatWasTyped()
{
    const int user = session().CurrentUserId;
    // Quotes, semicolon, dashes and percent must come back as typed, which needs them to reach the
    // database as data and not as part of the SQL.
    const QString text = QStringLiteral("给'老王'打电话; DROP TABLE Remind; -- 100%");
    // Midnight is minute 0, so a zero time is a real value and must not be taken for an unset one.
    const int id = RemindStore::save(user, row(text, QDate(2026, 3, 4), QTime(0, 0), 1, 3));
    QVERIFY(id > 0);
    auto loaded = RemindStore::load(id);
    QVERIFY(loaded);
    QCOMPARE(loaded->RemindContent, text);
    QCOMPARE(loaded->RemindTime, 0);
    QCOMPARE(loaded->RecycRemindType, 1);
    QCOMPARE(loaded->RecycRemind, 3);
    QCOMPARE(loaded->RemindDate, ReminderRules::dateMinutes(QDate(2026, 3, 4)));
    // Saved again it keeps its id, and 00:00 stays 00:00.
    RemindStore::Row again = *loaded;
    again.RemindContent = QStringLiteral("改过的");
    QCOMPARE(RemindStore::save(user, again), id);
    QCOMPARE(RemindStore::load(id)->RemindTime, 0);
    QCOMPARE(RemindStore::load(id)->RemindContent, QStringLiteral("改过的"));
    // Ids come from the notes' counter: the next reminder takes the next one.
    const int second = RemindStore::save(user, row(QStringLiteral("b"), QDate(2026, 3, 5), QTime(8, 0)));
    // Saving the first reminder again used up no id, so this one is exactly id + 1.
    QCOMPARE(second, id + 1);
    // The counter row holds the last id given out, not the next free one.
    QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo = 6075")).toInt(), second);
}

void TestReminders::activeRemindersAndSearch()
{
    const int user = session().CurrentUserId;
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
    // A one-time reminder from 11:59 is over at 12:00 and drops out, while one at 12:00 still
    // counts. The daily one stays active although it started in January and today's 09:00 has
    // passed.
    const int past = RemindStore::save(user, row(QStringLiteral("已过 50%"), QDate(2026, 5, 1), QTime(11, 59)));
    const int current = RemindStore::save(user, row(QStringLiteral("本分钟"), QDate(2026, 5, 1), QTime(12, 0)));
    const int daily = RemindStore::save(user, row(QStringLiteral("每天'晨会'"), QDate(2026, 1, 1), QTime(9, 0), 0, 2));
    // Another user's row, there to show that active(), list() and clear() keep to the user they
    // are given.
    const int other = RemindStore::save(user + 1, row(QStringLiteral("别人的"), QDate(2026, 5, 2), QTime(9, 0)));
    QVERIFY(past > 0 && current > 0 && daily > 0 && other > 0);

    const auto active = RemindStore::active(user, ReminderRules::minutes(now));
    QVERIFY(active);
    QList<int> ids;
    for (const ActiveReminder &a : *active)
        ids << a.RemindID;
    // Sorting frees the check from the order in which the store returns rows. Ids rise with each
    // new save, so current comes before daily.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{current, daily}));

    QCOMPARE(RemindStore::list(user)->size(), 3);
    QCOMPARE(RemindStore::list(user, QStringLiteral("'晨会'"))->size(), 1);
    QCOMPARE(RemindStore::list(user, QStringLiteral("50%"))->size(), 1);
    // The percent sign is searched for literally and finds one row; as an SQL wildcard it would
    // match all three.
    QCOMPARE(RemindStore::list(user, QStringLiteral("%"))->size(), 1);
    QCOMPARE(RemindStore::list(user, QStringLiteral("别人"))->size(), 0);

    QVERIFY(RemindStore::remove(past));
    QCOMPARE(RemindStore::list(user)->size(), 2);
    QVERIFY(RemindStore::clear(user));
    QCOMPARE(RemindStore::list(user)->size(), 0);
    QCOMPARE(RemindStore::list(user + 1)->size(), 1);
}

void TestReminders::clockRingsOncePerMinuteAcrossReloads()
{
    const int user = session().CurrentUserId;
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0, 5));
    // reload() takes no time, so the program's clock is set to the same moment that tick() is
    // given.
    Clock::set(now);
    const int a = RemindStore::save(user, row(QStringLiteral("甲"), now.date(), QTime(12, 0)));
    const int b = RemindStore::save(user, row(QStringLiteral("乙"), now.date(), QTime(12, 0), 0, 2));
    ReminderClock clock;
    // Set before reload(), which loads the reminders of this user.
    clock.UserId = user;
    QVERIFY(clock.reload());
    QSignalSpy rang(&clock, &ReminderClock::ringing);
    // Two due in the same minute ring on two ticks, one each.
    QVERIFY(clock.tick(now));
    QVERIFY(clock.tick(now.addSecs(1)));
    QVERIFY(!clock.tick(now.addSecs(2)));
    QCOMPARE(rang.size(), 2);
    QCOMPARE(rang.at(0).first().value<ActiveReminder>().RemindID, a);
    QCOMPARE(rang.at(1).first().value<ActiveReminder>().RemindID, b);
    // A save in the same minute loads the list again: nothing rings twice.
    auto again = RemindStore::load(a);
    again->RemindContent = QStringLiteral("甲改");
    QCOMPARE(RemindStore::save(user, *again), a);
    QVERIFY(clock.reload());
    // 12:00:25 is still the minute in which both rang, so the record of what has rung must outlive
    // the reloaded list.
    QVERIFY(!clock.tick(now.addSecs(20)));
    // The daily one rings again the next day.
    QVERIFY(clock.tick(now.addDays(1)));
    // After clearing nothing rings.
    QVERIFY(RemindStore::clear(user));
    clock.clearAll();
    // The daily reminder would be due again at this time, so silence shows that the clock no
    // longer holds it.
    QVERIFY(!clock.tick(now.addDays(2)));
}

void TestReminders::todaysReminders()
{
    ReminderClock clock;
    const QDate today(2026, 5, 4);
    // On 4 May only 1 and 3 are due: 2 starts tomorrow, and 4, weekly from 28 April, is next due
    // on 5 May. The count in the heading is still 4.
    clock.setReminders({reminder(0, 0, today, QTime(9, 0), 1), reminder(0, 0, today.addDays(1), QTime(9, 0), 2),
                        reminder(0, 4, today.addDays(-7), QTime(14, 5), 3), reminder(0, 4, today.addDays(-6), QTime(8, 0), 4)});
    // Every active reminder with its start, also those that ring on another day.
    QCOMPARE(clock.summaryText(), QStringLiteral("今日提醒：4项\n"
                                                 "    1) 时间:2026-05-04 09:00:00 提醒内容:提醒1\n"
                                                 "    2) 时间:2026-05-05 09:00:00 提醒内容:提醒2\n"
                                                 "    3) 时间:2026-04-27 14:05:00 提醒内容:提醒3\n"
                                                 "    4) 时间:2026-04-28 08:00:00 提醒内容:提醒4"));
}

// The Q_OBJECT class lives in a .cpp file, so its moc code has to be included after it; without
// that the test does not link.
QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
