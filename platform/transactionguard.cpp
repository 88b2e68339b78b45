/*
 * Nests transactions on the default connection: the outermost guard runs BEGIN IMMEDIATE, and a
 * guard made while it is active sets a savepoint named after its level. A guard destroyed without
 * a successful commit rolls its level back. One that could not begin keeps writes refused until
 * the last such guard is gone. The depth is a plain shared counter, so guards must end in reverse
 * order of their making.
 */
#include "transactionguard.h"

#include "datalog.h"
#include "dbfailures.h"
#include "dbconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {
int g_depth = 0;
int g_refusing = 0;   // guards alive whose transaction did not begin

bool runSql(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false));
    if (q.exec(sql))
        return true;
    DbFailures::note(q.lastError().nativeErrorCode().toInt());
    qCWarning(lcData).noquote() << "statement failed:" << q.lastError().text() << "| SQL:" << sql;
    return false;
}

QString savepoint(int level)
{
    return QStringLiteral("qv_sp%1").arg(level);
}
} // namespace

TransactionGuard::TransactionGuard()
{
    m_level = g_depth + 1;
    // IMMEDIATE takes the write lock at once, so a busy database fails here and not at a later
    // write. With g_depth at 1 the new guard is level 2 and runs SAVEPOINT qv_sp2.
    m_active = (m_level == 1) ? runSql(QStringLiteral("BEGIN IMMEDIATE"))
                              : runSql(QStringLiteral("SAVEPOINT ") + savepoint(m_level));
    if (m_active) {
        g_depth = m_level;
        return;
    }
    m_refusing = true;
    if (g_refusing++ == 0)
        DbConnection::refuseWrites(true);
}

TransactionGuard::~TransactionGuard()
{
    rollback();
    if (m_refusing && --g_refusing == 0)
        DbConnection::refuseWrites(false);
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    return settle((m_level == 1) ? runSql(QStringLiteral("COMMIT"))
                                 : runSql(QStringLiteral("RELEASE ") + savepoint(m_level)));
}

bool TransactionGuard::settle(bool committed)
{
    // A COMMIT that fails can leave the transaction open; m_active is still true here, so
    // rollback() does its work.
    if (!committed) {
        rollback();
        return false;
    }
    m_active = false;
    g_depth = m_level - 1;
    return true;
}

bool TransactionGuard::commitBeside(const std::function<bool(const std::function<bool()> &)> &beside)
{
    // A savepoint has no COMMIT to hand to beside, so an inner level is released the usual way.
    if (!m_active || m_level != 1)
        return commit();
    // Looked up here: Qt names its connections per thread.
    sqlite3 *db = DbConnection::handle();
    if (!db)
        return commit();
    // Stays as the logged reason when beside returns false without calling the function it was
    // given.
    QByteArray why = "the commit was not run";
    int code = 0;
    const bool ok = beside([db, &why, &code] {
        code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            return true;
        why = sqlite3_errmsg(db);
        return false;
    });
    if (!ok) {
        DbFailures::note(code);
        qCWarning(lcData).noquote() << "statement failed:" << QString::fromUtf8(why) << "| SQL: COMMIT";
    }
    return settle(ok);
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    // A full disk or an I/O error makes SQLite roll the whole transaction
    // back by itself: then nothing is left to roll back, at any level.
    sqlite3 *db = DbConnection::handle();
    if (db && sqlite3_get_autocommit(db)) {
        if (m_level == 1)
            qCInfo(lcData).noquote() << "the transaction was already rolled back by the database";
    } else if (m_level == 1) {
        runSql(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; RELEASE then
        // removes it.
        runSql(QStringLiteral("ROLLBACK TO ") + savepoint(m_level));
        runSql(QStringLiteral("RELEASE ") + savepoint(m_level));
    }
    m_active = false;
    g_depth = m_level - 1;
}

int TransactionGuard::depth()
{
    return g_depth;
}
