#pragma once
#include <htmltemplate.h>

// The HTML print template of quotes, without widgets: where it is
// kept ("bjd01.htm", else "bjd01.html", in myreport2/ywdj of the data
// folder; the filled page goes to "temp_bjd01.htm" beside it), the saved
// quote's values and the filling of the placeholders.
class QuoteTemplate
{
public:
    static QString folder();
    static QString templatePath();
    // Puts the plain template into the folder when neither "bjd01.htm" nor
    // "bjd01.html" is there; a template the user changed is never replaced.
    static bool installPlainTemplate();
    static QString outputPath();

    // What fills the template beside the saved quote's columns.
    using Totals = HtmlTemplate::Totals;
    // The saved quote's row (empty for a quote never saved). False on a
    // database error, with the message in *error.
    static bool readQuote(int quoteId, QVariantMap *row, QString *error);
    // Replaces every occurrence of each placeholder; the quote's values are
    // HTML-escaped, so typed text never becomes markup. Without a row only
    // the totals and the product tables are replaced.
    static QString fill(const QString &html, const QVariantMap &row, const Totals &totals);
};
