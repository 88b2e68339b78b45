#include "usersettings.h"
#include "datalog.h"

#include "clock.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A lock younger than this may be one another program is still writing.
constexpr qint64 kLockBeingWrittenMs = 1000;

// The settings are written under a lock file. One left empty (a program
// killed while it wrote it) would make every writer wait half a minute
// before taking it for stale; one whose holder is gone is taken at once
// already. A live holder keeps a lock of the file itself. A lock dated
// after now was left before the clock was set back: its age below zero is
// no sign that it is being written (and would count as young for as long
// as the clock takes to catch up).
void removeDeadLock(const QString &settingsFile)
{
    const QString path = settingsFile + QStringLiteral(".lock");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const qint64 age = info.lastModified().msecsTo(Clock::now());
    if (age >= 0 && age < kLockBeingWrittenMs)
        return;
    qint64 pid = 0;
    QString host, app;
    if (QLockFile(path).getLockInfo(&pid, &host, &app))
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (!held && QFile::remove(path))
        qCInfo(lcData).noquote() << "a lock of the user settings that nobody held was removed:" << path;
}

} // namespace

QString UserSettings::filePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/lumbrook/quenda.ini"));
}

QString UserSettings::read(const QString &name)
{
    QSettings s(filePath(), QSettings::IniFormat);
    const QVariant v = s.value(name);
    // Only plain text counts, as a value of another kind would not in a registry.
    if (v.typeId() != QMetaType::QString)
        return QString();
    return v.toString();
}

bool UserSettings::write(const QString &name, const QString &value)
{
    // A lock left by a killed program goes first, even where nothing is
    // written: the start writes back what it read, and that clears it.
    removeDeadLock(filePath());
    // A window writes back what it read as it opens: the file is written
    // and synced to the disk under its lock only when that changes it (two
    // waits for the disk, long on a busy one, before the window shows).
    if (const QVariant stored = QSettings(filePath(), QSettings::IniFormat).value(name);
        stored.typeId() == QMetaType::QString && stored.toString() == value)
        return true;
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(name, value);
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    // The caller goes on with the value it has; a lost setting is still written down.
    qCWarning(lcData) << "cannot write user setting" << name << "to" << s.fileName() << "status" << s.status();
    return false;
}
