#pragma once
#include <QString>
#include <QVariantMap>
#include <stockbilltemplate.h>

// The HTML print of a sales bill ("xsd01.htm"), without widgets: the
// filling of its placeholders from the saved bill's row
// (StockBillTemplate::readBill with module 6025). The bill's values are
// HTML-escaped; what comes from the screen (totals, product table) is
// handed in ready.
class SaleBillTemplate
{
public:
    // Replaces every occurrence of each placeholder; a bill never saved
    // leaves the bill's own placeholders as they stand.
    static QString fill(const QString &html, const QVariantMap &row, const StockBillTemplate::Totals &totals);
};
