#pragma once
#include <QString>

// The contract tables that came after the first databases were made: the
// settlements, progress entries and changes of both kinds, their catalogue
// rows (which hold their record counters) and the indexes by which a
// contract finds its rows. Made by an upgrade step at every start, so an
// older file gets them and a current one costs a few look-ups.
class ContractSchema
{
public:
    static bool ensure(QString *error);
    // A group that may use a kind of contract may use its settlements,
    // progress entries, changes and clauses: each group holding the
    // contract module's rights row gets that row's rights for every child
    // module it has no row for. The rights window grants whole branches of
    // the module tree, in which the child modules have no place, so this
    // runs at every start and also serves a group given contracts later.
    static bool grantChildRights(QString *error);
    // The clause categories are one list, the one the library and the
    // clause picker use: categories an earlier version kept under the
    // record opener's type join it, unless their code is taken there.
    static bool mergeClauseCategories(QString *error);
};
