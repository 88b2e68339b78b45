#pragma once
#include "cardquery.h"
#include "cardview.h"

#include <QAbstractTableModel>
#include <QHash>

// The cards of one view laid out in rows of ColumnsPerRow cells after a
// narrow spacer column. Cards are read a page at a time when a cell is
// first asked for, so a grid over a large folder costs one count and the
// pages it shows.
class CardGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Roles { CardIdRole = Qt::UserRole + 1, OwnerRole };

    explicit CardGridModel(QObject *parent = nullptr);

    // Lists the view's cards for user; false when the database refused.
    bool load(const CardView &view, const QString &user);
    void setColumnsPerRow(int columns);
    int columnsPerRow() const { return m_columns; }
    int cardCount() const { return m_count; }
    // The card of a cell; nullptr for the spacer and empty cells.
    const CardQuery::Card *cardAt(const QModelIndex &index) const;
    QModelIndex indexOfCard(int position) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    static constexpr int PageSize = 120;
    static constexpr const char *MimeType = "application/x-quenda-card-ids";

private:
    int position(const QModelIndex &index) const;
    std::optional<QList<CardQuery::Card>> readPage(int page) const;

    CardView m_view;
    QString m_user;
    int m_columns = 3;
    int m_count = 0;
    mutable QHash<int, QList<CardQuery::Card>> m_pages;
};
