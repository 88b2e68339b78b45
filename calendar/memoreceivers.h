#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One receiver of a memo note: the user's id and the name his copy carries.
struct MemoReceiver
{
    int id = 0;
    QString name;
    bool operator==(const MemoReceiver &o) const { return id == o.id && name == o.name; }
};

// Turns what a note editor holds into its receivers. Ids and names are
// paired by position, so a list of ids shorter than the names is refused
// rather than filing a copy under another user's name; typed names are
// looked up in the user table.
class MemoReceivers
{
public:
    // Pairs an id list ("," or ";" between ids, or one id) with the names
    // (split at "," or ";"). An empty id entry, such as the one after a
    // trailing separator, writes nothing; a receiver without a name of his
    // own takes his user name. False, with the reason in error(), when an
    // id is not a number or fewer ids than names are given.
    bool pair(const QString &ids, const QString &names);
    // Looks up every name ("," or ";" between names); false when a name
    // has no user (those are in unknownNames()).
    bool resolve(const QString &names);

    const QList<MemoReceiver> &receivers() const { return m_receivers; }
    const QStringList &unknownNames() const { return m_unknown; }
    const QString &error() const { return m_error; }

    static QStringList splitNames(const QString &names);
    // The highest id of a user of this name, -1 when there is none.
    static int userId(const QString &name);
    static QString userName(int id);

private:
    QList<MemoReceiver> m_receivers;
    QStringList m_unknown;
    QString m_error;
};
