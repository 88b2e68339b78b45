/*
 * Deletes, recategorises and reads single records by statements built around a table name. Names
 * cannot be bound as parameters, so they are checked with SqlIdent before being spliced in, while
 * values are bound. deleteRecords is the involved one: it removes rows, lines and attachment
 * entries in one transaction and collects file paths on the way, touching the files only when the
 * database work for all ids has succeeded.
 */
#include "listrecordops.h"

#include <QVariant>
#include <attachmentstore.h>

#include <QFile>
#include <filesaside.h>
#include <datafolder.h>
#include <moduletraitsregistry.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

QString ListRecordOps::lineTable(int moduleNo)
{
    return ModuleTraitsRegistry::get(moduleNo).List.LineTable;
}

QString ListRecordOps::attachmentPath(int moduleNo, const QString &yyyymm, int attachmentId)
{
    const AttachmentStore store(DataFolder::path());
    return store.attachmentPath(AttachmentStore::storedName(moduleNo, yyyymm, attachmentId));
}

bool ListRecordOps::tableExists(const QString &table)
{
    // Names are matched without case, as SQLite itself does for tables. A failed query gives
    // false, the same answer as a missing table.
    bool ok = false;
    const QVariant n = SqlQuery::scalar(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=:t COLLATE NOCASE"),
        {{QStringLiteral("t"), table}}, &ok);
    return ok && n.toInt() > 0;
}

bool ListRecordOps::deleteRecords(const QString &table, const QString &keyColumn, int moduleNo,
                                  const QList<int> &ids, Failure *failure, QString *blockedFile,
                                  QString *refusal)
{
    Failure dummy;
    // Lets the steps below set the failure without testing for a null pointer each time.
    Failure &why = failure ? *failure : dummy;
    why = None;
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(keyColumn)) {
        why = RecordRow;
        return false;
    }
    // Lines exist only for modules whose line table has been created.
    const QString lines = lineTable(moduleNo);
    const bool hasLines = !lines.isEmpty() && tableExists(lines);
    QStringList files;
    // Every return before the commit leaves this transaction uncommitted, so a failure at a later
    // id also covers the ids already handled.
    TransactionGuard tx;
    if (!tx.active()) {
        why = Transaction;
        return false;
    }
    SqlQuery delRow(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral("=:id"));
    // The foreign key column carries the module number: module 12 uses iFK12. Without lines the
    // statement is empty and is never executed.
    SqlQuery delLines(hasLines ? QStringLiteral("DELETE FROM ") + lines + QStringLiteral(" WHERE (iFK%1=:id)").arg(moduleNo)
                                  : QString());
    SqlQuery att(QStringLiteral("SELECT iID, sPara4 FROM inisys WHERE iflag=:m AND iPara2=:id"));
    SqlQuery delAtt(QStringLiteral("DELETE FROM inisys WHERE iflag=:m AND iPara2=:id"));
    const auto &undo = ModuleTraitsRegistry::get(moduleNo).BeforeDelete;
    for (int id : ids) {
        QString refused;
        // The module's own step runs before the row is deleted, while the record can still be
        // read. A false with a message is reported as Refused, one without a message as RecordRow.
        if (undo && !undo(id, refused)) {
            why = refused.isEmpty() ? RecordRow : Refused;
            if (refusal)
                *refusal = refused;
            return false;
        }
        if (!delRow.bind(QStringLiteral("id"), id).exec()) {
            why = RecordRow;
            return false;
        }
        if (hasLines && !delLines.bind(QStringLiteral("id"), id).exec()) {
            why = LineRows;
            return false;
        }
        att.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("id"), id);
        // Paths are built from iID and sPara4, so the entries must be read before delAtt removes
        // them.
        if (!att.open()) {
            why = Attachments;
            return false;
        }
        while (att.next())
            files << attachmentPath(moduleNo, att.str(QStringLiteral("sPara4")), att.integer(QStringLiteral("iID")));
        // Ends the read before the same rows are deleted and before the next id is bound.
        att.close();
        if (!delAtt.bind(QStringLiteral("m"), moduleNo).bind(QStringLiteral("id"), id).exec()) {
            why = Attachments;
            return false;
        }
    }
    // The files go with the rows: moved aside first, removed once the rows
    // are committed, put back when they are not.
    FilesAside aside;
    if (!aside.take(files)) {
        why = AttachmentFile;
        if (blockedFile)
            *blockedFile = aside.blocked();
        return false;
    }
    if (!tx.commit()) {
        why = Transaction;
        return false;
    }
    aside.discard();
    return true;
}

bool ListRecordOps::setRecordCategory(const QString &table, int requestedModuleNo, int id, const QString &code,
                                      const QString &text)
{
    if (!SqlIdent::isValid(table))
        return false;
    // In modules whose category is a warehouse, the category text is written to swarehouse as well
    // as sSortName, which keeps the two equal.
    const bool warehouse = ModuleTraitsRegistry::get(requestedModuleNo).CategoryIsWarehouse;
    SqlQuery q(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET sSortNo=:asSortNo,sSortName=:asSortName")
                  + (warehouse ? QStringLiteral(",swarehouse=:aswarehouse") : QString())
                  + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id).bind(QStringLiteral("asSortNo"), code).bind(QStringLiteral("asSortName"), text);
    // Bound only when the statement contains the parameter.
    if (warehouse)
        q.bind(QStringLiteral("aswarehouse"), text);   // bound like the others, never spliced
    return q.exec();
}

std::optional<RowSet> ListRecordOps::record(const QString &table, int id)
{
    // An invalid name gives no result at all, which callers can tell apart from an empty row set
    // for a missing id.
    if (!SqlIdent::isValid(table))
        return std::nullopt;
    return RowSet::read(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE iID=:aId"),
                        {{QStringLiteral("aId"), id}}, 1);
}
