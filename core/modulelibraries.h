#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QLibrary;

// The function a module library exports (extern "C"): the arguments of a
// module request, strings as UTF-8. Its result is not used.
extern "C" {
typedef int (*QvModuleFunction)(int parentId, int loginUserId, const char *userName, int moduleNo, int recordTag,
                                const char *presetCategory, const char *rightsShort, int parentModuleNo,
                                int workFlowActId, int useCatalog, int showMode);
}

struct ModuleLibraryCall
{
    int ParentId = -1;
    int LoginUserId = 0;
    QString UserName;
    int ModuleNo = 0;
    int RecordTag = 0;
    QString PresetCategory;
    QString RightsShort;
    int ParentModuleNo = 0;
    int WorkFlowActId = 0;
    int UseCatalog = 1;
    int ShowMode = 1;
};

// Loads module libraries from the data folder on first use and keeps them
// loaded (a cache without a fixed size) until freeAll(). A library whose
// call fails is unloaded and not kept; nothing it throws reaches the caller.
class ModuleLibraries
{
public:
    enum Outcome { Called, MissingFile, NotLoadable, MissingFunction, CallFailed };

    static ModuleLibraries &instance();
    // Calls function of the library fileName in folder; caption names the
    // module in the message about a missing file. Shows the messages.
    Outcome call(const QString &folder, const QString &fileName, const QString &function,
                 const QString &caption, const ModuleLibraryCall &args);
    // Unloads every cached library; LibCount becomes 0, the names stay.
    void freeAll();

    int LibCount = 0;
    QStringList LibNames;

private:
    ModuleLibraries() = default;
    int slotOf(const QString &fileName) const;
    Outcome invoke(QLibrary *lib, const QString &function, const ModuleLibraryCall &args, QString *why);
    QList<QLibrary *> LibHandles;
};
