#include "leftsecondnames.h"

#include "attachmentstore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <datalog.h>
#include <filesaside.h>
#include <sqlquery.h>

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

} // namespace

int LeftSecondNames::removeOrphans(const QString &dataFolder)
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
        if (held(store, own))
            continue;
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
