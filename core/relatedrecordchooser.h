#pragma once
#include <QString>

class QLineEdit;

// Lets the user pick the record a linked field refers to, in the picker
// registered as "TFmMyTableFSelect_f".
class RelatedRecordChooser
{
public:
    // OK: Edit gets the chosen text, *ChosenId the chosen id, and the
    // result is the source module; otherwise -1.
    static int select(const QString &FKField, QLineEdit *Edit, int PKModuleNo, int ModuleNo, int *ChosenId = nullptr);
};
