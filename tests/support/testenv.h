#pragma once
#include <QString>
#include <QTemporaryDir>
#include <dialogs.h>
#include <memory>

class QWidget;

// A private world for one test: its own data folder (QUENDA_HOME), its own
// per-user configuration folder (XDG_CONFIG_HOME), a dialog recorder that
// answers every message box, and a cheap password work factor.
class TestEnv
{
public:
    // How a start on a data folder without a database gets one: a copy of
    // the database a first start made earlier in the test run (see
    // FirstStartDatabase), or made as the program makes it, for the tests
    // of making it.
    enum FirstStart { CopiedFirstStart, RealFirstStart };

    explicit TestEnv(FirstStart firstStart = CopiedFirstStart);
    ~TestEnv();

    QString root() const { return m_dir.path(); }
    QString dataDir() const { return m_dir.path() + QStringLiteral("/data"); }
    QString configDir() const { return m_dir.path() + QStringLiteral("/config"); }

    // Runs the program's start-up steps on the data folder.
    bool startProgram();
    // Logs the built-in administrator in without the login window.
    void loginAdmin();
    void stopProgram();

    DialogRecorder dialogs;

    // Grabs the widget (a null picture is a failure) and, when
    // QUENDA_LOOK_DIR names a folder, saves it there as NAME.png to look at.
    static bool lookAt(QWidget *w, const QString &name);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldConfig, m_oldData;
    FirstStart m_firstStart = CopiedFirstStart;
    bool m_started = false;
};
