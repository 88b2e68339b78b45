#pragma once
#include "moduleroute.h"
#include <QString>

struct OwnWindowEntry;
struct SpecialListWindow;

// The one way every window opens a module: decides from the request and
// the module's catalogue row which window to show (the generic list window,
// a module's own window, a built-in window, the module's editor, the
// generic edit window or a module library), reuses a module window that is
// already open, fills the roles and shows it. Each opening has its own
// dispatcher (ModuleDispatcher().open(request)): an editor it opens may open
// modules again.
class ModuleDispatcher
{
public:
    // -1, or the SavedResult of an editor that leaves one.
    int open(const OpenModuleRequest &request);

    // Registry names of the generic windows and the built-in windows.
    static const QString GenericListWindow;   // "TFmMyFormModal_f2"
    static const QString GenericEditWindow;   // "TFmMyEditFormModal_f"
    static const QString LineViewNotice;
    // What every entry to a module the user's group may not use answers.
    static const QString NoRightsText;

private:
    bool moduleTreeEnabled() const;
    void openListWindow();
    void openGenericListWindow();
    void openSpecialListWindow(const SpecialListWindow &special);
    void openBuiltInWindow();
    void openGenericEditor();
    int openEditor();
    void openOwnWindow();
    void callLibrary();
    // Creates, fills and lists the module window of an own-window module.
    bool createOwnWindow(const OwnWindowEntry &own);

    OpenModuleRequest m_request;
    ModuleRoute m_route;
};
