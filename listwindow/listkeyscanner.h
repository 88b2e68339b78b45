#pragma once
#include "listquerybuilder.h"

#include <QList>

struct ListKeySink;

// Reads the integer keys of every row a list condition matches. On SQLite an
// aggregate function of our own gathers them inside the one statement, which
// keeps a scan over a large result nearly as cheap as counting it; other
// databases read the key rows through the ordinary query.
class ListKeyScanner
{
public:
    static bool scan(const ListQueryBuilder &builder, QList<int> &keys);
    // Registers the gathering function on the program's connection, where
    // it is not yet (gather does so itself).
    static bool registerFunction();
    // Every step-th key of the rows, read in ascending key order (a builder
    // that scans in key order) a slice of the key order at a time (a
    // builder whose input names the slice): each slice adds its keys and
    // rows to what the ones before found. The keys give each row its place
    // only while ascending stays set. False when the slice cannot be read.
    struct PartLadder
    {
        QList<int> keys;
        qint64 rows = 0;
        int last = 0;
        bool ascending = true;
    };
    static bool ladderSlice(const ListQueryBuilder &builder, int step, PartLadder &part);

private:
    static bool gather(const ListQueryBuilder &builder, ListKeySink &sink, bool fresh = true);
};
