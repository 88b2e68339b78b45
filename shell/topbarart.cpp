/*
 * Paints each picture into a fresh pixmap with QPainter, using fixed coordinates where the size is
 * fixed and proportions where the caller gives it. The public functions create the pixmap and
 * painter and leave shared shapes to the local helpers: barImage() lays drawGlyph() over
 * drawTile(), while banner() and productMark() both use drawMark(). The helpers change the
 * painter's pen and brush without putting them back, so each drawing step sets what it needs
 * first.
 */
#include "topbarart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
// Tile colours per Tag: one hue each, light at the top.
const QColor kTileColours[10] = {
    QColor(0x2F, 0x9E, 0x6E), // home page
    QColor(0xE0, 0x9A, 0x2B), // my files
    QColor(0x6C, 0x5C, 0xC7), // forum
    QColor(0xD9, 0x4B, 0x4B), // calendar
    QColor(0x5A, 0x6B, 0x7D), // system functions
    QColor(0x2B, 0x86, 0xD6), // my customers
    QColor(0xE8, 0xB8, 0x1E), // notes
    QColor(0xE0, 0x62, 0x2F), // customer alert
    QColor(0x1E, 0xA3, 0xA8), // my sales
    QColor(0x3F, 0x7F, 0x3A), // journal
};

// Three rising bars filling box.
void drawMark(QPainter &p, const QRectF &box)
{
    const QColor marks[3] = {QColor(0x7F, 0xD1, 0xFF), QColor(0xB5, 0xE6, 0x8C), QColor(0xFF, 0xD2, 0x6E)};
    // The proportions come from a mark 41 wide and 62 high: bars 11 wide every 15, so the third
    // ends at 2 * 15 + 11 = 41, the right edge of the box.
    const qreal w = box.width() * 11 / 41, step = box.width() * 15 / 41;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Heights are 34, 48 and 62 parts of 62, so the last bar fills the box; each is measured
        // up from the bottom edge.
        const qreal h = box.height() * (34 + i * 14) / 62;
        p.setBrush(marks[i]);
        p.drawRoundedRect(QRectF(box.left() + i * step, box.bottom() - h, w, h), w / 4, w / 4);
    }
}

// A new QPixmap has undefined contents, so it must be filled before anything with soft or open
// edges is painted on it.
QPixmap transparentPixmap(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Draws in the coordinates of a 48 x 48 picture and leaves the painter with no pen and the gloss
// brush.
void drawTile(QPainter &p, const QColor &c)
{
    QLinearGradient g(0, 2, 0, 46);
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(g);
    // The half-pixel offset centres the 1-wide border on whole pixels: at 2.5 it covers 2 to 3,
    // which keeps the straight edges sharp.
    p.drawRoundedRect(QRectF(2.5, 2.5, 43, 43), 9, 9);
    // soft gloss on the upper half
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(4, 4, 40, 18), 7, 7);
}

