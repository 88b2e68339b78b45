#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The users a record is shared with: rows (sID, sUser) of a share table
// named by the caller.
class ShareUserStore
{
public:
    // Nothing when the table name is not plain or the table cannot be read.
    static std::optional<QStringList> users(const QString &table, const QString &recordId);
    // Adds one row per name, all or none; false when any fails.
    static bool add(const QString &table, const QString &recordId, const QStringList &names);
};
