// Colours are written as stored colour values $BBGGRR, as the rest of the
// system keeps them.
#include "panelpainter.h"

#include "signpictures.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

namespace {

// The lowest byte is red: 0xD5CDBE gives red 0xBE (190), green 0xCD (205) and blue 0xD5 (213).
// Handing such a value to QColor as an ordinary RGB number would swap red and blue.
QColor bgr(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int sgn(int v)
{
    return (v > 0) - (v < 0);
}

// A line from a up to, not including, b (straight and diagonal lines are
// exact to the pixel).
void lineTo(QPainter &p, int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return;
    // drawLine() paints both end points, so the end is pulled back one pixel against the direction
    // of travel. From (3, 1) to (5, 1) this covers x 3 and 4; from W - 4 back to W - 6 it covers W
    // - 4 and W - 5. Lines of other slopes keep their end point.
    if (dx == 0 || dy == 0 || qAbs(dx) == qAbs(dy)) {
        x2 -= sgn(dx);
        y2 -= sgn(dy);
    }
    p.drawLine(x1, y1, x2, y2);
}

// The outline and filling of the rectangle (x1, y1) .. (x2 - 1, y2 - 1).
void rectangle(QPainter &p, int x1, int y1, int x2, int y2)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    // A one-pixel pen makes drawRect() cover one pixel more than the width and height it is given;
    // from 0 to 10 the width passed is 9, which paints columns 0 to 9.
    p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void setPen(QPainter &p, quint32 colour)
{
    p.setPen(QPen(bgr(colour), 1));
}

// Line and edge colours of the selected tab, row by row from the top.
const quint32 kTabLine[25] = {0xD5CDBE, 0xD4CCBD, 0xD3CBBD, 0xD2CABC, 0xD1C9BB, 0xD0C8B9, 0xCEC7B8, 0xCDC5B7, 0xCBC4B6,
                              0xCAC2B4, 0xC8C1B3, 0xC7BFB1, 0xC5BDB0, 0xC3BCAE, 0xC1BAAD, 0xC0B8AB, 0xBEB7AA, 0xBDB5A8,
                              0xBBB4A7, 0xBAB2A6, 0xB8B1A5, 0xB7B0A3, 0xB6AFA2, 0xB5AEA1, 0xB4ADA1};
// drawTabStrip() reads both tables with the same row number, 0 to 24, so they must keep equal
// lengths.
const quint32 kTabEdge[25] = {0xD7D0C2, 0xD8D1C3, 0xD9D2C6, 0xDBD4C9, 0xDCD6CB, 0xDED8CE, 0xDFDAD1, 0xE1DCD4, 0xE2DED7,
                              0xE4E0D9, 0xE6E3DC, 0xEBE8E3, 0xEAE7E2, 0xE9E7E2, 0xE7E4DF, 0xE5E1DC, 0xE1DED8, 0xDEDAD3,
                              0xD9D6CE, 0xD6D1CA, 0xD1CCC4, 0xCCC7BE, 0xC7C2B8, 0xC3BEB3, 0xBFB9AE};

void drawCaption(QPainter &p, const QString &text, int x, int y)
{
    // drawText() takes the baseline as its y, so the ascent is added to let callers give the top
    // of the text.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

} // namespace

void PanelPainter::paintRoundPanel(QWidget *Sender, QPainter &Canvas)
{
    if (!Sender)
        return;
    const int W = Sender->width();
    const int H = Sender->height();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setBrush(Qt::white);
    setPen(Canvas, 0x989898);
    // With the pen this reaches from 1 to W - 2. The lines below must follow it, because those at
    // W - 2 and H - 2 go over the frame's own pixels.
    Canvas.drawRoundedRect(QRect(1, 1, W - 3, H - 3), 5, 5);
    setPen(Canvas, 0xCBCBCB);
    lineTo(Canvas, 5, 0, W - 5, 0);
    lineTo(Canvas, W - 5, 1, W - 3, 1);
    lineTo(Canvas, 3, 1, 5, 1);
    setPen(Canvas, 0xFDFDFD);
    lineTo(Canvas, W - 2, 3, W - 2, 5);
    lineTo(Canvas, W - 2, H - 5, W - 2, H - 3);
    lineTo(Canvas, 0, 5, 0, H - 5);
    lineTo(Canvas, W - 4, H - 2, W - 6, H - 2);
    lineTo(Canvas, W - 1, 5, W - 1, H - 5);
    lineTo(Canvas, W - 6, H - 1, 5, H - 1);
}

void PanelPainter::paintFlatPanel(QWidget *Sender, QPainter &Canvas)
{
    if (!Sender)
        return;
    const int W = Sender->width();
    const int H = Sender->height();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    setPen(Canvas, 0xFDFDFD); // filled with the brush the panel set up
    rectangle(Canvas, 0, 0, W - 1, H - 1);
    Canvas.setBrush(Qt::white);
    setPen(Canvas, 0x989898);
    rectangle(Canvas, 1, 1, W - 2, H - 2);
    setPen(Canvas, 0xCBCBCB);
    lineTo(Canvas, 1, 0, W - 1, 0);
}

void PanelPainter::paintSplitterGrip(QWidget *Sender, QPainter &Canvas)
{
    if (!Sender)
        return;
    const int W = Sender->width();
    const int H = Sender->height();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    setPen(Canvas, 0x969696);
    const int s = W - 2;
    // Centres the strokes. Each is as high as it is wide, an exact diagonal for lineTo(). With W 6
    // and H 200, s is 4 and a is 80, so they start at 80, 84 and so on to 120.
    const int a = (H - 10 * s) / 2;
    for (int i = 0; i <= 10; ++i)
        lineTo(Canvas, 1, a + i * s, W - 1, a + (i + 1) * s);
}

void PanelPainter::drawTabStrip(QLabel *Image, const QString &Captions, int Selected)
{
    if (!Image)
        return;
    const int W = qMax(1, Image->width());
    const int H = qMax(1, Image->height());
    QPixmap pm(W, H);
    pm.fill(Qt::white);
    // Blanks separate captions just as semicolons do, so a caption cannot contain one: "A;B C"
    // makes three tabs.
    const QStringList parts = Captions.split(QRegularExpression(QStringLiteral("[;\\s]")), Qt::SkipEmptyParts);
    const int n = int(parts.size());
    if (n > 0) {
        // Rounded down: 200 pixels for three tabs give 66 each, and the last dividing line stands
        // at 198.
        const int w = W / n;
        QPainter p(&pm);
        p.setFont(Image->font());
        setPen(p, 0xCBCBCB);
        for (int k = 0; k <= n; ++k)
            lineTo(p, k * w, 0, k * w, H);
        // A number outside the tabs, such as -1, selects none. The shading comes before the
        // captions, which it would otherwise paint over.
        if (Selected >= 0 && Selected < n) {
            const int x = Selected * w;
            for (int y = 0; y <= 24; ++y) {
                setPen(p, kTabLine[y]);
                lineTo(p, x, y, x + w, y);
                setPen(p, kTabEdge[y]);
                p.drawPoint(x + 1, y);
                p.drawPoint(x + w - 1, y);
            }
        }
        setPen(p, 0x909090);
        const QFontMetrics fm = p.fontMetrics();
        for (int k = 0; k < n; ++k)
            drawCaption(p, parts[k], k * w + (w - fm.horizontalAdvance(parts[k])) / 2, 6);
        // Painted last and one pixel further right and down, so the white text lies over the grey
        // one, which shows at its upper left.
        if (Selected >= 0 && Selected < n) {
            p.setPen(Qt::white);
            const QString &c = parts[Selected];
            drawCaption(p, c, Selected * w + (w - fm.horizontalAdvance(c)) / 2 + 1, 7);
        }
    }
    Image->setPixmap(pm);
}

void PanelPainter::drawSignImage(QLabel *Image, int Index, bool Small)
{
    if (!Image)
        return;
    QPixmap pm(qMax(1, Image->width()), qMax(1, Image->height()));
    pm.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap goes to the label.
        QPainter p(&pm);
        // The small list keeps the signs behind seven other icons; the
        // index the callers pass is the sign's number in both cases.
        p.drawPixmap(0, 0, SignPictures::picture(Index, Small ? 16 : 48));
    }
    Image->setPixmap(pm);
}
