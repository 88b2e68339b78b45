// Paints the pictures of the start page (shell/startpages/uxmuikhcc/img_bg).
// Build by hand when the pictures change:
//   g++ -std=c++20 -fPIC scripts/make_start_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/pics
//   QT_QPA_PLATFORM=offscreen /tmp/pics shell/startpages/uxmuikhcc/img_bg
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Paints the wide JPEG: a diagonal gradient, a row of translucent circles, then the two lines of
// text on top. The image has no alpha channel, which JPEG could not store anyway.
static void banner(const QString &path)
{
    QImage img(960, 150, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 960, 150);
    g.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
    g.setColorAt(1, QColor(0x3f, 0xa7, 0xd6));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    // From right to left the circles grow and become less transparent. The first has its centre at
    // (960, 20), radius 30 and alpha 18; the last, with i = 8, is at (400, 110) with radius 142
    // and alpha 50.
    for (int i = 0; i < 9; ++i) {
        p.setBrush(QColor(255, 255, 255, 18 + 4 * i));
        const int r = 30 + 14 * i;
        p.drawEllipse(QPoint(960 - 70 * i, 20 + (i % 3) * 45), r, r);
    }
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(36, 30, 700, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("应用导航"));
    f.setPixelSize(17);
    f.setBold(false);
    // The painter holds its own copy of the font, so changes to f count only after another
    // setFont().
    p.setFont(f);
    p.drawText(QRect(38, 84, 800, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("客户、销售、库存、合同与财务，一页直达"));
    // Painting has to end before the image is saved.
    p.end();
    img.save(path, "JPG", 90);
}

static void icon(const QString &path, const QColor &colour, const QString &glyph)
{
    QImage img(56, 56, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, the area outside the rounded square
    // would not be transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 52, 52), 12, 12);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 56, 56), Qt::AlignCenter, glyph);
    p.end();
    img.save(path, "PNG");
}

int main(int argc, char *argv[])
{
    // Fonts and text drawing need the application object, so it comes before the first picture.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to the current folder. The folder must exist, as save()
    // does not create it.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    banner(dir + QStringLiteral("/bg_first.jpg"));
    icon(dir + QStringLiteral("/ico_kh.png"), QColor(0x2e, 0x86, 0xde), QStringLiteral("客"));
    icon(dir + QStringLiteral("/ico_xs.png"), QColor(0xe6, 0x7e, 0x22), QStringLiteral("销"));
    icon(dir + QStringLiteral("/ico_kc.png"), QColor(0x27, 0xae, 0x60), QStringLiteral("存"));
    icon(dir + QStringLiteral("/ico_ht.png"), QColor(0x8e, 0x44, 0xad), QStringLiteral("合"));
    icon(dir + QStringLiteral("/ico_cw.png"), QColor(0xc0, 0x39, 0x2b), QStringLiteral("财"));
    icon(dir + QStringLiteral("/ico_bg.png"), QColor(0x16, 0xa0, 0x85), QStringLiteral("办"));
    icon(dir + QStringLiteral("/ico_ks.png"), QColor(0xf3, 0x9c, 0x12), QStringLiteral("始"));
    return 0;
}
