#pragma once
#include <QString>

class QWidget;
class ModuleForm;
struct EditorRoute;

// Creates the windows and editors of the subsystems above the core from
// the window registry and runs them.
class FormLauncher
{
public:
    // What the user reads when a command has no window in this program.
    static const QString NotAvailableText;
    // Tells the user that the window asked for is not available and logs
    // which one it was: no command may pass in silence.
    static void tellNotAvailable(const QString &what);
    // A new window registered under name; nullptr, after telling the user,
    // when none is registered.
    static QWidget *create(const QString &name, QWidget *parent = nullptr);
    // Whether an editor of moduleNo is registered (under the module number
    // or the editor's form name).
    static bool hasEditor(int moduleNo, const QString &editorName);
    // A new editor of moduleNo: registered under the module number, else
    // under the editor's form name; nullptr, after telling the user, when
    // neither is registered.
    static QWidget *createEditor(int moduleNo, const QString &editorName);
    // A new own list window of moduleNo: registered under the module
    // number, else under the window's form name.
    static QWidget *createModuleWindow(int moduleNo, const QString &windowName);
    static ModuleForm *form(QWidget *window);
    // Runs window modally (it must be a dialog); the dialog's result, -1
    // when it is no dialog.
    static int runModal(QWidget *window);
    // Runs window modally (it must be a dialog) and frees it afterwards;
    // returns the dialog's result, -1 when it is no dialog.
    static int runModalAndRelease(QWidget *window, int *savedResult = nullptr);
    // Creates the window registered under name, runs it modally and frees
    // it; -1 when nothing is registered (the user is told).
    static int showModal(const QString &name);
    // Hands a parent record to the form's slot for parentModuleNo; the
    // other slots are -1 unless the editor keeps its own start values.
    static void applyParent(ModuleForm *form, const EditorRoute &entry, int parentId, int parentModuleNo);
    // The modal parent of editors.
    static QWidget *dialogParent();
};
