// The start on a data folder as the program's own first start made it (text
// indexes and demonstration records included) and as users and their
// systems leave it: a settings lock left behind, a database file that
// cannot be written.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <dbconnection.h>
#include <logwatch.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>

namespace {

// Makes path (a file or folder) impossible to write to, for this user as
// for any: without write permission, or, for the superuser whom permissions
// do not stop, immutable. False when neither can be done here.
bool makeUnwritable(const QString &path, bool unwritable)
{
    if (geteuid() != 0) {
        const QFileDevice::Permissions perms = unwritable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ExeOwner;
        return QFile::setPermissions(path, perms);
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = unwritable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

} // namespace

class TestStartConditions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerShippedWindows(); }
    void leftSettingsLockDoesNotHoldTheStart_data();
    void leftSettingsLockDoesNotHoldTheStart();
    void unwritableDatabaseSaysSo_data();
    void unwritableDatabaseSaysSo();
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

void TestStartConditions::unwritableDatabaseSaysSo_data()
{
    QTest::addColumn<bool>("folder"); // the data folder cannot be written, not the file
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only file") << false << "数据库文件“%1/UXDB.db”不能写入（文件是只读的或没有写入权限），程序退出！";
    QTest::newRow("read-only folder") << true << "数据文件夹“%1”不能写入（文件夹是只读的或没有写入权限），数据库无法使用，程序退出！";
}

// A database file (or data folder) that cannot be written is refused at the
// start with that reason, and nothing in the folder changes. The start used
// to say that only one user may use the program, and logged a disk I/O
// error.
void TestStartConditions::unwritableDatabaseSaysSo()
{
    QFETCH(bool, folder);
    QFETCH(QString, message);
    TestEnv env;
    QVERIFY(env.startProgram());
    env.stopProgram();
    const QString path = env.dataDir() + "/UXDB.db";
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const QStringList files = QDir(env.dataDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    const QString locked = folder ? env.dataDir() : path;
    if (!makeUnwritable(locked, true))
        QSKIP("nothing can be made unwritable here");
    env.dialogs.clear();
    bool started = false;
    {
        LogWatch::Expect refused(QStringLiteral("cannot be opened: .*cannot be written"));
        started = env.startProgram();
    }
    const QStringList after = QDir(env.dataDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(makeUnwritable(locked, false));
    QVERIFY(!started);
    QCOMPARE(env.dialogs.texts(), QStringList{message.arg(env.dataDir())});
    QCOMPARE(after, files);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    f.close();
    // Writable again, it opens as before.
    env.dialogs.clear();
    QVERIFY(env.startProgram());
    QVERIFY(env.dialogs.calls().isEmpty());
}

QTEST_MAIN(TestStartConditions)
#include "tst_startconditions.moc"
