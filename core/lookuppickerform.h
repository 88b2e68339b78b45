#pragma once
#include <QString>

// The lookup-list window ("TFmBaseInfoSet", a window of the administration
// subsystem) when a lookup combo opens it to pick one entry: which list,
// which branch the user group may use, and what was picked.
class LookupPickerForm
{
public:
    virtual ~LookupPickerForm() = default;

    int ListType = 0;
    int PickMode = 0;
    QString AllowedPrefix;      // the granted category code; empty for all
    QString AllowedCaption;
    // Set by the window when it ends with OK.
    QString PickedCode;
    QString PickedName;
    int PickedId = 0;
};
