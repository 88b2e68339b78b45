/*
 * Writes one change record per staff member through a RecordStore, inside a single transaction.
 * For each id, add reads the member with readMember, lays the member's data over a copy of the
 * form and saves that copy. The record number is passed from one save to the next.
 */
#include "staffchangebatch.h"

#include "officemodules.h"
#include <transactionguard.h>

// Fills *member only when the read succeeds, so callers must look at the result before using it.
StoreResult StaffChangeBatch::readMember(int id, Member *member)
{
    const StoreResult r = RecordStore::readLinked(
        QStringLiteral("tlhumaninfo"),
        {QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("sSortNo"), QStringLiteral("sSortName")}, id);
    if (!r.ok())
        return r;
    member->id = id;
    member->no = r.row.value(QStringLiteral("sNo")).toString();
    member->name = r.row.value(QStringLiteral("sName")).toString();
    member->sortNo = r.row.value(QStringLiteral("sSortNo")).toString();
    member->sortName = r.row.value(QStringLiteral("sSortName")).toString();
    return r;
}

StoreResult StaffChangeBatch::add(const RecordStore &store, const RecordSave &form, const QList<int> &staffIds,
                                  const QStringList &categories, int *added)
{
    *added = 0;
    StoreResult r;
    // The early returns below leave without reaching commit, which is how a failure part way adds
    // no record.
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot begin a transaction");
        return r;
    }
    // Every record carries the number the form shows; a blank one becomes
    // the first record's id and the others share it.
    QString number = form.values.value(store.numberColumn()).toString();
    for (int id : staffIds) {
        Member m;
        const StoreResult read = readMember(id, &m);
        if (read.outcome == StoreResult::Missing)
            continue;
        if (!read.ok())
            return read;
        // A fresh copy of the form each time, so that nothing of one member carries over to the
        // next.
        RecordSave row = form;
        row.id = -1;
        // The member's department where the user may file under it, else none.
        const bool known = categories.contains(m.category());
        row.categoryCode = known ? m.sortNo : QStringLiteral("");
        row.categoryName = known ? m.sortName : QStringLiteral("");
        row.values.insert(QStringLiteral("sEmName"), m.name);
        row.values.insert(QStringLiteral("sEmNo"), m.no);
        row.values.insert(store.numberColumn(), number);
        row.parentLinks.insert(OfficeModules::Staff, id);
        r = store.save(row);
        if (!r.ok())
            return r;
        // With a blank form number, the second member is saved with the number the first save
        // returned.
        number = r.number;
        ++*added;
    }
    if (!tx.commit()) {
        *added = 0;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("commit failed");
    }
    return r;
}
