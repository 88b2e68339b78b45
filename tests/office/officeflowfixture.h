#pragma once
// What the tests of the office work flow share: switching the logged-in
// user between the demonstration staff, and reading rows and notes back.
#include <QString>
#include <session.h>
#include <sqlquery.h>
#include <loginsession.h>

namespace officeflow {

// Logs in as a demonstration user (admin 2, 张明 4, 李静 5, 王芳 7, 赵磊 9).
inline void loginAs(const QString &name, int id)
{
    Session &s = session();
    s.CurrentUserName = name;
    s.LoginUserId = id;
    LoginSession::loadUser(id);
}

inline QString value(const QString &table, const QString &column, int id)
{
    return SqlQuery::scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                                + QStringLiteral(" WHERE iID=:i"),
                            {{QStringLiteral("i"), id}})
        .toString();
}

inline int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

// The notes receiver got whose text contains part.
inline int notesTo(const QString &receiver, const QString &part)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE sEmRece=:r AND instr(sMemo, :t) > 0"),
                 {{QStringLiteral("r"), receiver}, {QStringLiteral("t"), part}});
}

inline int allNotes()
{
    return count(QStringLiteral("SELECT COUNT(*) FROM tMemos"));
}

} // namespace officeflow
