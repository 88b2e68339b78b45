/*
 * Finds, loads and calls functions in module library files and caches each library whose first
 * call succeeds. call() checks the file, looks for a cached handle through slotOf(), and otherwise
 * loads the library; invoke() does the actual call and turns exceptions into an Outcome. LibNames
 * and LibHandles are parallel lists in which only the first LibCount entries are live. Any change
 * to one list must be made to the other at the same index.
 */
#include "modulelibraries.h"

#include "session.h"

#include <QFileInfo>
#include <QLibrary>
#include <dialogs.h>
#include <exception>
#include <waitcursor.h>

namespace {
const QString kInterfaceError = QStringLiteral("连接模块接口出错:");

void libraryMessage(const QString &text)
{
    Dialogs::error(text, session().ProductName);
}
} // namespace

ModuleLibraries &ModuleLibraries::instance()
{
    static ModuleLibraries libs;
    return libs;
}

// Searches the live entries only. Names left behind by freeAll() lie beyond LibCount and must not
// match, since their handles are null.
int ModuleLibraries::slotOf(const QString &fileName) const
{
    for (int i = 0; i < LibCount; ++i)
        if (LibNames.at(i) == fileName)
            return i;
    return -1;
}

ModuleLibraries::Outcome ModuleLibraries::call(const QString &folder, const QString &fileName,
                                               const QString &function, const QString &caption,
                                               const ModuleLibraryCall &args)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    // This check comes before the cache lookup, so a library that is already loaded still answers
    // MissingFile once its file is gone.
    if (fileName.isEmpty() || !QFileInfo(path).isFile()) {
        libraryMessage(QStringLiteral("无法找到[") + caption + QStringLiteral("]功能模块，请确认此模块存在，操作无法实现"));
        return MissingFile;
    }
    QString why;
    const int slot = slotOf(fileName);
    if (slot >= 0) {
        QLibrary *lib = LibHandles.at(slot);
        const Outcome o = invoke(lib, function, args, &why);
        if (o == CallFailed) {
            // A library that failed is not trusted again until reloaded.
            lib->unload();
            delete lib;
            // Removing the same index from both lists keeps them aligned: with three libraries and
            // slot 1 failing, the third moves to slot 1 and LibCount becomes 2.
            LibHandles.removeAt(slot);
            LibNames.removeAt(slot);
            --LibCount;
        }
        // A missing function is reported too, but the cached library stays loaded for its other
        // functions.
        if (o != Called)
            libraryMessage(kInterfaceError + why);
        return o;
    }

    WaitCursor wait;
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        libraryMessage(QStringLiteral("无法装载模块:") + lib->errorString());
        delete lib;
        return NotLoadable;
    }
    const Outcome o = invoke(lib, function, args, &why);
    if (o != Called) {
        lib->unload();
        delete lib;
        libraryMessage(kInterfaceError + why);
        return o;
    }
    // After freeAll() the lists are longer than LibCount, so old places are overwritten first:
    // with three old names and LibCount 0, the new one goes to index 0. Otherwise it is appended.
    if (LibCount < LibNames.size())
        LibNames[LibCount] = fileName;
    else
        LibNames << fileName;
    if (LibCount < LibHandles.size())
        LibHandles[LibCount] = lib;
    else
        LibHandles << lib;
    ++LibCount;
    return Called;
}

ModuleLibraries::Outcome ModuleLibraries::invoke(QLibrary *lib, const QString &function,
                                                 const ModuleLibraryCall &args, QString *why)
{
    auto f = reinterpret_cast<QvModuleFunction>(lib->resolve(function.toLatin1().constData()));
    if (!f) {
        *why = lib->errorString();
        return MissingFunction;
    }
    // These byte arrays must live until the call returns, because the library receives bare
    // pointers into them.
    const QByteArray user = args.UserName.toUtf8();
    const QByteArray preset = args.PresetCategory.toUtf8();
    const QByteArray rights = args.RightsShort.toUtf8();
    try {
        f(args.ParentId, args.LoginUserId, user.constData(), args.ModuleNo, args.RecordTag, preset.constData(),
          rights.constData(), args.ParentModuleNo, args.WorkFlowActId, args.UseCatalog, args.ShowMode);
    } catch (const std::exception &e) {
        *why = QString::fromLocal8Bit(e.what());
        // The text is copied into why here, before the caller unloads the library that threw it.
        return CallFailed;
    } catch (...) {
        *why = function;
        return CallFailed;
    }
    return Called;
}

void ModuleLibraries::freeAll()
{
    for (int i = 0; i < LibCount && i < LibHandles.size(); ++i) {
        LibHandles[i]->unload();
        delete LibHandles[i];
        LibHandles[i] = nullptr;
    }
    LibCount = 0;
}
