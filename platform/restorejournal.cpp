/*
 * Swaps a live database and the files that belong to it for prepared ones, keeping the progress on
 * disk so that an interrupted run can be taken up again. commit writes the journal; finish reads
 * it, renames the live database aside and the incoming one into its place, moves the staged files,
 * and removes the journal last. recover picks the direction: with a journal it calls finish,
 * without one it discards what was prepared, provided live exists. No state is held in memory
 * between calls, so finish looks at which files exist to learn which steps are already done.
 */
#include "restorejournal.h"
#include "datalog.h"
#include "wholewrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Names of the copies that were the live file a moment ago: the database a
// restore replaced, and the two sides of a compaction's swap.
const char *const kKeptPatterns[] = {"BeforeRestore*", "bakOld*", "bakNew*"};

// The POSIX rename replaces an existing target in one step, which QFile::rename refuses to do. It
// leaves errno set for errnoText.
bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Call it straight after the failed call, as a later system call may overwrite errno.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The lines "key=value" of the journal.
QHash<QString, QString> readJournal(const QString &path)
{
    QHash<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Only the first equals sign splits, so "kept=/a=b/x" gives the key "kept" and the value
        // "/a=b/x". A journal that cannot be opened gives an empty hash, which finish rejects.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Gives file a second name, synced; false when the file system refuses.
bool keepAside(const QString &file, const QString &aside)
{
    const QString folder = QFileInfo(aside).absolutePath();
    QDir().mkpath(folder);
    // A hard link keeps the old content reachable: when a staged file is later renamed onto file,
    // only that name changes and aside still leads to the old data. It fails across file systems
    // or when aside exists.
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(aside).constData()) != 0)
        return false;
    RestoreJournal::syncFolder(folder);
    return true;
}

// Unequal sizes settle it without reading. Otherwise blocks of 65536 bytes are compared, so 150000
// bytes take reads of 65536, 65536 and 18928. Two empty files are equal; a file that cannot be
// opened equals nothing.
bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

} // namespace

// The name stays in the same folder as path, because a rename cannot cross file systems.
QString RestoreJournal::writingPath(const QString &path)
{
    return path + QStringLiteral(".tmp");
}

QString RestoreJournal::journalPath(const QString &live)
{
    return live + QStringLiteral(".restoring");
}

QString RestoreJournal::incomingPath(const QString &live)
{
    return live + QStringLiteral(".restore");
}

QString RestoreJournal::stagingFolder(const QString &live)
{
    return live + QStringLiteral(".restore-files");
}

bool RestoreJournal::syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool RestoreJournal::syncFolder(const QString &path)
{
    // A rename is recorded in the folder, so the folder needs its own sync to make the new name
    // last. O_DIRECTORY makes the open fail when path is something else.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace {

// Syncs the temporary file written so far and gives it its name, the
// folder synced after: path holds the old content or the new, never a part.
// err: the system's error of a step that failed before (0: none known).
bool putInPlace(QFile &out, const QString &tmp, const QString &path, bool ok, int err, QString *why,
                RestoreJournal::Fault *fault)
{
    // Saves errno at the failing step, before the close and the cleanup below can change it. Once
    // ok is false the later steps are skipped, so the first error is the one reported.
    const auto step = [&err](bool done) {
        if (!done)
            err = errno;
        return done;
    };
    // The order matters: buffered bytes must reach the descriptor before fsync can cover them, and
    // the content must be on disk before the rename, or a power cut could leave path naming a
    // partial file.
    ok = ok && step(WholeWrite::flush(out));
    ok = ok && step(::fsync(out.handle()) == 0);
    // Read before close, which can reset the error of the device.
    const QFileDevice::FileError written = out.error();
    const QString writeError = out.errorString();
    out.close();
    ok = ok && step(renameFile(tmp, path));
    ok = ok && step(RestoreJournal::syncFolder(QFileInfo(path).absolutePath()));
    if (!ok) {
        // An exhausted quota (EDQUOT) counts as a full disk too. The message prefers the device's
        // own error text, then errno, and falls back to EIO when neither is known.
        const bool full = written == QFileDevice::ResourceError || err == ENOSPC || err == EDQUOT;
        if (fault)
            *fault = full ? RestoreJournal::Fault::Full : RestoreJournal::Fault::Write;
        if (why)
            *why = path + QStringLiteral(": ")
                   + (written != QFileDevice::NoError ? writeError
                                                      : QString::fromLocal8Bit(std::strerror(err ? err : EIO)));
        QFile::remove(tmp);
    }
    return ok;
}

} // namespace

