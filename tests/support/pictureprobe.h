#pragma once
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>

namespace PictureProbe {

// Whether the icon draws a picture at 16 pixels: something opaque, in more
// than one colour (not an empty or a plain square).
inline bool drawsAPicture(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    bool opaque = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            opaque = opaque || qAlpha(c) > 0;
            colours << c;
        }
    return opaque && colours.size() > 1;
}

} // namespace PictureProbe
