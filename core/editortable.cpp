/*
 * Finds the record editor for a module number by a linear search of one constant table. Rows are
 * built from the inside out: e() makes the bare row, and the wrappers around it set flags or the
 * record opener's fixed values. Both lookups share findIn, so the dispatcher sees every row while
 * the record opener sees those that went through viaRecordOpener. The line views are a list of
 * their own, with no tie to the rows.
 */
#include "editortable.h"

#include "coremodules.h"

namespace {
// The form name is read as Latin-1, so it must stay plain ASCII to match its registry name. With
// parents left out the list is empty, and accepts() is then false for any parent module.
EditorEntry e(int moduleNo, const char *editor, QList<int> parents = {})
{
    EditorEntry x;
    x.ModuleNo = moduleNo;
    x.Editor = QString::fromLatin1(editor);
    x.Parents = std::move(parents);
    return x;
}
// These wrappers take the row by value and pass the changed copy on. Each sets one flag of its
// own, so the order in which they are nested makes no difference.
EditorEntry requested(EditorEntry x) { x.Requested = true; return x; }
EditorEntry result(EditorEntry x) { x.Result = true; return x; }
EditorEntry ownSlots(EditorEntry x) { x.OwnParentSlots = true; return x; }
EditorEntry tableAndCaption(EditorEntry x) { x.TableAndCaption = true; return x; }
EditorEntry noSortType(EditorEntry x) { x.NoSortType = true; return x; }
// Also opened by the record opener, with a fixed category type (and table
// and caption where the editor serves several modules).
EditorEntry viaRecordOpener(EditorEntry x, int sortType = 0, const char *table = "", const QString &caption = {})
{
    // recordEditor() goes by this flag and not by the fixed values, because 0 and empty texts are
    // valid for a row: 6075 is opened with category type 0 and no table or caption.
    x.ViaRecordOpener = true;
    x.FixedSortType = sortType;
    // Table names are ASCII literals, while the caption comes in as a QString because it can hold
    // Chinese text.
    x.FixedTable = QString::fromLatin1(table);
    x.FixedCaption = caption;
    return x;
}

// One row per module: the dispatcher's editor, and what the record opener
// hands the same editor.
const QList<EditorEntry> &editorRows()
{
    // Built on the first call and then kept unchanged, which is what lets findIn hand out pointers
    // into it. A module number must have one row at most, as the search stops at the first match
    // and a second row would not be reached. An editor may serve several rows: 7001 and 7015 both
    // open TFmEdittjCon, with category types 7001 and 7093.
    static const QList<EditorEntry> t = {
        viaRecordOpener(noSortType(e(6075, "TFmEditMemoNote"))),
        requested(e(6114, "TFmEditCalllist")),
        viaRecordOpener(requested(e(6012, "TFmEditserforcust", {6061, 6066})), 6046),
        viaRecordOpener(e(6013, "TFmEditHuMan"), 6513),
        e(6095, "TFmEditlhrextra", {6013}),
        viaRecordOpener(e(6063, "TFmEditlselfcompany"), 6513),
        e(6094, "TFmEditlcerthonor", {6063}),
        result(requested(e(6015, "TFmEditofferconfdoc"))),
        viaRecordOpener(result(requested(e(6017, "TFmEditSaleChance", {6087, 6061, 6066}))), 6410),
        viaRecordOpener(result(requested(e(6019, "TFmEdittlsalebusin", {6066, 6061, 7002, 6017, 7001, 7015, 6025}))), 6261),
        e(6085, "TFmEditlchangpric", {7003, 6041, 6064}),
        e(6100, "TFmEditlpriceform", {6041, 6064}),
        viaRecordOpener(e(6022, "TFmEdittllawsuit", {6061, 6066, 7002}), 6046),
        viaRecordOpener(e(6023, "TFmEdittlproback", {6061, 6066, 7002}), 6046),
        viaRecordOpener(result(requested(e(6025, "TFmEdittlsalebill", {6017, 6061, 6066, 7001}))), 6410),
        viaRecordOpener(result(tableAndCaption(requested(e(6061, "TFmCustomer_Edit")))), 6511, "tlcustomercom"),
        viaRecordOpener(result(tableAndCaption(requested(e(6066, "TFmCustomer_Edit")))), 6526, "tlsalecustom"),
        viaRecordOpener(result(tableAndCaption(requested(e(7002, "TFmCustomer_Edit")))), 7002, "tjsupplcust"),
        viaRecordOpener(tableAndCaption(e(6067, "TFmEditLm", {6061, 6066, 7002})), 6511, "tlcustlm", QStringLiteral("客户联系人")),
        viaRecordOpener(tableAndCaption(e(6068, "TFmEditLm", {6061, 6066, 7002})), 6526, "tlsalelm", QStringLiteral("经销商联系人")),
        viaRecordOpener(tableAndCaption(e(6069, "TFmEditLm", {6061, 6066, 7002})), 7002, "tlsuppllm", QStringLiteral("供应商联系人")),
        viaRecordOpener(ownSlots(result(e(6071, "TFmEdittlExpoPromang", {7002, 7015}))), 6540),
        viaRecordOpener(result(e(6072, "TFmEdittlExpoPromang", {6061, 6066, 7002, 6025})), 6541),
        viaRecordOpener(e(7003, "TFmEditproductinfo"), 7003),
        e(6098, "TFmEditlwhprochang"),
        e(6076, "TFmEditannounce"),
        e(6054, "TFmEdittlserhelib"),
        viaRecordOpener(e(6056, "TFmEdittlrevisit", {6012, 6061, 6066, 7002}), 6046),
        e(6087, "TFmEditlmarketclue"),
        e(6041, "TFmEdittlmarmis"),
        e(6064, "TFmEdittlpromang", {6041}),
        viaRecordOpener(e(6065, "TFmEdittlsprofelit", {6066, 6061, 7002, 6064}), 6514),
        viaRecordOpener(result(e(7001, "TFmEdittjCon", {6061, 6066, 7002})), 7001),
        viaRecordOpener(result(e(7015, "TFmEdittjCon", {6061, 6066, 7002})), 7093),
        viaRecordOpener(e(7013, "TFmEdittjConItems", {7001, 7015}), 6888),
        viaRecordOpener(e(7014, "TFmEdittjConItems", {7001, 7015}), 6888),
        viaRecordOpener(e(7020, "TFmEdittjConItems", {7001, 7015}), 6888),
        ownSlots(e(7005, "TFmEdittjConPay", {7001, 7015})),
        ownSlots(e(7017, "TFmEdittjConPay", {7001, 7015})),
        ownSlots(e(7006, "TFmEdittjConChange", {7001, 7015})),
        ownSlots(e(7019, "TFmEdittjConChange", {7001, 7015})),
        ownSlots(e(7007, "TFmEdittjConProgress", {7001, 7015})),
        ownSlots(e(7018, "TFmEdittjConProgress", {7001, 7015})),
        e(6016, "TFmEdittlmanagedoc"),
        e(6032, "TFmEdittlcommomanag"),
        ownSlots(e(6033, "TFmEdittlcommoshoin", {6032})),
        e(6096, "TFmEditlappbuyofpro"),
        e(6035, "TFmEdittlcarmang"),
        ownSlots(e(6036, "TFmEdittlcarusemang", {6035})),
        ownSlots(e(6082, "TFmEditcarsupport", {6035})),
        e(6043, "TFmEdittlmeetimang"),
        requested(e(6057, "TFmEdittlcooperlit")),
        requested(e(6051, "TFmEditdeptworrept", {6040})),
        requested(e(6052, "TFmEditldeptworevalu", {6040})),
        requested(e(6040, "TFmEdittlarranwork")),
        e(6038, "TFmEdittlcomvisit"),
        e(6037, "TFmEdittlemoutlit"),
        e(6034, "TFmEdittllettermang"),
        viaRecordOpener(result(e(6073, "TFmEditlExinvoice", {6025})), 6410),
        viaRecordOpener(e(6028, "TFmEditlledgermnge"), 6513),
        e(6099, "TFmEditlledgerzz", {6028}),
        e(6031, "TFmEditlledmielit", {6028, 6071, 6113}),
        viaRecordOpener(ownSlots(result(e(6079, "TFmEditlsalgmoney", {6025, 6028}))), 6410),
    };
    return t;
}

// Returns a pointer into the static table, which the caller must not delete, or null when the
// module has no row. Looking up 6095 gives the row of TFmEditlhrextra, whose one accepted parent
// is 6013.
const EditorEntry *findIn(int moduleNo)
{
    // The loop variable has to be a reference: with a copy, the address returned below would
    // dangle as soon as the function ends.
    for (const EditorEntry &x : editorRows())
        if (x.ModuleNo == moduleNo)
            return &x;
    return nullptr;
}
} // namespace

const QList<EditorEntry> &EditorTable::rows()
{
    return editorRows();
}

// Gives the row whether or not the record opener may use it. Callers must test for null before
// reading it.
const EditorEntry *EditorTable::dispatcherEditor(int moduleNo)
{
    return findIn(moduleNo);
}

const EditorEntry *EditorTable::recordEditor(int moduleNo)
{
    const EditorEntry *x = findIn(moduleNo);
    // The null test comes first because an unknown module has no row to read. 6012 passes; 6114
    // has a row without the flag, so dispatcherEditor() finds it and this returns null.
    return x && x->ViaRecordOpener ? x : nullptr;
}

bool EditorTable::isLineView(int moduleNo)
{
    // A module not named here counts as no line view, so a new read-only line view has to be added
    // by hand.
    static const QList<int> views = {Module::QuoteLines,         Module::GoodsReturnLines, Module::SalesBillLines,
                                     Module::PriceListLines,     Module::SalesContractLines, Module::StockInLines,
                                     Module::StockOutLines,      Module::PurchaseContractLines};
    return views.contains(moduleNo);
}
