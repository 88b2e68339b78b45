#include "startpages.h"

#include "homepagelinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

static void initResources()
{
    // The pages live in the shell library's resources.
    Q_INIT_RESOURCE(startpages);
}

bool StartPages::install(const QString &dataFolder)
{
    initResources();
    const QString base = QStringLiteral(":/startpages/") + HomePageLinks::uiFolderName();
    const QDir from(base);
    const QDir to(dataFolder + QLatin1Char('/') + HomePageLinks::uiFolderName());
    bool ok = true;
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to.filePath(from.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            ok = false;
            continue;
        }
        // Resource files are read-only; the user's copy is not.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    return ok;
}
