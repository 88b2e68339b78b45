#pragma once
#include <QString>
#include <optional>

// Whether a document number is already taken in a table (column sNo), and
// the text that tells the user which record has it.
class DuplicateNumber
{
public:
    // "编号[...]已经存在" followed by the holder's date (bills of sale, stock
    // in, bank lookups) or name; empty when the number is free. Nothing when
    // the table name is not plain or the table cannot be read.
    static std::optional<QString> text(const QString &number, const QString &table, int moduleNo);
    // Message := the row that already has the number, or empty; a failed
    // read is told.
    static void message(const QString &Number, const QString &TableName, int ModuleNo, QString &Message);
};
