/*
 * Draws each cell of the board itself, without the base class, so the usual selection highlight
 * does not appear. Even rows are titles, odd rows bodies, so the model must keep the two in strict
 * pairs.
 */
#include "announcementdelegate.h"

#include <QPainter>

void AnnouncementDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool titleRow = index.row() % 2 == 0;
    const QString text = index.data().toString();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (titleRow) {
        // The mark is read from column 1 of the same row, so every title cell of an announcement
        // gets the same colour.
        const bool marked = index.model()->index(index.row(), 1).data().toString() == QLatin1String("1");
        // Windows colours 16768443 and 6933759 (blue, green, red high to low).
        const QColor fill = marked ? QColor(0xFF, 0xCD, 0x69) : QColor(0xBB, 0xDD, 0xFF);
        // Covers the corners that the rounded band leaves free.
        p->fillRect(r, Qt::white);
        p->setPen(QColor(192, 192, 192));
        p->setBrush(fill);
        p->drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 4, 4);
        p->setPen(Qt::black);
        p->drawText(r.adjusted(4, 2, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        p->fillRect(r, Qt::white);
        p->setPen(QColor(230, 230, 230));
        p->setBrush(Qt::white);
        p->drawRoundedRect(QRectF(r).adjusted(2, 1, -2, -1), 4, 4);
        p->setPen(Qt::black);
        p->drawText(r.adjusted(6, 4, -6, -4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (option.state & QStyle::State_Selected) {
        p->setPen(QPen(QColor(46, 91, 133), 1, Qt::DotLine));
        // Without this the selection frame would be filled and hide the text.
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(1, 1, -2, -2));
    }
    p->restore();
}
