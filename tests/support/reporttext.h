#pragma once
#include <QStringList>
#include <reportdocument.h>

// Everything a report prints, a line a band line or table row: what a
// print test looks for when it reads the report rather than its PDF.
inline QString reportText(const ReportDocument &doc)
{
    QStringList out{doc.Title.text, doc.Lead.text, doc.Headers.join(QLatin1Char('\t'))};
    for (int r = 0; r < doc.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < doc.Headers.size(); ++c)
            row << doc.cell(r, c);
        out << row.join(QLatin1Char('\t'));
    }
    out << doc.Summary.text;
    return out.join(QLatin1Char('\n'));
}
