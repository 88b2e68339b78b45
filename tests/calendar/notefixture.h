#pragma once
// Users, rights and the note counter for the note tests.
#include <QtTest>

#include <lookupfixture.h>
#include <session.h>
#include <loginsession.h>

namespace NoteFixture {

// admin (2), 张三 (10) and 李四 (11), all with every right on the notes, and
// the notes module's record counter.
inline void threeUsers()
{
    using namespace LookupFixture;
    onlyAdministrator();
    addUser(10, "张三");
    addUser(11, "李四");
    setRights(1, 6075, 0, "000000000111111000000");
    exec("INSERT OR IGNORE INTO TllMyTable_f (iSerNo,iValue,ishow,iUnExtrs) VALUES (6075,0,1,0)");
    exec("UPDATE TllMyTable_f SET iValue=100 WHERE iSerNo=6075");
}

inline void loginAs(int id, const QString &name)
{
    Session &s = session();
    s.CurrentUserName = name;
    s.LoginUserId = id;
    LoginSession::loadUser(id);
    s.CurrentUserId = id;
    s.CurrentUserDbName = name;
    s.LoggedIn = 1;
}

inline int count(const QString &where = "1=1")
{
    return SqlQuery::scalar("SELECT COUNT(*) FROM tMemos WHERE " + where).toInt();
}

// A note row written directly, as another program would have left it.
inline void addNote(int id, int from, const QString &fromName, int to, const QString &toName, const QString &text,
                    int read = 0)
{
    LookupFixture::exec("INSERT INTO tMemos (iID,sSortNo,sNo,sSortName,sUser,sEmRece,dDate,sMemo,iUserID,iIDEmRece,"
                        "sName,iEmRead) VALUES (:i,'0001','BQ','所有便签',:fn,:tn,'2026-03-04 08:00:00',:m,:f,:t,:m,:r)",
                        {{"i", id}, {"fn", fromName}, {"tn", toName}, {"m", text}, {"f", from}, {"t", to},
                         {"r", read}});
}

} // namespace NoteFixture
