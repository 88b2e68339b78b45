/*
 * Works out the data folder's path anew at each call.
 */
#include "datafolder.h"

#include <QDir>
#include <QStandardPaths>

QString DataFolder::path()
{
    const QString home = qEnvironmentVariable("QUENDA_HOME");
    // An empty variable counts as unset; a relative path is resolved against the working
    // directory.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(base + QStringLiteral("/lumbrook/quenda"));
}

QString DataFolder::file(const QString &name)
{
    return path() + QLatin1Char('/') + name;
}

bool DataFolder::ensure()
{
    // Missing parent folders are created too.
    return QDir().mkpath(path());
}
