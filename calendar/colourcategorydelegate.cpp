/*
 * Takes colour and caption out of an item's text through ColourCategories and paints both, so it
 * needs no loaded category list.
 */
#include "colourcategorydelegate.h"
#include "colourcategories.h"

#include <QPainter>

QString ColourCategoryDelegate::itemText(const QModelIndex &index)
{
    const QVariant own = index.data(Qt::UserRole);
    return own.isValid() ? own.toString() : index.data(Qt::DisplayRole).toString();
}

void ColourCategoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QString text = itemText(index);
    const QColor fill = ColourCategories::colourOfItem(text);
    painter->save();
    painter->fillRect(option.rect, fill);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one pixel pen draws the right and bottom edges one pixel outside the rectangle, hence
        // the -1.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    // Lightness is the mean of the largest and smallest channel: 255,204,105 gives 180 and so
    // black text.
    painter->setPen(fill.lightness() < 110 ? Qt::white : Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      ColourCategories::nameOfItem(text));
    painter->restore();
}
