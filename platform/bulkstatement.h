#pragma once
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

// A statement run over and over in one bulk write (the rows of a workbook
// import) on the program's connection: prepared once, every value handed to
// SQLite by position. Qt's binding names each value it keeps and hands texts
// over as UTF-16 to be converted again, which over 100,000 rows of 20 values
// costs a good part of what SQLite itself takes. A value bound again
// unchanged is left as it stands: SQLite plans a statement anew whenever a
// LIKE pattern is bound, which would otherwise happen on every row.
// Values are bound as SqlQuery binds them (dates in their stored form); failures are logged under the
// data layer's category, and a placeholder left without a value fails the
// statement.
class BulkStatement
{
public:
    explicit BulkStatement(const QString &sql);
    ~BulkStatement();
    BulkStatement(const BulkStatement &) = delete;
    BulkStatement &operator=(const BulkStatement &) = delete;

    // Whether it could be prepared; if not, lastError() says why.
    bool isValid() const { return m_statement != nullptr; }
    // The value of the index-th placeholder, counted from 0 in the order
    // they stand in the text.
    void bind(int index, const QVariant &value);
    // The index of the placeholder named ":name" (name without the colon),
    // -1 when the text names none so.
    int placeholder(const QString &name) const;
    // A run that SQLite's progress handler cuts off is no failure to log:
    // the caller set the handler to end it; interrupted() then says so.
    void setInterruptible(bool interruptible) { m_interruptible = interruptible; }
    bool interrupted() const { return m_interrupted; }
    // Runs it with the values bound: false (logged) when it failed. The
    // first row it gives, if any, is kept.
    bool run();
    bool found() const { return !m_row.isEmpty(); }
    QVariant value(int column) const { return m_row.value(column); }
    // Rows the last run inserted, changed or deleted.
    qint64 changes() const { return m_changes; }
    QSqlError lastError() const { return m_error; }
    const QString &sql() const { return m_sql; }

private:
    bool failed(const QString &what, int code);

    QString m_sql;
    sqlite3_stmt *m_statement = nullptr;
    QList<QVariant> m_bound;
    QList<bool> m_set;
    QList<QVariant> m_row;
    qint64 m_changes = 0;
    bool m_interruptible = false;
    bool m_interrupted = false;
    QSqlError m_error;
};
