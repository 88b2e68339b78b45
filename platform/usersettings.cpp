#include "usersettings.h"
#include "datalog.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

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
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(name, value);
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    // The caller goes on with the value it has; a lost setting is still written down.
    qCWarning(lcData) << "cannot write user setting" << name << "to" << s.fileName() << "status" << s.status();
    return false;
}
