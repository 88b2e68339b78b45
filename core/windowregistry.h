#pragma once
#include <QHash>
#include <QString>
#include <functional>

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
// ModuleServices and SharedServices look up the form names of their windows.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    using LoginFactory = std::function<QDialog *(int lockUser)>;

    static WindowRegistry &instance();

    void registerModuleWindow(int moduleNo, Factory f) { m_windows.insert(moduleNo, std::move(f)); }
    void registerEditor(int moduleNo, Factory f) { m_editors.insert(moduleNo, std::move(f)); }
    void registerNamed(const QString &name, Factory f) { m_named.insert(name, std::move(f)); }
    void setLoginFactory(LoginFactory f) { m_login = std::move(f); }

    Factory moduleWindow(int moduleNo) const { return m_windows.value(moduleNo); }
    Factory editor(int moduleNo) const { return m_editors.value(moduleNo); }
    Factory named(const QString &name) const { return m_named.value(name); }
    LoginFactory loginFactory() const { return m_login; }

    void clear();

private:
    WindowRegistry() = default;
    QHash<int, Factory> m_windows;
    QHash<int, Factory> m_editors;
    QHash<QString, Factory> m_named;
    LoginFactory m_login;
};