bool RestoreJournal::writeSynced(const QString &path, const QByteArray &data, QString *why, Fault *fault)
{
    return writeSynced(path, [&data](QFileDevice &out) { return WholeWrite::write(out, data); }, why, fault);
}

bool RestoreJournal::writeSynced(const QString &path, const std::function<bool(QFileDevice &out)> &write, QString *why,
                                 Fault *fault)
{
    const QString tmp = RestoreJournal::writingPath(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(tmp);
    int err = 0;
    // The comma expressions store errno at once and yield false. When the open fails, write is not
    // called, and putInPlace only closes, reports and removes the temporary file.
    const bool ok = (out.open(QIODevice::WriteOnly | QIODevice::Truncate) || (err = errno, false))
                    && (write(out) || (err = errno, false));
    return putInPlace(out, tmp, path, ok, err, why, fault);
}

bool RestoreJournal::copySynced(const QString &from, const QString &to, QString *why, Fault *fault)
{
    // The source is opened first, so an unreadable one leaves to and its folder untouched.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        if (why)
            *why = from + QStringLiteral(": ") + in.errorString();
        if (fault)
            *fault = Fault::Read;
        return false;
    }
    const QString tmp = RestoreJournal::writingPath(to);
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile out(tmp);
    int err = 0;
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) || (err = errno, false);
    while (ok && !in.atEnd()) {
        // Pieces of 1 MiB bound the memory: a file of 2.5 MiB takes three reads. An empty source
        // skips the loop and still becomes an empty file at to.
        const QByteArray chunk = in.read(1 << 20);
        // Checked before the piece is written, since a failed read could otherwise pass for the
        // end of the source and a shortened copy would get the final name.
        if (in.error() != QFile::NoError) {
            if (why)
                *why = from + QStringLiteral(": ") + in.errorString();
            if (fault)
                *fault = Fault::Read;
            out.close();
            QFile::remove(tmp);
            return false;
        }
        ok = WholeWrite::write(out, chunk) || (err = errno, false);
    }
    return putInPlace(out, tmp, to, ok, err, why, fault);
}

bool RestoreJournal::moveDatabase(const QString &from, const QString &to)
{
    if (!renameFile(from, to))
        return false;
    // The log can hold committed changes that are not in the main file yet, so the two must stay
    // together. If the log cannot follow, the main file gets its old name back.
    const QString wal = from + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && !renameFile(wal, to + QStringLiteral("-wal"))) {
        renameFile(to, from);
        return false;
    }
    return true;
}

bool RestoreJournal::discardPrepared(const QString &live)
{
    bool found = false;
    const QString incoming = incomingPath(live);
    // Covers the prepared copy itself, the side files SQLite may leave beside it, and an
    // unfinished write under writingPath with its rollback journal.
    for (const char *suffix : {"", "-journal", "-wal", "-shm", ".tmp", ".tmp-journal"}) {
        if (QFile::remove(incoming + QLatin1String(suffix)))
            found = true;
    }
    QDir staging(stagingFolder(live));
    if (staging.exists()) {
        staging.removeRecursively();
        found = true;
    }
    // A kill inside commit before the rename leaves only this temporary name. The journal itself
    // is not touched here.
    if (QFile::remove(RestoreJournal::writingPath(journalPath(live))))
        found = true;
    return found;
}

