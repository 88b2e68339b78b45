#include "modulewindowtabs.h"

#include "coremodules.h"
#include "mainwindowhost.h"
#include "session.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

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
        if (area && !qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            area->addSubWindow(window);
        window->showMaximized();
        return;
    }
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
