#pragma once
#include <QString>

class QCheckBox;
class QLineEdit;
class ProductLineFrame;

// Pieces that the bill editors with product lines (stock bills, sales
// bills) share: the discount box, the duplicate-number question, the HTML
// print as PDF.
class BillFormParts
{
public:
    // The discount box when the editor shows: classic lines read
    // "qvsyzkjg", extended lines offer "不打印折扣价" when the product
    // settings have discount prices.
    static void showDiscountBox(QCheckBox *box);
    // A click on the discount box.
    static void discountBoxClicked(QCheckBox *box, ProductLineFrame *frame);
    // A new document's number that another row of table already has: the
    // question renumber (Yes empties the number, so the save builds one
    // from the new id), keep (No) or give up (Cancel: false).
    static bool askDuplicateNumber(QLineEdit *number, const QString &table, int moduleNo);
    // A filled HTML template written as an A4 PDF file.
    static bool htmlToPdf(const QString &html, const QString &path);
};