bool RestoreJournal::commit(const QString &live, const QString &kept, const QString &keptFiles,
                            const QString &dataFolder, QString *why, Fault *fault)
{
    // finish looks for these same keys. The closing "end" line shows that the text is whole;
    // without it finish refuses the journal.
    const QString text = QStringLiteral("kept=") + kept + QStringLiteral("\nkeptFiles=") + keptFiles
                         + QStringLiteral("\ndata=") + dataFolder + QStringLiteral("\nend=1\n");
    return writeSynced(journalPath(live), text.toUtf8(), why, fault);
}

// Repeats work by looking at the files. Killed after live was moved aside: incoming and kept
// exist, live does not, so only the second rename is done. Killed after that rename: incoming is
// gone and live exists, so the work goes on with the staged files.
bool RestoreJournal::finish(const QString &live, QString *why, QString *filesWhy)
{
    const QHash<QString, QString> j = readJournal(journalPath(live));
    const QString kept = j.value(QStringLiteral("kept"));
    const QString keptFiles = j.value(QStringLiteral("keptFiles"));
    const QDir data(j.value(QStringLiteral("data")));
    if (kept.isEmpty() || keptFiles.isEmpty() || !j.contains(QStringLiteral("end"))) {
        if (why)
            *why = QStringLiteral("恢复记录“") + QDir::toNativeSeparators(journalPath(live))
                   + QStringLiteral("”无法读取，不知道恢复进行到哪一步。请把这个文件移到别处，再启动程序。");
        return false;
    }
    const QString liveFolder = QFileInfo(live).absolutePath();
    const QString keptFolder = QFileInfo(kept).absolutePath();
    const QString incoming = incomingPath(live);
    // The database: live goes aside, the prepared copy takes its name.
    // When either rename is refused, the old database keeps (or gets back)
    // its name and the restore is undone, so that nothing is left half way.
    const auto undo = [&](const QString &logged, const QString &text) {
        // Moves the old database back only if its name is free; when the first move was refused,
        // live is still in place.
        if (!QFileInfo::exists(live) && QFileInfo::exists(kept))
            moveDatabase(kept, live);
        // The journal goes before the prepared pieces. In the other order a kill would leave a
        // journal with live present and incoming gone, which the next finish would take for a
        // database already replaced.
        QFile::remove(journalPath(live));
        discardPrepared(live);
        syncFolder(liveFolder);
        qCWarning(lcData).noquote() << "a restore is undone:" << logged;
        if (why)
            *why = text;
        return false;
    };
    if (QFileInfo::exists(incoming)) {
        if (QFileInfo::exists(live)) {
            // An existing kept file is never overwritten: with live still in place it may be
            // another copy, so the restore is undone instead.
            if (QFileInfo::exists(kept) || !moveDatabase(live, kept))
                return undo(QStringLiteral("cannot move the database aside to ") + kept,
                            QStringLiteral("无法把原数据库移到“") + QDir::toNativeSeparators(kept) + QStringLiteral("”，恢复没有进行"));
            // The move changes two folders, and both are synced before the incoming copy takes the
            // name.
            syncFolder(keptFolder);
            syncFolder(liveFolder);
        }
        if (!renameFile(incoming, live))
            return undo(QStringLiteral("cannot put the restored database in place: ") + errnoText(),
                        QStringLiteral("无法把恢复的数据库放到原处，恢复没有进行"));
        syncFolder(liveFolder);
    } else if (!QFileInfo::exists(live)) {
        // Nothing is undone here and the journal stays, so recover reports Failed and a later
        // start meets the same state.
        if (why)
            *why = QStringLiteral("要恢复的数据库“") + QDir::toNativeSeparators(incoming) + QStringLiteral("”和数据库“")
                   + QDir::toNativeSeparators(live) + QStringLiteral("”都不在了，原数据库保存为“")
                   + QDir::toNativeSeparators(kept) + QStringLiteral("”。请把它改名为“") + QFileInfo(live).fileName()
                   + QStringLiteral("”放回原处，再把恢复记录“") + QDir::toNativeSeparators(journalPath(live))
                   + QStringLiteral("”移到别处，然后启动程序。");
        return false;
    }
    // The files: each staged file replaces its target in one rename; a
    // target that differs is kept aside first (once: a repeat finds it
    // kept), by a second name where the file system gives one, which takes
    // no room on a full disk, else by a copy.
    const QString staging = stagingFolder(live);
    const QDir stage(staging);
    QStringList failed;
    QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString staged = it.next();
        // The path below the staging folder is used again in both places: "a/b.txt" goes to
        // a/b.txt in the data folder, and the file it replaces to a/b.txt under keptFiles.
        const QString rel = stage.relativeFilePath(staged);
        const QString target = data.filePath(rel);
        if (QFileInfo::exists(target)) {
            if (sameContent(staged, target)) {
                QFile::remove(staged);
                continue;
            }
            const QString aside = QDir(keptFiles).filePath(rel);
            QString err;
            // The tests run from left to right: a copy kept by an earlier run stays, then a link
            // is tried, then a copy. If none works, the target keeps its present content and is
            // listed as failed.
            if (!QFileInfo::exists(aside) && !keepAside(target, aside) && !copySynced(target, aside, &err)) {
                qCWarning(lcData).noquote() << "a restored file is not written back:" << err;
                failed << QDir::toNativeSeparators(target);
                continue;
            }
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!renameFile(staged, target)) {
            qCWarning(lcData).noquote() << "a restored file is not written back:" << target << errnoText();
            failed << QDir::toNativeSeparators(target);
            continue;
        }
        syncFolder(QFileInfo(target).absolutePath());
    }
    // Staging is removed before the journal. The other way round, a kill in between would make
    // recover find staging without a journal and report RolledBack for a restore that had been
    // carried out.
    QDir(staging).removeRecursively();
    QFile::remove(journalPath(live));
    syncFolder(liveFolder);
    // Empty when every file was put back. Failed files do not change the result, so callers must
    // read this list to learn of them.
    if (filesWhy)
        *filesWhy = failed.join(QLatin1Char('\n'));
    return true;
}

