#pragma once
#include <QStyledItemDelegate>

// Draws a card of the related-records panel: a header with the first two
// lines, a grey third line and the memo below.
class RelatedCardDelegate : public QStyledItemDelegate
{
public:
    explicit RelatedCardDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
    int tabModule = 0;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &index) const override;
};
