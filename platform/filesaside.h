#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Makes the removal of files go with a transaction. Before the rows go,
// each file is given a second name beside its own (a hard link: making one
// needs the same right on the folder as removing the file, and a folder or
// anything else that is not a plain file refuses it); when one cannot be
// given, the second names made so far go and the caller keeps its rows.
// After the commit each file goes under both names; a rollback drops the
// second names only. A file never leaves its own name before its rows are
// gone, so a program killed at any moment leaves every kept row with its
// file (at worst a file whose row is gone, or a second name, stays behind;
// such a second name goes with the next removal of the file).
class FilesAside
{
public:
    FilesAside() = default;
    FilesAside(const FilesAside &) = delete;
    FilesAside &operator=(const FilesAside &) = delete;
    ~FilesAside();

    // Readies every file of paths that exists for removal. False when one
    // exists but cannot be removed (refused, or not a plain file): every
    // file is as it was and blocked() names it.
    bool take(const QStringList &paths);
    // The rows are gone: the files go too; those that stay are logged.
    void discard();
    // The rows stay: the files stay as they were.
    void restore();

    QString blocked() const { return m_blocked; }
    // Files that were already gone when taken.
    const QStringList &missing() const { return m_missing; }
    // The message telling that these files could not be removed, so their
    // records were kept.
    static QString blockedMessage(const QStringList &files);

    // What a second name adds to the file's own name, before a unique part.
    static constexpr const char *SecondNameMark = ".removing-";

private:
    static bool secondName(const QString &path, QString &second);
    static void removeLeftSecondNames(const QString &path);

    QList<std::pair<QString, QString>> m_taken;  // own name, second name (empty: none was needed)
    QStringList m_missing;
    QString m_blocked;
};
