#pragma once
#include <QString>
#include <QVariantMap>
#include <htmltemplate.h>
#include <templateprint.h>

// The HTML print of a sales bill ("xsd01.htm"), without widgets: the
// bill's print through it and the filling of its placeholders from the
// saved bill's row. The bill's values are HTML-escaped; what comes from
// the screen (totals, product table) is handed in ready.
class SaleBillTemplate
{
public:
    // A bill whose row cannot be read does not print.
    static TemplatePrint print();

    using Totals = HtmlTemplate::Totals;
    // Replaces every occurrence of each placeholder; a bill never saved
    // leaves the bill's own placeholders as they stand.
    static QString fill(const QString &html, const QVariantMap &row, const Totals &totals);
};
