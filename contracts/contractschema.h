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
};
