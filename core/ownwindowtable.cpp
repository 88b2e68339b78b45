/*
 * Holds a fixed list of modules with their own windows and searches it by module number.
 */
#include "ownwindowtable.h"

namespace {
OwnWindowEntry w(QList<int> modules, const char *window, const char *prefix, bool roles, bool requestedAsModule,
                 bool sortType, bool captionAndFilter, bool rights)
{
    // The values follow the field order of OwnWindowEntry, so a new field in the middle would
    // shift the flags. For 6088 they switch on Roles, RequestedAsModule and CaptionAndFilter.
    return {std::move(modules), QString::fromLatin1(window), QString::fromLatin1(prefix), roles, requestedAsModule,
            sortType, captionAndFilter, rights};
}

const QList<OwnWindowEntry> &table()
{
    // Built on the first call and never changed, so the pointers find returns stay valid while the
    // program runs.
    static const QList<OwnWindowEntry> t = {
        w({6083, 6086, 6092, 6110, 6111, 6112, 6113}, "TFmsaleacoremag", "My_FmSale", true, false, false, true, false),
        w({6088}, "TFmUtlmaktrept", "My_tlmaktrept", true, true, false, true, false),
        w({6089}, "TFmUtlSalejournal", "My_tlSalejournal", true, false, true, true, true),
        w({5001}, "TfrmCusMain", "", false, false, false, false, false),
        w({5005}, "TfrmCalendar", "", false, false, false, false, false),
        w({6076}, "TFmannounce", "", true, false, true, false, true),
        w({4990}, "TFmmyextrafile", "", true, false, true, false, true),
        // The work desk keeps one instance, shared with its own opener.
        w({4970}, "TFmRemindCRMWork", "", true, true, true, false, true),
    };
    return t;
}
} // namespace

const OwnWindowEntry *OwnWindowTable::find(int moduleNo)
{
    // The first row containing the number wins, so a number should stand in one row only.
    for (const OwnWindowEntry &x : table())
        if (x.Modules.contains(moduleNo))
            return &x;
    return nullptr;
}
