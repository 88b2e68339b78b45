#pragma once
#include <QStyledItemDelegate>

class QPainter;

// Draws a category item "code|name" as its name, indented by the depth of
// the code (6 pixels per code character plus one), as category boxes do.
class CategoryItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QString nameOf(const QString &item);
    static int indentOf(const QString &item);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
