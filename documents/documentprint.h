#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <productlineprint.h>
#include <reportdocument.h>

class ProductLineModel;

// A document with product lines as it prints, without widgets: its title
// (with the fax lines when they are shown), its header fields, the lines in
// a table that runs on over as many pages as it needs, the totals line and
// what follows it (remarks, the own company's block). Built from the
// document's data, never from a picture of its window, so every line prints
// whole, no control is drawn and a PDF keeps the texts.
class DocumentPrint
{
public:
    struct Field
    {
        QString label;
        QString value;
    };
    QString title;
    QStringList faxLines;
    QList<Field> fields;          // in reading order
    int fieldsPerLine = 3;
    ProductLinePrint::Table lines;
    QStringList closing;          // after the totals line; blank ones are left out
    QString footer;               // the footer line of every page
    bool pageNumbers = true;      // " 第N页" after the footer

    // The lines of model as they print: kind 0 plain, 1 with the discount
    // columns, 2 without prices (the session's line switches decide the
    // discount columns of extended lines).
    static ProductLinePrint::Table linesOf(const ProductLineModel &model, int kind);
    // The product table of an HTML template (bilingual: English titles).
    static QString linesHtml(const ProductLinePrint::Table &lines, bool bilingual = false);

    ReportDocument report() const;
    // Everything the report prints, a line a band line or table row.
    QString text() const;

private:
    QString leadText() const;
    QString summaryText() const;
};
