#pragma once
// Makes the nth write (INSERT, UPDATE or DELETE) to any of some tables fail,
// as a full disk or a locked file would, and counts the writes of a save.
#include <QStringList>
#include <QTest>
#include <sqlquery.h>

namespace failingwrites {

inline void failOnWrite(const QStringList &tables, int n)
{
    QVERIFY(SqlQuery::run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS qv_writes (k INTEGER, n INTEGER)")));
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM qv_writes")));
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO qv_writes VALUES (0, :n)"), {{QStringLiteral("n"), n}}));
    for (const QString &t : tables) {
        for (const char *ev : {"INSERT", "UPDATE", "DELETE"}) {
            QVERIFY(SqlQuery::run(
                QStringLiteral("CREATE TEMP TRIGGER qv_w_%1_%2 BEFORE %2 ON main.%1 BEGIN UPDATE qv_writes SET k=k+1; "
                               "SELECT RAISE(ABORT,'refused') WHERE (SELECT k FROM qv_writes)=(SELECT n FROM qv_writes); END")
                    .arg(t, QLatin1String(ev))));
        }
    }
}

inline void stopFailing(const QStringList &tables)
{
    for (const QString &t : tables) {
        for (const char *ev : {"INSERT", "UPDATE", "DELETE"})
            SqlQuery::run(QStringLiteral("DROP TRIGGER IF EXISTS qv_w_%1_%2").arg(t, QLatin1String(ev)));
    }
}

inline int writesSoFar()
{
    return SqlQuery::scalar(QStringLiteral("SELECT k FROM qv_writes")).toInt();
}

} // namespace failingwrites
