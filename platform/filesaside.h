#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Makes the removal of files go with a transaction: before the rows go, each
// file is moved aside in its own folder (which needs the same right as
// removing it); when one cannot be moved, the others are put back and the
// caller keeps its rows. After the commit the moved files are removed; a
// rollback puts them back. Without either, the destructor puts them back.
class FilesAside
{
public:
    FilesAside() = default;
    FilesAside(const FilesAside &) = delete;
    FilesAside &operator=(const FilesAside &) = delete;
    ~FilesAside();

    // Moves every file of paths that exists aside. False when one exists
    // but cannot be moved (refused, or not a plain file): every file is back
    // in place and blocked() names it.
    bool take(const QStringList &paths);
    // The rows are gone: the files go too; those that stay are logged.
    void discard();
    // The rows stay: the files come back.
    void restore();

    QString blocked() const { return m_blocked; }
    // Files that were already gone when taken.
    const QStringList &missing() const { return m_missing; }
    // The message telling that these files could not be removed, so their
    // records were kept.
    static QString blockedMessage(const QStringList &files);

private:
    QList<std::pair<QString, QString>> m_moved;  // original, aside
    QStringList m_missing;
    QString m_blocked;
};
