#include "filesaside.h"

#include "datalog.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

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
        const QString aside = path + QStringLiteral(".removing-") + QUuid::createUuid().toString(QUuid::Id128);
        if (!info.isFile() || !QFile::rename(path, aside)) {
            qCWarning(lcData).noquote() << "attachment" << path << "cannot be removed; the record is kept";
            m_blocked = path;
            restore();
            return false;
        }
        m_moved.append({path, aside});
    }
    return true;
}

void FilesAside::discard()
{
    for (const auto &[path, aside] : std::as_const(m_moved)) {
        if (!QFile::remove(aside))
            qCWarning(lcData).noquote() << "attachment" << path << "was unlinked from its record but its file"
                                        << aside << "stays";
    }
    m_moved.clear();
}

void FilesAside::restore()
{
    for (const auto &[path, aside] : std::as_const(m_moved)) {
        if (!QFile::rename(aside, path))
            qCWarning(lcData).noquote() << "attachment" << path << "could not be put back from" << aside;
    }
    m_moved.clear();
}

QString FilesAside::blockedMessage(const QStringList &files)
{
    return QStringLiteral("下列附件文件无法删除(没有权限、正在使用或不是文件)，其记录和附件都保持原样，没有删除：\n")
           + files.join(QLatin1Char('\n'));
}
