#pragma once
#include <QList>
#include <QString>
#include <importtraits.h>

// One importable column of a module: the n-th worksheet column stands for
// the n-th entry.
struct ImportEntry
{
    enum Kind { None = -1, Text = 0, Date = 1, Integer = 2, Real = 3 };

    int catalogueId = 0;
    QString title;      // sFieldNameAli: the worksheet's row-1 text
    QString column;     // sFieldName
    Kind kind = Text;
    int width = 80;
    bool ticked = true;
};

// A column the duplicate test may compare on, and the partner link of new
// rows, as the module's owner declares them.
using ImportCriterion = ImportTraits::Criterion;
using ImportPartnerLink = ImportTraits::PartnerLink;

// The per-module choices of the workbook import: which columns can be
// imported, and the number prefix, duplicate criteria and partner link the
// module's traits declare.
class ExcelImportRules
{
public:
    // The module's importable columns in catalogue order, all ticked;
    // false after a database error. Columns whose names are no plain
    // identifiers are left out.
    static bool loadEntries(int moduleNo, QList<ImportEntry> &entries);
    // The value kind by the column name's first letter; in document lines
    // "iNumber" counts as a floating-point number.
    static ImportEntry::Kind kindOf(const QString &column, int moduleNo);
    // Prefix of the automatic numbering (empty for modules without one).
    static QString numberPrefix(int moduleNo);
    // Criteria offered (the first is always "编号" / sNo) and the index of
    // the one selected at first.
    static QList<ImportCriterion> criteria(int moduleNo, int *selected = nullptr);
    static ImportPartnerLink partnerLink(int moduleNo);
    // The template's file name: caption + "Excel数据导入模版.xlsx".
    static QString templateFileName(const QString &caption);
};
