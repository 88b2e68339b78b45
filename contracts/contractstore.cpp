/*
 * Writes the contract row and what hangs on it: product lines, contact links, clauses and the
 * audit state. A full save goes from the lock check to a RecordStore, which is handed a callback
 * that writes the children once the contract's id is known. Saving the lines alone takes a shorter
 * path with its own transaction and may rewrite the contract's amount. Table, module and link
 * column names come from ContractKind, so the same statements serve sales and purchase contracts.
 * Failures come back as a StoreResult, and the line model is put back when a save of its lines
 * fails.
 */
#include "contractstore.h"

#include "contractchildlists.h"

#include <coremodules.h>
#include <documentutils.h>
#include <moneyamount.h>
#include <productlinemodel.h>
#include <sqlquery.h>
#include <transactionguard.h>

QStringList ContractStore::columns(const ContractKind &kind, int dataVersion)
{
    QStringList c{QStringLiteral("sName"),           QStringLiteral("sConCompany"),     QStringLiteral("sServiceCompany"),
                  QStringLiteral("sConCompAddr"),    QStringLiteral("sConCompPho"),     QStringLiteral("sConCompFax"),
                  QStringLiteral("sSerCompAddr"),    QStringLiteral("sSerCompPho"),     QStringLiteral("sSerCompFax"),
                  QStringLiteral("sConObject"),      QStringLiteral("sSignAddress"),    QStringLiteral("sPayWay"),
                  QStringLiteral("shabitus"),        QStringLiteral("sMoneyType"),      QStringLiteral("fMoney"),
                  QStringLiteral("sConsignRepresent"), QStringLiteral("sServiceRepresent"), QStringLiteral("sConSummary"),
                  QStringLiteral("dDate"),           QStringLiteral("dBeginDate"),      QStringLiteral("dEndDate"),
                  QStringLiteral("dConSignDate"),    QStringLiteral("dServiceSignDate"), QStringLiteral("sJudge"),
                  QStringLiteral("sMemo"),           QStringLiteral("sBigMoney"),       QStringLiteral("sMarketmiss")};
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("sSelf") + QString::number(i);
    c << QStringLiteral("sWritePeople") << QStringLiteral("sReserve1") << QStringLiteral("sReserve2")
      << QStringLiteral("dpaymonylim") << QStringLiteral("sConType");
    // Both version tests are strict: 1005 gets neither group, 1006 gets the six bank columns, and
    // 1007 gets the three cost columns as well. Naming a column the database lacks would make the
    // whole statement fail.
    if (dataVersion > BankColumnsVersion)
        c << QStringLiteral("sBankNameJF") << QStringLiteral("sBankNoJF") << QStringLiteral("sTaxNoJF")
          << QStringLiteral("sBankNameYF") << QStringLiteral("sBankNoYF") << QStringLiteral("sTaxNoYF");
    if (dataVersion > CostColumnsVersion)
        c << QStringLiteral("fpromoney") << QStringLiteral("fbusinmoney") << QStringLiteral("fGrossprofit");
    Q_UNUSED(kind)
    return c;
}

QList<int> ContractStore::links(const ContractKind &kind)
{
    QList<int> l{Module::Customer, Module::Dealer, Module::Supplier, Module::OwnCompany};
    if (kind.sales)
        l << Module::MarketingPlan;
    return l;
}

RecordStore ContractStore::recordStore(const ContractKind &kind, int dataVersion)
{
    RecordStore s(kind.table, kind.moduleNo);
    for (const QString &c : columns(kind, dataVersion))
        s.addField(RecordField(c));
    return s;
}

