#pragma once
#include <htmltemplate.h>
#include <templateprint.h>

#include <QString>
#include <QVariantMap>

// The user's HTML print templates of stock bills ("rkd01" in, "ckd01"
// out), without widgets: the bill's print through its template and the
// filling of the placeholders.
class StockBillTemplate
{
public:
    // The print of moduleNo (6071 or 6072); a bill whose row cannot be
    // read prints the template as it stands.
    static TemplatePrint print(int moduleNo);
    // Puts both plain templates into the folder when they are not there; a
    // template the user changed is never replaced.
    static bool installPlainTemplates();

    // What fills a template beside the saved bill's columns.
    using Totals = HtmlTemplate::Totals;
    // Replaces every occurrence of each placeholder; the bill's values are
    // HTML-escaped.
    static QString fill(int moduleNo, const QString &html, const QVariantMap &row, const Totals &totals);
};
