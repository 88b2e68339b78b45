#include "leftsecondnames.h"

#include "attachmentstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <datalog.h>
#include <filesaside.h>
#include <sqlquery.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// Whether a row of the open database holds the stored file at path; true
// also when that cannot be told (a name not of the store's making, or a
// failed query), so that nothing is removed then.
bool held(const AttachmentStore &store, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (store.attachmentPath(name) != path)
        return true;
    // The stored name is the module number, the month and the last six
    // digits of the attachment row's id (see AttachmentStore::storedName).
    const qsizetype n = name.size();
    bool ok = false;
    const QVariant rows = SqlQuery::scalar(
        QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=:m AND sPara4=:ym AND abs(iID) % 1000000 = :id"),
        {{QStringLiteral("m"), name.left(n - 12).toInt()},
         {QStringLiteral("ym"), name.mid(n - 12, 6)},
         {QStringLiteral("id"), name.right(6).toInt()}},
        &ok);
    return !ok || rows.toInt() > 0;
}

// Whether two paths hold the same bytes (read a piece at a time).
bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 piece = 1024 * 1024;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(piece);
        if (x.isEmpty() || x != fb.read(piece))
            return false;
    }
    return true;
}

// A record holds the file of own: the file keeps one name, its own. A
// removal killed before its commit left the second name beside the file
// (the same file under two names, or a copy where the file system has no
// links); one killed while the file was renamed left the file under the
// second name only. 1 when the second name went.
int keepOne(const QString &own, const QString &second)
{
    const QFileInfo ownInfo(own);
    if (!ownInfo.exists()) {
        if (std::rename(QFile::encodeName(second).constData(), QFile::encodeName(own).constData()) != 0) {
            qCWarning(lcData).noquote() << "a file left under its second name cannot get its own name back:" << second;
            return 0;
        }
        qCInfo(lcData).noquote() << "a file left under its second name got its own name back:" << own;
        return 1;
    }
    struct stat a, b;
    const bool linked = ::stat(QFile::encodeName(own).constData(), &a) == 0
                        && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev
                        && a.st_ino == b.st_ino;
    if (!linked && !sameBytes(own, second)) {
        qCWarning(lcData).noquote() << "a second name left by a killed removal holds other bytes than" << own
                                    << "and is kept:" << second;
        return 0;
    }
    if (!QFile::remove(second)) {
        qCWarning(lcData).noquote() << "a second name left by a killed removal cannot be removed:" << second;
        return 0;
    }
    qCInfo(lcData).noquote() << "a second name left by a killed removal went, its record kept:" << second;
    return 1;
}

} // namespace

int LeftSecondNames::settle(const QString &dataFolder)
{
    const QString mark = QLatin1String(FilesAside::SecondNameMark);
    const AttachmentStore store(dataFolder);
    const QString root = QDir(dataFolder).filePath(QLatin1String(AttachmentStore::StoreFolder));
    int removed = 0;
    QDirIterator it(root, {QLatin1Char('*') + mark + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString second = it.next();
        const QString own = second.left(second.lastIndexOf(mark));
        if (held(store, own)) {
            removed += keepOne(own, second);
            continue;
        }
        if (!QFile::remove(second)) {
            qCWarning(lcData).noquote() << "a second name left by a killed removal cannot be removed:" << second;
            continue;
        }
        ++removed;
        qCInfo(lcData).noquote() << "a second name left by a killed removal went:" << second;
        if (QFile::remove(own))
            qCInfo(lcData).noquote() << "the attached file of a removed record went:" << own;
    }
    return removed;
}