// Draws one white symbol on the 48 x 48 grid of drawTile(). It starts with a 3-wide outline pen
// and no fill, and the cases that need solid shapes switch pen and brush themselves.
void drawGlyph(QPainter &p, int tag)
{
    const QColor white(255, 255, 255);
    const QPen line(white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(line);
    switch (tag) {
    case 0: { // a house
        p.drawPolyline(QPolygonF({{11, 24}, {24, 12}, {37, 24}}));
        p.drawRect(QRectF(15, 23, 18, 14));
        // Set only after the walls are drawn, so that the door is solid and the house stays an
        // outline.
        p.setBrush(white);
        p.drawRect(QRectF(22, 29, 4, 8));
        break;
    }
    case 1: { // a folder
        p.drawPolygon(QPolygonF({{11, 16}, {20, 16}, {23, 19}, {37, 19}, {37, 35}, {11, 35}}));
        p.drawLine(QPointF(11, 23), QPointF(37, 23));
        break;
    }
    case 2: { // two speech bubbles
        p.drawRoundedRect(QRectF(10, 13, 20, 13), 5, 5);
        p.drawLine(QPointF(15, 26), QPointF(13, 31));
        p.drawRoundedRect(QRectF(20, 22, 18, 12), 5, 5);
        p.drawLine(QPointF(33, 34), QPointF(35, 38));
        break;
    }
    case 3: { // a calendar page; the day of month is written over it
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(11, 13, 26, 25), 3, 3);
        p.setBrush(QColor(0x9E, 0x2A, 0x2A));
        p.drawRect(QRectF(11, 13, 26, 7));
        // The page was drawn without a pen, so the outline pen must come back for the two rings.
        p.setPen(line);
        p.drawLine(QPointF(17, 10), QPointF(17, 15));
        p.drawLine(QPointF(31, 10), QPointF(31, 15));
        break;
    }
    case 4: { // a gear
        p.save();
        // The origin moves to the centre so that rotate() turns the teeth about it; save() and
        // restore() keep the shift from the caller.
        p.translate(24, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        // Eight steps of 45 degrees make the full turn. A tooth reaches from 7 to 15 out, so the
        // disc of radius 10.5 covers its inner end.
        for (int i = 0; i < 8; ++i) {
            p.drawRoundedRect(QRectF(-3, -15, 6, 8), 1.5, 1.5);
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 10.5, 10.5);
        // The hole is painted over the disc in this tile's base colour, not cut out, so it must
        // follow the colour of entry 4.
        p.setBrush(kTileColours[4]);
        p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
        p.restore();
        break;
    }
    case 5: { // two people
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(19, 18), 5, 5);
        p.drawEllipse(QPointF(31, 20), 4, 4);
        QPainterPath a;
        a.addRoundedRect(QRectF(10, 26, 18, 11), 5, 5);
        QPainterPath b;
        b.addRoundedRect(QRectF(25, 27, 14, 10), 4, 4);
        // The bodies overlap between x 25 and 28. Uniting them fills that strip, which the default
        // odd-even rule would leave empty if both shapes merely shared one path.
        p.drawPath(a.united(b));
        break;
    }
    case 6: { // a note with a folded corner
        p.drawPolygon(QPolygonF({{12, 12}, {36, 12}, {36, 28}, {28, 36}, {12, 36}}));
        // The outline cuts the corner from (36, 28) to (28, 36); these two lines meet at (28, 28)
        // and complete the folded flap.
        p.drawLine(QPointF(28, 36), QPointF(28, 28));
        p.drawLine(QPointF(28, 28), QPointF(36, 28));
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 19), QPointF(31, 19));
        p.drawLine(QPointF(17, 24), QPointF(26, 24));
        break;
    }
    case 7: { // a warning triangle
        p.drawPolygon(QPolygonF({{24, 11}, {38, 36}, {10, 36}}));
        p.drawLine(QPointF(24, 20), QPointF(24, 28));
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(24, 32), 1.8, 1.8);
        break;
    }
    case 8: { // a cart
        // The last point closes the basket against its slanted side, which at y 19 lies at about x
        // 15.25.
        p.drawPolyline(QPolygonF({{9, 14}, {14, 14}, {18, 30}, {35, 30}, {38, 19}, {15.5, 19}}));
        p.setBrush(white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(20, 35), 2.5, 2.5);
        p.drawEllipse(QPointF(33, 35), 2.5, 2.5);
        break;
    }
    default: { // a journal with a pen
        p.drawRoundedRect(QRectF(12, 11, 20, 26), 2, 2);
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 18), QPointF(27, 18));
        p.drawLine(QPointF(16, 23), QPointF(27, 23));
        p.drawLine(QPointF(16, 28), QPointF(23, 28));
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(37, 17), QPointF(29, 35));
        break;
    }
    }
}
} // namespace

QPixmap TopBarArt::barImage(int tag)
{
    // Keeps the colour index valid: a tag of -3 draws picture 0 and a tag of 12 draws picture 9.
    tag = qBound(0, tag, 9);
    QPixmap pm = transparentPixmap(IconSize, IconSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawTile(p, kTileColours[tag]);
    drawGlyph(p, tag);
    return pm;
}

// Two pixels larger than a bar picture, so centred behind one it shows a margin of 1 on each side.
QPixmap TopBarArt::highlight()
{
    QPixmap pm = transparentPixmap(50, 50);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.setBrush(QColor(255, 255, 255, 70));
    // The inset is half the 1.5-wide pen, so the stroke runs from 0 to 50 and is not cut at the
    // edges.
    p.drawRoundedRect(QRectF(0.75, 0.75, 48.5, 48.5), 10, 10);
    return pm;
}

QPixmap TopBarArt::barBackground(int width)
{
    // The colours change only from top to bottom, so a strip of any width tiles without seams. The
    // lower limit of 10 also keeps a zero width from giving a null pixmap, which cannot be painted
    // on.
    QPixmap pm(qMax(width, 10), BarHeight);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, BarHeight);
    // Light enough for the black text of a hovered label, dark enough for white.
    g.setColorAt(0, QColor(0x5A, 0x9C, 0xE3));
    g.setColorAt(1, QColor(0x2F, 0x6C, 0xB8));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x1F, 0x4C, 0x86));
    // The darker line lies on the last row, y 79 for a height of 80.
    p.drawLine(0, BarHeight - 1, pm.width(), BarHeight - 1);
    return pm;
}

