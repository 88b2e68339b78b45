/*
 * Shows customers as text in a table and keeps the loaded rows beside it, so that columns not
 * displayed can still be read for the current one. setRows starts a list, and appendRows adds to
 * the model and to m_rows alike, so a row number in the view is also an index into m_rows; sorting
 * the view would break that. Further pages come from the callback in m_more, called on scrolling
 * to the end, by moveNext or by fetchAll. An empty m_more means no more rows will be read.
 */
#include "customergrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <sqlquery.h>

namespace {
struct GridColumn
{
    const char *title;
    const char *column;
    int width;
};
// Entered and ShortEntered read the same column and differ only in width.
const GridColumn Stage{"客户阶段", "sReserve1", 80}, Salesman{"业务员", "sResponPeople", 90}, Name{"名称", "sName", 180},
    Contact{"主联系人", "sMainlm", 80}, Phone{"联系电话", "sPhone", 90}, Fax{"传真", "sFax", 90}, Mail{"邮件", "sEmail", 120},
    Entered{"录入日期", "dDate", 90}, ShortEntered{"录入日期", "dDate", 70}, Source{"来源", "sOringal", 100},
    City{"城市", "sCity", 80}, LastContact{"上次联系", "dReserve2", 86};
} // namespace

CustomerGrid::CustomerGrid(Variant variant, QWidget *parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(this))
{
    QList<GridColumn> columns;
    switch (variant) {
    case SalesmanSecond: columns = {Stage, Salesman, Name, Contact, Phone, Fax, Mail, Entered}; break;
    case SalesmanLast: columns = {Stage, Name, Contact, Phone, Fax, Mail, Entered, Salesman}; break;
    case Resources: columns = {Stage, Name, Contact, ShortEntered, Salesman, Source, City, LastContact}; break;
    }
    QStringList titles;
    for (const GridColumn &c : columns) {
        titles << QString::fromUtf8(c.title);
        m_columns << QString::fromLatin1(c.column);
    }
    m_model->setHorizontalHeaderLabels(titles);
    setModel(m_model);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    // The next page comes when the user reaches the end of those read.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == verticalScrollBar()->maximum())
            fetchMore();
    });
}

void CustomerGrid::setRows(const std::optional<RowSet> &rows, MoreRows more, int pageRows)
{
    // The old callback goes first: emptying the model can move the scroll bar to its maximum, and
    // fetchMore would then append rows of the previous list.
    m_more = MoreRows();
    m_model->removeRows(0, m_model->rowCount());
    m_open = rows.has_value();
    m_rows = RowSet();
    if (rows)
        m_rows.fields = rows->fields;
    appendRows(rows.value_or(RowSet()));
    // A page shorter than asked for is the last. With pageRows 200, a load of 200 rows keeps the
    // callback and one of 199 drops it; pageRows 0 turns paging off.
    const bool fullPage = rows && pageRows > 0 && rows->size() >= pageRows;
    m_more = fullPage ? std::move(more) : MoreRows();
    m_pageRows = pageRows;
    // Done last, so that whoever watches the current row finds its values in m_rows.
    if (m_model->rowCount() > 0)
        setCurrentRowIndex(0);
}

void CustomerGrid::appendRows(const RowSet &rows)
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QList<QStandardItem *> items;
        for (const QString &column : std::as_const(m_columns)) {
            QString text = rows.text(r, column);
            // The column's first letter decides the format: dDate is shown as a date, blank when
            // invalid, while sReserve1 stays text.
            if (column.startsWith(QLatin1Char('d'))) {
                const QDateTime d = rows.dateTime(r, column);
                text = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
            }
            items << new QStandardItem(text);
        }
        m_model->appendRow(items);
    }
    m_rows.rows += rows.rows;
}

bool CustomerGrid::fetchMore()
{
    if (!m_more)
        return false;
    // There is a last row to ask from, because m_more is only kept after a full, non-empty page.
    const std::optional<RowSet> page = m_more(m_rows.integer(m_rows.size() - 1, QStringLiteral("iID")));
    // A failed read ends the paging too; it is not tried again until setRows gives a new callback.
    if (!page || page->size() < m_pageRows)
        m_more = MoreRows();
    if (!page || page->isEmpty())
        return false;
    appendRows(*page);
    return true;
}

void CustomerGrid::fetchAll()
{
    while (fetchMore()) {
    }
}

int CustomerGrid::rowCount() const
{
    return m_model->rowCount();
}

int CustomerGrid::currentRowIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CustomerGrid::setCurrentRowIndex(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, 0));
}

int CustomerGrid::currentId() const
{
    return m_open ? m_rows.integer(currentRowIndex(), QStringLiteral("iID")) : 0;
}

QString CustomerGrid::currentValue(const QString &column) const
{
    return m_rows.text(currentRowIndex(), column);
}

bool CustomerGrid::moveNext()
{
    const int row = currentRowIndex();
    // On the last row held, the next page is tried first. Without a current row the index is -1,
    // and the step leads to row 0.
    if (row + 1 >= m_model->rowCount() && !fetchMore())
        return false;
    setCurrentRowIndex(row + 1);
    return true;
}
