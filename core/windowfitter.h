#pragma once
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Keeps every window the program shows on the free area of its screen (the
// screen less its task bar): a window larger than that area shrinks to it
// down to its least size, and one placed partly off it, or with its title
// bar above it, moves back. Module windows inside the main window are not
// windows of their own and are left to it.
class WindowFitter : public QObject
{
public:
    // Fits each window from its next showing on; once for the program.
    static void install();
    // Sizes and places window so that it lies, frame and title bar
    // included, inside available, as far as its least size allows.
    static void fit(QWidget *window, const QRect &available);
    // Whether window is one that fit() places: a plain window or dialog,
    // neither a pop-up nor maximised.
    static bool fits(const QWidget *window);
    // The room window's contents have on the free area of its screen, its
    // frame and title bar left out; invalid when it has no screen.
    static QSize room(const QWidget *window);
    // The frame around window's contents, title bar included: measured
    // once the window manager has framed it; before that, the frame it
    // drew around the last window framed.
    static QMargins frame(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static void fitOnItsScreen(QWidget *window);
    // Framed since it was fitted, with another frame than it was fitted in.
    static bool reframed(const QWidget *window);
    // Grown past the foot or the right edge of the free area since it was
    // fitted, and able to shrink.
    static bool grewOff(const QWidget *window);
};
