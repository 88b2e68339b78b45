#pragma once
#include "editorroute.h"
#include "moduleroute.h"
#include "ownwindowentry.h"
#include "speciallistwindow.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;
class QDialog;

// Windows and editors of the subsystems above the core, found by module
// number or by name. Each subsystem fills it in its registerWindows(),
// which the program entry calls before the database opens; the core never
// includes their headers.
//
// Every window or editor the core opens is a QWidget that also inherits
// ModuleForm (editors and other modal windows are QDialogs). Names are the
// form names that catalogue rows and stored settings keep (docs/names.md
// maps them to classes): a record editor is found under its module number
// (registerEditor) or else under its form name ("TFmCustomer_Edit"); a
// module's own list window under its module number (registerModuleWindow)
// or else its form name ("TFmsaleacoremag"). The generic windows are
// "TFmMyFormModal_f2" (also a ModuleListForm) and "TFmMyEditFormModal_f";
// the built-in ones "TFmQuendaexplore" (also a NavigationPage),
// "TFmBaseInfoSet", "TFmMySysUserLicense", "TFmMysupperasis_f",
// "TFmMyDataIni", "TFmBusinessCalendar", "TFmMyNoteList". The openers of
// the core (WindowOpeners, UserMessages...) look up the form names of their windows.
//
// What the dispatcher does for single modules is registered here too, by
// the folder that owns the module: the routes to the record editors
// (registerRoute), the read-only line views, the special and own list
// windows and the openers of the built-in windows.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    using LoginFactory = std::function<QDialog *(int lockUser)>;
    // Opens a built-in window for a request resolved into route.
    using BuiltInOpener = std::function<void(const OpenModuleRequest &request, const ModuleRoute &route)>;

    static WindowRegistry &instance();

    void registerModuleWindow(int moduleNo, Factory f) { m_windows.insert(moduleNo, std::move(f)); }
    void registerEditor(int moduleNo, Factory f) { m_editors.insert(moduleNo, std::move(f)); }
    void registerNamed(const QString &name, Factory f) { m_named.insert(name, std::move(f)); }
    void setLoginFactory(LoginFactory f) { m_login = std::move(f); }
    // The route to a module's record editor, and the editor's factory; an
    // editor not built yet has no factory and is looked up under its form
    // name. A second route for the same module replaces the first.
    void registerRoute(const EditorRoute &route, Factory f = {});
    // A module whose records are product lines, edited only in their document.
    void registerLineView(int moduleNo) { m_lineViews.insert(moduleNo); }
    // The list window of requestedModuleNo when it is not the generic one.
    void registerSpecialList(int requestedModuleNo, const SpecialListWindow &w) { m_specialLists.insert(requestedModuleNo, w); }
    // A module window of its own, under each of entry.Modules.
    void registerOwnWindow(const OwnWindowEntry &entry);
    // The built-in window of a module number (the navigation page, the
    // lookup-list settings...), opened for its list request.
    void registerBuiltIn(int moduleNo, BuiltInOpener opener) { m_builtIns.insert(moduleNo, std::move(opener)); }

    Factory moduleWindow(int moduleNo) const { return m_windows.value(moduleNo); }
    Factory editor(int moduleNo) const { return m_editors.value(moduleNo); }
    Factory named(const QString &name) const { return m_named.value(name); }
    LoginFactory loginFactory() const { return m_login; }
    // The route of moduleNo; nullptr when no folder routes it.
    const EditorRoute *route(int moduleNo) const;
    // Every route, by module number.
    QList<EditorRoute> routes() const;
    // Every window registered by name, and every module with an editor or
    // a window of its own, in order: what the program can open.
    QStringList names() const;
    QList<int> editorModules() const;
    QList<int> windowModules() const;
    bool isLineView(int moduleNo) const { return m_lineViews.contains(moduleNo); }
    // nullptr when the module has none.
    const SpecialListWindow *specialList(int requestedModuleNo) const;
    const OwnWindowEntry *ownWindow(int moduleNo) const;
    BuiltInOpener builtIn(int moduleNo) const { return m_builtIns.value(moduleNo); }

    // Forgets everything registered.
    void clear();
    // Forgets the factories and keeps the routes, windows and openers: tests
    // put stand-ins in the place of the shipped windows this way.
    void clearFactories();

private:
    WindowRegistry() = default;
    QHash<int, Factory> m_windows;
    QHash<int, Factory> m_editors;
    QHash<QString, Factory> m_named;
    LoginFactory m_login;
    std::map<int, EditorRoute> m_routes;
    QSet<int> m_lineViews;
    QHash<int, SpecialListWindow> m_specialLists;
    std::map<int, OwnWindowEntry> m_ownWindows;
    QHash<int, BuiltInOpener> m_builtIns;
};