RestoreJournal::Recovery RestoreJournal::recover(const QString &live, QString *kept, QString *why)
{
    const QString journal = journalPath(live);
    if (!QFileInfo::exists(journal)) {
        // Without the live file a prepared copy is all the user may have:
        // it is left for the start to show, not thrown away.
        if (!QFileInfo::exists(live))
            return Recovery::Nothing;
        return discardPrepared(live) ? Recovery::RolledBack : Recovery::Nothing;
    }
    // Must be read before finish, which removes the journal on success.
    if (kept)
        *kept = readJournal(journal).value(QStringLiteral("kept"));
    QString filesWhy;
    // After a failure the journal tells the cases apart: undo has removed it, while an unreadable
    // journal or a missing database leaves it there.
    if (!finish(live, why, &filesWhy))
        return QFileInfo::exists(journal) ? Recovery::Failed : Recovery::RolledBack;
    if (why)
        *why = filesWhy;
    return Recovery::Finished;
}

// Only looks and changes nothing.
QStringList RestoreJournal::leftovers(const QString &live)
{
    QStringList found;
    for (const QString &f : {journalPath(live), incomingPath(live), stagingFolder(live), live + QStringLiteral("-wal"),
                             live + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(f))
            found << f;
    }
    // The live file's name ends each pattern: for UXDB.db, "bakOld1UXDB.db" counts and
    // "bakOld1Other.db" does not. A missing backup folder adds nothing.
    const QFileInfo info(live);
    const QDir backups(info.absoluteDir().filePath(QLatin1String(RestoreJournal::BackupFolder)));
    QStringList patterns;
    for (const char *p : kKeptPatterns)
        patterns << QLatin1String(p) + info.fileName();
    for (const QString &name : backups.entryList(patterns, QDir::Files))
        found << backups.filePath(name);
    return found;
}
