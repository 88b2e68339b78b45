/*
 * Loads, saves and deletes schedule entries in tCanc together with their participant rows in
 * tCancUsers. save and remove each work inside one TransactionGuard: a failing statement skips the
 * ones after it and ends in a rollback, so the two tables stay in step. save hands the id back in
 * the entry, and load, participants and remove take that id as their key.
 */
#include "schedulestore.h"
#include "calendarmodules.h"

#include <QSet>
#include <shareuserstore.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <modulecounter.h>

ScheduleStore::ScheduleStore(IdSource nextId)
    : m_nextId(std::move(nextId))
{
    // Without a source from the caller, ids come from the schedule module's counter. A caller's
    // own source must return a positive number, since save gives up on 0 or less.
    if (!m_nextId)
        m_nextId = [] { return ModuleCounter::next(CalendarModules::Schedule); };
}

std::optional<ScheduleEntry> ScheduleStore::load(int id)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tCanc WHERE sID=:a"));
    q.bind(QStringLiteral("a"), id);
    // A failed query and an id without a row look alike to the caller: both give nullopt.
    if (!q.open() || !q.next())
        return std::nullopt;
    ScheduleEntry e;
    e.id = q.integer(QStringLiteral("sID"));
    e.hint = q.str(QStringLiteral("sHint"));
    e.exec = q.dateTime(QStringLiteral("dtExec"));
    e.place = q.str(QStringLiteral("sPlace"));
    e.owner = q.str(QStringLiteral("sOwner"));
    e.sign = q.integer(QStringLiteral("clColor"));
    e.alertKind = q.integer(QStringLiteral("sAlert"));
    e.content = q.str(QStringLiteral("sCont"));
    e.task = q.real(QStringLiteral("sTask"));
    e.alert = q.dateTime(QStringLiteral("dtAlert"));
    e.to = q.dateTime(QStringLiteral("dtTo"));
    e.kind = q.value(QStringLiteral("cType")).isNull() ? ScheduleEntry::SingleDay : q.integer(QStringLiteral("cType"));
    e.creator = q.str(QStringLiteral("sUser"));
    e.readOnly = q.integer(QStringLiteral("bReadOnly")) == 1;
    e.state = q.str(QStringLiteral("shabitus"));
    return e;
}

std::optional<QStringList> ScheduleStore::participants(int id)
{
    return ShareUserStore::users(QStringLiteral("tCancUsers"), QString::number(id));
}

QStringList ScheduleStore::splitNames(const QString &text)
{
    QStringList names;
    // The set finds repeats while the list keeps the order of first appearance: "Li, Wang,,Li"
    // gives Li and Wang. Names are compared after trimming and with case.
    QSet<QString> seen;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names << name;
    }
    return names;
}

bool ScheduleStore::save(ScheduleEntry &entry, const QStringList &participants)
{
    m_error.clear();
    TransactionGuard tx;
    if (!tx.active()) {
        m_error = QStringLiteral("no transaction");
        return false;
    }
    // Zero and negative ids both mean an entry that is not stored yet.
    const bool isNew = entry.id <= 0;
    int id = entry.id;
    if (isNew) {
        id = m_nextId();
        if (id <= 0) {
            m_error = QStringLiteral("the calendar module has no record counter");
            return false;
        }
    }
    SqlQuery q(isNew ? QStringLiteral(
                   "INSERT INTO tCanc(sID,sHint,dtExec,sPlace,sOwner,clColor,sAlert,sCont,sTask,dtAlert,dtTo,cType,"
                   "sUser,bReadOnly,shabitus) VALUES (:sID,:sHint,:dtExec,:sPlace,:sOwner,:clColor,:sAlert,:sCont,"
                   ":sTask,:dtAlert,:dtTo,:cType,:sUser,:bReadOnly,:ashabitus)")
                     : QStringLiteral(
                         "UPDATE tCanc SET sHint=:sHint,dtExec=:dtExec,sPlace=:sPlace,sOwner=:sOwner,clColor=:clColor,"
                         "sAlert=:sAlert,sCont=:sCont,sTask=:sTask,dtAlert=:dtAlert,dtTo=:dtTo,cType=:cType,"
                         "sUser=:sUser,bReadOnly=:bReadOnly,shabitus=:ashabitus WHERE sID=:sID"));
    // Both statements use the same parameter names, so this one chain of binds serves the insert
    // and the update. The trimmed hint goes to the database; the caller's entry keeps its own
    // text.
    q.bind(QStringLiteral("sID"), id)
        .bind(QStringLiteral("sHint"), entry.hint.trimmed())
        .bind(QStringLiteral("dtExec"), entry.exec)
        .bind(QStringLiteral("sPlace"), entry.place)
        .bind(QStringLiteral("sOwner"), entry.owner)
        .bind(QStringLiteral("clColor"), entry.sign)
        .bind(QStringLiteral("sAlert"), entry.alertKind)
        .bind(QStringLiteral("sCont"), entry.content)
        .bind(QStringLiteral("sTask"), entry.task)
        .bind(QStringLiteral("dtAlert"), entry.alert)
        .bind(QStringLiteral("dtTo"), entry.to)
        .bind(QStringLiteral("cType"), entry.kind)
        .bind(QStringLiteral("sUser"), entry.creator)
        .bind(QStringLiteral("bReadOnly"), entry.readOnly ? 1 : 0)
        .bind(QStringLiteral("ashabitus"), entry.state);
    // An update of a row that was deleted meanwhile runs without an error but affects 0 rows. The
    // count turns that into a failure, and with no database message the text becomes, for id 7,
    // "entry 7 is gone".
    bool ok = q.exec() && q.numRowsAffected() == 1;
    if (!ok)
        m_error = q.lastError().isEmpty() ? QStringLiteral("entry %1 is gone").arg(id) : q.lastError();
    // A new id has no participants to clear. For an update the old rows go first, so names missing
    // from the new list disappear, and an empty list leaves the entry without participants.
    if (ok && !isNew) {
        SqlQuery del(QStringLiteral("DELETE FROM tCancUsers WHERE sID=:a"));
        del.bind(QStringLiteral("a"), id);
        ok = del.exec();
        if (!ok)
            m_error = del.lastError();
    }
    if (ok && !participants.isEmpty()) {
        ok = ShareUserStore::add(QStringLiteral("tCancUsers"), QString::number(id), participants);
        if (!ok)
            m_error = QStringLiteral("the participants could not be written");
    }
    if (ok)
        ok = tx.commit();
    if (!ok) {
        tx.rollback();
        return false;
    }
    // Set after the commit, so a new entry whose save failed keeps its old id and the next try is
    // an insert again.
    entry.id = id;
    return true;
}


bool ScheduleStore::remove(int id)
{
    m_error.clear();
    TransactionGuard tx;
    bool ok = tx.active();
    // Affected rows are not counted here, unlike in save: an id without rows is still reported as
    // removed.
    for (const QString &sql : {QStringLiteral("DELETE FROM tCanc WHERE sID=:a"),
                               QStringLiteral("DELETE FROM tCancUsers WHERE sID=:a")}) {
        if (!ok)
            break;
        SqlQuery q(sql);
        q.bind(QStringLiteral("a"), id);
        ok = q.exec();
        if (!ok)
            m_error = q.lastError();
    }
    if (ok)
        ok = tx.commit();
    if (!ok)
        tx.rollback();
    return ok;
}
