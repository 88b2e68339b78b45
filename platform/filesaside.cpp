#include "filesaside.h"

#include "datalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

FilesAside::~FilesAside()
{
    restore();
}

bool FilesAside::take(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) {
            m_missing << path;
            continue;
        }
        QString second = path + QLatin1String(SecondNameMark) + QUuid::createUuid().toString(QUuid::Id128);
        if (!info.isFile() || !secondName(path, second)) {
            qCWarning(lcData).noquote() << "attachment" << path << "cannot be removed; the record is kept";
            m_blocked = path;
            restore();
            return false;
        }
        m_taken.append({path, second});
    }
    return true;
}

// A file system without hard links, or a rule against linking another
// user's file, refuses the link of a plain file; there a rename to the
// second name and back shows that the file may be removed (and second is
// cleared: no second name stays).
bool FilesAside::secondName(const QString &path, QString &second)
{
    const QByteArray own = QFile::encodeName(path), other = QFile::encodeName(second);
    if (::link(own.constData(), other.constData()) == 0)
        return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
        return false;
    if (std::rename(own.constData(), other.constData()) != 0)
        return false;
    if (std::rename(other.constData(), own.constData()) != 0) {
        qCWarning(lcData).noquote() << "attachment" << path << "could not be put back from" << second;
        return false;
    }
    second.clear();
    return true;
}

void FilesAside::discard()
{
    for (const auto &[path, second] : std::as_const(m_taken)) {
        if (!QFile::remove(path) && QFileInfo(path).exists())
            qCWarning(lcData).noquote() << "attachment" << path << "was unlinked from its record but its file stays";
        if (!second.isEmpty())
            QFile::remove(second);
        removeLeftSecondNames(path);
    }
    m_taken.clear();
}

// Second names an earlier removal of the file left when it was cut short
// (its record was kept then): with the record gone now, they only hold the
// file's bytes.
void FilesAside::removeLeftSecondNames(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1String(SecondNameMark);
    QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && folder.remove(name))
            qCInfo(lcData).noquote() << "a second name left by an earlier removal went:" << folder.filePath(name);
    }
}

void FilesAside::restore()
{
    for (const auto &[path, second] : std::as_const(m_taken)) {
        if (!second.isEmpty() && !QFile::remove(second))
            qCWarning(lcData).noquote() << "attachment" << path << "keeps a second name" << second;
    }
    m_taken.clear();
}

QString FilesAside::blockedMessage(const QStringList &files)
{
    return QStringLiteral("下列附件文件无法删除(没有权限、正在使用或不是文件)，其记录和附件都保持原样，没有删除：\n")
           + files.join(QLatin1Char('\n'));
}
