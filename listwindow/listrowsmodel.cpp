#include "listrowsmodel.h"

#include <QBrush>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <sqlquery.h>

ListRowsModel::ListRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QColor ListRowsModel::fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {
// The stored forms "yyyy-MM-dd hh:mm:ss" and "yyyy-MM-dd", read digit by
// digit: the general parser asks the system for its time zone at every
// value, which costs more than the rest of a page of the list.
bool storedDate(const QVariant &v, QDate &date, QTime &time)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    const bool withTime = s.size() == 19;
    if (!withTime && s.size() != 10)
        return false;
    const auto number = [&s](int from, int digits, int &out) {
        out = 0;
        for (int i = from; i < from + digits; ++i) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!number(0, 4, y) || s.at(4) != QLatin1Char('-') || !number(5, 2, mo) || s.at(7) != QLatin1Char('-')
        || !number(8, 2, d))
        return false;
    if (withTime
        && (s.at(10) != QLatin1Char(' ') || !number(11, 2, h) || s.at(13) != QLatin1Char(':') || !number(14, 2, mi)
            || s.at(16) != QLatin1Char(':') || !number(17, 2, sec)))
        return false;
    date = QDate(y, mo, d);
    time = QTime(h, mi, sec);
    return date.isValid() && time.isValid();
}
} // namespace

QString ListRowsModel::cellText(const ListColumn &c, const QVariant &v, bool dbGrid)
{
    // Most cells are texts shown as stored (a null one as none).
    if (v.metaType() == QMetaType::fromType<QString>() && !c.isDate())
        return *static_cast<const QString *>(v.constData());
    if (v.isNull())
        return {};
    if (c.isDate()) {
        QDate date;
        QTime time;
        QString text;
        if (storedDate(v, date, time)) {
            text = v.toString();
        } else {
            const QDateTime dt = SqlQuery::parseDate(v);
            if (!dt.isValid())
                return v.toString();
            date = dt.date();
            time = dt.time();
            text = dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        // The zero date is 1899-12-30: the paged lists leave out every date
        // of 1900 or earlier, the DB grid only what lies before day 1.
        if (dbGrid ? date < QDate(1899, 12, 31) : date.year() <= 1900)
            return {};
        return time == QTime(0, 0) ? text.left(10) : text;
    }
    if (v.typeId() == QMetaType::Double)
        return numberText(v.toDouble());
    return v.toString();
}

QString ListRowsModel::numberText(double value)
{
    // Fifteen significant digits, as many as a stored figure holds: the sum
    // 0.1 + 0.2 shows as 0.3, and large amounts without an exponent.
    if (!std::isfinite(value))
        return QString::number(value);
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        const int intDigits = value == 0 ? 1 : int(std::floor(std::log10(std::abs(value)))) + 1;
        s = QString::number(value, 'f', std::clamp(15 - intDigits, 0, 340));
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    return s;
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
    m_lastSortValue.clear();
    m_lastKey = 0;
    m_shown.clear();
    m_stamp.clear();
    m_ended = false;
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
    m_shown.clear();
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
    return !parent.isValid() && !m_inReset && m_builder && !m_failed && !m_ended && m_rows.size() < m_total;
}

bool ListRowsModel::readRows(const BuiltQuery &bq, QVector<QVector<QVariant>> &rows, QVector<int> &keys,
                             QVector<QVariant> *sortValues)
{
    SqlQuery q(bq.sql);
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!bq.ok() || !q.open())
        return false;
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(m_columns.size());
        for (const ListColumn &c : std::as_const(m_columns))
            row << q.value(c.sFieldName);
        rows << row;
        keys << q.integer(m_key);
        if (sortValues)
            *sortValues << q.value(ListQueryBuilder::sortValueName());
    }
    return true;
}

void ListRowsModel::appendRows(const QVector<QVector<QVariant>> &rows, const QVector<int> &keys)
{
    const int offset = int(m_rows.size());
    beginInsertRows({}, offset, offset + int(rows.size()) - 1);
    m_rows += rows;
    m_keys += keys;
    endInsertRows();
}

bool ListRowsModel::rereadRows(const QList<int> &wanted)
{
    if (!m_builder)
        return false;
    QVector<QVector<QVariant>> rows;
    QVector<int> keys;
    if (!readRows(m_builder->rowsStatement(wanted), rows, keys, nullptr))
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype r = m_keys.indexOf(keys.at(i));
        if (r < 0)
            continue;
        m_rows[r] = rows.at(i);
        emit dataChanged(index(int(r), 0), index(int(r), columnCount() - 1));
    }
    return true;
}

