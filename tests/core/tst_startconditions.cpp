// The start on a data folder as the program's own first start made it (text
// indexes and demonstration records included) and as users and their
// systems leave it: a settings lock left behind, a database file that
// cannot be written.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <dbconnection.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>

class TestStartConditions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerShippedWindows(); }
    void leftSettingsLockDoesNotHoldTheStart_data();
    void leftSettingsLockDoesNotHoldTheStart();
};

void TestStartConditions::leftSettingsLockDoesNotHoldTheStart_data()
{
    QTest::addColumn<int>("ageSecs"); // below zero: dated after now
    QTest::newRow("a minute old") << 60;
    // Left before the clock was set back: the start waited until the lock
    // was half a minute old by the clock, 50 s.
    QTest::newRow("dated 20 s ahead") << -20;
}

// A program killed while it wrote the per-user settings left their lock
// empty; the next start takes it at once.
void TestStartConditions::leftSettingsLockDoesNotHoldTheStart()
{
    QFETCH(int, ageSecs);
    TestEnv env;
    QVERIFY(env.startProgram());
    env.stopProgram();
    QFile lock(UserSettings::filePath() + ".lock");
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
    lock.close();
    env.dialogs.clear();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(env.startProgram());
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(env.dialogs.calls().isEmpty());
    QVERIFY(!QFile::exists(lock.fileName()));
    QVERIFY(SqlQuery::scalar("SELECT COUNT(*) FROM tlcustomercom").toInt() > 0);
}

QTEST_MAIN(TestStartConditions)
#include "tst_startconditions.moc"
