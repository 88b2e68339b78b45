/*
 * Paints business cards from text that the model joins with carriage returns, and separator lines
 * in column 0. paint() reads the parts by position: index 3 is the name for the band, index 4 and
 * up are the lines below it. linesShown() repeats the vertical layout of paint() as arithmetic, so
 * the two must change together.
 */
#include "carddelegate.h"

#include <QPainter>

namespace {
const QColor Blue(0x2E, 0x59, 0x85);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Shadow(0xEE, 0xEE, 0xEE);
const QColor LightBlue(0xB4, 0xC5, 0xE3);
} // namespace

int CardDelegate::linesShown(int cellHeight, int lineHeight)
{
    // The band from 3 pixels below the top, then the lines down to the
    // card's edge 3 pixels above the bottom.
    const int bandBottom = 3 + lineHeight - 1;
    // A cell 145 high with lines of 16 has its band end at 18; seven lines fit, since 20 + 7 * 16
    // = 132 is within 141, while an eighth would need 148.
    int k = 0;
    while (bandBottom + 2 + (k + 1) * lineHeight <= cellHeight - 4)
        ++k;
    return k;
}

void CardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, option.palette.base());
    if (index.column() == 0) {
        const struct { int up; QColor colour; } lines[] = {{3, Silver}, {2, Grey}, {1, Silver}};
        // QRect::bottom() is top plus height minus one, so the + 1 makes "up" count from the
        // cell's lower edge.
        for (const auto &l : lines) {
            p->setPen(l.colour);
            p->drawLine(r.left(), r.bottom() + 1 - l.up, r.right(), r.bottom() + 1 - l.up);
        }
        p->restore();
        return;
    }
    const QStringList lines = index.data().toString().split(QLatin1Char('\r'));
    // Fewer than four parts means there is no name at index 3, so such a cell stays blank.
    if (lines.size() < 4) {
        p->restore();
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r.adjusted(3, 3, -1, -1), Shadow);
    const QRect card = r.adjusted(2, 2, -3, -3);
    p->setPen(selected ? Blue : Silver);
    p->setBrush(Qt::white);
    p->drawRect(card);
    if (selected)
        p->fillRect(card.adjusted(2, 2, -1, -1), LightBlue);
    const QFontMetrics fm(option.font);
    const int line = qMax(16, fm.height() + 2);
    const QRect band(card.left() + 1, r.top() + 3, card.width() - 1, line);
    p->fillRect(band, selected ? Blue : Silver);

    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(selected ? Qt::white : Qt::black);
    p->drawText(band.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(bold).elidedText(lines.at(3), Qt::ElideRight, band.width() - 6));
    p->setFont(option.font);
    p->setPen(Qt::black);
    const int shown = linesShown(r.height(), line);
    for (int k = 1; k <= shown && 3 + k < lines.size(); ++k) {
        const QRect text(r.left() + 6, band.bottom() + 2 + (k - 1) * line, r.width() - 12, line);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(lines.at(3 + k), Qt::ElideRight, text.width()));
    }
    p->restore();
}
