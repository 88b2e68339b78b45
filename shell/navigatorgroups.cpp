/*
 * Holds the fixed tables that tie the start-here window's buttons to modules, and the rule that
 * picks a module for a user. The window walks all() and reminders(), and passes each group to
 * resolve() with two callbacks for the tree test and the rights text. The rule therefore runs
 * without widgets or a session.
 */
#include "navigatorgroups.h"
#include "shellmodules.h"

const QList<NavigatorGroup> &NavigatorGroups::all()
{
    // Built once at the first call and never changed, so references to it and pointers from find()
    // stay valid. The start-here window relies on this, as its click handlers keep such pointers.
    static const QList<NavigatorGroup> groups{
        {"customers", {6061, 6104}, "SBtn_Cust_ListCust",
         {"SBtn_Cust_NewCust", "SBtn_Cust_ListCust", "SBtn_Cust_EmBiangeng", "SBtn_Cust_SetCustSort",
          "SBtn_BaseSet_NewCust", "SBtn_BaseSet_InprotCust", "SBtn_Cust_InportCust"},
         "我的客户单位列表"},
        {"quotes", {6017, 6103}, "SBtn_Cust_ListBJ", {"SBtn_Cust_NewBJ", "SBtn_Cust_ListBJ"}, "我的商机报价列表"},
        {"contacts", {6019, 6108}, "SBtn_Cust_ListLX", {"SBtn_Cust_NewLX", "SBtn_Cust_ListLX"}, "我的商务联系列表"},
        {"journal", {6089, 6090}, "SBtn_Cust_ListYewuriz", {"SBtn_Cust_ListYewuriz"}, "我的业务日志"},
        {"salesbills", {6025, 6102}, "SBtn_JXC_ListXSD", {"SBtn_JXC_NewXSD", "SBtn_JXC_ListXSD"}, "我的[销售单]列表"},
        {"stockout", {6072}, "SBtn_JXC_ListCKD", {"SBtn_JXC_NewCKD", "SBtn_JXC_ListCKD"}, {}},
        {"stockin", {6071}, "SBtn_JXC_ListRKD", {"SBtn_JXC_NewRKD", "SBtn_JXC_ListRKD"}, {}},
        {"products", {7003}, "SBtn_JXC_ListPro",
         {"SBtn_JXC_NewPro", "SBtn_JXC_ListPro", "SBtn_JXC_SetCangku", "SBtn_JXC_InportPro", "SBtn_BaseSet_SetCangku",
          "SBtn_BaseSet_InportPro", "SBtn_BaseSet_SetProHangye", "SBtn_BaseSet_NewPro"},
         {}},
        {"suppliers", {7002, 6106}, "SBtn_JXC_ListGYS", {"SBtn_BaseSet_NewGYS", "SBtn_JXC_ListGYS", "SBtn_BaseSet_InportGYS"},
         "我的供应商"},
        {"accounts", {6028}, "SBtn_YsYf_listZhanghu",
         {"SBtn_YsYf_Newzhanghu", "SBtn_YsYf_listZhanghu", "SBtn_BaseSet_NewZhanghu"}, {}},
        {"receipts", {6079}, "SBtn_YsYf_Listshoukan", {"SBtn_YsYf_Listshoukan"}, {}},
        {"invoices", {6073}, "SBtn_YsYf_ListFapiao", {"SBtn_YsYf_ListFapiao"}, {}},
        {"otherincome", {6031}, "SBtn_YsYf_Listshouzhi", {"SBtn_YsYf_Listshouzhi"}, {}},
        {"owncompany", {6063}, "SBtn_Bdw_ListMyCom", {"SBtn_Bdw_NewMyCom", "SBtn_Bdw_ListMyCom", "SBtn_BaseSet_NewMyCompany"},
         {}},
        {"staff", {6013}, "SBtn_Bdw_ListMyEm", {"SBtn_Bdw_NewMyEm", "SBtn_Bdw_ListMyEm"}, {}},
        {"lookup", {-1001}, "SBtn_BaseSet_AllBase", {"SBtn_BaseSet_AllBase"}, {}},
        {"users", {-1005}, "SBtn_BaseSet_Userlincese", {"SBtn_BaseSet_Userlincese"}, {}},
        {"salescontracts", {7001}, "Sbtn_HTGL_ListXiaoHT", {"Sbtn_HTGL_NewXiaoHT", "Sbtn_HTGL_ListXiaoHT"}, {}},
        {"purchasecontracts", {7015}, "Sbtn_HTGL_ListCaiHT", {"Sbtn_HTGL_NewCaiHT", "Sbtn_HTGL_ListCaiHT"}, {}},
        {"clauses", {7013}, "Sbtn_HTGL_ListTiaokuanHT", {"Sbtn_HTGL_NewTiaokuanHT", "Sbtn_HTGL_ListTiaokuanHT"}, {}},
    };
    return groups;
}

const NavigatorGroup *NavigatorGroups::find(const QString &key)
{
    // Compares keys exactly, case included; an unknown key gives nullptr.
    for (const NavigatorGroup &g : all())
        if (g.key == key)
            return &g;
    return nullptr;
}

const QList<std::pair<QString, int>> &NavigatorGroups::reminders()
{
    // The data initialisation entry is enabled like the others, but the window gives its button a
    // handler of its own.
    static const QList<std::pair<QString, int>> list{
        {"SBtn_JXC_Yifahuo", 6086},  {"SBtn_JXC_kucunjinjie", 6092}, {"SBtn_YsYf_shoukan", 6083},
        {"SBtn_YsYf_ZHifu", 6112},   {"Sbtn_HTGL_XiaoHTJS", 6110},   {"Sbtn_HTGL_CaiHTJS", 6111},
        {"SBtn_XSSL_DataIniClear", ShellModules::DataInitialisation}};
    return list;
}

// Takes the first module of the group that the tree holds, so the base module wins over the
// personal view. For {6061, 6104}, a user with both gets 6061; a user with 6104 alone gets 6104
// and personal = true; a user with neither gets module 0 and empty rights.
NavigatorGroups::State NavigatorGroups::resolve(const NavigatorGroup &group, const InTree &inTree,
                                                const RightsOf &rightsOf)
{
    State s;
    for (int i = 0; i < group.modules.size(); ++i) {
        if (!inTree(group.modules[i]))
            continue;
        s.module = group.modules[i];
        // Asked for the chosen module alone. The text may still be empty, so a module that is not
        // 0 does not prove that the buttons are enabled.
        s.rights = rightsOf(s.module);
        // A group with one module can never become personal.
        s.personal = i > 0;
        break;
    }
    return s;
}
