/*
 * Writes one kind of column setting for a list of entries with one UPDATE per entry inside a
 * single transaction, and returns at the first that fails, without a commit.
 */
#include "columnlayoutstore.h"

#include <sqlquery.h>
#include <transactionguard.h>

ColumnLayoutStore::Result ColumnLayoutStore::save(const QList<Entry> &entries, Kind kind)
{
    if (kind == Visibility && std::none_of(entries.begin(), entries.end(), [](const Entry &e) { return e.shown; }))
        return NothingShown;
    static const char *const sql[] = {"UPDATE TllMyFiled_f SET iNo=:v WHERE iID=:id",
                                      "UPDATE TllMyFiled_f SET iFieldshow=:v WHERE iID=:id",
                                      "UPDATE TllMyFiled_f SET iwidth=:v WHERE iID=:id"};
    TransactionGuard tx;
    if (!tx.active())
        return Failed;
    // The kind is the index into the statements, so the Kind values and the array must keep the
    // same order.
    SqlQuery q(QString::fromLatin1(sql[kind]));
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &e = entries.at(i);
        int v = i;
        if (kind == Visibility)
            v = e.shown ? 0 : 1;
        else if (kind == Width) {
            if (!e.shown)
                continue;
            v = e.width;
        }
        q.bind(QStringLiteral("v"), v).bind(QStringLiteral("id"), e.id);
        // Each id must hit exactly one row; an id that is gone from the catalogue fails the whole
        // save.
        if (!q.exec() || q.numRowsAffected() != 1)
            return Failed;
    }
    return tx.commit() ? Saved : Failed;
}
