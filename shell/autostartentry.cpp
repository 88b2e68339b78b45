/*
 * Switches the start at login on and off through a desktop entry file in the user's configuration
 * directory. The file itself is the only state: reading, writing and removing all go through the
 * same path function, so they agree on the place. Nothing is cached, and each question reads the
 * file again.
 */
#include "autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString AutostartEntry::filePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    // The file name stays the same across versions so that unticking
    // removes what ticking wrote.
    return base + QStringLiteral("/autostart/quenda.desktop");
}

bool AutostartEntry::isOn()
{
    QFile f(filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // The 5 is the length of "Exec=". A blank value does not count, so an entry written with
        // an empty program reads as off.
        if (line.startsWith(QLatin1String("Exec=")) && !line.mid(5).trimmed().isEmpty())
            return true;
    }
    return false;
}

bool AutostartEntry::setOn(bool on, const QString &program)
{
    const QString path = filePath();
    // Switching off an entry that does not exist counts as success.
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the old entry only on commit, so a failed
    // write leaves the old one in place. Commit also reports an earlier write error, which is why
    // the result of write is not tested.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString exec = program;
    // Quotes keep a path with blanks together as one argument of Exec.
    if (exec.contains(QLatin1Char(' ')))
        exec = QLatin1Char('"') + exec + QLatin1Char('"');
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Varnello企管软件\nExec=%1\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(exec);
    f.write(text.toUtf8());
    return f.commit();
}
