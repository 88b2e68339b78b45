#include "databaseopener.h"
#include "newdatabasefile.h"
#include "upgradeprogress.h"

#include <algorithm>
#include <optional>

#include "attachmentstore.h"
#include "leftsecondnames.h"
#include "schemacatchup.h"
#include "schemainstaller.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <datafolder.h>
#include <datalog.h>
#include <dbconnection.h>
#include <dialogs.h>
#include <folderlock.h>
#include <restorejournal.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString startRefused()
{
    return QStringLiteral("只能单机使用,初始化打开数据库出现错误，程序退出！");
}

void tellEmptyFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    Dialogs::info(QStringLiteral("数据库文件“") + QFileInfo(path).fileName()
                  + QStringLiteral("”是空的，程序不会用新数据库替换它，所有文件保持原样。\r要用原来的数据，请把备份的数据库文件放回为“")
                  + shown + QStringLiteral("”；要新建数据库，请先把“") + shown + QStringLiteral("”移到别处。程序退出！"));
}

// Adds to found the folders beside the database that hold files of the
// user's (attachments, client files, backups), unless found names a file
// in them already: such a folder was in use, whatever became of its
// database.
void addUsersFolders(const QString &dataFolder, QStringList &found)
{
    const QDir root(dataFolder);
    for (const char *name : {AttachmentStore::StoreFolder, AttachmentStore::ClientFolder, RestoreJournal::BackupFolder}) {
        const QString folder = root.filePath(QLatin1String(name));
        const bool named = std::any_of(found.cbegin(), found.cend(), [&](const QString &f) {
            return f.startsWith(folder + QLatin1Char('/'));
        });
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (!named && it.hasNext())
            found << folder;
    }
}

// Before the start opens the database: a restore that was cut short is
// finished or undone, database and files together, and the user is told;
// and an empty or missing file is never replaced by a new database while
// anything shows that the user's data lived here. False: the start stops,
// every file left as it is.
bool readyToOpen(const QString &path)
{
    QString kept, why;
    switch (RestoreJournal::recover(path, &kept, &why)) {
    case RestoreJournal::Recovery::Nothing:
        break;
    case RestoreJournal::Recovery::Finished:
        qCInfo(lcData).noquote() << "an interrupted restore of" << path << "was finished; the old database is" << kept;
        Dialogs::info(QStringLiteral("上次恢复备份数据库时程序中断，现已完成恢复。\r原数据库已保存为：")
                      + QDir::toNativeSeparators(kept)
                      + (why.isEmpty() ? QString() : QStringLiteral("\r部分附件文件未能恢复：") + why));
        break;
    case RestoreJournal::Recovery::RolledBack:
        qCInfo(lcData).noquote() << "an interrupted restore of" << path << "was undone" << why;
        Dialogs::info(QStringLiteral("上次恢复备份数据库时程序中断，恢复没有进行，数据库和附件文件保持恢复前的状态。"));
        break;
    case RestoreJournal::Recovery::Failed:
        qCWarning(lcData).noquote() << "an interrupted restore of" << path << "cannot be finished:" << why;
        Dialogs::info(QStringLiteral("上次恢复备份数据库时程序中断，无法完成恢复。\r") + why
                      + QStringLiteral("\r在此之前所有文件保持原样，程序退出！"));
        return false;
    }
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (file.exists() && file.size() == 0 && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
        qCWarning(lcData).noquote() << "database" << path << "is empty; no new database is made in its place";
        tellEmptyFile(path);
        return false;
    }
    if (!file.exists()) {
        QStringList left = RestoreJournal::leftovers(path);
        addUsersFolders(file.absolutePath(), left);
        if (!left.isEmpty()) {
            qCWarning(lcData).noquote() << "database" << path << "is missing but" << left.join(QLatin1Char(','))
                                        << "is there; no new database is made";
            QStringList shown;
            for (const QString &f : left)
                shown << QStringLiteral("“") + QDir::toNativeSeparators(f) + QStringLiteral("”");
            Dialogs::info(QStringLiteral("找不到数据库文件“") + name + QStringLiteral("”，但还有") + shown.join(QStringLiteral("、"))
                          + QStringLiteral("，这个文件夹用过，程序不会新建数据库，所有文件保持原样。\r要用原来的数据，请把原来的数据库文件（或备份）放回为“")
                          + QDir::toNativeSeparators(path) + QStringLiteral("”；要在这里新建数据库，请先把上面这些移到别处。程序退出！"));
            return false;
        }
    }
    return true;
}

} // namespace

