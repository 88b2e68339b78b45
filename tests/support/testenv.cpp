/*
 * Gives a test its own folders by pointing environment variables into a temporary directory, and
 * resets the clock and session both before and after. startProgram must succeed before stopProgram
 * does anything, and the destructor calls the latter, so a test may leave the program running.
 */
#include "testenv.h"

#include "firststartdatabase.h"
#include "logwatch.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <clock.h>
#include <datafolder.h>
#include <passwordhash.h>
#include <programentry.h>
#include <session.h>
#include <databaseopener.h>
#include <loginsession.h>

TestEnv::TestEnv(FirstStart firstStart)
    : m_firstStart(firstStart)
{
    LogWatch::install();
    // The old values are read before they are overwritten below, for the destructor to put back.
    m_oldHome = qgetenv("QUENDA_HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_oldData = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(dataDir());
    QDir().mkpath(configDir());
    qputenv("QUENDA_HOME", dataDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/xdgdata")).toUtf8());
    PasswordHash::setIterations(1000);
    Clock::set({});
    session().reset();
}

TestEnv::~TestEnv()
{
    // The program stops while the variables still name this test's folders; the folders themselves
    // go after this body, when m_dir is destroyed.
    stopProgram();
    Clock::set({});
    session().reset();
    qputenv("QUENDA_HOME", m_oldHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("XDG_DATA_HOME", m_oldData);
}

bool TestEnv::startProgram()
{
    const QString database = DataFolder::file(QString::fromLatin1(DatabaseOpener::FileName));
    if (m_firstStart == CopiedFirstStart && FirstStartDatabase::wouldBeMade(database)) {
        const FirstStartDatabase kept;
        if (!kept.copyTo(database)) {
            // With no copy to be had, the program makes the database itself, and the result is
            // kept for later starts. After a successful copy, control falls through to the
            // ordinary start below.
            m_started = ProgramEntry::start();
            if (m_started)
                kept.keepOpenDatabase();
            return m_started;
        }
    }
    m_started = ProgramEntry::start();
    return m_started;
}

void TestEnv::loginAdmin()
{
    Session &s = session();
    s.CurrentUserName = QStringLiteral("admin");
    s.LoginUserId = 2;
    LoginSession::loadUser(2);
    s.LoggedIn = 1;
}

void TestEnv::stopProgram()
{
    if (m_started)
        ProgramEntry::stop();
    // Clearing the flag makes a second call, such as the destructor's after an explicit stop, do
    // nothing.
    m_started = false;
}

bool TestEnv::lookAt(QWidget *w, const QString &name)
{
    const QPixmap picture = w->grab();
    if (picture.isNull())
        return false;
    const QString dir = qEnvironmentVariable("QUENDA_LOOK_DIR");
    // Without a folder the grab alone decides the result; with one, a failed save returns false
    // too.
    return dir.isEmpty() || picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
