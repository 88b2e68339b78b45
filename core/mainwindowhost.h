#pragma once
#include <QString>

class QSoundEffect;
class QTreeWidget;
class QWidget;

// What the core needs of the main window to show module windows with tabs,
// without knowing the main window's class. The main window implements it
// and puts itself into the session (Session::MainHost).
class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;
    // Shows a new module window (ShowMode 1: maximised child of the window
    // area, 0: plain window, other values: as the window is) and adds its
    // tab. The caller has already appended its entry to OpenWindowList.
    virtual void addModuleWindow(QWidget *window, const QString &caption, int showMode) = 0;
    // Selects tab index (of OpenWindowList) and shows its window maximised.
    virtual void activateTab(int index) = 0;
    // The window of tab index, nullptr when there is none.
    virtual QWidget *tabWindow(int index) const = 0;
    // Brings an open module window forward, maximised.
    virtual void showWindow(QWidget *window) = 0;
    // The parent for module windows (the window area).
    virtual QWidget *windowArea() const = 0;
    // The main window's hidden module tree; nullptr when it has none. While
    // it is disabled no module opens.
    virtual QTreeWidget *moduleTree() const { return nullptr; }
    // The player of the message sounds, which stops when the main window
    // closes; nullptr when it has none.
    virtual QSoundEffect *messagePlayer() const { return nullptr; }
    // Starts or stops the clock that checks the automatic backup's time.
    virtual void runAutoBackupClock(bool run) { (void)run; }
    // The module through which the user reaches a business area: that of
    // the area's entry button (its object name); 0 when the user reaches
    // none of its modules or there is no such button.
    virtual int entryModule(const QString &buttonName) const { (void)buttonName; return 0; }
    // Whether the quick customer search is offered (the user may use the
    // customers).
    virtual bool quickSearchShown() const { return false; }
    // Shows or hides the command that clears the demonstration data.
    virtual void showDemoDataClearing(bool shown) { (void)shown; }
    // Shows or hides the button that opens the work desk (hidden while the
    // desk opens by itself after login).
    virtual void showWorkbenchButton(bool shown) { (void)shown; }
};
