#pragma once
// Reading the database in tests: whole tables to compare before and after a
// write, and single numbers.
#include <QSqlRecord>
#include <QTest>
#include <QStringList>
#include <QVariantMap>
#include <sqlquery.h>

namespace dbcheck {

// Every row of the tables, in key order, one text per row.
inline QStringList snapshot(const QStringList &tables)
{
    QStringList rows;
    for (const QString &t : tables) {
        SqlQuery q(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY 1"));
        if (!q.open())
            return {QStringLiteral("cannot read ") + t};
        while (q.next()) {
            QStringList cells{t};
            for (int c = 0; c < q.query().record().count(); ++c)
                cells << q.value(c).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Everything the open database holds: its schema and every row of every
// table, sorted. A virtual table is read through the tables that hold its
// rows (a text index without its row sizes cannot be read whole).
inline QStringList wholeDatabase()
{
    QStringList tables{QStringLiteral("sqlite_master")};
    SqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND sql NOT LIKE 'CREATE VIRTUAL %' "
                              "ORDER BY name"));
    if (!q.open())
        return {QStringLiteral("cannot read the schema")};
    while (q.next())
        tables << q.value(0).toString();
    QStringList rows = snapshot(tables);
    rows.sort();
    return rows;
}

inline int number(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

inline QString text(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toString();
}

// Runs a statement of the test's own setting up; a failure fails the test.
inline void exec(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        QFAIL(qPrintable(error + QStringLiteral(" in ") + sql));
}

// A trigger that makes one kind of statement fail, as a full disk or a
// locked file would.
inline QString refusing(const QString &event, const QString &when = QString())
{
    return QStringLiteral("CREATE TRIGGER qv_fail BEFORE ") + event + (when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when)
           + QStringLiteral(" BEGIN SELECT RAISE(ABORT,'refused'); END");
}

} // namespace dbcheck
