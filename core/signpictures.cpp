/*
 * Paints a coloured round badge with a white symbol on a transparent square. Nearly all measures
 * derive from the requested size, so one set of drawing steps serves small icons and large
 * pictures alike.
 */
#include "signpictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap SignPictures::picture(int sign, int size)
{
    // This test keeps the colour table index in range and avoids painting on an empty pixmap.
    if (sign < 0 || sign >= Count || size <= 0)
        return QPixmap();
    // A round badge per sign: plain, important, urgent, done, pending.
    static const QColor fill[Count] = {QColor(0x3A, 0x7B, 0xD5), QColor(0xE0, 0x3C, 0x31),
                                       QColor(0xF2, 0x99, 0x1E), QColor(0x3B, 0xA5, 0x5C),
                                       QColor(0x8E, 0x8E, 0x93)};
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 48 the margin m is 4, the badge is 40 wide and the symbol unit u is 10.
    const qreal m = size / 12.0;
    const QRectF r(m, m, size - 2 * m, size - 2 * m);
    // The lower limit keeps the rim visible on small icons: size 16 would give about 0.67 and gets
    // 1.0.
    p.setPen(QPen(fill[sign].darker(130), qMax<qreal>(1.0, size / 24.0)));
    p.setBrush(fill[sign]);
    p.drawEllipse(r);

    p.setPen(QPen(Qt::white, qMax<qreal>(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const qreal u = r.width() / 4;
    switch (sign) {
    case 0: // plain: a dot
        p.setBrush(Qt::white);
        p.drawEllipse(c, u / 2, u / 2);
        break;
    case 1: // important: an exclamation mark
        p.drawLine(QPointF(c.x(), c.y() - 1.3 * u), QPointF(c.x(), c.y() + 0.3 * u));
        // The round cap turns this point into a dot as wide as the pen.
        p.drawPoint(QPointF(c.x(), c.y() + 1.2 * u));
        break;
    case 2: { // urgent: a clock
        p.drawEllipse(c, 1.3 * u, 1.3 * u);
        p.drawLine(c, QPointF(c.x(), c.y() - 0.9 * u));
        p.drawLine(c, QPointF(c.x() + 0.7 * u, c.y()));
        break;
    }
    case 3: { // done: a tick
        QPainterPath tick;
        tick.moveTo(c.x() - 1.2 * u, c.y());
        tick.lineTo(c.x() - 0.3 * u, c.y() + 0.9 * u);
        tick.lineTo(c.x() + 1.3 * u, c.y() - 0.9 * u);
        p.drawPath(tick);
        break;
    }
    default: // pending: three dots
        p.setBrush(Qt::white);
        // The dots are drawn without an outline: at size 48 they lie about 4.3 apart, and the 4.8
        // wide pen would make them run together.
        p.setPen(Qt::NoPen);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(c.x() + i * u, c.y()), u / 3.5, u / 3.5);
        break;
    }
    return pm;
}
