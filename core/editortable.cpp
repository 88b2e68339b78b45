#include "editortable.h"

namespace {
EditorEntry e(QList<int> modules, const char *editor, QList<int> parents = {})
{
    EditorEntry x;
    x.Modules = std::move(modules);
    x.Editor = QString::fromLatin1(editor);
    x.Parents = std::move(parents);
    return x;
}
EditorEntry requested(EditorEntry x) { x.Requested = true; return x; }
EditorEntry result(EditorEntry x) { x.Result = true; return x; }
EditorEntry ownSlots(EditorEntry x) { x.OwnParentSlots = true; return x; }
EditorEntry tableAndCaption(EditorEntry x) { x.TableAndCaption = true; return x; }
EditorEntry noSortType(EditorEntry x) { x.NoSortType = true; return x; }
EditorEntry fixed(EditorEntry x, int sortType, const char *table = "", const QString &caption = {})
{
    x.FixedSortType = sortType;
    x.FixedTable = QString::fromLatin1(table);
    x.FixedCaption = caption;
    return x;
}

const QList<EditorEntry> &dispatcherEditors()
{
    static const QList<EditorEntry> t = {
        noSortType(e({6075}, "TFmEditMemoNote")),
        requested(e({6114}, "TFmEditCalllist")),
        requested(e({6012}, "TFmEditserforcust", {6061, 6066})),
        e({6013}, "TFmEditHuMan"),
        e({6095}, "TFmEditlhrextra", {6013}),
        e({6063}, "TFmEditlselfcompany"),
        e({6094}, "TFmEditlcerthonor", {6063}),
        result(requested(e({6015}, "TFmEditofferconfdoc"))),
        result(requested(e({6017}, "TFmEditSaleChance", {6087, 6061, 6066}))),
        result(requested(e({6019}, "TFmEdittlsalebusin", {6066, 6061, 7002, 6017, 7001, 7015, 6025}))),
        e({6085}, "TFmEditlchangpric", {7003, 6041, 6064}),
        e({6100}, "TFmEditlpriceform", {6041, 6064}),
        e({6022}, "TFmEdittllawsuit", {6061, 6066, 7002}),
        e({6023}, "TFmEdittlproback", {6061, 6066, 7002}),
        result(requested(e({6025}, "TFmEdittlsalebill", {6017, 6061, 6066, 7001}))),
        result(tableAndCaption(requested(e({6061, 6066, 7002}, "TFmCustomer_Edit")))),
        tableAndCaption(e({6067, 6068, 6069}, "TFmEditLm", {6061, 6066, 7002})),
        ownSlots(result(e({6071}, "TFmEdittlExpoPromang", {7002, 7015}))),
        result(e({6072}, "TFmEdittlExpoPromang", {6061, 6066, 7002, 6025})),
        e({7003}, "TFmEditproductinfo"),
        e({6098}, "TFmEditlwhprochang"),
        e({6076}, "TFmEditannounce"),
        e({6054}, "TFmEdittlserhelib"),
        e({6056}, "TFmEdittlrevisit", {6012, 6061, 6066, 7002}),
        e({6087}, "TFmEditlmarketclue"),
        e({6041}, "TFmEdittlmarmis"),
        e({6064}, "TFmEdittlpromang", {6041}),
        e({6065}, "TFmEdittlsprofelit", {6066, 6061, 7002, 6064}),
        result(e({7001, 7015}, "TFmEdittjCon", {6061, 6066, 7002})),
        e({7013, 7014, 7020}, "TFmEdittjConItems", {7001, 7015}),
        ownSlots(e({7005, 7017}, "TFmEdittjConPay", {7001, 7015})),
        ownSlots(e({7006, 7019}, "TFmEdittjConChange", {7001, 7015})),
        ownSlots(e({7007, 7018}, "TFmEdittjConProgress", {7001, 7015})),
        e({6016}, "TFmEdittlmanagedoc"),
        e({6032}, "TFmEdittlcommomanag"),
        ownSlots(e({6033}, "TFmEdittlcommoshoin", {6032})),
        e({6096}, "TFmEditlappbuyofpro"),
        e({6035}, "TFmEdittlcarmang"),
        ownSlots(e({6036}, "TFmEdittlcarusemang", {6035})),
        ownSlots(e({6082}, "TFmEditcarsupport", {6035})),
        e({6043}, "TFmEdittlmeetimang"),
        requested(e({6057}, "TFmEdittlcooperlit")),
        requested(e({6051}, "TFmEditdeptworrept", {6040})),
        requested(e({6052}, "TFmEditldeptworevalu", {6040})),
        requested(e({6040}, "TFmEdittlarranwork")),
        e({6038}, "TFmEdittlcomvisit"),
        e({6037}, "TFmEdittlemoutlit"),
        e({6034}, "TFmEdittllettermang"),
        result(e({6073}, "TFmEditlExinvoice", {6025})),
        e({6028}, "TFmEditlledgermnge"),
        e({6099}, "TFmEditlledgerzz", {6028}),
        e({6031}, "TFmEditlledmielit", {6028, 6071, 6113}),
        ownSlots(result(e({6079}, "TFmEditlsalgmoney", {6025, 6028}))),
    };
    return t;
}

const QList<EditorEntry> &recordEditors()
{
    static const QList<EditorEntry> t = {
        noSortType(e({6075}, "TFmEditMemoNote")),
        fixed(e({7003}, "TFmEditproductinfo"), 7003),
        fixed(requested(e({6061}, "TFmCustomer_Edit")), 6511, "tlcustomercom"),
        fixed(requested(e({6066}, "TFmCustomer_Edit")), 6526, "tlsalecustom"),
        fixed(requested(e({7002}, "TFmCustomer_Edit")), 7002, "tjsupplcust"),
        fixed(requested(e({6017}, "TFmEditSaleChance", {6087, 6061, 6066})), 6410),
        fixed(requested(e({6019}, "TFmEdittlsalebusin", {6066, 6061, 7002, 6017, 7001, 7015, 6025})), 6261),
        fixed(e({6022}, "TFmEdittllawsuit", {6061, 6066, 7002}), 6046),
        fixed(e({6023}, "TFmEdittlproback", {6061, 6066, 7002}), 6046),
        fixed(requested(e({6025}, "TFmEdittlsalebill", {6017, 6061, 6066, 7001})), 6410),
        fixed(e({6067}, "TFmEditLm", {6061, 6066, 7002}), 6511, "tlcustlm", QStringLiteral("客户联系人")),
        fixed(e({6068}, "TFmEditLm", {6061, 6066, 7002}), 6526, "tlsalelm", QStringLiteral("经销商联系人")),
        fixed(e({6069}, "TFmEditLm", {6061, 6066, 7002}), 7002, "tlsuppllm", QStringLiteral("供应商联系人")),
        fixed(ownSlots(e({6071}, "TFmEdittlExpoPromang", {7002, 7015})), 6540),
        fixed(e({6072}, "TFmEdittlExpoPromang", {6061, 6066, 7002, 6025}), 6541),
        fixed(e({6056}, "TFmEdittlrevisit", {6012, 6061, 6066, 7002}), 6046),
        fixed(e({6065}, "TFmEdittlsprofelit", {6066, 6061, 7002, 6064}), 6514),
        fixed(e({7001}, "TFmEdittjCon", {6061, 6066, 7002}), 7001),
        fixed(e({7015}, "TFmEdittjCon", {6061, 6066, 7002}), 7093),
        fixed(e({6073}, "TFmEditlExinvoice", {6025}), 6410),
        fixed(ownSlots(e({6079}, "TFmEditlsalgmoney", {6025, 6028})), 6410),
        fixed(requested(e({6012}, "TFmEditserforcust", {6061, 6066})), 6046),
        fixed(e({6063}, "TFmEditlselfcompany"), 6513),
        fixed(e({6028}, "TFmEditlledgermnge"), 6513),
        fixed(e({6013}, "TFmEditHuMan"), 6513),
        fixed(e({7013, 7014, 7020}, "TFmEdittjConItems", {7001, 7015}), 6888),
    };
    return t;
}

const EditorEntry *findIn(const QList<EditorEntry> &table, int moduleNo)
{
    for (const EditorEntry &x : table)
        if (x.Modules.contains(moduleNo))
            return &x;
    return nullptr;
}
} // namespace

const EditorEntry *EditorTable::dispatcherEditor(int moduleNo)
{
    return findIn(dispatcherEditors(), moduleNo);
}

const EditorEntry *EditorTable::recordEditor(int moduleNo)
{
    return findIn(recordEditors(), moduleNo);
}

bool EditorTable::isLineView(int moduleNo)
{
    static const QList<int> views = {6018, 6024, 6026, 6101, 7010, 7011, 7012, 7016};
    return views.contains(moduleNo);
}
