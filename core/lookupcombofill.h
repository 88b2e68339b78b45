#pragma once
#include <QString>
#include <optional>

class QComboBox;

// Fills a combo box from a lookup list (TypeID > 0) or a fixed list
// (TypeID <= 0), limited to the categories the user's group may use. Modes
// (LookupFill): 0 fill (categories as "code|name"), 2 pick in the
// lookup-list window then fill names, 3 pick a category (returned in
// SortPrefix) then fill, 4 only pick, -3 all category names, -6 the group's
// categories, -7 as -6 but all without a rights row. Returns the IDinfo
// picked in the lookup-list window (modes > 0); nothing when the window was
// cancelled or the mode does not pick.
class LookupComboFill
{
public:
    static std::optional<int> fill(QComboBox *Combo, int ModuleNo, int TypeID, int Mode, bool KeepItems,
                                   QString &SortPrefix);
    // Replaces the combo's items by the names of lookup list TypeID.
    static void fillFromBaseInfo(QComboBox *Combo, const QString &TypeID);
};
