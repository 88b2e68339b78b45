#pragma once
#include <QString>

// Windows that work on partner records chosen in a list (reassigning the
// responsible staff, the shared customer pool): the requesting module is
// the form's ModuleNo, the caller's mode its OpenMode.
class PartnerSelectionForm
{
public:
    virtual ~PartnerSelectionForm() = default;
    QString SelectedIds;    // record ids joined by ","
    QString SelectedNames;  // their names joined by ","
};
