#pragma once
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct sqlite3_stmt;

// The thin query type every operation uses on the one connection: keeps its
// SQL text and named parameters at hand, writes dates in the stored form
// "yyyy-MM-dd hh:mm:ss", and tells whether it worked. Values are always
// bound, never spliced into the text.
class SqlQuery
{
public:
    // Kept: the prepared statement is given to StatementCache when the
    // query is done with it, and a query of the same text made later takes
    // it from there rather than preparing it again (for statements a
    // window runs every time it is made anew). Only a forward-only cursor
    // is kept.
    enum class Statement { Once, Kept };

    SqlQuery();
    explicit SqlQuery(const QString &sql, Statement statement = Statement::Once);
    // A statement is used by one query at a time.
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;
    SqlQuery(SqlQuery &&other) noexcept;
    SqlQuery &operator=(SqlQuery &&other) noexcept;
    ~SqlQuery();

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // name with or without the leading ':'. A parameter that the text does
    // not name is not bound, and is logged as a warning when the statement
    // runs: it is a programming error.
    SqlQuery &bind(const QString &name, const QVariant &value);
    // For a statement put together from optional pieces: the value is bound
    // when the text names it, and silently left out when it does not.
    SqlQuery &bindOptional(const QString &name, const QVariant &value);

    bool open();   // a statement that returns rows; the cursor is before the first row
    // The same, its rows then stepped and read straight through SQLite by
    // next() and value(int): Qt's driver would build the statement's record
    // at every run and hand every text over converted to UTF-16 and copied
    // again, which costs a page of a list more than SQLite's reading it.
    // Values come as the driver gives them (a whole number as qlonglong, a
    // text as QString, a missing value as a null QString); only the columns'
    // places (column()) are known, not the statement's record.
    bool openDirect();
    // The place of the column named name (case aside) in a statement opened
    // directly; -1 when it has none.
    int column(const QString &name) const;
    // The names of its columns, in their order.
    QStringList columnNames() const;
    // The place of name (case aside) among names read once by
    // columnNames(), for a reader that looks up many columns; -1 when absent.
    static int placeIn(const QStringList &names, const QString &name);
    // The same with a cursor that goes both ways, for a model that shows
    // the rows (QSqlQueryModel::setQuery(std::move(query()))).
    bool openScrollable();
    bool exec();   // any other statement
    bool next();
    void close();

    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    QString str(const QString &field) const;
    int integer(const QString &field) const;
    double real(const QString &field) const;
    QDateTime dateTime(const QString &field) const;
    int numRowsAffected() const;
    QVariant lastInsertId() const;
    QString lastError() const { return m_error; }
    QSqlQuery &query() { return m_query; }

    // The stored text of a date-time value.
    static QString dateText(const QDateTime &dt);
    static QString dateText(const QDate &d);
    static QDateTime parseDate(const QVariant &v);

    // First column of the first row, or an invalid variant.
    static QVariant scalar(const QString &sql, const QVariantMap &params = {}, bool *ok = nullptr,
                           Statement statement = Statement::Once);
    // Executes one statement; false on failure.
    static bool run(const QString &sql, const QVariantMap &params = {}, QString *error = nullptr);

    // How many statements queries prepared through the driver since the
    // process started (a kept statement taken again is not prepared).
    static qint64 prepares();

private:
    bool prepareAndRun(bool forwardOnly);
    // Prepares the text (or takes it kept) and checks its values are all
    // given: the first half of prepareAndRun.
    bool prepare(bool forwardOnly);
    // The SQLite statement under m_query, once prepared.
    sqlite3_stmt *statement() const;
    // Ends a direct run: its statement reset, nothing left open.
    void endDirect();
    // Gives a kept statement back to StatementCache; with again, the query
    // gets a new statement of its own for what it runs next.
    void giveBack(bool again);
    // Whether the text names the parameter.
    bool names(const QString &key) const;
    // code: SQLite's result code (0: not SQLite's failure).
    void logFailure(int code) const;
    QSqlQuery m_query;
    QString m_sql;
    QString m_preparedSql;           // the text m_query holds prepared; null when none
    // A parameter of the prepared text: whether the text names it, and its
    // placeholder as bound (":name"), made once for every run.
    struct Placeholder
    {
        bool named = false;
        QString text;
    };
    QHash<QString, Placeholder> m_present;  // parameter -> its placeholder
    // The placeholders of m_params in their order, worked out at the first
    // run of the prepared text and kept while no other parameter is bound:
    // a statement run for every line of a bill binds without looking up.
    QList<Placeholder> m_plan;
    bool m_planned = false;
    QMap<QString, QVariant> m_params;
    QSet<QString> m_optional;
    QString m_error;
    bool m_keep = false;     // Statement::Kept
    bool m_lent = false;     // m_query holds a statement to give back
    sqlite3_stmt *m_direct = nullptr;   // opened by openDirect(), stepped by next()
};
