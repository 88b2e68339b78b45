/*
 * Shows a small frameless card for about a second while a waste-bin animation plays on it. The
 * constructor starts two timers: a repeating one advances the frame and repaints the picture, and
 * a single-shot one ends the notice. Showing the dialog centres it and sets a wait cursor for the
 * whole application, which is given back when the notice times out or is destroyed. Both timers
 * depend on a running event loop, so a caller that blocks it holds up the animation and the
 * closing.
 */
#include "deletingnotice.h"

#include "desktopplacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTimer>

namespace {
// The 80 x 80 picture placed here ends at 189, 88, just inside the fixed 195 x 91 window; a change
// to one needs a look at the others.
const QPoint kAnimationAt(109, 8);
}

DeletingNotice::DeletingNotice(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Fmshowdelete"));
    setWindowTitle(QStringLiteral("删除"));
    setFixedSize(195, 91);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Label1 = new QLabel(QStringLiteral("删除中……"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(lp);
    Label1->move(25, 41);
    Label1->adjustSize();

    m_animation = new QTimer(this);
    m_animation->setInterval(200);
    connect(m_animation, &QTimer::timeout, this, [this] {
        // Wraps from 7 to 0. At 200 ms a step, the one-second life shows about five steps onward
        // from the starting frame 2.
        m_frame = (m_frame + 1) % FrameCount;
        // Only the picture's square is invalidated, so the label and the rest of the card aren't
        // redrawn on each tick.
        update(QRect(kAnimationAt, QSize(80, 80)));
    });
    m_animation->start();

    // Runs from creation, not from showing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &DeletingNotice::Timer1Timer);
    Timer1->start();
}

DeletingNotice::~DeletingNotice()
{
    restoreCursor();
}

void DeletingNotice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void DeletingNotice::FormShow()
{
    // On the desktop's centre, whatever window opened it.
    DesktopPlacement::centre(this);
    // Override cursors form a stack and a dialog can be shown more than once, so the flag lets one
    // notice push only one.
    if (!m_cursorSet) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
}

void DeletingNotice::Timer1Timer()
{
    restoreCursor();
    close();
}

// May be called repeatedly: the flag makes the timer's call and the destructor's pop the cursor
// once between them, never one that other code has set.
void DeletingNotice::restoreCursor()
{
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

void DeletingNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Background: a soft white-to-blue card with a thin frame.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xE4, 0xEE, 0xFA));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x9C, 0xB6, 0xD8));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the adjustment the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawPixmap(kAnimationAt, animationFrame(m_frame));
}

QPixmap DeletingNotice::animationFrame(int frame)
{
    // A sheet of paper dropping into a waste bin, one step per frame.
    QPixmap pm(80, 80);
    // A new pixmap's content is undefined until filled; transparency lets the card's gradient show
    // around the bin.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Brings any frame number into 0 to 7, negative ones too: -1 gives -1, then 7.
    const int f = ((frame % FrameCount) + FrameCount) % FrameCount;

    // The sheet, falling and turning; hidden in the bin for the last frames.
    if (f < 6) {
        p.save();
        // Moving the origin before rotating turns the sheet about its own centre. Frame 0 is at
        // height 6 tilted by -20 degrees, frame 5 at height 41 tilted by 40.
        p.translate(40, 6 + f * 7);
        p.rotate(f * 12 - 20);
        p.setPen(QPen(QColor(0x70, 0x80, 0x90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-9, -11, 18, 22));
        p.setPen(QColor(0xA0, 0xB0, 0xC0));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(-6, -6 + i * 4), QPointF(6, -6 + i * 4));
        p.restore();
    }
    // The bin.
    QPainterPath bin;
    // Drawn after the sheet, so that the bin covers the sheet's lower part once it reaches the rim
    // at height 42.
    bin.moveTo(20, 42);
    bin.lineTo(60, 42);
    bin.lineTo(55, 76);
    bin.lineTo(25, 76);
    bin.closeSubpath();
    QLinearGradient g(20, 0, 60, 0);
    g.setColorAt(0, QColor(0x5B, 0x8F, 0xD0));
    g.setColorAt(1, QColor(0x2F, 0x5F, 0xA8));
    p.setPen(QPen(QColor(0x24, 0x4A, 0x85), 1.5));
    p.setBrush(g);
    p.drawPath(bin);
    p.setPen(QPen(QColor(0xC8, 0xDA, 0xF2), 2));
    for (int x : {32, 40, 48})
        p.drawLine(QPointF(x, 48), QPointF(x, 70));
    // The lid lifts while the sheet falls in.
    const qreal lift = (f >= 3 && f <= 5) ? 6 : 0;
    p.setPen(QPen(QColor(0x24, 0x4A, 0x85), 1.5));
    p.setBrush(QColor(0x3D, 0x6F, 0xBA));
    p.drawRoundedRect(QRectF(16, 36 - lift, 48, 6), 2, 2);
    p.drawRoundedRect(QRectF(34, 32 - lift, 12, 4), 1.5, 1.5);
    return pm;
}
