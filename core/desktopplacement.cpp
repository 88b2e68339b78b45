#include "desktopplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void DesktopPlacement::centre(QWidget *window)
{
    if (!window)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
