#pragma once
#include <QString>
#include <optional>

#include "storeresult.h"

// Whether a document number is already taken in a table (column sNo), and
// the text that tells the user which record has it.
class DuplicateNumber
{
public:
    // "编号[...]已经存在" followed by the holder's date (bills of sale, stock
    // in, bank lookups) or name; empty when the number is free. Nothing when
    // the table name is not plain or the table cannot be read.
    static std::optional<QString> text(const QString &number, const QString &table, int moduleNo);
    // Refused with text()'s message when the number is taken, failed with
    // the message a failed read is told with; ok when the number is free.
    static StoreResult check(const QString &number, const QString &table, int moduleNo);
};
