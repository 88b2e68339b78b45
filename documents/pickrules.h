#pragma once
#include <QString>

// Whether the picker may take a product into a document's lines, without
// widgets: the stock rules of the documents that ship goods and of the
// stock-in bill, and the refusal of a product already on the document.
class PickRules
{
public:
    struct Product
    {
        QString no;
        QString name;
        double stock = 0;     // fwhnow
        double maximum = -1;  // fwhmax; 0 or below: no upper limit
    };
    enum class Verdict { Take, Ask, Refuse };
    struct Outcome
    {
        Verdict verdict = Verdict::Take;
        QString text;   // the question or the notice
    };

    // The stock rule of moduleNo for the product. rights is the user's
    // rights text of the document's module (position 3: may pick products
    // without stock). The extended line mode asks only on stock-out bills
    // and takes without asking on sales bills.
    static Outcome stockRule(int moduleNo, bool extended, const QString &rights, const Product &p,
                             const QString &quantityFormat);
    // The notice of a product already on the document.
    static QString duplicateText(const Product &p);
    // The name of a document that ships goods ("销售单", "出库单", "我的销售单").
    static QString shippingDocument(int moduleNo);
    // The same documents as the quick product search names them: the
    // sales bills are "所有销售单" there.
    static QString quickSearchDocument(int moduleNo);
};
