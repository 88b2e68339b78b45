#pragma once
#include "listquerybuilder.h"

#include <QList>

// Reads the integer keys a statement returns. On SQLite the rows are stepped
// directly, which keeps a scan over a large result as cheap as counting it;
// other databases go through the ordinary query.
class ListKeyScanner
{
public:
    static bool scan(const BuiltQuery &q, QList<int> &keys);
};
