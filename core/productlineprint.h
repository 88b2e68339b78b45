#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTreeWidget;

// The print list of a document's product lines and its totals line, from
// the lines' cell texts. Kind 0 plain, 1 with discount columns, 2 short
// without prices. Classic lines have the sixteen columns of the classic
// grid (titles in grid row 3, lines from row 4); extended lines the columns
// of their column list (titles in grid row 0, lines from row 1), of which
// the first six are never printed.
class ProductLinePrint
{
public:
    bool extended = true;
    bool bothDiscounts = false;  // product-line switches 2 and 13
    QString quantityFormat = QStringLiteral("0");

    // What the list holds: titles, relative column widths, the lines' texts
    // and the totals line.
    struct Table
    {
        QStringList titles;
        QList<int> widths;
        QList<QStringList> rows;
        QString summary;
    };
    // The columns of the lines, as the grid shows them.
    struct Cells
    {
        QStringList titles;      // extended: the column list's titles
        QList<bool> shown;       // extended: whether a column is shown
        QList<int> widths;       // the columns' widths
        QList<QStringList> rows; // one entry a line, a text a column
    };
    // The table of the lines; listWidth is the width the classic short
    // list spreads its name column over. False (table empty) when a summed
    // cell holds something other than a number; blank cells count as zero.
    bool table(const Cells &cells, int kind, int listWidth, Table *out);

    // The same from a grid into a list view; the list is fitted to the
    // print panel's width unless flag is set.
    bool fill(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary);
    // fill() with the session's line mode, discount switches and quantity
    // format.
    static bool fillAsSession(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary);

private:
    bool classic(const Cells &cells, int kind, int listWidth, Table *out);
    bool extendedTable(const Cells &cells, int kind, Table *out);
    void fitWidth(QTreeWidget *list);
    bool add(double &sum, const QString &text);

    double m_quantity = 0;
    double m_total = 0;
    double m_discounted = 0;
};
