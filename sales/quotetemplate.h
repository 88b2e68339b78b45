#pragma once
#include <htmltemplate.h>
#include <templateprint.h>

// The HTML print template of quotes ("bjd01"), without widgets: the
// quote's print through it and the filling of the placeholders.
class QuoteTemplate
{
public:
    // A quote whose row cannot be read prints the template as it stands.
    static TemplatePrint print();

    // What fills the template beside the saved quote's columns.
    using Totals = HtmlTemplate::Totals;
    // Replaces every occurrence of each placeholder; the quote's values are
    // HTML-escaped, so typed text never becomes markup. Without a row only
    // the totals and the product tables are replaced.
    static QString fill(const QString &html, const QVariantMap &row, const Totals &totals);
};
