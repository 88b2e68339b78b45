#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QFileDevice;

// The journal that makes a restore all or nothing, across a crash or a
// kill. A restore first prepares everything beside the live database (the
// checked copy "UXDB.db.restore" and the files it carries under
// "UXDB.db.restore-files"), synced to disk; then writes the journal
// "UXDB.db.restoring" in one rename: that is the moment the restore
// happens. Until then a start throws the prepared pieces away and the old
// state stays; from then on every step is repeatable, and a start finishes
// the job, the database and the files together.
class RestoreJournal
{
public:
    // No file SQLite makes beside a database ends like this: the rollback
    // journal SQLite writes while the prepared copy changes is never taken
    // for the restore's own.
    static QString journalPath(const QString &live);
    // The folder beside the database that holds backups and kept copies.
    static constexpr const char *BackupFolder = "DBBackup";
    static QString incomingPath(const QString &live);
    static QString stagingFolder(const QString &live);

    // The name a file is written under before it gets its own, path.
    static QString writingPath(const QString &path);
    // What stopped a copy or write: the source could not be read, the disk
    // is full, or writing failed otherwise.
    enum class Fault { Read, Full, Write };
    // Writes data under a temporary name, syncs it and renames it to path
    // (and syncs the folder): path holds the old or the new content only.
    // On failure *why says why for the log, and *fault what it was.
    static bool writeSynced(const QString &path, const QByteArray &data, QString *why, Fault *fault = nullptr);
    // The same with what write puts into the file (false: it failed).
    static bool writeSynced(const QString &path, const std::function<bool(QFileDevice &out)> &write, QString *why,
                            Fault *fault = nullptr);
    // Copies from to to the same way.
    static bool copySynced(const QString &from, const QString &to, QString *why, Fault *fault = nullptr);
    static bool syncFile(const QString &path);
    static bool syncFolder(const QString &path);
    // A database file with its write-ahead log, when one is left.
    static bool moveDatabase(const QString &from, const QString &to);

    // Removes what a restore prepared before its journal was written.
    // False when there was nothing to remove.
    static bool discardPrepared(const QString &live);
    // The moment of the restore: the prepared copy will replace live (which
    // is kept as kept), and the prepared files go into dataFolder (a file
    // they replace is kept under keptFiles first).
    static bool commit(const QString &live, const QString &kept, const QString &keptFiles,
                       const QString &dataFolder, QString *why, Fault *fault = nullptr);
    // Carries out a committed restore; safe to repeat after any kill. False
    // (why) when the database could not be put in place: the journal stays
    // for the next try. Files that could not be written back are told in
    // *filesWhy and do not hold the restore up.
    static bool finish(const QString &live, QString *why, QString *filesWhy = nullptr);

    enum class Recovery { Nothing, Finished, RolledBack, Failed };
    // At start, before the database opens: finishes a committed restore or
    // throws away one that never reached its commit. *kept names the copy
    // of the replaced database after Finished; *why tells what failed.
    static Recovery recover(const QString &live, QString *kept, QString *why);

    // Files beside live (and in its backup folder) that show that a
    // database lived here: a kept copy, a prepared restore, a log. A start
    // that finds live missing makes no new database while any is there.
    static QStringList leftovers(const QString &live);
};
