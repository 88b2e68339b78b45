#pragma once
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>

struct sqlite3;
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
    // The connection it was prepared on (null when it was not).
    sqlite3 *connection() const;
    // The value of the index-th placeholder, counted from 0 in the order
    // they stand in the text.
    void bind(int index, const QVariant &value);
    // The same for a value of a known type, handed to SQLite as it is: a
    // statement run for every line of a bill binds its cells without a
    // QVariant made and compared for each. A null text binds NULL.
    void bindText(int index, const QString &text);
    void bindReal(int index, double value);
    void bindInteger(int index, qint64 value);
    // Forgets every value bound, so that a placeholder the next run leaves
    // without one fails it rather than running with a value of an earlier
    // use.
    void clearValues();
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
    // Runs it and calls row() on every row it gives, until row() returns
    // false; the row is read with the accessors below while row() runs.
    // False (logged) when it failed.
    bool runEach(const std::function<bool()> &row);
    bool isNullAt(int column) const;
    qint64 integerAt(int column) const;
    double realAt(int column) const;
    QString textAt(int column) const;
    bool found() const { return !m_row.isEmpty(); }
    QVariant value(int column) const { return m_row.value(column); }
    // Rows the last run inserted, changed or deleted.
    qint64 changes() const { return m_changes; }
    QSqlError lastError() const { return m_error; }
    const QString &sql() const { return m_sql; }

private:
    bool failed(const QString &what, int code);
    bool bindable(int index) const;
    // Starts a run: false (logged) without a statement or with a
    // placeholder left without a value.
    bool ready();
    // Ends a run: the statement reset, the result told.
    bool ended(int rc);

    QString m_sql;
    sqlite3_stmt *m_statement = nullptr;
    QList<QVariant> m_bound;
    // Whether the placeholder has a value, and whether m_bound holds it
    // (values of the typed binds are not kept to compare).
    QList<bool> m_set;
    QList<bool> m_remembered;
    QList<QVariant> m_row;
    qint64 m_changes = 0;
    bool m_interruptible = false;
    bool m_interrupted = false;
    QSqlError m_error;
};
