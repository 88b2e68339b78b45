#pragma once
#include <QString>

// The demonstration contracts' own records in a new database: standard
// clauses and the clauses of the two demonstration contracts, a settlement
// of each, and a progress entry and a change of the sales contract.
class ContractDemo
{
public:
    static bool fill(QString *error);
};
