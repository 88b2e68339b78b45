#pragma once
#include <QString>

class QWidget;
class WindowTabStrip;

// Module windows with a tab in the main window: one entry in
// OpenWindowList per tab, in tab order, under the module number as asked.
class ModuleWindowTabs
{
public:
    // Position of entry in OpenWindowList, -1 when there is none.
    static int indexOf(const QString &entry);
    // Selects the tab of entry and shows its window maximised; false when
    // no window is listed under entry.
    static bool bringForward(const QString &entry);
    // Lists a new window under entry, shows it by showMode and adds its tab.
    static void add(QWidget *window, const QString &entry, const QString &caption, int showMode);
    // Shows a window without a tab: 1 maximised in the window area, 0 as a
    // plain window in its normal state, other values as it is.
    static void showWithoutTab(QWidget *window, int showMode);
    // Brings a listed window forward, maximised.
    static void showWindow(QWidget *window);
    // The parent for new module windows (the main window's window area).
    static QWidget *windowArea();
    // Action 1 adds a tab for Window (the caller has already appended its
    // entry to OpenWindowList); Action 0 removes Window's tab, its tab button
    // and its OpenWindowList entry (the current tab when Window is null).
    // Nothing happens while TabControl is disabled. Always 0.
    static int manageTab(WindowTabStrip *TabControl, const QString &Caption, QWidget *Window, int Action);
};