// The size is used as given, so both values must be positive.
QPixmap TopBarArt::banner(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0x1B, 0x3F, 0x73));
    g.setColorAt(1, QColor(0x2E, 0x6C, 0xB5));
    p.fillRect(pm.rect(), g);
    // quiet concentric arcs on the right
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Alpha grows from 22 to 46 and the radius from 60 to 196. The centre lies below the
        // bottom edge, so the circles show only as arcs.
        p.setPen(QPen(QColor(255, 255, 255, 22 + 6 * i), 10));
        p.drawEllipse(QPointF(width - 40, height + 10), 60.0 + 34 * i, 60.0 + 34 * i);
    }
    // At 41 x 62 the proportions in drawMark() come out as whole pixels.
    drawMark(p, QRectF(28, 42, 41, 62));
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(84, 52, width - 90, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnello"));
    f.setPixelSize(17);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(86, 86, width - 90, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("通用企管软件"));
    return pm;
}

// Everything is a fraction of size, and the margins match: 0.18 + 0.64 + 0.18 across and 0.16 +
// 0.68 + 0.16 down, so the mark stays centred.
QPixmap TopBarArt::productMark(int size)
{
    QPixmap pm = transparentPixmap(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1B, 0x3F, 0x73));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    drawMark(p, QRectF(size * 0.18, size * 0.16, size * 0.64, size * 0.68));
    return pm;
}

QPixmap TopBarArt::hourglass()
{
    QPixmap pm = transparentPixmap(40, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor frame(0x5A, 0x45, 0x2A);
    p.setPen(QPen(frame, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 5), QPointF(30, 5));
    p.drawLine(QPointF(10, 35), QPointF(30, 35));
    QPainterPath glass;
    glass.moveTo(12, 6);
    // Two curves per side narrow the glass to a neck from x 19 to 21 at y 20; the right side runs
    // back up in mirror image.
    glass.cubicTo(12, 16, 19, 18, 19, 20);
    glass.cubicTo(19, 22, 12, 24, 12, 34);
    glass.lineTo(28, 34);
    glass.cubicTo(28, 24, 21, 22, 21, 20);
    glass.cubicTo(21, 18, 28, 16, 28, 6);
    glass.closeSubpath();
    p.setPen(QPen(QColor(0x4A, 0x7F, 0xB8), 1.5));
    p.setBrush(QColor(0xE8, 0xF2, 0xFB));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xB0, 0x4B));
    QPainterPath sand;
    sand.moveTo(15, 12);
    sand.lineTo(25, 12);
    sand.lineTo(20, 18.5);
    sand.closeSubpath();
    // The lower heap ends at y 34, the floor of the glass.
    sand.addEllipse(QRectF(14, 28, 12, 6));
    p.drawPath(sand);
    return pm;
}

QPixmap TopBarArt::buttonGlyph(Glyph glyph)
{
    QPixmap pm = transparentPixmap(14, 14);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (glyph == Bell) {
        QPainterPath bell;
        bell.moveTo(2.5, 10.5);
        bell.cubicTo(4, 9, 3.5, 3, 7, 3);
        bell.cubicTo(10.5, 3, 10, 9, 11.5, 10.5);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(7, 1.5), QPointF(7, 3));
        p.drawLine(QPointF(6, 12.5), QPointF(8, 12.5));
    } else if (glyph == Team) {
        // Two people, one behind the other.
        p.drawEllipse(QPointF(5, 4.5), 2, 2);
        p.drawEllipse(QPointF(10, 4.5), 2, 2);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the circle:
        // the shoulders below each head.
        p.drawArc(QRectF(1.5, 8, 7, 7), 0, 180 * 16);
        p.drawArc(QRectF(6.5, 8, 7, 7), 0, 180 * 16);
    } else {
        // This branch serves Note and would also catch any glyph added to the enumeration without
        // a case of its own.
        p.drawPolygon(QPolygonF({{2.5, 2.5}, {11.5, 2.5}, {11.5, 8.5}, {8.5, 11.5}, {2.5, 11.5}}));
        p.drawLine(QPointF(4.5, 5.5), QPointF(9.5, 5.5));
        p.drawLine(QPointF(4.5, 8), QPointF(7.5, 8));
    }
    return pm;
}

QPixmap TopBarArt::tabMarker()
{
    QPixmap pm = transparentPixmap(12, 12);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x5C, 0x96));
    p.drawPolygon(QPolygonF({{3, 2}, {10, 6}, {3, 10}}));
    return pm;
}
