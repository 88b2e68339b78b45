#pragma once
#include "excelimportrules.h"

#include <QVariant>

// Turns one worksheet cell into the value bound for its column, the way a
// user filling a workbook would expect: numbers typed as text count as
// numbers (with thousands separators and full-width digits), dates may be
// real dates, day numbers or text in the common written forms.
class ImportCellValue
{
public:
    // False with the user's reason when the cell does not convert. Blank
    // numbers are 0; a blank date is null.
    static bool convert(const QVariant &cell, ImportEntry::Kind kind, QVariant *out, QString *reason);
    // The date of a text, or an invalid one.
    static QDateTime dateOfText(const QString &text);
};
