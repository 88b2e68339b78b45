#pragma once
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class TFramEditSelPro;

// Pieces that the bill editors with product lines (stock bills, sales
// bills) share: the title, the fax header, the discount box, the closing
// glide and their per-user values.
class BillFormParts
{
public:
    static QString reg(const QString &name);
    static void setReg(const QString &name, const QString &value);

    // The large centred title of the print panel (double-click edits it).
    static QLabel *titleLabel(QWidget *parent, const QString &text, const QString &tip);
    // "传真头" switched on: the fax lines are shown and filled ("[传真给]：" +
    // contact, the remembered "[传真来自]：" line); off: the sender line is
    // remembered and both are emptied and hidden.
    static void faxHeader(bool on, QLineEdit *to, QLineEdit *from, const QString &contact);
    // The discount box when the editor shows: classic lines read
    // "qvsyzkjg", extended lines offer "不打印折扣价" when the product
    // settings have discount prices.
    static void showDiscountBox(QCheckBox *box);
    // A click on the discount box.
    static void discountBoxClicked(QCheckBox *box, TFramEditSelPro *frame);
    // A new document's number that another row of table already has: the
    // question renumber (Yes empties the number, so the save builds one
    // from the new id), keep (No) or give up (Cancel: false).
    static bool askDuplicateNumber(QLineEdit *number, const QString &table, int moduleNo);
    // A filled HTML template written as an A4 PDF file.
    static bool htmlToPdf(const QString &html, const QString &path);
    // The window slides to the main window's top left and shrinks away.
    static void glideAway(QWidget *window, int shrinkHeight, int shrinkWidth);
};
