#pragma once
#include <QString>

// Table and column names that come from the catalogue are spliced into SQL
// only after this check.
class SqlIdent
{
public:
    static bool isValid(const QString &name);
    // LIKE pattern text with %, _ and \ escaped (use with ESCAPE '\').
    // Control characters are dropped: LIKE would end the text at a NUL,
    // and none of them can be typed into a search box on purpose.
    static QString escapeLike(const QString &text);
};
