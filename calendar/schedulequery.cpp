/*
 * Reads one user's schedule entries for a span of whole days from tCanc. The three public reads
 * differ in their condition and sort order and hand the assembled SQL to read, which binds the
 * user and the day limits, runs it and fills the list. A false return leaves the list empty and
 * the database's message in m_error.
 */
#include "schedulequery.h"

#include <sqlquery.h>

namespace {

// The user's participations first: an index on (sUser, sID) gives them
// without touching the other users' rows.
const QString kMine = QStringLiteral(" AND sID IN (SELECT sID FROM tCancUsers WHERE sUser=:user)");
// read takes the values by position, from 0 for sID to 12 for bReadOnly, so a column moved here
// must be moved there too.
const QString kColumns = QStringLiteral("SELECT sID,sHint,dtExec,sPlace,sOwner,clColor,sTask,sCont,shabitus,dtTo,cType,"
                                        "sUser,bReadOnly FROM tCanc WHERE ");

} // namespace

bool ScheduleQuery::read(const QString &sql, const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const
{
    out->clear();
    SqlQuery q(sql);
    // The conditions exclude the upper limit, the midnight after the last day: for 5 to 5 March,
    // an entry at 23:59 on the 5th counts, one at 0:00 on the 6th does not.
    q.bind(QStringLiteral("user"), m_user)
        .bind(QStringLiteral("from"), QDateTime(from, QTime(0, 0)))
        .bind(QStringLiteral("next"), QDateTime(to.addDays(1), QTime(0, 0)));
    if (!q.open()) {
        m_error = q.lastError();
        return false;
    }
    while (q.next()) {
        ScheduleEntry e;
        e.id = q.value(0).toInt();
        e.hint = q.value(1).toString();
        e.exec = SqlQuery::parseDate(q.value(2));
        e.place = q.value(3).toString();
        e.owner = q.value(4).toString();
        e.sign = q.value(5).toInt();
        e.task = q.value(6).toDouble();
        e.content = q.value(7).toString();
        e.state = q.value(8).toString();
        e.to = SqlQuery::parseDate(q.value(9));
        e.kind = q.value(10).isNull() ? ScheduleEntry::SingleDay : q.value(10).toInt();
        e.creator = q.value(11).toString();
        e.readOnly = q.value(12).toInt() == 1;
        out->append(e);
    }
    return true;
}

bool ScheduleQuery::singleDay(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const
{
    return read(kColumns + QStringLiteral("cType=99 AND dtExec>=:from AND dtExec<:next") + kMine
                    + QStringLiteral(" ORDER BY dtExec,sID"),
                from, to, out);
}

bool ScheduleQuery::dayCards(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const
{
    return read(kColumns + QStringLiteral("cType=99 AND dtExec>=:from AND dtExec<:next") + kMine
                    + QStringLiteral(" ORDER BY shabitus DESC,dtExec,sID"),
                from, to, out);
}

bool ScheduleQuery::arrangements(const QDate &from, const QDate &to, QList<ScheduleEntry> *out) const
{
    // An overlap test: for 10 to 12 March, an arrangement from the 8th to 09:00 on the 10th is in,
    // one that ended on the 9th is out.
    return read(kColumns + QStringLiteral("cType<>99 AND dtExec<:next AND dtTo>=:from") + kMine
                    + QStringLiteral(" ORDER BY dtExec,sID"),
                from, to, out);
}
