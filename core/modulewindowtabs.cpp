/*
 * Keeps three things in step by position: OpenWindowList, the main tab strip and the optional
 * second strip. Entry i of the list belongs to tab i, so an entry is appended before its tab is
 * added, and both are removed by the same index. Strips are changed with their signals blocked,
 * and without a main window the windows are shown directly.
 */
#include "modulewindowtabs.h"

#include "coremodules.h"
#include "mainwindowhost.h"
#include "session.h"
#include "windowtabhost.h"
#include "windowtabstrip.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QWidget>

namespace {
// The result is null both without a main window and when the main window does not implement
// WindowTabHost, so callers test it.
WindowTabHost *tabHost()
{
    return dynamic_cast<WindowTabHost *>(session().MainHost);
}

// Programmatic selection: the strips follow the bookkeeping without
// re-activating windows through their change handlers.
void selectQuietly(QTabBar *bar, int index)
{
    // The range test lets callers pass -1, or count() - 1 of an empty strip, without checking
    // first.
    if (!bar || index < 0 || index >= bar->count())
        return;
    const QSignalBlocker block(bar);
    bar->setCurrentIndex(index);
}
} // namespace

int ModuleWindowTabs::indexOf(const QString &entry)
{
    return session().OpenWindowList.indexOf(entry);
}

bool ModuleWindowTabs::bringForward(const QString &entry)
{
    const int i = indexOf(entry);
    if (i < 0)
        return false;
    if (MainWindowHost *host = session().MainHost) {
        host->activateTab(i);
        if (QWidget *w = host->tabWindow(i))
            host->showWindow(w);
    }
    // A listed entry counts as found even when there is no main window to show it.
    return true;
}

void ModuleWindowTabs::add(QWidget *window, const QString &entry, const QString &caption, int showMode)
{
    session().OpenWindowList << entry;
    if (MainWindowHost *host = session().MainHost)
        host->addModuleWindow(window, caption, showMode);
    else
        showWithoutTab(window, showMode);
}

void ModuleWindowTabs::showWithoutTab(QWidget *window, int showMode)
{
    if (!window)
        return;
    if (showMode == OpenShow::Maximised) {
        auto *area = qobject_cast<QMdiArea *>(windowArea());
        // A window that already sits in an MDI frame must not be wrapped in a second one.
        if (area && !qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            area->addSubWindow(window);
        window->showMaximized();
        return;
    }
    // Only these two state bits are cleared; any other window state is kept.
    if (showMode == OpenShow::Plain)
        window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    window->show();
    window->raise();
    window->activateWindow();
}

void ModuleWindowTabs::showWindow(QWidget *window)
{
    if (!window)
        return;
    if (MainWindowHost *host = session().MainHost)
        host->showWindow(window);
    else
        window->showMaximized();
}

QWidget *ModuleWindowTabs::windowArea()
{
    MainWindowHost *host = session().MainHost;
    return host ? host->windowArea() : nullptr;
}

int ModuleWindowTabs::manageTab(WindowTabStrip *TabControl, const QString &Caption, QWidget *Window, int Action)
{
    if (!TabControl || !TabControl->isEnabled())
        return 0;
    WindowTabHost *host = tabHost();
    QTabBar *top2 = host ? host->secondTabStrip() : nullptr;
    QStringList &list = session().OpenWindowList;

    if (Action == 1) {
        int i;
        {
            const QSignalBlocker block(TabControl);
            i = TabControl->addWindowTab(Caption, Window);
            TabControl->setCurrentIndex(i);
        }
        if (host)
            host->AddWindowTabButton(Caption);
        if (top2) {
            const QSignalBlocker block(top2);
            top2->addTab(Caption);
        }
        selectQuietly(top2, i);
    } else if (Action == 0) {
        // The closing window's own tab, not whichever tab happens to be current.
        const int i = Window ? TabControl->indexOfWindow(Window) : TabControl->currentIndex();
        // A window without a tab leaves the list and both strips as they were.
        if (i < 0)
            return 0;
        // The index is taken once, before anything is removed. With tabs A, B, C and B closing, i
        // is 1 for the button, the list entry and both strips; C then moves to index 1 and is
        // selected as the last tab.
        if (host)
            host->RemoveWindowTabButton(i);
        if (i < list.size())
            list.removeAt(i);
        {
            const QSignalBlocker block(TabControl);
            TabControl->removeWindowTab(i);
        }
        selectQuietly(TabControl, TabControl->count() - 1);
        if (top2 && i < top2->count()) {
            const QSignalBlocker block(top2);
            top2->removeTab(i);
        }
        selectQuietly(top2, top2 ? top2->count() - 1 : -1);
    }
    return 0;
}
