/*
 * Carries clauses between the clause table and the grid's rows of cells, with kColumns as the
 * single map from cell to column. load() reads by that map and numbers the rows afresh; save()
 * works on a copy inside a transaction and hands it back, new ids included, only after the commit.
 * The contract kind supplies the table, the link column and the module for new ids.
 */
#include "contractclauses.h"

#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Cells 0..13 as clause table columns; cells 1 and 2 hold nothing.
const char *const kColumns[ContractClauses::Columns] = {"iID",     "",         "",       "iRowNo",   "sMemo",
                                                        "sNo",     "sSortName", "sHabitus", "sEmAgent", "dDate",
                                                        "sName",   "sKeywords", "sItems", "sSortNo"};

StoreResult dbError(const SqlQuery &q, const QString &text)
{
    StoreResult r = StoreResult::failed(text);
    r.error = q.lastError();
    return r;
}
} // namespace

// A cell out of range answers like the unused cells 1 and 2, so callers need only test for an
// empty name.
QString ContractClauses::columnOf(int cell)
{
    return cell >= 0 && cell < Columns ? QString::fromLatin1(kColumns[cell]) : QString();
}

ContractClauses::Row ContractClauses::emptyRow()
{
    Row r;
    for (int i = 0; i < Columns; ++i)
        r << QString();
    return r;
}

std::optional<QList<ContractClauses::Row>> ContractClauses::load(const ContractKind &kind, int id, QString *error)
{
    // iID settles the order of clauses that share an iRowNo.
    SqlQuery q(QStringLiteral("SELECT * FROM ") + kind.clauseTable + QStringLiteral(" WHERE ") + kind.linkColumn()
               + QStringLiteral("=:id ORDER BY iRowNo, iID"));
    q.bind(QStringLiteral("id"), id);
    if (!q.open()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<Row> rows;
    while (q.next()) {
        Row r = emptyRow();
        for (int c = 0; c < Columns; ++c) {
            const QString column = columnOf(c);
            if (!column.isEmpty() && c != NumberCell)
                r[c] = q.value(column).toString();
        }
        // The stored iRowNo only sorts: clauses stored as 4, 7 and 9 show as 1, 2 and 3.
        r[NumberCell] = QString::number(rows.size() + 1);
        rows << r;
    }
    return rows;
}

StoreResult ContractClauses::save(const ContractKind &kind, int id, const QString &contractNumber, QList<Row> &rows)
{
    const QString text = QStringLiteral("保存数据库出错!");
    TransactionGuard tx;
    if (!tx.active())
        return StoreResult::failed(text);
    // Ids given to inserted rows stay in this copy until the commit. In the caller's rows, an id
    // from a failed save would turn the next insert into an update of a record that does not
    // exist.
    QList<Row> written = rows;
    const QString link = kind.linkColumn();
    QStringList columns;
    for (int c = 0; c < Columns; ++c) {
        if (!columnOf(c).isEmpty())
            columns << columnOf(c);
    }
    columns << QStringLiteral("sSortInfo") << link;
    QStringList sets;
    // mid(1) leaves out iID, which belongs in the WHERE only; sMemo, for one, becomes
    // "sMemo=:asMemo".
    for (const QString &c : columns.mid(1))
        sets << c + QStringLiteral("=:a") + c;
    const QString update = QStringLiteral("UPDATE ") + kind.clauseTable + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                           + QStringLiteral(" WHERE iID=:aiID");
    for (int i = 0; i < written.size(); ++i) {
        Row &r = written[i];
        while (r.size() < Columns)
            r << QString();
        // A blank number in the third row (i = 2) becomes 6.
        if (r[NumberCell].trimmed().isEmpty())
            r[NumberCell] = QString::number(FirstRow + i);
        QVariantMap values;
        // Cells 4 to 13 all have a column. With iRowNo, sSortInfo and the link that makes 13
        // values, one for each placeholder of the SET list.
        for (int c = TextCell; c < Columns; ++c)
            values.insert(columnOf(c), r[c].trimmed());
        bool numeric = false;
        values.insert(QStringLiteral("iRowNo"), r[NumberCell].trimmed().toInt(&numeric));
        // A number such as "3a" fails the whole save, not just its row.
        if (!numeric)
            return StoreResult::failed(text);
        values.insert(QStringLiteral("sSortInfo"), contractNumber.trimmed());
        values.insert(link, id);
        // Blank or non-numeric text converts to 0 and so counts as a new clause.
        const int clauseId = r[IdCell].trimmed().toInt();
        if (clauseId < 1) {
            int newId = 0;
            StoreResult ins = RecordStore::insertRow(kind.clauseTable, kind.clauseModule, values, &newId);
            if (!ins.ok()) {
                ins.outcome = StoreResult::Failed;
                ins.text = text;
                return ins;
            }
            r[IdCell] = QString::number(newId);
            continue;
        }
        SqlQuery q(update);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bind(QStringLiteral("a") + it.key(), it.value());
        q.bind(QStringLiteral("aiID"), clauseId);
        if (!q.exec())
            return dbError(q, text);
    }
    if (!tx.commit())
        return StoreResult::failed(text);
    rows = written;
    StoreResult ok;
    ok.id = id;
    return ok;
}

// The remaining clauses keep their iRowNo; the gap does no harm, since load() numbers by position.
StoreResult ContractClauses::remove(const ContractKind &kind, int clauseId)
{
    SqlQuery q(QStringLiteral("DELETE FROM ") + kind.clauseTable + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), clauseId);
    if (!q.exec())
        return dbError(q, QStringLiteral("删除数据库失败!请重试"));
    StoreResult r;
    r.id = clauseId;
    return r;
}
