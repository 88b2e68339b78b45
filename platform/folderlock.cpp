/*
 * Holds an exclusive flock on the data folder through one process-wide descriptor, which take()
 * acquires or moves to another folder and release() closes.
 */
#include "folderlock.h"
#include "datalog.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int g_fd = -1;
QString g_folder;

QString canonical(const QString &folder)
{
    // Empty for a path that does not exist, hence the absolute path instead.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(folder).absoluteFilePath() : c;
}

} // namespace

bool FolderLock::holds(const QString &folder)
{
    return g_fd >= 0 && g_folder == canonical(folder);
}

bool FolderLock::take(const QString &folder)
{
    // A second descriptor's flock would conflict with our own and look like another program's.
    if (holds(folder))
        return true;
    const QString path = canonical(folder);
    // O_CLOEXEC keeps programs started from here from inheriting the lock.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        qCInfo(lcData).noquote() << "the data folder" << path << "cannot be locked:" << std::strerror(errno);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        qCInfo(lcData).noquote() << "the data folder" << path << "cannot be locked:" << std::strerror(error);
        return true;
    }
    release();
    g_fd = fd;
    g_folder = path;
    return true;
}

void FolderLock::release()
{
    if (g_fd >= 0)
        ::close(g_fd);
    g_fd = -1;
    g_folder.clear();
}
