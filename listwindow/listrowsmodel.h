#pragma once
#include "listcolumncatalogue.h"
#include "listquerybuilder.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <QVector>
#include <optional>

// Rows of a module list for the DB-grid style: the whole result is offered,
// but rows are read a batch at a time as the view scrolls, each batch after
// the last row of the one before.
class ListRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int BatchSize = 100;

    explicit ListRowsModel(QObject *parent = nullptr);

    // Shows the result of a list: its columns, the number of matching rows
    // and the builder that reads a batch. Reads the first batch.
    void setQuery(const QList<ListColumn> &columns, const QString &keyColumn, int total,
                  const ListQueryBuilder &builder);
    void clear();
    void setStripeColor(const QColor &c) { m_stripe = c; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    int total() const { return m_total; }
    // Key of a row (0 when the row is not loaded).
    int keyAt(int row) const;
    // Reads the rows of keys again where they are shown, in one statement;
    // false when the read fails.
    bool rereadRows(const QList<int> &keys);
    const QVector<int> &keys() const { return m_keys; }
    QString columnName(int column) const;
    bool lastReadFailed() const { return m_failed; }

    // The text a list shows for a value of a column: dates without the
    // time when it is midnight, and no date at all for the zero date (in the
    // paged lists any date of 1900 or earlier, in the DB grid a date before
    // 1899-12-31); numbers to fifteen significant digits.
    static QString cellText(const ListColumn &c, const QVariant &v, bool dbGrid = false);
    static QString numberText(double value);
    // A colour written $00BBGGRR.
    static QColor fromBgr(quint32 bgr);

private:
    // Reads a statement's rows into row texts and keys; the sort value of
    // the last row read goes to lastSortValue when the list gives one.
    bool readRows(const BuiltQuery &bq, QVector<QVector<QVariant>> &rows, QVector<int> &keys, QVector<QVariant> *sortValues);
    void appendRows(const QVector<QVector<QVariant>> &rows, const QVector<int> &keys);
    // A number that changes whenever the database does (this connection's
    // writes and other connections' commits).
    static QString changeStamp();
    // A list sorted by a column after a change: the rows that now sort among
    // those read and are not shown yet (renamed or added) go to their place.
    void takeRowsMovedIn();
    // The next batch of a list sorted by a column, skipping rows shown.
    void fetchAfterRow();

    QList<ListColumn> m_columns;
    QString m_key;
    int m_total = 0;
    std::optional<ListQueryBuilder> m_builder;
    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_keys;
    QVariant m_lastSortValue;   // the sort column's value in the last row read
    int m_lastKey = 0;          // and its key
    QSet<int> m_shown;          // keys of the rows shown (a list sorted by a column)
    QString m_stamp;            // changeStamp() when the last batch was read
    bool m_ended = false;       // a list sorted by a column: no row after the last read
    QColor m_stripe;
    bool m_failed = false;
    bool m_inReset = false;   // no nested reads while a change is announced
};
