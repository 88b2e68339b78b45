#pragma once
#include <QString>

// Table and column names that come from the catalogue are spliced into SQL
// only after this check.
class SqlIdent
{
public:
    static bool isValid(const QString &name);
    // LIKE pattern text with %, _ and \ escaped (use with ESCAPE '\').
    static QString escapeLike(const QString &text);
};
