#pragma once
#include <QStyledItemDelegate>

// Draws a grid cell of the card folder as a business card: a shadow, a
// white card with a title band, the name in bold on the band and below it
// the company and as many item lines as the row height holds. The spacer
// column draws the row separator. The cell text is the model's card text:
// id, share flag and owner (not drawn), name, company, items.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // How many lines after the name a cell of this height draws.
    static int linesShown(int cellHeight, int lineHeight);
};
