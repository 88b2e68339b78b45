#pragma once
#include <QStyledItemDelegate>
#include <functional>

// A delegate whose painting is a function of the window that owns the grid:
// the calendars draw their cells from the cell texts in their own way.
class CellPainterDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)>;
    CellPainterDelegate(Painter painter, QObject *parent)
        : QStyledItemDelegate(parent), m_painter(std::move(painter)) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_painter(painter, option, index);
    }

private:
    Painter m_painter;
};
