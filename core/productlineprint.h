#pragma once
#include <QString>

class QTableWidget;
class QTreeWidget;

// Copies a document's product-line grid into a print list and builds the
// totals line. Kind 0 plain, 1 with discount columns, 2 short without
// prices. The classic grid has its titles in row 3 and data from row 4; the
// extended grid its titles in row 0 and data from row 1.
class ProductLinePrint
{
public:
    bool extended = true;
    bool bothDiscounts = false;  // product-line switches 2 and 13
    QString quantityFormat = QStringLiteral("0");

    // False (Summary empty) when a summed cell holds something other than a
    // number; blank cells count as zero.
    bool fill(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary);

private:
    bool fillClassic(QTableWidget *grid, QTreeWidget *list, int kind);
    bool fillExtended(QTableWidget *grid, QTreeWidget *list, int kind);
    void fitWidth(QTreeWidget *list);
    bool add(double &sum, const QString &text);

    double m_quantity = 0;
    double m_total = 0;
    double m_discounted = 0;
};
