/*
 * Counts the unread notes others left for a user; a failed query counts as none.
 */
#include "unreadnotes.h"

#include <QSqlDatabase>
#include <tadoqueryex.h>

int UnreadNotes::count(int userId)
{
    // Databases made before notes existed have no table: nothing to announce.
    if (!QSqlDatabase::database().tables().contains(QStringLiteral("tMemos"), Qt::CaseInsensitive))
        return 0;
    // The limit needs the inner query, because COUNT(*) itself yields one row: 35 unread notes
    // give 20.
    TADOQueryEx q(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT iID FROM tMemos WHERE iEmRead=0 "
                                 "AND iIDEmRece=:u AND iUserID<>:u2 LIMIT %1) AS t")
                      .arg(Limit));
    q.bind(QStringLiteral("u"), userId).bind(QStringLiteral("u2"), userId);
    if (!q.open() || !q.next())
        return 0;
    return q.integer(QStringLiteral("n"));
}
