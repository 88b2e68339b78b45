#include "staffchangebatch.h"

#include <QDate>
#include <clock.h>
#include <documentnumber.h>
#include "officemodules.h"
#include <transactionguard.h>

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
                                  const QStringList &categories, const QString &prefix, int *added)
{
    *added = 0;
    StoreResult r;
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot begin a transaction");
        return r;
    }
    const bool blankNumber = form.values.value(store.numberColumn()).toString().trimmed().isEmpty();
    for (int id : staffIds) {
        Member m;
        r = readMember(id, &m);
        if (r.outcome == StoreResult::Missing)
            continue;
        if (!r.ok())
            return r;
        RecordSave row = form;
        row.id = -1;
        if (categories.contains(m.category())) {
            row.categoryCode = m.sortNo;
            row.categoryName = m.sortName;
        }
        row.values.insert(QStringLiteral("sEmName"), m.name);
        row.values.insert(QStringLiteral("sEmNo"), m.no);
        row.parentLinks.insert(OfficeModules::Staff, id);
        if (*added > 0 && !blankNumber) {
            row.values.remove(store.numberColumn());
            row.newNumber = [&prefix](int newId) {
                return DocumentNumber::make(prefix, OfficeModules::StaffChanges, DocumentNumber::ShortDate, newId,
                                            Clock::today());
            };
        }
        r = store.save(row);
        if (!r.ok())
            return r;
        ++*added;
    }
    if (!tx.commit()) {
        *added = 0;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("commit failed");
    }
    return r;
}
