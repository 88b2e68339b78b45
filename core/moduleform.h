#pragma once
#include <QString>
#include <QVariantMap>

// The roles the dispatcher, the record opener and the window openers hand to
// a module window or an editor before it is shown, and the result an editor
// leaves behind. Windows and editors of every subsystem inherit this beside
// their widget; a form reads the roles it needs in rolesApplied().
class ModuleForm
{
public:
    virtual ~ModuleForm() = default;

    int ModuleNo = 0;
    int RequestedModuleNo = 0;
    int SortTypeNo = 0;
    int RecordId = -1;        // 0 new, above 0 an existing record, -1 a list
    QString PresetCategory;   // category code and name joined by "|"
    QString RightsText;
    // The record the form was opened from: ParentId belongs to the slot of
    // ParentModuleNo; every other parent slot of the form is -1. A form
    // whose slots start elsewhere sets ParentId in its constructor; the
    // opener then leaves it alone unless it has a parent to hand over.
    int ParentId = -1;
    int ParentModuleNo = 0;
    int SavedResult = 0;      // 10 after a save

    static constexpr int Saved = 10;

    // Further roles that some forms take (empty or 0 when not handed over).
    QString TableName;
    QString KeyColumn;        // key column of the table
    QString SortNoField;      // category column of the table
    QString Caption;
    QString ModuleFilter;     // the module's list condition
    QVariantMap FilterParams; // values that ModuleFilter names as parameters
    int WorkFlowActId = 0;
    // The page or mode an opener asks for (lookup-list settings: -1 for
    // management; navigator and note list: the page to open; partner
    // reassignment: the caller's mode).
    int OpenMode = 0;

    // Called once the roles are set, before the form is shown.
    virtual void rolesApplied() {}
};