std::function<StoreResult(int)> ContractStore::childWriter(const ContractKind &kind, const Children &children,
                                                           const QString &typedNumber)
{
    // The callback holds its own copies of kind, children and the number, so it may run after the
    // caller's arguments are gone. The line model is only pointed to and must still exist when the
    // callback runs.
    return [kind, children, typedNumber](int id) {
        // A typed number wins, trimmed. Only a blank one is replaced by numberOf(id), and without
        // such a function the children's number stays empty.
        const QString number = typedNumber.trimmed().isEmpty() && children.numberOf ? children.numberOf(id)
                                                                                      : typedNumber.trimmed();
        if (children.lines) {
            LineSaveArgs a = children.lineArgs;
            // These fields replace whatever the caller put into lineArgs, because a new contract's
            // id is known only here.
            a.documentId = id;
            a.moduleNo = kind.moduleNo;
            a.sortInfo = number;
            a.lineTable = kind.lineTable;
            a.lineModuleNo = kind.lineModule;
            const StoreResult r = children.lines->saveLines(a);
            if (!r.ok())
                return r;
        }
        if (!ContractChildLists::linkContacts(kind, id, children.contacts))
            return StoreResult::databaseError();
        // With no new clauses the query for the highest row number is not needed.
        if (children.newClauses.isEmpty())
            return StoreResult();
        bool ok = false;
        // COALESCE turns the null maximum of a contract without clauses into 0, so its first
        // clause becomes row 1. If the highest row is 4, two new clauses become rows 5 and 6.
        int row = SqlQuery::scalar(QStringLiteral("SELECT COALESCE(MAX(iRowNo),0) FROM ") + kind.clauseTable
                                       + QStringLiteral(" WHERE ") + kind.linkColumn() + QStringLiteral("=:id"),
                                   {{QStringLiteral("id"), id}}, &ok)
                      .toInt();
        if (!ok)
            return StoreResult::databaseError();
        for (QVariantMap clause : children.newClauses) {
            // The map comes from a clause of another contract. Its key must go, or the insert
            // would carry the key of the row it was copied from; the inserts below likewise
            // replace its link, row number and contract number.
            clause.remove(QStringLiteral("iID"));
            clause.insert(kind.linkColumn(), id);
            clause.insert(QStringLiteral("iRowNo"), ++row);
            clause.insert(QStringLiteral("sSortinfo"), number);
            const StoreResult r = RecordStore::insertRow(kind.clauseTable, kind.clauseModule, clause, nullptr);
            if (!r.ok())
                return r;
        }
        return StoreResult();
    };
}

StoreResult ContractStore::save(const ContractKind &kind, int dataVersion, const RecordSave &record,
                                const Children &children)
{
    const StoreResult locked = lockRefusal(kind, record.id);
    if (!locked.ok())
        return locked;
    RecordSave s = record;
    // The record and the child writer get the same numbering function, so a contract saved with a
    // blank number and its children take their number from one source.
    s.newNumber = children.numberOf;
    s.alsoWrite = childWriter(kind, children, record.values.value(QStringLiteral("sNo")).toString());
    // Taken before the save starts, since afterwards the model may no longer hold the state to
    // return to. It stays null without lines, and the restore below is then skipped.
    const std::shared_ptr<ProductLineModel::State> before =
        children.lines ? children.lines->saveState() : nullptr;
    const StoreResult r = recordStore(kind, dataVersion).save(s);
    if (!r.ok() && children.lines)
        children.lines->restoreState(before);
    return r;
}

// Judges by the state stored in the database, not by what an editor holds, so changing the field
// on screen does not lift the lock. Ids below 1 have no stored row and pass.
StoreResult ContractStore::lockRefusal(const ContractKind &kind, int id)
{
    if (id < 1)
        return StoreResult();
    bool ok = false;
    const QVariant judge = SqlQuery::scalar(QStringLiteral("SELECT sJudge FROM ") + kind.table
                                                + QStringLiteral(" WHERE iID=:id"),
                                            {{QStringLiteral("id"), id}}, &ok);
    // An unreadable state stops the write instead of counting as unaudited.
    if (!ok) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        return r;
    }
    if (judge.toString().trimmed() == auditedText())
        return StoreResult::refused(lockMessage());
    return StoreResult();
}

