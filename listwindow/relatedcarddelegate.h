#pragma once
#include <QSize>
#include <QStyledItemDelegate>

// Draws a card of the related-records panel: a header with the first two
// lines, a grey third line and the memo below (see RelatedCardLayout).
class RelatedCardDelegate : public QStyledItemDelegate
{
public:
    explicit RelatedCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
    int tabModule = 0;
    // Every card has this size; the panel works it out from the cards'
    // contents and the list's width.
    QSize cardSize{200, 80};
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &index) const override;
};
