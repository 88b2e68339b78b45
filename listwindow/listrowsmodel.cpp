#include "listrowsmodel.h"

#include <QBrush>
#include <QDateTime>
#include <QTime>
#include <sqlquery.h>

ListRowsModel::ListRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QColor ListRowsModel::fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString ListRowsModel::cellText(const ListColumn &c, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (c.isDate()) {
        const QDateTime dt = SqlQuery::parseDate(v);
        if (!dt.isValid())
            return v.toString();
        if (dt.date().year() <= 1900)
            return {};
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return v.toString();
}

void ListRowsModel::setQuery(const QList<ListColumn> &columns, const QString &keyColumn, int total,
                             const ListQueryBuilder &builder)
{
    beginResetModel();
    m_columns = columns;
    m_key = keyColumn;
    m_total = std::max(total, 0);
    m_builder.emplace(builder);
    m_rows.clear();
    m_keys.clear();
    m_failed = false;
    // Views ask for more rows while the reset is announced; the first batch
    // is read right after it instead.
    m_inReset = true;
    endResetModel();
    m_inReset = false;
    if (canFetchMore({}))
        fetchMore({});
}

void ListRowsModel::clear()
{
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_keys.clear();
    m_total = 0;
    m_builder.reset();
    endResetModel();
}

int ListRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

bool ListRowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_inReset && m_builder && !m_failed && m_rows.size() < m_total;
}

void ListRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Views ask for more while rows are being announced: one read at a time.
    m_inReset = true;
    const auto done = qScopeGuard([this] { m_inReset = false; });
    const int offset = int(m_rows.size());
    // In key order the next batch starts after the last key read, so a batch
    // far down a long list costs no more than the first.
    const BuiltQuery bq = offset > 0 && m_builder->ordersByKey()
                              ? m_builder->pageAfterKey(BatchSize, m_keys.last(), true)
                              : m_builder->pageStatement(BatchSize, offset);
    SqlQuery q(bq.sql);
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    QVector<QVector<QVariant>> batch;
    QVector<int> keys;
    if (!bq.ok() || !q.open()) {
        m_failed = true;
        return;
    }
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(m_columns.size());
        for (const ListColumn &c : std::as_const(m_columns))
            row << q.value(c.sFieldName);
        batch << row;
        keys << q.integer(m_key);
    }
    if (batch.isEmpty()) {
        // The table shrank since it was counted: stop asking.
        m_total = offset;
        return;
    }
    beginInsertRows({}, offset, offset + int(batch.size()) - 1);
    m_rows += batch;
    m_keys += keys;
    endInsertRows();
}

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ListColumn &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(c, m_rows.at(index.row()).at(index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.isNumeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (c.isNumeric())
            return QBrush(fromBgr(0x00B5FFFF));
        if (m_stripe.isValid() && m_stripe != QColor(Qt::white) && index.row() % 2 == 0)
            return QBrush(m_stripe);   // odd record numbers (the first is 1)
        return {};
    default:
        return {};
    }
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).sFieldNameAli;
    if (o == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, o, role);
}

int ListRowsModel::keyAt(int row) const
{
    return row >= 0 && row < m_keys.size() ? m_keys.at(row) : 0;
}

QString ListRowsModel::columnName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).sFieldName : QString();
}
