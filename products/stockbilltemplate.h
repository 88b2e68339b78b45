#pragma once
#include "htmltemplate.h"

#include <QString>
#include <QVariantMap>

// The user's HTML print templates of stock and sales bills, without
// widgets: where they are kept (myreport2/ywdj in the data folder), the
// plain templates shipped with the program, the saved bill's values and
// the filling of the placeholders.
class StockBillTemplate
{
public:
    // The template of moduleNo (6071 "rkd01", 6072 "ckd01", 6025 "xsd01"): the ".htm" file,
    // else the ".html" one, else the ".htm" path (which is then missing).
    static QString templatePath(int moduleNo);
    static QString outputPath(int moduleNo);
    // Puts the plain templates into the folder when they are not there; a
    // template the user changed is never replaced.
    static bool installPlainTemplates();
    // The same for one template, kept as ":/templates/<baseName>.htm".
    static bool installPlainTemplate(const QString &baseName);

    // What fills a template beside the saved bill's columns.
    using Totals = HtmlTemplate::Totals;
    // The saved bill's header row (empty when there is none: a bill never
    // saved). False on a database error with the message in *error.
    static bool readBill(int moduleNo, int recordId, QVariantMap *row, QString *error);
    // Replaces every occurrence of each placeholder; the bill's values are
    // HTML-escaped.
    static QString fill(int moduleNo, const QString &html, const QVariantMap &row, const Totals &totals);
};
