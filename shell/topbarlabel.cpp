/*
 * Paints a caption at the bottom of a transparent widget and turns mouse events into signals; it
 * draws no hover or press effect itself.
 */
#include "topbarlabel.h"

#include <QMouseEvent>
#include <QPainter>

TopBarLabel::TopBarLabel(const QString &name, const QString &caption, int barTag, QWidget *parent)
    : QWidget(parent)
    , BarTag(barTag)
    , m_text(caption)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
}

void TopBarLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

void TopBarLabel::setTextColor(const QColor &c)
{
    m_color = c;
    update();
}

void TopBarLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    // Widening both sides alike keeps the text centred, and the two pixels taken off the bottom
    // leave room for the shadow.
    const QRect r = rect().adjusted(-8, 0, 8, -2);
    // A faint shadow keeps white text readable on the lighter part of the bar.
    if (m_color == Qt::white) {
        p.setPen(QColor(0, 0, 0, 90));
        p.drawText(r.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, m_text);
    }
    p.setPen(m_color);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, m_text);
}

void TopBarLabel::enterEvent(QEnterEvent *)
{
    emit entered();
}

void TopBarLabel::leaveEvent(QEvent *)
{
    emit left();
}

void TopBarLabel::mousePressEvent(QMouseEvent *e)
{
    emit pressed();
    // Accepting the press stops it from going on to the parent widget.
    e->accept();
}

void TopBarLabel::mouseReleaseEvent(QMouseEvent *e)
{
    emit released();
    // released() is sent for any button, but a click needs the left one let go inside the label,
    // so dragging off cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}
