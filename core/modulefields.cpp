/*
 * Reads and changes the field list of a module, one query per call, with no state kept between
 * calls. Each reader selects the rows of one module by iSerNo and copies them into plain structs.
 * A failed open gives an empty optional, while a query without rows gives an empty list, so
 * callers must test the optional before they look at its content. The row ids handed out by
 * customTitles() are what setTitles() needs to write edited titles back.
 */
#include "modulefields.h"

#include <dbconnection.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

std::optional<QList<ModuleFields::Title>> ModuleFields::customTitles(int moduleNo)
{
    SqlQuery q(QStringLiteral(
        "SELECT iID,sFieldName,sFieldNameAli FROM TllMyFiled_f WHERE (iSerNo=:m) AND (iCustomField=1) ORDER BY iNo"));
    q.bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return std::nullopt;
    QList<Title> titles;
    while (q.next())
        titles << Title{q.str(QStringLiteral("sFieldName")), q.str(QStringLiteral("sFieldNameAli")),
                        q.integer(QStringLiteral("iID"))};
    return titles;
}

// Rows are found by id alone; the field member of each Title is ignored. An empty list commits
// without changing anything and counts as success if the commit does.
bool ModuleFields::setTitles(const QList<Title> &titles)
{
    TransactionGuard tx;
    // Without an active transaction nothing is written, because the updates could not be undone
    // together.
    if (!tx.active())
        return false;
    for (const Title &t : titles) {
        if (!SqlQuery::run(QStringLiteral("UPDATE TllMyFiled_f SET sFieldNameAli=:t WHERE iID=:id"),
                              {{QStringLiteral("t"), t.title}, {QStringLiteral("id"), t.id}})) {
            // One failed update takes back the titles already written in this loop, so the list
            // never ends up half renamed.
            tx.rollback();
            return false;
        }
    }
    return tx.commit();
}

std::optional<QList<ModuleFields::Title>> ModuleFields::inputFields(int moduleNo)
{
    SqlQuery q(QStringLiteral(
        "SELECT iID,sFieldName,sFieldNameAli FROM TllMyFiled_f WHERE (iSerNo=:m) AND (iFieldInput=0) ORDER BY iNo"));
    q.bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return std::nullopt;
    QList<Title> fields;
    while (q.next()) {
        if (SqlIdent::isValid(q.str(QStringLiteral("sFieldName"))))
            fields << Title{q.str(QStringLiteral("sFieldName")), q.str(QStringLiteral("sFieldNameAli")),
                            q.integer(QStringLiteral("iID"))};
    }
    return fields;
}

std::optional<bool> ModuleFields::isFlagged(const QString &field, int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT iReserve1 FROM TllMyFiled_f WHERE (iSerNo=:m) AND (")
                  + DbConnection::caseInsensitiveLike(QStringLiteral("sFieldName"), QStringLiteral(":f"))
                  + QStringLiteral(")"));
    // The name goes into a LIKE pattern, where an underscore matches any character. Escaping it
    // keeps a name such as "a_b" from also matching "axb".
    q.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("f"), SqlIdent::escapeLike(field));
    if (!q.open())
        return std::nullopt;
    // A field without a row answers false, not an empty optional; that is kept for a failed query.
    return q.next() && q.integer(QStringLiteral("iReserve1")) == 1;
}

std::optional<QList<ModuleFields::EditorColumn>> ModuleFields::editorColumns(int moduleNo)
{
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyFiled_f WHERE (iUnshowD<>1) AND (iSerNo=:m) AND (iFieldshow=0) "
                                 "AND (iFieldType<>4) ORDER BY iNo"));
    q.bind(QStringLiteral("m"), moduleNo);
    if (!q.open())
        return std::nullopt;
    QList<EditorColumn> columns;
    while (q.next()) {
        EditorColumn c;
        c.id = q.integer(QStringLiteral("iID"));
        c.field = q.str(QStringLiteral("sFieldName"));
        // A name that fails the check drops this column only; the loop goes on with the next row.
        if (!SqlIdent::isValid(c.field))
            continue;
        c.fieldType = q.value(QStringLiteral("iFieldType")).isNull() ? 1 : q.integer(QStringLiteral("iFieldType"));
        c.fieldSort = q.str(QStringLiteral("iFieldSort"));
        c.no = q.integer(QStringLiteral("iNo"));
        c.relatedModule = q.integer(QStringLiteral("iRelSrNo"));
        c.empty = q.integer(QStringLiteral("iEmpty")) != 0;
        c.title = q.str(QStringLiteral("sFieldNameAli"));
        columns << c;
    }
    return columns;
}
