/*
 * Builds the inisys statements and passes their values as bound parameters. Both list queries end
 * in one shared reader, so a failed query gives an empty optional while a query without rows gives
 * an empty list. Changing the default link takes two updates that depend on their order and share
 * a transaction; the other writes are single statements.
 */
#include "inisysrows.h"

#include <sqlquery.h>
#include <transactionguard.h>
#include "coremodules.h"

namespace {
// Columns are fetched by name, so their order in the table does not matter, but the braces fill
// Row by position and must follow the order of its fields.
std::optional<QList<InisysRows::Row>> read(SqlQuery &q)
{
    if (!q.open())
        return std::nullopt;
    QList<InisysRows::Row> rows;
    while (q.next()) {
        rows.append({q.integer(QStringLiteral("iID")), q.integer(QStringLiteral("iPara2")),
                     q.str(QStringLiteral("sPara1")), q.str(QStringLiteral("sPara4")), q.str(QStringLiteral("sMemo")),
                     q.integer(QStringLiteral("iflag"))});
    }
    return rows;
}
} // namespace

std::optional<int> InisysRows::maxId()
{
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT MAX(iID) AS MaxFieldName FROM inisys WHERE iID>0"), {}, &ok);
    if (!ok)
        return std::nullopt;
    // MAX over no rows still returns one row, holding NULL; that becomes 0, while ok has already
    // sorted out a failed query.
    return v.isNull() ? 0 : v.toInt();
}

bool InisysRows::insert(int id, int userId, int para2, int para3, const QString &name, const QVariant &storedPart,
                        const QString &memo, int kind)
{
    SqlQuery q(QStringLiteral(
        "INSERT INTO inisys  (iID,iPara1,iPara2,iPara3,sPara1,sPara2,sPara3,sPara4,sMemo,iflag) VALUES  "
        "(:aiID,:aiPara1,:aiPara2,:aiPara3,:asPara1,:asPara2,:asPara3,:asPara4,:asMemo,:aiflag)"));
    q.bind(QStringLiteral("aiID"), id)
        .bind(QStringLiteral("aiPara1"), userId)
        .bind(QStringLiteral("aiPara2"), para2)
        .bind(QStringLiteral("aiPara3"), para3)
        .bind(QStringLiteral("asPara1"), name)
        .bind(QStringLiteral("asPara2"), QString())
        .bind(QStringLiteral("asPara3"), QString())
        .bind(QStringLiteral("asPara4"), storedPart)
        .bind(QStringLiteral("asMemo"), memo)
        .bind(QStringLiteral("aiflag"), kind);
    return q.exec();
}

bool InisysRows::rename(int id, int userId, const QString &name)
{
    // The owner is part of the WHERE clause, so the id of another user's row matches nothing.
    SqlQuery q(QStringLiteral("UPDATE inisys SET sPara1=:asPara1 WHERE iID=:aiID AND iPara1=:user"));
    q.bind(QStringLiteral("asPara1"), name).bind(QStringLiteral("aiID"), id).bind(QStringLiteral("user"), userId);
    return q.exec();
}

InisysRows::DefaultResult InisysRows::makeDefaultLink(int id, int userId)
{
    // Both steps or neither: the user keeps exactly one default.
    TransactionGuard guard;
    // Clears all of the user's kind 21 rows, whichever was the default. It has to run first: after
    // the other update it would wipe the new mark as well.
    SqlQuery clear(QStringLiteral("UPDATE inisys SET iPara2=:aiPara2 WHERE iflag=21 AND iPara1=:user"));
    clear.bind(QStringLiteral("aiPara2"), 0).bind(QStringLiteral("user"), userId);
    // A transaction that did not start is reported as ClearFailed before either update runs.
    if (!guard.active() || !clear.exec())
        return DefaultResult::ClearFailed;
    SqlQuery set(QStringLiteral("UPDATE inisys SET iPara2=:aiPara2 WHERE iID=:aiID AND iPara1=:user"));
    set.bind(QStringLiteral("aiPara2"), 1).bind(QStringLiteral("aiID"), id).bind(QStringLiteral("user"), userId);
    if (!set.exec() || !guard.commit())
        return DefaultResult::SetFailed;
    return DefaultResult::Ok;
}

std::optional<QList<InisysRows::Row>> InisysRows::links(int kind, int userId)
{
    SqlQuery q;
    if (kind == InisysKind::Bookmark) {
        // The parentheses around the OR matter: AND binds tighter, so without them kind 80 rows of
        // all users would be listed. Sorting by iflag puts kind 21 before kind 80.
        q.setSql(QStringLiteral("SELECT * FROM inisys WHERE (iID>0) AND (iflag=80 OR iflag=21) AND iPara1=:user "
                                "ORDER BY iflag,iID"));
    } else {
        q.setSql(QStringLiteral("SELECT * FROM inisys WHERE (iID>0) AND (iflag=:kind) AND iPara1=:user"));
        q.bind(QStringLiteral("kind"), kind);
    }
    q.bind(QStringLiteral("user"), userId);
    return read(q);
}

std::optional<QList<InisysRows::Row>> InisysRows::attachments(int kind, int ownerId)
{
    // Here iPara2 is the id of the owning record, whereas on kind 21 links it is the default mark,
    // 0 or 1.
    SqlQuery q(QStringLiteral("SELECT * FROM inisys WHERE iflag=:kind AND iPara2=:owner"));
    q.bind(QStringLiteral("kind"), kind).bind(QStringLiteral("owner"), ownerId);
    return read(q);
}

bool InisysRows::remove(int id)
{
    SqlQuery q(QStringLiteral("DELETE FROM inisys WHERE iID=:id"));
    q.bind(QStringLiteral("id"), id);
    return q.exec();
}
