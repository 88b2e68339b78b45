#include "desktopplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void DesktopPlacement::centre(QWidget *window)
{
    if (!window)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // move() places the frame; once shown, the frame is known.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}
