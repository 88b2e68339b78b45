#pragma once
#include <QString>

// The pinyin search keys of seeded rows, which the schema scripts cannot
// compute: sSpelling := the pinyin initials of sourceColumn wherever it is
// still blank.
class SpellingFill
{
public:
    static bool fill(const QString &table, const QString &sourceColumn, QString *error);
};
