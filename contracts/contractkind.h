#pragma once
#include <QString>

// What decides between the two kinds of contract: a sales contract (the
// customer is party A, the own company party B) and a purchase contract
// (the own company is party A, the supplier party B). Everything else of a
// contract, its lines, settlements, progress, changes and clauses, is the
// same for both and lives in the tables named here.
struct ContractKind
{
    int moduleNo = 0;            // 7001 or 7015
    QString table;               // the contract rows
    QString kindText;            // "销售合同" / "采购合同"
    QString prefix;              // of the contract numbers
    int categoryType = 0;        // the category type the record opener hands on
    int userFieldsType = 0;      // the lookup list of sSelf1..sSelf10
    QString defaultNameKey;      // per-user value of the default contract name
    QString lineTable;
    int lineModule = 0;          // counter of new line ids
    QString settlementTable;
    int settlementModule = 0;
    QString progressTable;
    int progressModule = 0;
    QString changeTable;
    int changeModule = 0;
    QString clauseTable;
    int clauseModule = 0;
    bool sales = false;

    // "iFK7001" / "iFK7015": the column by which every child row names its
    // contract.
    QString linkColumn() const { return QStringLiteral("iFK") + QString::number(moduleNo); }
    // The column of the party the contract is made with: party A of a sales
    // contract, party B of a purchase contract.
    QString counterpartColumn() const
    {
        return sales ? QStringLiteral("sConCompany") : QStringLiteral("sServiceCompany");
    }

    static const ContractKind &salesKind();
    static const ContractKind &purchaseKind();
    // The kind of a contract module (7001, 7015) or of one of its child
    // modules (settlements, progress, changes, clauses); nullptr otherwise.
    static const ContractKind *of(int moduleNo);
    // The table of a party a contract is made with or by: customers,
    // dealers, suppliers and the own companies.
    static QString partyTable(int moduleNo);
};
