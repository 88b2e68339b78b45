/*
 * Turns the stored user names of a shared record into one comma-joined text and back, with
 * ShareUserStore doing the database work.
 */
#include "sharedrecordusers.h"

#include "shareuserstore.h"

#include <QRegularExpression>
#include <QStringList>
#include <dialogs.h>

bool SharedRecordUsers::load(const QString &RecordId, const QString &TableName, QString &Users)
{
    const std::optional<QStringList> names = ShareUserStore::users(TableName, RecordId);
    if (!names)
        Dialogs::dbError();
    // After a failed read Users becomes empty, so no earlier names remain in it.
    Users = names.value_or(QStringList()).join(QLatin1Char(','));
    return names.has_value();
}

bool SharedRecordUsers::save(const QString &RecordId, const QString &Users, const QString &TableName)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList names = Users.split(separators, Qt::SkipEmptyParts);
    // Text such as " , " yields no names and counts as success, without touching the table.
    if (names.isEmpty())
        return true;
    if (!ShareUserStore::add(TableName, RecordId, names)) {
        Dialogs::dbError();
        return false;
    }
    return true;
}
