/*
 * Passes mouse and paint events on as signals, after the base class has handled enter and leave;
 * with nothing connected to OnPaint, the handler draws nothing.
 */
#include "ownerdrawnpanel.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

OwnerDrawnPanel::OwnerDrawnPanel(QWidget *parent)
    : QWidget(parent)
{
}

QColor OwnerDrawnPanel::color() const
{
    return palette().color(QPalette::Window);
}

void OwnerDrawnPanel::setColor(const QColor &c)
{
    // The palette's Window role is the only place the colour is kept, so color() reads back what
    // is set here.
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    update();
}

void OwnerDrawnPanel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void OwnerDrawnPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

void OwnerDrawnPanel::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    canvas.setFont(font());
    canvas.setBrush(color());
    emit OnPaint(this, canvas);
}
