#pragma once
#include <QString>
#include <QVariantMap>

// The HTML print template of service orders, without widgets: where it is
// kept ("fwd01.htm", else "fwd01.html", in myreport2/ywdj of the data
// folder; the filled page goes to "temp_fwd01.htm" beside it), the saved
// order's values and the filling of the placeholders.
class ServiceOrderTemplate
{
public:
    static QString folder();
    static QString templatePath();
    static QString outputPath();
    // Puts the plain template into the folder when neither "fwd01.htm" nor
    // "fwd01.html" is there; a template the user changed is never replaced.
    static bool installPlainTemplate();

    // The saved order's row (empty for an order never saved). False on a
    // database error, with the message in *error.
    static bool readOrder(int orderId, QVariantMap *row, QString *error);
    // Replaces every occurrence of each placeholder with the order's
    // values, HTML-escaped; "[金额大写]" gets moneyWords, the total in
    // capital numerals. Without a row only that one is replaced.
    static QString fill(const QString &html, const QVariantMap &row, const QString &moneyWords);
};
