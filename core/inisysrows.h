#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The rows of inisys that the attachment lists and the personal link lists
// show and change: iID, owner user (iPara1), owner record or flag (iPara2),
// iPara3, name (sPara1), stored month (sPara4), memo and kind (iflag). No
// widgets: the lists are filled by their windows from what this returns.
class InisysRows
{
public:
    struct Row
    {
        int id = 0;
        int para2 = 0;
        QString name;
        QString storedPart;
        QString memo;
        int kind = 0;
    };
    // The largest positive iID, 0 for none; empty optional on failure.
    static std::optional<int> maxId();
    static bool insert(int id, int userId, int para2, int para3, const QString &name, const QVariant &storedPart,
                       const QString &memo, int kind);
    // Renames one of the user's own rows.
    static bool rename(int id, int userId, const QString &name);
    enum class DefaultResult { Ok, ClearFailed, SetFailed };
    // Makes one of the user's links (kind 21) his only default, both steps
    // in one transaction.
    static DefaultResult makeDefaultLink(int id, int userId);
    // The user's rows of one kind; kind 80 lists kinds 80 and 21 together.
    static std::optional<QList<Row>> links(int kind, int userId);
    // The attachments of one record.
    static std::optional<QList<Row>> attachments(int kind, int ownerId);
    static bool remove(int id);
};
