#pragma once
#include <QList>
#include <QString>

class QTableWidget;
class QTreeWidget;

// Lists and grids written to Excel workbooks the user chooses, or to HTML.
class ListExport
{
public:
    // Writes a list view (header captions, then each item's texts) or a
    // string grid (header labels, then every cell) to a new .xlsx workbook
    // chosen in a save dialog proposing FileName, then offers to open it.
    // Kinds, when given, say per column how a text is written (numbers as
    // numbers with the session's money or quantity format, dates as dates);
    // columns without a kind stay text. True when a workbook was written.
    static bool listViewToExcel(QTreeWidget *ListView, const QString &FileName, const QList<int> &Kinds = {});
    static bool gridToExcel(QTableWidget *Grid, const QString &FileName, const QList<int> &Kinds = {});
    // A list view's captions and texts as an HTML table (see
    // DocumentUtils::listToHtml for WidthMode and Bilingual); an empty
    // table without a list.
    static QString listViewToHtml(QTreeWidget *ListView, int WidthMode, int Bilingual);
    // After an export: tells the user where the file was written and
    // opens it when he wants to look at it.
    static void offerWrittenFile(const QString &Path);
};
