/*
 * Paints one list item as a small card and reports the height it needs. paint splits the item's
 * display text at line breaks and draws from the top down: the coloured band, the state mark, the
 * two head texts, the rule, then the lines beneath it. Vertical positions build on the font height
 * and on the part above, so a change to one step moves those that follow, and sizeHint has to be
 * kept in line with the sum.
 */
#include "bookingcarddelegate.h"

#include <QPainter>

void BookingCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList lines = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    // value() gives an empty string past the end, so a text with fewer than four lines leaves
    // blanks instead of failing.
    const auto line = [&lines](int i) { return lines.value(i); };
    const QRect card = option.rect.adjusted(2, 2, -2, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const QString all = lines.join(QLatin1Char(' '));
    // Selection is tested first, so a selected card loses its state colour and only the mark still
    // tells the state.
    const QColor band = selected                             ? QColor(255, 214, 170)
                        : all.contains(QStringLiteral("受理")) ? QColor(200, 225, 250)
                                                             : QColor(192, 192, 192);
    painter->save();
    painter->fillRect(card, Qt::white);
    const int bandHeight = option.fontMetrics.height() + 6;
    const QRect head(card.left(), card.top(), card.width(), bandHeight);
    painter->fillRect(head, band);
    painter->setPen(QColor(128, 128, 128));
    painter->drawRect(card);
    // A mark for the state: a dot while accepted, a tick when done.
    QRect mark(head.left() + 4, head.top() + 4, bandHeight - 8, bandHeight - 8);
    if (all.contains(QStringLiteral("受理"))) {
        painter->setBrush(QColor(30, 110, 200));
        painter->drawEllipse(mark);
        painter->setBrush(Qt::NoBrush);
    } else if (all.contains(QStringLiteral("完成"))) {
        painter->setPen(QPen(QColor(20, 140, 60), 2));
        painter->drawLine(mark.left(), mark.center().y(), mark.center().x(), mark.bottom());
        painter->drawLine(mark.center().x(), mark.bottom(), mark.right(), mark.top());
    }
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(Qt::black);
    // The band's height is also the width kept free at the left for the square mark.
    const QRect headText = head.adjusted(bandHeight, 0, -6, 0);
    painter->drawText(headText, Qt::AlignLeft | Qt::AlignVCenter, line(0));
    painter->setFont(option.font);
    painter->drawText(headText, Qt::AlignRight | Qt::AlignVCenter, line(1));
    // QRect::bottom() is top + height - 1, so the rule lies on the first pixel row beneath the
    // band.
    const int ruleY = head.bottom() + 1;
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(card.left() + 4, ruleY, card.right() - 4, ruleY);
    const int lineHeight = option.fontMetrics.height();
    painter->setPen(QColor(110, 110, 110));
    painter->drawText(QRect(card.left() + 4, ruleY + 2, card.width() - 8, lineHeight), Qt::AlignLeft, line(2));
    painter->setPen(Qt::black);
    const QString caption = QStringLiteral("  内容：");
    const int captionWidth = option.fontMetrics.horizontalAdvance(caption);
    const int contentTop = ruleY + 4 + lineHeight;
    painter->drawText(QRect(card.left() + 4, contentTop, captionWidth, lineHeight), Qt::AlignLeft, caption);
    painter->drawText(QRect(card.left() + 4 + captionWidth, contentTop, card.width() - 8 - captionWidth,
                            card.bottom() - contentTop),
                      Qt::AlignLeft | Qt::TextWordWrap, line(3));
    painter->restore();
}

// A font 16 pixels high gives 16 * 4 + 16 = 80, the minimum; one of 20 pixels gives 96.
QSize BookingCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    // Cards are 80 pixels high, or more where the font needs it.
    return {option.rect.width(), std::max(80, option.fontMetrics.height() * 4 + 16)};
}
