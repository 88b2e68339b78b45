#pragma once
#include <QString>

// The roles the dispatcher and the record opener hand to a module window or
// an editor before it is shown, and the result an editor leaves behind.
// Windows and editors of every subsystem inherit this beside their widget.
class ModuleForm
{
public:
    virtual ~ModuleForm() = default;

    int ModuleNo = 0;
    int RequestedModuleNo = 0;
    int SortTypeNo = 0;
    int RecordId = -1;        // 0 new, above 0 an existing record, -1 a list
    QString PresetCategory;
    QString RightsText;
    int ParentId = -1;
    int SavedResult = 0;      // 10 after a save

    static constexpr int Saved = 10;

    // Called once the roles are set, before the form is shown.
    virtual void rolesApplied() {}
};
