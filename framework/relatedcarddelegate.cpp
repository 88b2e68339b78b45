/*
 * Paints one card from the item's display text, whose CRLF-separated lines have fixed places: the
 * first bold at the left of the header, the second at its right, the third grey below, the rest as
 * the memo. Header colour comes from RelatedCards, given the text, tabModule and the selection.
 * The offsets in paint and the height in sizeHint depend on each other.
 */
#include "relatedcarddelegate.h"

#include "relatedcards.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QPainterPath>

void RelatedCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const bool selected = o.state & QStyle::State_Selected;
    const QRect r = o.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->setBrush(Qt::white);
    // The outline is drawn one pixel past the rectangle's right and bottom, so it is shrunk to
    // stay inside the item.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->drawRoundedRect(QRect(r.left() + 2, r.top() + 2, r.width() - 5, r.height() - 4), 5, 5);
    const QRect header(QPoint(r.left() + 3, r.top() + 3), QPoint(r.right() - 3, r.top() + 20));
    p->setBrush(RelatedCards::headerColor(text, tabModule, selected));
    p->drawRoundedRect(header, 5, 5);
    // A contact going on or ended says so by a small picture in the header.
    const QStyle *st = o.widget ? o.widget->style() : QApplication::style();
    // The marker is looked for in the whole text, and the first test wins if both occur.
    if (text.contains(QStringLiteral("[进行中]")))
        st->standardIcon(QStyle::SP_MediaPlay).paint(p, QRect(r.left() + 3, r.top() + 3, 16, 16));
    else if (text.contains(QStringLiteral("[已结束]")))
        st->standardIcon(QStyle::SP_DialogApplyButton).paint(p, QRect(r.left() + 3, r.top() + 3, 16, 16));
    QFont bold = o.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(Qt::black);
    // value() gives an empty string for a missing line, so a short text leaves places blank.
    p->drawText(QRect(r.left() + 20, r.top() + 4, r.width() / 2, 16), Qt::AlignLeft | Qt::AlignVCenter, lines.value(0));
    p->setFont(o.font);
    p->drawText(QRect(r.left() + 20, r.top() + 4, header.right() - 8 - r.left() - 20, 16),
                Qt::AlignRight | Qt::AlignVCenter, lines.value(1));
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->drawLine(r.left() + 3, r.top() + 20, r.right() - 3, r.top() + 20);
    p->drawText(QRect(r.left() + 10, r.top() + 22, r.width() - 12, 16), Qt::AlignLeft | Qt::AlignVCenter, lines.value(2));
    p->setPen(Qt::black);
    p->drawText(QRect(r.left() + 10, r.top() + 40, 50, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("  备注："));
    if (lines.size() > 3)
        p->drawText(QRect(r.left() + 60, r.top() + 40, r.width() - 64, r.height() - 42), Qt::TextWordWrap,
                    lines.mid(3).join(QLatin1Char('\n')));
    p->restore();
}

QSize RelatedCardDelegate::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const
{
    // Without a known width 300 is used. A height of 80 leaves the memo 80 - 42 = 38 pixels.
    return QSize(o.rect.width() > 0 ? o.rect.width() : 300, 80);
}
