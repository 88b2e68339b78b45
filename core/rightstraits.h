#pragma once
#include <QHash>
#include <QString>

// What the rights window's grid offers for one module. Declared by the
// feature folder that owns the module (ModuleTraits::Rights); the defaults
// offer the common rights and the allowed category.
struct RightsTraits
{
    enum class Panel {
        RowsAndCategory, // the rights and the allowed category
        RowsOnly,        // the rights, no category (personal views)
        CategoryOnly,    // only the allowed category (reminders of what is due)
        Nothing,         // no rights panel at all
    };
    Panel Grid = Panel::RowsAndCategory;
    // Printing and exporting are not offered.
    bool NoPrintOrExport = false;
    // The labels of the module's own rights by their place in the rights
    // text (RightsString::SeeCosts...); a place without one is not offered.
    QHash<int, QString> Labels;
};
