/*
 * Paints a white sheet with a folded corner and lays a coloured band with the kind's tag over it.
 * picture() derives its measures from the requested size, so the same steps serve any size, and
 * icon() combines two of its results.
 */
#include "filekindicons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

struct Kind
{
    // Decoded as UTF-8 when drawn, since two of the tags are not ASCII.
    const char *tag;
    QRgb colour;
};

// Word, spreadsheet, slides, text, web page, media, program, archive,
// picture, anything else.
const Kind kKinds[FileKindIcons::Count] = {
    {"W", 0x2B579A}, {"X", 0x217346}, {"P", 0xD24726}, {"T", 0x6D6D6D}, {"H", 0xE37222},
    {"\u266A", 0x8E44AD}, {"E", 0x34495E}, {"Z", 0xB8860B}, {"\u56fe", 0x16A085}, {"?", 0x95A5A6},
};

} // namespace

QPixmap FileKindIcons::picture(int index, int size)
{
    // An index out of range, such as -1 or 10, becomes the last kind, "?", which also keeps the
    // table access below in bounds.
    if (index < 0 || index >= Count)
        index = Count - 1;
    QPixmap pm(size, size);
    // A new pixmap has undefined content, so the area around the sheet must be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal fold = s * 0.28;
    // A sheet with a folded corner.
    QPainterPath sheet;
    sheet.moveTo(s * 0.16, s * 0.04);
    sheet.lineTo(s * 0.84 - fold, s * 0.04);
    sheet.lineTo(s * 0.84, s * 0.04 + fold);
    sheet.lineTo(s * 0.84, s * 0.96);
    sheet.lineTo(s * 0.16, s * 0.96);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), qMax<qreal>(1.0, s / 32)));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    QPainterPath corner;
    corner.moveTo(s * 0.84 - fold, s * 0.04);
    corner.lineTo(s * 0.84 - fold, s * 0.04 + fold);
    corner.lineTo(s * 0.84, s * 0.04 + fold);
    p.drawPath(corner);
    // A coloured band with the kind's letter.
    const QRectF band(s * 0.04, s * 0.45, s * 0.62, s * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kKinds[index].colour));
    p.drawRoundedRect(band, s / 16, s / 16);
    QFont f = p.font();
    f.setBold(true);
    // The minimum keeps small icons legible: at size 16 the share is 5 pixels and 6 is used, at
    // size 32 it is 10.
    f.setPixelSize(qMax(6, int(s * 0.34)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, QString::fromUtf8(kKinds[index].tag));
    return pm;
}

QIcon FileKindIcons::icon(int index)
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(picture(index, size));
    return icon;
}
