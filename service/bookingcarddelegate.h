#pragma once
#include <QStyledItemDelegate>

// Draws a booking of the dispatch board's day list as a framed card: a
// header band with the day and subject in bold and the time, way and state
// at the right, a grey rule, the partner line in grey, then the content.
// The band is light orange for the selected card, light blue for an order
// still being accepted, silver otherwise. The four lines are the item's
// text, one per line.
class BookingCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
