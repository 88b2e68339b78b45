/*
 * Lists the modules whose data may be emptied and empties the chosen ones inside a single
 * transaction. For each checked row, clear deletes the main table, the side tables named by
 * ModuleTraitsRegistry and the attachment rows, and resets the counters. The first failed delete
 * returns before the commit, so the transaction is never completed. Attachment folders are removed
 * after the commit, because files cannot be rolled back.
 */
#include "datainitialiser.h"

#include <QDir>
#include <attachmentstore.h>
#include <modulecatalogue.h>
#include <moduletraitsregistry.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

// A table name cannot be bound as a query parameter and is joined into the text, so it must pass
// as an identifier first. A name that does not pass counts as a failed delete.
bool emptyTable(const QString &table)
{
    return SqlIdent::isValid(table) && SqlQuery::run(QStringLiteral("DELETE FROM ") + table);
}

// Counter errors are not worth stopping for: a counter left high only
// skips numbers.
void resetCounter(int moduleNo)
{
    SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=0 WHERE iSerNo=:m"), {{QStringLiteral("m"), moduleNo}});
}

// The text opens a bracket before the caption, so each suffix has to bring the closing one, as "]"
// or "的附件]" does.
QStringList failure(const QString &caption, const QString &suffix)
{
    return {QStringLiteral("错误："), QStringLiteral("     出错于：删除[") + caption + suffix, QStringLiteral("退出"),
            QStringLiteral("所选模块的数据均未删除。")};
}

} // namespace

// The optional flag tells a failed query from a catalogue that has nothing to offer; both return
// an empty list.
QList<DataInitModule> DataInitialiser::modules(bool *ok)
{
    SqlQuery q(QStringLiteral(
        "SELECT iSerNo,sTableNameAli,sTableName FROM TllMyTable_f WHERE (ishow=1) AND (iSerNo>0) AND (iSerNo<>6102) "
        "AND (iSerNo<>6103) AND (iSerNo<>6104) AND (iSerNo<>6105) AND (iSerNo<>6106) AND (iSerNo<>6108) "
        "AND (iSerNo<>6109) AND (iSerNo<>6110) AND (iSerNo<>6111) AND (iSerNo<>6112) AND (iSerNo<>6113) "
        "ORDER BY sOwnerSortNo"));
    QList<DataInitModule> rows;
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    while (opened && q.next()) {
        const QString table = ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableName")));
        // A module that is a window of its own keeps no rows to clear.
        if (table.isEmpty())
            continue;
        rows << DataInitModule{q.integer(QStringLiteral("iSerNo")),
                               ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableNameAli"))), table, true};
    }
    return rows;
}

bool DataInitialiser::hasDemoData()
{
    return SqlQuery::scalar(QStringLiteral("SELECT iPara7 FROM Tllistp WHERE iID=-1")).toInt() == DemoDataPresent;
}

DataInitialiser::Outcome DataInitialiser::clear(const QList<DataInitModule> &rows, const QString &attachmentRoot)
{
    Outcome out;
    // Remembers which modules need their folder removed after the commit; module 12, for example,
    // has the folder "qv12".
    QList<int> cleared;
    TransactionGuard tx;
    if (!tx.active()) {
        out.status = MarkerFailed;
        return out;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const DataInitModule &row = rows.at(i);
        if (!row.checked)
            continue;
        if (!emptyTable(row.table)) {
            out.status = DeleteFailed;
            out.failedModule = row.moduleNo;
            out.lines += failure(row.caption, QStringLiteral("]"));
            return out;
        }
        resetCounter(row.moduleNo);
        for (const ModuleTraits::SideTable &side : ModuleTraitsRegistry::get(row.moduleNo).SideTables) {
            if (!emptyTable(side.Table)) {
                out.status = DeleteFailed;
                out.failedModule = row.moduleNo;
                out.lines += failure(row.caption, side.FailureSuffix);
                return out;
            }
            // Zero means that the side table has no counter of its own.
            if (side.CounterModule)
                resetCounter(side.CounterModule);
        }
        // Attachment rows carry the module number as their kind.
        if (!SqlQuery::run(QStringLiteral("DELETE FROM inisys WHERE iflag=:m AND iID>0"),
                              {{QStringLiteral("m"), row.moduleNo}})) {
            out.status = DeleteFailed;
            out.failedModule = row.moduleNo;
            out.lines += failure(row.caption, QStringLiteral("的附件]"));
            return out;
        }
        cleared << row.moduleNo;
        // Numbers follow the position in the full list: with rows 1 and 3 checked, the lines start
        // with 1 and 3.
        out.lines << QString::number(i + 1) + QStringLiteral("、删除[") + row.caption + QStringLiteral("]数据成功");
    }
    // The marker belongs to the same transaction, and the commit is tried only when its update
    // succeeded.
    if (!SqlQuery::run(QStringLiteral("UPDATE Tllistp SET iPara7=:v WHERE iID=-1"), {{QStringLiteral("v"), Initialised}})
        || !tx.commit()) {
        out.status = MarkerFailed;
        // Assigned, not appended: the success lines gathered so far no longer hold.
        out.lines = {QStringLiteral("操作失败-初始化！"), QStringLiteral("所选模块的数据均未删除。")};
        return out;
    }
    // The files go only once their rows are gone for good.
    for (int m : cleared)
        QDir(attachmentRoot + QStringLiteral("/") + QLatin1String(AttachmentStore::StoreFolder) + QStringLiteral("/qv")
             + QString::number(m))
            .removeRecursively();
    return out;
}
