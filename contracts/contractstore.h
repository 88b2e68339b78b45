#pragma once
#include "contractkind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <linesaveargs.h>
#include <moneyamount.h>
#include <optional>
#include <recordstore.h>

class ProductLineModel;

// The rows of a contract without any widget: which columns a save writes,
// the save of the contract with its lines and new clauses in one
// transaction, the audit lock that keeps an audited contract's rows as they
// are on every path, and the audit state written at once.
class ContractStore
{
public:
    // The data version from which the bank columns and the cost columns
    // are kept.
    static constexpr int BankColumnsVersion = 1005;
    static constexpr int CostColumnsVersion = 1006;

    // The columns of the contract row that a save writes besides the key,
    // number and category, in the order of the statement; the bank and the
    // cost columns only for a database that has them.
    static QStringList columns(const ContractKind &kind, int dataVersion);
    // The modules of the link columns "iFk" + module (the marketing plan
    // only for sales contracts).
    static QList<int> links(const ContractKind &kind);
    // A record store over the kind's table with these columns.
    static RecordStore recordStore(const ContractKind &kind, int dataVersion);

    // What a contract save writes besides its row.
    struct Children
    {
        // The lines (nullptr: none written); the document id, number and
        // line table of args are filled in by the save.
        ProductLineModel *lines = nullptr;
        LineSaveArgs lineArgs;
        // Clauses kept from another contract: written as new clause rows of
        // this one, numbered after its clauses.
        QList<QVariantMap> newClauses;
        // Business contacts added while the contract was not yet saved:
        // linked to it by its save.
        QList<int> contacts;
        // The number a new contract gets from its id when it was blank.
        std::function<QString(int id)> numberOf;
    };
    // The writes of children, run inside the contract's own save.
    static std::function<StoreResult(int id)> childWriter(const ContractKind &kind, const Children &children,
                                                          const QString &typedNumber);
    // The whole save: refused for an audited contract, else the row, the
    // lines and the clauses in one transaction (all or nothing; the lines
    // are put back as they were when it fails).
    static StoreResult save(const ContractKind &kind, int dataVersion, const RecordSave &record,
                            const Children &children);

    // Refused (with lockMessage) when contract id is stored as audited;
    // Ok for a new or unaudited contract, DbError when it cannot be read.
    static StoreResult lockRefusal(const ContractKind &kind, int id);
    static QString lockMessage()
    {
        return QStringLiteral("合同处于[已审核]的锁定状态，请先修改为未审核(解锁)才能操作！");
    }
    static QString auditedText() { return QStringLiteral("已审核"); }
    static QString unauditedText() { return QStringLiteral("未审核"); }

    // "保存产品": the lines of a saved contract, refused when it is audited.
    // When their discounted total differs from the stored amount, the
    // contract takes the total as its amount (and its capital numerals) in
    // the same transaction: *newAmount is then that total, else nothing.
    static StoreResult saveLines(const ContractKind &kind, int id, ProductLineModel *lines, const LineSaveArgs &args,
                                 std::optional<MoneyAmount::Cents> *newAmount = nullptr);
    // Writes the audit state and the auditor at once; Missing when the
    // contract is gone.
    static StoreResult setAuditState(const ContractKind &kind, int id, const QString &judge, const QString &auditor);

    // A clause row of contract id, from the clause editor: refused when
    // the contract is audited.
    static StoreResult clauseChangeRefusal(const ContractKind &kind, int contractId);
    // Gives a new clause row the next row number of its contract (inside
    // the clause's own save).
    static StoreResult numberNewClause(const ContractKind &kind, int clauseId, int contractId);
};
