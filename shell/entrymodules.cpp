/*
 * Picks, for one business area, the module its button leads to, asking the caller's inTree test
 * about the full module first and the personal view second.
 */
#include "entrymodules.h"

#include <cstring>

const QList<EntryModules::Area> &EntryModules::areas()
{
    static const QList<Area> list = {
        {"TBtn_ComKH", 6061, 6104, "客户单位", "我的客户", true},
        {"TBtn_Bussiness", 6019, 6108, "商务联系", "我的商务", true},
        {"TBtn_SalesChance", 6017, 6103, "报价单", "我的报价", true},
        {"TBtn_SalesBill", 6025, 6102, "销售单", "我的销售", true},
        {"TBtn_Salejournal", 6089, 6090, "业务日志", "我的日志", true},
        {"TBtn_TopTool_Service", 6012, 6109, "服务单", "我的服务单", false},
        {"TBtn_Myfiles", 4990, 0, nullptr, nullptr, true},
    };
    return list;
}

EntryModules::Choice EntryModules::choose(const Area &area, const std::function<bool(int)> &inTree)
{
    Choice c;
    auto pick = [&](int module, const char *caption) {
        c.chosen = true;
        c.moduleNo = module;
        c.visible = area.showsButton;
        if (caption)
            c.caption = QString::fromUtf8(caption);
    };
    // With 6061 outside the tree and 6104 inside, TBtn_ComKH gets 6104 and the view's caption;
    // with neither, chosen stays false.
    if (inTree(area.fullModule))
        pick(area.fullModule, area.fullCaption);
    else if (area.personalView != 0 && inTree(area.personalView))
        pick(area.personalView, area.viewCaption);
    return c;
}

// Compares the text of the names, not the pointers; an unlisted name gives 0.
int EntryModules::namedModule(const char *button)
{
    for (const Area &a : areas()) {
        if (std::strcmp(a.button, button) == 0)
            return a.fullModule;
    }
    return 0;
}
