/*
 * A bare widget that draws nothing of its own: it hands a prepared painter to whoever is connected
 * to OnPaint and passes on mouse entry and exit as signals.
 */
#include "tmypanel.h"

#include <QEnterEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

TMyPanel::TMyPanel(QWidget *parent)
    : QWidget(parent)
{
}

QColor TMyPanel::color() const
{
    return palette().color(QPalette::Window);
}

void TMyPanel::setColor(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    update();
}

void TMyPanel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void TMyPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TMyPanel::paintEvent(QPaintEvent *)
{
    // The painter lives only for this call, so receivers must finish drawing during the emit.
    QPainter canvas(this);
    canvas.setFont(font());
    canvas.setBrush(color());
    emit OnPaint(this, canvas);
}
