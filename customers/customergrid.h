#pragma once
#include <QTableView>
#include <rowset.h>

class QStandardItemModel;

// A read-only grid of customers with whole-row selection, in one of two
// column orders: the salesman second (developing and allocation grids) or
// last (reserve, won and given-up grids), or the workbench's customer
// resources with their source, city and last contact. It keeps the rows it was given, so
// the current customer's every column can be read back.
class CustomerGrid : public QTableView
{
    Q_OBJECT
public:
    enum Variant { SalesmanSecond, SalesmanLast, Resources };
    explicit CustomerGrid(Variant variant, QWidget *parent = nullptr);

    // A loaded list ("open"): its rows replace the previous ones; nothing
    // (a failed load) empties the grid and closes it.
    void setRows(const std::optional<RowSet> &rows);
    bool isOpen() const { return m_open; }
    const RowSet &rows() const { return m_rows; }
    int rowCount() const;
    int currentRowIndex() const;
    void setCurrentRowIndex(int row);
    // The current row's customer id, 0 when there is none.
    int currentId() const;
    QString currentValue(const QString &column) const;
    // Moves to the next row; false on the last row.
    bool moveNext();

private:
    QStandardItemModel *m_model;
    RowSet m_rows;
    QStringList m_columns;
    bool m_open = false;
};
