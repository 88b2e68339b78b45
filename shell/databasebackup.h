#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Backup, compaction and restore of the program's database file, without
// widgets. The backup folds the connection's log back into the file and
// copies the file on a thread of its own while the connection's commits
// only go to its log, so open windows keep working (through the open
// connection, page by page, when the log cannot be folded back);
// compaction and restore close the connection only for the moment of
// swapping files by rename. Every copy is
// written under a temporary name, checked with PRAGMA integrity_check, and
// only then given its name: a copy that carries a name is a whole one, and
// the live file is never written over.
//
// A backup also carries the files that records name (the attachment store
// and the client files) in a table of its own, so that a restore brings
// them back.
class DatabaseBackup
{
public:
    // percent 0..100, or -1 while a step of unknown length is still running.
    using Progress = std::function<void(int percent)>;
    using CloseDatabase = std::function<void()>;
    using OpenDatabase = std::function<bool()>;

    // Suffix of a copy still being written; such files are never done.
    static QString partialSuffix() { return QStringLiteral(".part"); }
    // Folders of the data folder whose files a backup carries.
    static QStringList fileFolders();
    // The table inside a backup that holds those files: each file in
    // pieces (sPath, iPiece from 0, bData), small enough for one value
    // whatever the file's size. A backup of an earlier version kept each
    // file whole in one row, without iPiece.
    static QString filesTable() { return QStringLiteral("qvbak_files"); }

    // Copies the open database and the files under dataFolder into target
    // (replacing it only once the copy is whole and checked). A failure's
    // *why is the user's reason; SQLite's or the system's words are logged.
    // *diskFull: the disk was full, and *why, saying so, is the whole story.
    static bool backup(const QString &target, const QString &dataFolder, const Progress &progress,
                       QString *why, bool *diskFull = nullptr);
    // True when file is an undamaged database of this program.
    static bool check(const QString &file, QString *why, const Progress &progress = {});
    // Writes a compacted copy "bakNew"+stamp+name into workFolder, checks it,
    // and swaps it in by one rename: the live name holds the old database
    // or the new one at every moment. The replaced file keeps a second name,
    // "bakOld"+stamp+name, until the database has opened on the new one. On
    // failure the live file keeps its name and content; *diskFull as for a
    // backup.
    static bool compact(const QString &workFolder, const QString &stamp, const CloseDatabase &close,
                        const OpenDatabase &open, const Progress &progress, QString *why, bool *diskFull = nullptr);
    // Checks source, keeps the live file in keepFolder as
    // "BeforeRestore"+stamp+name (*keptAs), puts a checked copy of source
    // in its place, and writes back the files the backup carries (a file
    // that differs is kept beside the old database first). The copy is
    // checked again right before the swap (sound, of this program, its
    // text indexes sound, each stored table's rows as many as the
    // backup's), and must be the same file then and in place after: Done
    // only when it is. On failure the live database stays as it was. After
    // a restore *why tells of files that could not be written back (empty
    // when all were).
    enum class Restore {
        Done,
        Refused, // the chosen file is not a sound database of this program; *why tells how
        Failed,  // the live database could not be replaced
        Stopped, // stopped for the reason *why tells whole (a full disk, a backup changed meanwhile)
    };
    static Restore restore(const QString &source, const QString &dataFolder, const QString &keepFolder,
                        const QString &stamp, const CloseDatabase &close, const OpenDatabase &open,
                        const Progress &progress, QString *keptAs, QString *why);

    // Whether two paths name the same file (also through a hard link).
    static bool sameFile(const QString &a, const QString &b);
};