QString ListRowsModel::changeStamp()
{
    return SqlQuery::scalar(QStringLiteral("SELECT total_changes()")).toString() + QLatin1Char(':')
           + SqlQuery::scalar(QStringLiteral("PRAGMA data_version")).toString();
}

void ListRowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Views ask for more while rows are being announced: one read at a time.
    m_inReset = true;
    const auto done = qScopeGuard([this] { m_inReset = false; });
    const int offset = int(m_rows.size());
    // The next batch starts after the last row read (its key, and in a list
    // sorted by a column that column's value too), so a batch far down a long
    // list costs no more than the first, and a row added or deleted before
    // it meanwhile neither repeats a row nor skips one as OFFSET would.
    const bool byRow = m_builder->givesSortValue();
    if (offset > 0 && byRow) {
        fetchAfterRow();
        return;
    }
    BuiltQuery bq;
    if (offset == 0)
        bq = m_builder->pageStatement(BatchSize, 0);
    else if (m_builder->ordersByKey())
        bq = m_builder->pageAfterKey(BatchSize, m_keys.last(), true);
    else
        bq = m_builder->pageStatement(BatchSize, offset);   // an SQL text of the module
    QVector<QVector<QVariant>> batch;
    QVector<int> keys;
    QVector<QVariant> sortValues;
    if (!readRows(bq, batch, keys, byRow ? &sortValues : nullptr)) {
        m_failed = true;
        return;
    }
    if (batch.isEmpty()) {
        // The table shrank since it was counted: stop asking.
        m_total = offset;
        return;
    }
    if (byRow) {
        m_stamp = changeStamp();
        m_lastSortValue = sortValues.last();
        m_lastKey = keys.last();
        m_shown = QSet<int>(keys.cbegin(), keys.cend());
        m_ended = batch.size() < BatchSize;
    }
    appendRows(batch, keys);
}

void ListRowsModel::fetchAfterRow()
{
    // A value of the sort column can change between two batches (a rename):
    // a row not read yet may now sort among the rows read, and a row read
    // may come again further down. Both are shown once.
    const QString stamp = changeStamp();
    if (stamp != m_stamp) {
        takeRowsMovedIn();
        m_stamp = stamp;
    }
    while (!m_failed && !m_ended && m_rows.size() < m_total) {
        QVector<QVector<QVariant>> batch;
        QVector<int> keys;
        QVector<QVariant> sortValues;
        if (!readRows(m_builder->pageAfterRow(BatchSize, m_lastSortValue, m_lastKey), batch, keys, &sortValues)) {
            m_failed = true;
            return;
        }
        m_ended = batch.size() < BatchSize;
        if (!batch.isEmpty()) {
            m_lastSortValue = sortValues.last();
            m_lastKey = keys.last();
        }
        QVector<QVector<QVariant>> fresh;
        QVector<int> freshKeys;
        for (int i = 0; i < batch.size(); ++i) {
            if (m_shown.contains(keys.at(i)))
                continue;
            m_shown.insert(keys.at(i));
            fresh << batch.at(i);
            freshKeys << keys.at(i);
        }
        if (m_ended)
            m_total = int(m_rows.size() + fresh.size());   // rows deleted since the count
        if (!fresh.isEmpty()) {
            appendRows(fresh, freshKeys);
            return;
        }
    }
}

void ListRowsModel::takeRowsMovedIn()
{
    QVector<QVector<QVariant>> rows;
    QVector<int> keys;
    if (!readRows(m_builder->rowsUpToRow(m_lastSortValue, m_lastKey), rows, keys, nullptr)) {
        m_failed = true;
        return;
    }
    // Each new row goes after the shown row that now precedes it.
    int before = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const int key = keys.at(i);
        if (m_shown.contains(key)) {
            before = key;
            continue;
        }
        const int at = before < 0 ? 0 : int(m_keys.indexOf(before)) + 1;
        beginInsertRows({}, at, at);
        m_rows.insert(at, rows.at(i));
        m_keys.insert(at, key);
        endInsertRows();
        m_shown.insert(key);
        before = key;
        ++m_total;
    }
}

QVariant ListRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ListColumn &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(c, m_rows.at(index.row()).at(index.column()), true);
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
