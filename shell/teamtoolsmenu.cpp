#include "teamtoolsmenu.h"

#include <coremodules.h>
#include <iterator>
#include <rights.h>
#include <windowopeners.h>

namespace {
struct TeamTool
{
    const char *name;
    const char *caption;
    int moduleNo;   // the entry is offered only with this module in the user's tree
    void (*open)();
};

// Opened through the dispatcher's openers, which find the windows in the registry.
const TeamTool kTools[] = {
    {"MN_Team_SalesOutstanding", "团队工具_销售回款分析", Module::SalesBill,
     [] { WindowOpeners::showSalesOutstanding(Module::SalesBill, 1); }},
    {"MN_Team_SalesFunnel", "团队工具_商机销售漏斗", Module::Quote, [] { WindowOpeners::showSalesFunnel(); }},
    {"MN_T_ProCostCalc", "产品平均成本核算", Module::Product, [] { WindowOpeners::showProductCostCalculator(); }},
};
} // namespace

TeamToolsMenu::TeamToolsMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PMN_TeamTools"));
    for (int i = 0; i < int(std::size(kTools)); ++i) {
        QAction *a = addAction(QString::fromUtf8(kTools[i].caption));
        a->setObjectName(QLatin1String(kTools[i].name));
        a->setData(i);
        a->setVisible(false);   // until a user's tree says otherwise
        connect(a, &QAction::triggered, this, [this, a] { run(a); });
    }
}

bool TeamToolsMenu::refresh()
{
    bool any = false;
    for (QAction *a : actions()) {
        a->setVisible(Rights::inTree(kTools[a->data().toInt()].moduleNo, 0));
        any = any || a->isVisible();
    }
    return any;
}

void TeamToolsMenu::run(QAction *entry)
{
    // The tree may have changed since the menu was filled (another login):
    // asked again, with the no-rights message when the module has gone.
    const TeamTool &tool = kTools[entry->data().toInt()];
    if (Rights::inTree(tool.moduleNo, 1))
        tool.open();
}