bool DatabaseOpener::open(int Mode)
{
    QString path = DbConnection::path();
    DbConnection::close();
    if (Mode == 0 || path.isEmpty())
        path = DataFolder::file(QLatin1String(FileName));

    bool ok = QFileInfo(DataFolder::path()).isDir() || DataFolder::ensure();
    // Another program on this folder may be in the middle of a restore or
    // compaction: a start that is refused touches nothing, so the folder is
    // taken before anything in it is looked at.
    if (Mode == 0 && ok && !FolderLock::take(QFileInfo(path).absolutePath())) {
        qCWarning(lcData).noquote() << "database" << path << "cannot be opened: another program holds its folder";
        Dialogs::info(startRefused());
        return false;
    }
    if (Mode == 0 && !readyToOpen(path))
        return false;
    QString why;
    const bool isNew = !QFileInfo::exists(path);
    // SQLite opens a file it may not write for reading only, and the first
    // write then fails with a disk I/O error; its log and journal go beside
    // the file. Either is told as what it is.
    QString unwritable;
    if (ok) {
        const QString folder = QFileInfo(path).absolutePath();
        const auto refused = [&](const QString &file, const QString &text) {
            why = file + QStringLiteral(" cannot be written: ") + QString::fromLocal8Bit(std::strerror(errno));
            unwritable = text;
            ok = false;
        };
        if (QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            refused(folder, QStringLiteral("数据文件夹“") + QDir::toNativeSeparators(folder)
                                + QStringLiteral("”不能写入（文件夹是只读的或没有写入权限），数据库无法使用，程序退出！"));
        else if (!isNew && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
            refused(path, QStringLiteral("数据库文件“") + QDir::toNativeSeparators(path)
                              + QStringLiteral("”不能写入（文件是只读的或没有写入权限），程序退出！"));
    }
    // Only the start makes a new database: a file that is gone when the
    // connection comes back (after a backup or restore) is a failure.
    if (ok && isNew && Mode != 0) {
        ok = false;
        why = QStringLiteral("the file is missing");
    }
    // A file of an earlier version is compared with a database made by the
    // current scripts; that one is made before the file is opened, because
    // the program has one connection. A restored backup of an earlier version
    // is brought up to date when the tool opens it again, as at a start: the
    // program goes on working on it.
    QTemporaryDir referenceDir;
    QString reference;
    if (ok && !isNew) {
        const int own = SchemaCatchUp::fileStamp(path);
        if (own >= 0 && own != SchemaInstaller::stamp() && referenceDir.isValid()) {
            reference = referenceDir.filePath(QStringLiteral("reference.db"));
            QString late;
            if (!SchemaCatchUp::makeReference(reference, &late)) {
                qCWarning(lcData).noquote() << "no reference database for bringing" << path << "up to date:" << late;
                reference.clear();
            }
        }
    }
    // A first start's database is made whole before it takes its name; it
    // then opens as any other.
    const bool install = ok && Mode == 0 && isNew;
    if (install)
        ok = NewDatabaseFile::make(path, &why);
    const bool opened = ok && DbConnection::open(path, true, &why);
    // Bringing a large file of an earlier version up to date takes a while:
    // a window shows how far it got.
    std::optional<UpgradeProgress> progress;
    if (opened && Mode == 0 && !isNew)
        progress.emplace();
    ok = opened;
    // A file with tables is never rebuilt.
    if (ok && !install && Mode == 0 && SchemaInstaller::isEmptyDatabase()) {
        // A file without tables is still somebody's file: it is not filled
        // with a new database.
        DbConnection::close();
        qCWarning(lcData).noquote() << "database" << path << "holds no tables; no new database is made in it";
        tellEmptyFile(path);
        return false;
    }
    if (ok && !install && !reference.isEmpty() && SchemaCatchUp::openStamp() != SchemaInstaller::stamp()
        && SchemaCatchUp::isProgramDatabase()) {
        // Tables, columns and catalogue rows added since the file was made;
        // a failure changes nothing, and the check below names what is
        // missing.
        SchemaCatchUp::Result added;
        QString late;
        if (SchemaCatchUp::apply(reference, &added, &late))
            qCInfo(lcData).noquote() << "database" << path << "brought up to date: tables made"
                                     << added.tables.join(QLatin1Char(',')) << "; columns added"
                                     << added.columns.join(QLatin1Char(',')) << "; catalogue rows added"
                                     << added.catalogueRows;
        else
            qCWarning(lcData).noquote() << "database" << path << "cannot be brought up to date:" << late;
    }
    if (ok && !install && (Mode == 0 || !reference.isEmpty())) {
        // A file from which one of the program's tables is gone (or one
        // that could not be brought up to date) would only give unrelated
        // errors later: refuse it now, naming the table, and leave the file
        // as it is.
        const QStringList missing = SchemaInstaller::missingTables();
        if (!missing.isEmpty()) {
            DbConnection::close();
            qCWarning(lcData).noquote() << "database" << path << "lacks the tables" << missing.join(QLatin1Char(','));
            Dialogs::info(QStringLiteral("数据库文件缺少数据表“") + missing.first()
                          + QStringLiteral("”，不能使用这个数据库，程序退出！"));
            return false;
        }
        // Indexes added or changed since the file was made (a large table
        // takes a moment, once).
        const QStringList made = SchemaInstaller::updateIndexes();
        if (!made.isEmpty())
            qCInfo(lcData).noquote() << "database" << path << "indexes made:" << made.join(QLatin1Char(','));
    }
    // A database of an earlier version gets what was added since (a new
    // file too: its demonstration data). A failure leaves the file usable,
    // only slower, and is logged.
    if (ok && (Mode == 0 || !reference.isEmpty())) {
        QString late;
        if (!SchemaInstaller::instance().upgrade(&late))
            qCWarning(lcData).noquote() << "database" << path << "was not brought up to date:" << late;
    }
    // The files of records a removal took away when it was killed before
    // it removed them, and the second names of files whose records stayed.
    if (ok && Mode == 0)
        LeftSecondNames::settle(QFileInfo(path).absolutePath());
    progress.reset();
    if (ok)
        return true;

    DbConnection::close();
    qCWarning(lcData).noquote() << "database" << path << "cannot be opened:" << why;
    if (!unwritable.isEmpty() && Mode >= 0)
        Dialogs::info(unwritable);
    else if (Mode == 0)
        Dialogs::info(startRefused());
    else if (Mode > 0)
        Dialogs::info(QStringLiteral("初始化打开数据库出现错误，程序退出！"));
    return false;
}
