/*
 * Splits an item's text at its first "|" and paints in two passes: the style draws the cell
 * without text, then the name goes on top, shifted by the code's length.
 */
#include "categoryitemdelegate.h"

#include <QApplication>
#include <QPainter>

QString CategoryItemDelegate::nameOf(const QString &item)
{
    const qsizetype bar = item.indexOf(QLatin1Char('|'));
    return bar < 0 ? item : item.mid(bar + 1);
}

int CategoryItemDelegate::indentOf(const QString &item)
{
    const qsizetype bar = item.indexOf(QLatin1Char('|'));
    // For "0102|Paper" the bar is at 4, which gives 6 * 5 = 30 pixels; text without a bar gets 6.
    return 6 * (int(bar < 0 ? 0 : bar) + 1);
}

void CategoryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Copied before the clear, because both the indent and the name are still worked out from the
    // raw text.
    const QString item = opt.text;
    opt.text.clear();
    // The background and selection of the item, without its raw text.
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                          : QPalette::Text));
    const QRect r = opt.rect.adjusted(indentOf(item), 2, 0, 0);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop, nameOf(item));
    painter->restore();
}
