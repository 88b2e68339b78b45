#include "windowfitter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {
// The frame around a window's contents; before the window manager has
// framed it (the first showing) the title bar and borders are estimated.
QMargins frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    QMargins m(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
               frame.bottom() - inner.bottom());
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return m;
    const int border = std::max(m.left(), 4);
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border;
    return QMargins(border, std::max(m.top(), title), std::max(m.right(), border), std::max(m.bottom(), border));
}
} // namespace

void WindowFitter::install()
{
    static WindowFitter *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new WindowFitter(qApp);
    qApp->installEventFilter(installed);
}

bool WindowFitter::fits(const QWidget *window)
{
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

QSize WindowFitter::room(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen->availableGeometry().marginsRemoved(frameOf(window->window())).size() : QSize();
}

void WindowFitter::fit(QWidget *window, const QRect &available)
{
    if (!fits(window) || !available.isValid())
        return;
    const QRect area = available.marginsRemoved(frameOf(window));
    const QRect now = window->geometry();
    const QSize size = now.size().boundedTo(area.size()).expandedTo(window->minimumSize());
    // A window that cannot shrink enough keeps its title bar and left edge
    // on the screen.
    const int x = std::max(area.left(), std::min(now.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(now.y(), area.bottom() + 1 - size.height()));
    const QRect fitted(QPoint(x, y), size);
    if (fitted != now)
        window->setGeometry(fitted);
}

void WindowFitter::fitOnItsScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        fit(window, screen->availableGeometry());
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (fits(window)) {
            fitOnItsScreen(window);
            // Some windows place themselves once shown (centred on the
            // screen): they are fitted again after that.
            QTimer::singleShot(0, window, [guard = QPointer<QWidget>(window)] {
                if (guard && guard->isVisible())
                    fitOnItsScreen(guard);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
