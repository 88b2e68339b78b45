/*
 * Fills a menu with two print commands that differ only in the flag they hand to the caller's
 * print function, and strips a report to its bare body.
 */
#include "balanceprint.h"

#include <QAction>
#include <QMenu>
#include <reportdocument.h>

void BalancePrint::addCommands(QMenu *menu, QObject *context, const std::function<void(bool)> &print)
{
    const struct
    {
        const char *name;
        const char *text;
        bool withBalance;
    } commands[] = {{"PMN_P_Print", "直接打印", true}, {"PMN_P_NoReMoney", "打印并不打印账户余额", false}};
    for (const auto &c : commands) {
        QAction *a = menu->addAction(QString::fromUtf8(c.text));
        a->setObjectName(QLatin1String(c.name));
        // A copy, because the lambda runs after the local array has gone.
        const bool withBalance = c.withBalance;
        QObject::connect(a, &QAction::triggered, context, [print, withBalance] { print(withBalance); });
    }
}

ReportDocument BalancePrint::plain(ReportDocument doc)
{
    doc.PageHeader = {};
    doc.PageFooter = {};
    doc.PageNumbers = false;
    return doc;
}
