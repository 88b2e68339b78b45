#pragma once
#include <QString>

// A new customer, dealer or supplier entered in the partner editor, opened
// modally for the module (a personal view opens its base module's editor).
// NewName receives the name of the record saved, empty when none was; it is
// left as it was when the partner editor cannot be made.
class PartnerEditorOpener
{
public:
    static void openNew(int ModuleNo, const QString &RightsText, QString &NewName);
};
