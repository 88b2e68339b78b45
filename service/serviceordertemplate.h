#pragma once
#include <QString>
#include <QVariantMap>

#include <templateprint.h>

// The HTML print template of service orders ("fwd01"), without widgets:
// the order's print through it and the filling of the placeholders.
class ServiceOrderTemplate
{
public:
    // An order whose row cannot be read prints as one never saved.
    static TemplatePrint print();

    // Replaces every occurrence of each placeholder with the order's
    // values, HTML-escaped; "[金额大写]" gets moneyWords, the total in
    // capital numerals. Without a row only that one is replaced.
    static QString fill(const QString &html, const QVariantMap &row, const QString &moneyWords);
};
