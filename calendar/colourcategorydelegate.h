#pragma once
#include <QStyledItemDelegate>

// Paints an item that stands for a colour category: the whole rectangle in
// the category's colour with its caption at the top left. The item's text
// (or, when set, its user-role text) is the colour number and the caption
// joined by ";".
class ColourCategoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    static QString itemText(const QModelIndex &index);
};
