#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// One document of the personal file folder (a row of tlmyextrafile).
struct MyFileRow
{
    int id = 0;
    QString number;
    QString name;
    QString owner;
    QString type;        // "私有", "共享" or "公有"
    QString userCC;      // the users a shared file is shown to, joined by ","
    QString memo;
    int sizeKb = 0;
    QDateTime date;
    // The viewers column: the owner, the shared users or "所有用户".
    QString viewers() const;
};

// The personal file folder without widgets: which documents a user sees,
// the 150 MB quota over all of the user's own documents, and the writes of
// upload, delete, description and visibility. The user's name is always a
// bound value.
class MyFileFolder
{
public:
    static constexpr int QuotaMb = 150;
    static constexpr int ModuleNo = 4990;
    static const QString Private, Shared, Public;

    // user: CurrentUserDbName; root: the data folder holding the attachment store.
    MyFileFolder(const QString &user, const QString &root);

    // The rows the user may see (own, shared with him, public), newest
    // first; ownOnly lists only his own; a search text matches names and
    // owners. Empty optional after a database error.
    std::optional<QList<MyFileRow>> list(bool ownOnly, const QString &search = QString()) const;
    std::optional<MyFileRow> row(int id) const;
    // KB used by every document the user owns, whatever its type or the
    // list shown; -1 after a database error.
    int usedKb() const;

    // bytes / 1000, at least 1.
    static int sizeKb(qint64 bytes);
    static bool fits(int sizeKb, int usedKb);
    static QString quotaText(int usedKb);
    static QString statisticsText(const QList<MyFileRow> &rows);

    enum class Outcome { Ok, TooLarge, NoCounter, StoreFailed, DbFailed, NotOwner, Missing, FileBlocked, Busy };
    // Stores a copy of the file as the new row's attachment and returns its
    // stored name (empty on failure, after the store's own message).
    using StoreFile = std::function<QString(const QString &source, int ownerId)>;
    // Stores the file and then writes its row, as one step: when either
    // fails neither the row nor the stored file is kept. One upload runs at
    // a time: another one started meanwhile is refused (Busy).
    Outcome upload(const QString &source, const StoreFile &store, int *newId = nullptr);
    // Removes the user's own document: its row, its attachment rows and the
    // stored files, all or nothing (FileBlocked: a stored file cannot be
    // removed, blockedFile() names it). *fileMissing tells that a stored
    // file was already gone.
    Outcome remove(int id, bool *fileMissing = nullptr);
    Outcome saveMemo(int id, const QString &memo);
    // type Private or Public clears the viewers; Shared keeps users.
    Outcome setVisibility(int id, const QString &type, const QString &users);

    // The memo notes sent when a document is made public or shared.
    static QString publicNotice(const QDateTime &when, const QString &user, const QString &name);
    static QString shareNotice(const QDateTime &when, const QString &user, const QString &name);
    // Every user who may log in, but the given one: the receivers of the
    // public notice. Empty optional after a database error.
    static std::optional<QStringList> otherUsers(const QString &user);

    QString lastError() const { return m_error; }
    QString blockedFile() const { return m_blocked; }

private:
    QString visibility(bool ownOnly, QVariantMap &params) const;
    bool owned(int id) const;

    QString m_user, m_root, m_error, m_blocked;
};