StoreResult ContractStore::saveLines(const ContractKind &kind, int id, ProductLineModel *lines, const LineSaveArgs &args,
                                     std::optional<MoneyAmount::Cents> *newAmount)
{
    // Cleared first, so that every early return leaves the caller without a new amount.
    if (newAmount)
        newAmount->reset();
    const StoreResult locked = lockRefusal(kind, id);
    if (!locked.ok())
        return locked;
    LineSaveArgs a = args;
    a.documentId = id;
    a.moduleNo = kind.moduleNo;
    a.lineTable = kind.lineTable;
    a.lineModuleNo = kind.lineModule;
    TransactionGuard tx;
    if (!tx.active())
        return StoreResult::databaseError();
    const std::shared_ptr<ProductLineModel::State> before = lines->saveState();
    // Puts back only the model in memory and passes the result through. It is used on each failure
    // after the state was taken, including a failed commit.
    auto undo = [&](const StoreResult &r) {
        lines->restoreState(before);
        return r;
    };
    StoreResult r = lines->saveLines(a);
    if (!r.ok())
        return undo(r);
    bool ok = false;
    const QVariant stored = SqlQuery::scalar(QStringLiteral("SELECT fMoney FROM ") + kind.table + QStringLiteral(" WHERE iID=:id"),
                                             {{QStringLiteral("id"), id}}, &ok);
    if (!ok)
        return undo(StoreResult::databaseError());
    const MoneyAmount::Cents total = lines->discountedTotal();
    // Compared in cents, so the binary fractions of the stored double do not count as a
    // difference. A stored 1200.00 against a total of 118000 cents differs, and the row then takes
    // 1180.00. A null amount reads as 0.
    const bool differs = MoneyAmount::fromStored(stored.toDouble()) != total;
    if (differs) {
        SqlQuery q(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET fMoney=:m, sBigMoney=:b WHERE iID=:id"));
        q.bind(QStringLiteral("m"), MoneyAmount::toStored(total));
        q.bind(QStringLiteral("b"), DocumentUtils::centsToChinese(total));
        q.bind(QStringLiteral("id"), id);
        if (!q.exec())
            return undo(StoreResult::databaseError());
    }
    if (!tx.commit())
        return undo(StoreResult::databaseError());
    // Handed out only after the commit, so the caller never shows an amount that was not stored.
    if (differs && newAmount)
        *newAmount = total;
    r.id = id;
    return r;
}

// Does not ask lockRefusal: this is also the way an audited contract becomes unaudited again,
// which the lock would prevent.
StoreResult ContractStore::setAuditState(const ContractKind &kind, int id, const QString &judge, const QString &auditor)
{
    SqlQuery q(QStringLiteral("UPDATE ") + kind.table
               + QStringLiteral(" SET sJudge=:asJudge,sReserve2=:asReserve2 WHERE iID=:aiID"));
    q.bind(QStringLiteral("asJudge"), judge);
    q.bind(QStringLiteral("asReserve2"), auditor);
    q.bind(QStringLiteral("aiID"), id);
    StoreResult r;
    r.id = id;
    if (!q.exec()) {
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
    } else if (q.numRowsAffected() < 1) {
        // The statement ran but matched no row with this id.
        r.outcome = StoreResult::Missing;
    }
    return r;
}

// A clause has no lock of its own; the state of its contract decides.
StoreResult ContractStore::clauseChangeRefusal(const ContractKind &kind, int contractId)
{
    return lockRefusal(kind, contractId);
}

StoreResult ContractStore::numberNewClause(const ContractKind &kind, int clauseId, int contractId)
{
    // Runs when the clause row already exists, so the subquery leaves that row out; otherwise its
    // own number could raise the maximum. Beside rows 1, 2 and 3 it becomes 4, and as the only
    // clause it becomes 1.
    SqlQuery q(QStringLiteral("UPDATE ") + kind.clauseTable
               + QStringLiteral(" SET iRowNo=(SELECT COALESCE(MAX(iRowNo),0)+1 FROM ") + kind.clauseTable
               + QStringLiteral(" WHERE ") + kind.linkColumn() + QStringLiteral("=:contract AND iID<>:id) WHERE iID=:id"));
    q.bind(QStringLiteral("contract"), contractId);
    q.bind(QStringLiteral("id"), clauseId);
    StoreResult r;
    if (!q.exec()) {
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
    }
    return r;
}
