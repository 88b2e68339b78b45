#pragma once
#include <QString>

// Opens the editor of one record of a module without the catalogue: the
// editor's table and category type are fixed per module and the rights
// text comes from the caller. Modules without such an editor open nothing.
class RecordOpener
{
public:
    static void open(int parentId, int moduleNo, int requestedModuleNo, int recordId,
                     const QString &presetCategory, const QString &rights, int parentModuleNo);
};
