#pragma once
#include <functional>

class QMenu;
class QObject;
class ReportDocument;

// The print commands of the account and the slip editors: "直接打印"
// prints the panel as the window shows it, "打印并不打印账户余额" leaves
// the account's balance blank (a slip handed to a customer need not tell
// what the account holds). Both print without page header or footer.
class BalancePrint
{
public:
    // Adds both commands to menu; print(withBalance) prints.
    static void addCommands(QMenu *menu, QObject *context, const std::function<void(bool withBalance)> &print);
    // The report with its page header and footer cleared.
    static ReportDocument plain(ReportDocument doc);
};
