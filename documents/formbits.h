#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

// Small helpers of the product windows built in code: a control created
// with its object name, and the text cells of the string grids.
class FormBits
{
public:
    template<typename T, typename... A>
    static T *named(const char *name, QWidget *parent, A &&...args)
    {
        auto *w = new T(std::forward<A>(args)..., parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }
    // A line edit that shows what the window fills in and takes no typing.
    static QLineEdit *readOnlyEdit(const char *name, QWidget *parent);
    // The text of a cell; empty when the cell holds no item.
    static QString cell(const QTableWidget *grid, int row, int column);
    // Writes a cell, creating a read-only item when there is none.
    static void setCell(QTableWidget *grid, int row, int column, const QString &text);
    // A read-only cell item not placed yet: what it shows can be set
    // before the grid is told of it.
    static QTableWidgetItem *newCell(const QString &text);
    static constexpr Qt::ItemFlags CellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A width of 0 or below hides the column.
    static void setWidth(QTableWidget *grid, int column, int width);
    // Gives a visible column the width its grid has left after the other
    // visible columns, less `margin`, but never below `minimum`.
    static void fillWidth(QTableWidget *grid, int column, int margin, int minimum);
};
