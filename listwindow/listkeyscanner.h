#pragma once
#include "listquerybuilder.h"

#include <QList>
#include <optional>

struct ListKeySink;

// Reads the integer keys of every row a list condition matches. On SQLite an
// aggregate function of our own gathers them inside the one statement, which
// keeps a scan over a large result nearly as cheap as counting it; other
// databases read the key rows through the ordinary query.
class ListKeyScanner
{
public:
    static bool scan(const ListQueryBuilder &builder, QList<int> &keys);
    // Every step-th key of the rows, read in ascending key order (a builder
    // that scans in key order), with the number of rows; nothing when the
    // database does not hand the rows over in that order.
    struct Ladder
    {
        QList<int> keys;
        qint64 rows = 0;
    };
    static std::optional<Ladder> ladder(const ListQueryBuilder &builder, int step);

private:
    static bool gather(const ListQueryBuilder &builder, ListKeySink &sink);
};
