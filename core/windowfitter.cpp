#include "windowfitter.h"

#include <QApplication>
#include <QEvent>
#include <QAbstractScrollArea>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {
// The frame last measured around a window of each kind (plain window,
// dialog): what the window manager draws, taken for a window it has not
// framed yet.
QMargins &knownFrame(Qt::WindowType type)
{
    static QMargins window, dialog;
    return type == Qt::Dialog ? dialog : window;
}

// The frame a window was last fitted with (a dynamic property).
constexpr const char *kFittedFrame = "qvFittedFrame";

QMargins measured(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins m(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                     frame.bottom() - inner.bottom());
    // While the window manager takes the window into its frame the frame
    // may read as nonsense (smaller than the window): not framed yet.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return QMargins();
    return m;
}

QVariant asVariant(const QMargins &m)
{
    return QVariant::fromValue(QList<int>{m.left(), m.top(), m.right(), m.bottom()});
}
} // namespace

QMargins WindowFitter::frame(const QWidget *window)
{
    const QMargins m = measured(window);
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return m;
    const Qt::WindowType type = window->windowType();
    if (!m.isNull()) {
        // Framed: what the window manager draws, kept for the windows it
        // has yet to frame.
        knownFrame(type) = m;
        return m;
    }
    // Not framed yet (the first showing): the frame measured on another
    // window of its kind, or of the other kind; only before any window was
    // framed, the style's title bar over borders of 4 pixels.
    const QMargins other = knownFrame(type == Qt::Dialog ? Qt::Window : Qt::Dialog);
    if (!knownFrame(type).isNull())
        return knownFrame(type);
    if (!other.isNull())
        return other;
    const int border = 4;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border;
    return QMargins(border, title, border, border);
}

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
    return screen ? screen->availableGeometry().marginsRemoved(frame(window->window())).size() : QSize();
}

void WindowFitter::fit(QWidget *window, const QRect &available)
{
    if (!fits(window) || !available.isValid())
        return;
    const QMargins margins = frame(window);
    window->setProperty(kFittedFrame, asVariant(margins));
    const QRect area = available.marginsRemoved(margins);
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
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The least size of an editor's body (a scroll area) depends on the
    // room its screen leaves inside the frame (room()): asked again with
    // the frame as now known, it may shrink enough to fit.
    if (QLayout *layout = window->layout()) {
        for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>())
            area->updateGeometry();
        layout->activate();
    }
    fit(window, screen->availableGeometry());
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show) {
        if (fits(window)) {
            fitOnItsScreen(window);
            // Some windows place themselves once shown (centred on the
            // screen): they are fitted again after that. The window manager
            // frames a window some time after it is shown, and may tell its
            // frame without moving it (no event comes then): the frame is
            // looked at again a little later.
            for (const int ms : {0, 100, 500}) {
                QTimer::singleShot(ms, window, [guard = QPointer<QWidget>(window), ms] {
                    if (guard && guard->isVisible() && (ms == 0 || reframed(guard)))
                        fitOnItsScreen(guard);
                });
            }
        }
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && window->isVisible()
               && window->isWindow() && window->property(kFittedFrame).isValid()) {
        // Once its frame is measured and differs from the one it was fitted
        // with, a window is fitted again with the frame it has; one that
        // grew beyond the free area after it was fitted (its contents laid
        // out again the first time, with fonts that came late) shrinks back.
        if (reframed(window) || (event->type() == QEvent::Resize && grewOff(window)))
            fitOnItsScreen(window);
    }
    return QObject::eventFilter(watched, event);
}

bool WindowFitter::reframed(const QWidget *window)
{
    const QMargins m = measured(window);
    return !m.isNull() && asVariant(m) != window->property(kFittedFrame) && fits(window);
}

bool WindowFitter::grewOff(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen || !fits(window))
        return false;
    const QMargins m = measured(window);
    const QRect outer = window->geometry().marginsAdded(m.isNull() ? frame(window) : m);
    const QRect area = screen->availableGeometry();
    // Only a window that can still shrink: one at its least size stays.
    const QSize least = window->minimumSize();
    return (outer.bottom() > area.bottom() && window->height() > least.height())
           || (outer.right() > area.right() && window->width() > least.width());
}
