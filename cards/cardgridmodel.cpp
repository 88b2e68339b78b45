/*
 * Lays a counted list of cards out as a table with a set number of cards per row, reading them
 * from CardQuery in pages when a cell is first asked for. load() sets the view, user and count
 * that later reads depend on. data() and mimeData() both go through cardAt(), which turns a cell
 * into a list position and that position into a page of the cache. Column 0 is a spacer, so cards
 * start at column 1.
 */
#include "cardgridmodel.h"

#include <QMimeData>

CardGridModel::CardGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

bool CardGridModel::load(const CardView &view, const QString &user)
{
    beginResetModel();
    m_view = view;
    m_user = user;
    m_pages.clear();
    // A failed count leaves an empty grid; only the false result tells it from a view without
    // cards.
    const auto n = CardQuery::count(view, user);
    m_count = n.value_or(0);
    endResetModel();
    return n.has_value();
}

void CardGridModel::setColumnsPerRow(int columns)
{
    beginResetModel();
    // The cached pages stay valid here because they are keyed by list position, not by row.
    m_columns = qBound(1, columns, 10);
    endResetModel();
}

int CardGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Rounds up: 11 cards at 5 per row give (11 + 4) / 5 = 3 rows. An empty view still has one
    // row, of cells without cards.
    return qMax(1, (m_count + m_columns - 1) / m_columns);
}

int CardGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns + 1;
}

int CardGridModel::position(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() < 1)
        return -1;
    // At 5 per row, row 2, column 3 is position 2 * 5 + 3 - 1 = 12; indexOfCard() reverses this.
    const int p = index.row() * m_columns + index.column() - 1;
    return p < m_count ? p : -1;
}

QModelIndex CardGridModel::indexOfCard(int position) const
{
    if (position < 0 || position >= m_count)
        return {};
    return index(position / m_columns, position % m_columns + 1);
}

// The pointer leads into the cache, so use it before the next cardAt() or load(), which may drop
// its page.
const CardQuery::Card *CardGridModel::cardAt(const QModelIndex &index) const
{
    const int p = position(index);
    if (p < 0)
        return nullptr;
    const int page = p / PageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        // Only the pages near the one shown are kept.
        for (auto far = m_pages.begin(); far != m_pages.end();)
            far = qAbs(far.key() - page) > 4 ? m_pages.erase(far) : std::next(far);
        // A failed read is cached as an empty page, so its cells stay blank until the page is
        // dropped or load() runs.
        it = m_pages.insert(page, readPage(page).value_or(QList<CardQuery::Card>{}));
    }
    const int at = p % PageSize;
    return at < it->size() ? &it->at(at) : nullptr;
}

std::optional<QList<CardQuery::Card>> CardGridModel::readPage(int page) const
{
    // Next to a page already read the page starts from its key; otherwise
    // it is counted from the nearer end of the view. Either way a page deep
    // in a large folder costs about what the first one does.
    const int first = page * PageSize;
    const int size = qMin(PageSize, m_count - first);
    const auto before = m_pages.constFind(page - 1);
    // Only a full page ends right before this one; continuing from a short page would shift the
    // cards.
    if (before != m_pages.cend() && before->size() == PageSize)
        return CardQuery::pageNextTo(m_view, m_user, before->last().id, true, size);
    const auto after = m_pages.constFind(page + 1);
    if (after != m_pages.cend() && !after->isEmpty())
        return CardQuery::pageNextTo(m_view, m_user, after->first().id, false, size);
    if (first > m_count / 2)
        return CardQuery::pageFromEnd(m_view, m_user, m_count - first - size, size);
    return CardQuery::page(m_view, m_user, first, size);
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const
{
    const CardQuery::Card *c = cardAt(index);
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->cellText();
    case CardIdRole:
        return c->id;
    case OwnerRole:
        return c->owner;
    default:
        return {};
    }
}

Qt::ItemFlags CardGridModel::flags(const QModelIndex &index) const
{
    // Empty cells and the spacer cannot be chosen.
    if (position(index) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList CardGridModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType)};
}

QMimeData *CardGridModel::mimeData(const QModelIndexList &indexes) const
{
    // Column by column, and within a column row by row.
    QModelIndexList cells = indexes;
    std::sort(cells.begin(), cells.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.column() != b.column() ? a.column() < b.column() : a.row() < b.row();
    });
    QStringList ids;
    for (const QModelIndex &i : std::as_const(cells))
        if (const CardQuery::Card *c = cardAt(i))
            ids << QString::number(c->id);
    auto *m = new QMimeData;
    m->setData(QString::fromLatin1(MimeType), ids.join(QLatin1Char(',')).toLatin1());
    return m;
}
