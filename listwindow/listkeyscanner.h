#pragma once
#include "listquerybuilder.h"

#include <QList>

// Reads the integer keys of every row a list condition matches. On SQLite an
// aggregate function of our own gathers them inside the one statement, which
// keeps a scan over a large result nearly as cheap as counting it; other
// databases read the key rows through the ordinary query.
class ListKeyScanner
{
public:
    static bool scan(const ListQueryBuilder &builder, QList<int> &keys);
};
