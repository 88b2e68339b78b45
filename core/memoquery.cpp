/*
 * Turns a MemoList mode into a WHERE condition and reads at most 20 matching tMemos rows with it.
 * The modes are defined in condition alone: knows tests its text for emptiness, and newest builds
 * both the SQL and the bindings from it.
 */
#include "memoquery.h"

#include "coremodules.h"

#include <sqlquery.h>

namespace {
// Sent also matches the sender's own copy, where both ids are equal; Received, Unread and Read
// leave it out through the second test on :u2.
QString condition(int mode)
{
    switch (mode) {
    case MemoList::Own: return QStringLiteral("iUserID=:u AND iIDEmRece=:u2");
    case MemoList::Sent: return QStringLiteral("iUserID=:u");
    case MemoList::Received: return QStringLiteral("iIDEmRece=:u AND iUserID<>:u2");
    case MemoList::Unread:
    case MemoList::UnreadCount: return QStringLiteral("iEmRead=0 AND iIDEmRece=:u AND iUserID<>:u2");
    case MemoList::Read: return QStringLiteral("iEmRead=1 AND iIDEmRece=:u AND iUserID<>:u2");
    case MemoList::UnreadOrToday: return QStringLiteral("(iEmRead=0 OR dDate>=:adDate) AND iIDEmRece=:u");
    default: return {};
    }
}
} // namespace

bool MemoQuery::knows(int mode)
{
    return !condition(mode).isEmpty();
}

std::optional<QList<MemoQuery::Note>> MemoQuery::newest(int mode, int userId, const QDate &today)
{
    const QString where = condition(mode);
    // An unknown mode gives an empty list, because the empty optional stands for a database error.
    if (where.isEmpty())
        return QList<Note>();
    // "The newest 20" must be the newest: order by date before limiting.
    const QString order = mode == MemoList::UnreadOrToday ? QStringLiteral(" ORDER BY iEmRead, dDate DESC, iID DESC")
                                                          : QStringLiteral(" ORDER BY dDate DESC, iID DESC");
    // UnreadOrToday sorts unread rows first, so with 25 unread notes the limit leaves no room for
    // today's read ones. iID settles the order of equal dates.
    SqlQuery q(QStringLiteral("SELECT * FROM tMemos WHERE ") + where + order + QStringLiteral(" LIMIT 20"));
    q.bind(QStringLiteral("u"), userId);
    if (where.contains(QLatin1String(":u2")))
        q.bind(QStringLiteral("u2"), userId);
    if (mode == MemoList::UnreadOrToday)
        q.bind(QStringLiteral("adDate"), today);
    if (!q.open())
        return std::nullopt;
    QList<Note> notes;
    while (q.next()) {
        notes.append({q.integer(QStringLiteral("iID")), q.integer(QStringLiteral("iEmRead")) == 1,
                      q.str(QStringLiteral("sUser")), q.str(QStringLiteral("sMemo")), q.str(QStringLiteral("dDate"))});
    }
    return notes;
}
