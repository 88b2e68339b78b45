#pragma once
#include <QTableView>
#include <functional>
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

    // Further rows read when the user scrolls to the end: the rows after
    // the id of the last row held, nothing when they cannot be read.
    using MoreRows = std::function<std::optional<RowSet>(int lastId)>;

    // A loaded list ("open"): its rows replace the previous ones; nothing
    // (a failed load) empties the grid and closes it. A first page of
    // pageRows rows is followed by the rows more gives, a page at a time.
    void setRows(const std::optional<RowSet> &rows, MoreRows more = {}, int pageRows = 0);
    // Reads every row still to come.
    void fetchAll();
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
    void appendRows(const RowSet &rows);
    // Reads the next page; false when there is none.
    bool fetchMore();

    QStandardItemModel *m_model;
    RowSet m_rows;
    QStringList m_columns;
    bool m_open = false;
    MoreRows m_more;
    int m_pageRows = 0;
};
