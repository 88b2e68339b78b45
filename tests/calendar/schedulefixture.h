#pragma once
// Users, the calendar counter and schedule rows for the calendar tests.
#include <QtTest>

#include <lookupfixture.h>
#include <sqlquery.h>

#include "notefixture.h"

namespace ScheduleFixture {

// admin (2), 张三 (10) and 李四 (11); the calendar counter at 100; no
// schedule entries, so a test sees only the entries it adds (a new
// database ships a few for the newcomer).
inline void threeUsers()
{
    NoteFixture::threeUsers();
    LookupFixture::exec("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=5005");
    LookupFixture::exec("DELETE FROM tCancUsers");
    LookupFixture::exec("DELETE FROM tCanc");
}

inline int counter()
{
    return SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=5005").toInt();
}

inline int count(const QString &table, const QString &where = "1=1")
{
    return SqlQuery::scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where).toInt();
}

// An entry as another session would have left it: kind 99 for a single
// day, else the colour category of an arrangement ending at `to`.
inline void addEntry(int id, const QString &hint, const QString &exec, const QStringList &users,
                     int kind = 99, const QString &to = QString(), const QString &creator = "admin",
                     int readOnly = 0, int sign = 0, const QString &state = "进行")
{
    LookupFixture::exec("INSERT INTO tCanc (sID,sHint,dtExec,sPlace,sOwner,clColor,sAlert,sCont,sTask,dtAlert,dtTo,"
                        "cType,sUser,bReadOnly,shabitus) VALUES (:i,:h,:e,'会议室',:c,:s,0,'内容',2.5,:e,:t,:k,:c,:r,:st)",
                        {{"i", id}, {"h", hint}, {"e", exec}, {"t", to.isEmpty() ? exec : to}, {"k", kind},
                         {"c", creator}, {"r", readOnly}, {"s", sign}, {"st", state}});
    for (const QString &u : users)
        LookupFixture::exec("INSERT INTO tCancUsers (sID,sUser) VALUES (:i,:u)", {{"i", id}, {"u", u}});
}

inline QStringList participants(int id)
{
    QStringList names;
    SqlQuery q("SELECT sUser FROM tCancUsers WHERE sID=:i ORDER BY sUser");
    q.bind("i", id);
    if (q.open())
        while (q.next())
            names << q.value(0).toString();
    return names;
}

} // namespace ScheduleFixture
