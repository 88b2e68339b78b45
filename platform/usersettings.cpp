#include "usersettings.h"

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
    return s.status() == QSettings::NoError;
}
