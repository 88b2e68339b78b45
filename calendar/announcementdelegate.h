#pragma once
#include <QStyledItemDelegate>

// Paints the notice board: title rows as rounded bands (a warmer colour for
// important and pinned announcements), body rows as white rounded cells
// with the text wrapped at word breaks.
class AnnouncementDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
