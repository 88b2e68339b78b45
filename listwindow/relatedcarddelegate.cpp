/*
 * Paints a related record as a card: a white frame, a coloured header with two texts and a state
 * picture, a rule, a third text and the memo. The item's display text is the only model data used.
 * RelatedCardLayout works out the rectangles and RelatedCards the header colour, so this code only
 * draws, and the order matters because later shapes cover earlier ones.
 */
#include "relatedcarddelegate.h"

#include "relatedcardlayout.h"
#include "relatedcards.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void RelatedCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const bool selected = o.state & QStyle::State_Selected;
    const QRect r = o.rect;
    const RelatedCardLayout l(o.font, r, lines, o.widget);
    p->save();
    p->setClipRect(r);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->setBrush(Qt::white);
    // An outline one pixel wide extends past the right and bottom of its rectangle, so both are
    // drawn in by one to stay inside the clip.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->drawRoundedRect(QRect(r.left() + 2, r.top() + 2, r.width() - 5, r.height() - 4), 5, 5);
    p->setBrush(RelatedCards::headerColor(text, tabModule, selected));
    p->drawRoundedRect(l.header, 5, 5);
    // A contact going on or ended says so by a small picture in the header.
    const QStyle *st = o.widget ? o.widget->style() : QApplication::style();
    // The going-on mark wins if the text contains both.
    if (text.contains(QStringLiteral("[进行中]")))
        st->standardIcon(QStyle::SP_MediaPlay).paint(p, l.icon);
    else if (text.contains(QStringLiteral("[已结束]")))
        st->standardIcon(QStyle::SP_DialogApplyButton).paint(p, l.icon);
    p->setFont(l.bold);
    p->setPen(Qt::black);
    p->drawText(l.line1, Qt::AlignLeft | Qt::AlignVCenter, l.text1);
    p->setFont(o.font);
    p->drawText(l.line2, Qt::AlignRight | Qt::AlignVCenter, l.text2);
    p->setPen(QColor(0x80, 0x80, 0x80));
    p->drawLine(l.header.left(), l.ruleY, l.header.right(), l.ruleY);
    p->drawText(l.line3, Qt::AlignLeft | Qt::AlignVCenter, l.text3);
    p->setPen(Qt::black);
    p->drawText(l.label, Qt::AlignLeft | Qt::AlignTop, RelatedCardLayout::memoLabel());
    // The first three lines belong to the parts above; the memo is everything from the fourth on.
    if (lines.size() > 3)
        p->drawText(l.memo, Qt::TextWordWrap, lines.mid(3).join(QLatin1Char('\n')));
    p->restore();
}

QSize RelatedCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return cardSize;
}
