/*
 * Runs one SQL text with named values over the default connection, in two ways. open(),
 * openScrollable() and exec() go through prepareAndRun() and Qt's driver, while openDirect() binds
 * and steps the SQLite statement under m_query itself. Both start in prepare(), which reuses the
 * statement while the text and cursor kind stay the same. While m_direct is set, next() and
 * value() read from SQLite, otherwise from m_query. A kept statement is lent to the query and goes
 * back to StatementCache through giveBack() when the text changes, the query is assigned over or
 * it is destroyed.
 */
#include "sqlquery.h"

#include "datalog.h"
#include "dbfailures.h"
#include "sqlitevalue.h"
#include "statementcache.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariantMap>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace {
QSqlQuery programQuery()
{
    // The false keeps Qt from opening a closed connection as a side effect of making a query.
    return QSqlQuery(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false));
}

qint64 g_prepares = 0;
} // namespace

SqlQuery::SqlQuery()
    : m_query(programQuery())
{
}

SqlQuery::SqlQuery(const QString &sql, Statement statement)
    : SqlQuery()
{
    m_sql = sql;
    m_keep = statement == Statement::Kept;
}

// The fields start from their default values, so the assignment finds nothing lent or open to give
// back.
SqlQuery::SqlQuery(SqlQuery &&other) noexcept
{
    *this = std::move(other);
}

SqlQuery &SqlQuery::operator=(SqlQuery &&other) noexcept
{
    // Without this check a self-move would give away the statement still in use.
    if (this == &other)
        return *this;
    // Our own statement goes back before m_query is overwritten; it needs no replacement, as
    // other's query moves in next.
    giveBack(false);
    m_query = std::move(other.m_query);
    m_sql = std::move(other.m_sql);
    m_preparedSql = std::move(other.m_preparedSql);
    m_present = std::move(other.m_present);
    m_plan = std::move(other.m_plan);
    m_planned = other.m_planned;
    m_params = std::move(other.m_params);
    m_optional = std::move(other.m_optional);
    m_error = std::move(other.m_error);
    m_keep = other.m_keep;
    // Exchanged, not copied: if other still held these, its destructor would reset and give back a
    // statement that is now ours.
    m_lent = std::exchange(other.m_lent, false);
    m_direct = std::exchange(other.m_direct, nullptr);
    // What is left of other still works as a query without a statement.
    other.m_query = programQuery();
    // A null prepared text makes other's next run prepare again and work out its plan anew.
    other.m_preparedSql = QString();
    return *this;
}

SqlQuery::~SqlQuery()
{
    giveBack(false);
}

void SqlQuery::giveBack(bool again)
{
    // A direct run must end first, so the statement is not handed on in the middle of its rows. A
    // statement that is not lent stays in m_query.
    endDirect();
    if (!m_lent)
        return;
    m_lent = false;
    m_query.finish();
    StatementCache::give(m_preparedSql, std::move(m_query));
    m_preparedSql = QString();
    if (again)
        m_query = programQuery();
}

qint64 SqlQuery::prepares()
{
    return g_prepares;
}

void SqlQuery::setSql(const QString &sql)
{
    close();
    // Has to come before m_preparedSql is reset below, since that text is the key the statement is
    // kept under.
    giveBack(true);
    m_sql = sql;
    m_params.clear();
    m_optional.clear();
    // A statement given anew starts without values, even with the same
    // text: a value left out must not be the one bound before.
    m_preparedSql = QString();
}

QString SqlQuery::dateText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString SqlQuery::dateText(const QDate &d)
{
    // A plain date is stored as its midnight, 2024-03-05 as "2024-03-05 00:00:00", so it compares
    // as text with stored date-times.
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Tries the stored form, then ISO, then the date part alone; empty or unreadable text gives an
// invalid QDateTime.
QDateTime SqlQuery::parseDate(const QVariant &v)
{
    const QString s = v.toString();
    if (s.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    QVariant v = value;
    if (value.typeId() == QMetaType::QDateTime)
        v = dateText(value.toDateTime());
    else if (value.typeId() == QMetaType::QDate)
        v = dateText(value.toDate());
    // Only a new name changes the order of m_params and makes the plan stale; a new value for a
    // known name leaves the plan usable.
    const auto at = m_params.find(key);
    if (at == m_params.end()) {
        m_params.insert(key, v);
        m_planned = false;
    } else {
        *at = v;
    }
    // A plain bind() makes the parameter required again, which is why bindOptional() adds its mark
    // after calling bind().
    m_optional.remove(key);
    return *this;
}

SqlQuery &SqlQuery::bindOptional(const QString &name, const QVariant &value)
{
    bind(name, value);
    m_optional.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name);
    return *this;
}

// Goes from match to match: for key "a" in "x=:ab AND y=:a" the first match is followed by b and
// passed over, the second ends the text and counts.
bool SqlQuery::names(const QString &key) const
{
    static const QRegularExpression nameEnd(QStringLiteral("[^A-Za-z0-9_]"));
    const QString ph = QLatin1Char(':') + key;
    // Only a whole name counts (":a" must not match ":ab").
    for (qsizetype at = m_sql.indexOf(ph); at >= 0; at = m_sql.indexOf(ph, at + 1)) {
        const qsizetype after = at + ph.size();
        if (after >= m_sql.size() || nameEnd.match(m_sql.mid(after, 1)).hasMatch())
            return true;
    }
    return false;
}

namespace {
// The parameters a statement names, outside its quoted texts and comments.
QStringList placeholders(const QString &sql)
{
    QStringList found;
    const qsizetype n = sql.size();
    const auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A quoted text or name ends at its closing quote; a doubled
            // quote inside stays in it.
            for (++i; i < n; ++i) {
                // In 'a'':b' the doubled quote is stepped over as a pair, so :b is still inside
                // the text and is not taken for a parameter.
                if (sql.at(i) != c)
                    continue;
                if (i + 1 < n && sql.at(i + 1) == c)
                    ++i;
                else
                    break;
            }
        } else if (c == QLatin1Char('[')) {
            // An unclosed bracket or comment ends the scan with the names found so far.
            i = sql.indexOf(QLatin1Char(']'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            i = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && nameChar(sql.at(i + 1))
                   && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype end = i + 1;
            while (end < n && nameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!found.contains(name))
                found << name;
            // Left on the name's last character, as the loop's own ++i moves past it.
            i = end - 1;
        }
    }
    return found;
}

// The same, kept for the texts run again: a list reads each page through a
// query made anew with the same text, and looking through a long text
// costs more than finding it kept. Kept per thread, as a query is made and
// run on the thread of its connection.
QStringList placeholdersKept(const QString &sql)
{
    thread_local QHash<QString, QStringList> kept;
    if (const auto it = kept.constFind(sql); it != kept.cend())
        return *it;
    // Bounds the memory used when texts vary; a text dropped here is just scanned again at its
    // next use.
    if (kept.size() >= 256)
        kept.clear();
    return *kept.insert(sql, placeholders(sql));
}
} // namespace

bool SqlQuery::prepare(bool forwardOnly)
{
    m_error.clear();
    endDirect();
    m_query.finish();
    // Run again with the same text, the statement keeps its prepared form
    // and only the values are bound anew: a loop over a bill's lines
    // prepares its statement once.
    if (m_preparedSql.isNull() || m_preparedSql != m_sql || m_query.isForwardOnly() != forwardOnly) {
        // Gives the old statement back under its old text and, if it was lent, gets a fresh query
        // to prepare on.
        giveBack(true);
        m_preparedSql = QString();
        m_present.clear();
        m_planned = false;
        std::optional<QSqlQuery> kept;
        // A scrollable cursor is never taken from the cache, nor lent to it below.
        if (m_keep && forwardOnly)
            kept = StatementCache::take(m_sql, forwardOnly, m_query.driver());
        if (kept) {
            m_query = std::move(*kept);
        } else {
            // Qt wants the cursor kind set before the statement is prepared.
            m_query.setForwardOnly(forwardOnly);
            ++g_prepares;
        }
        if (!kept && !m_query.prepare(m_sql)) {
            m_error = m_query.lastError().text();
            // m_preparedSql is still null here, so the next run tries to prepare again.
            logFailure(m_query.lastError().nativeErrorCode().toInt());
            return false;
        }
        m_preparedSql = m_sql;
        // A statement prepared just now is marked as well as one taken from the cache; this is how
        // it first gets there.
        m_lent = m_keep && forwardOnly;
        for (const QString &name : placeholdersKept(m_sql))
            m_present.insert(name, {true, QLatin1Char(':') + name});
    }
    if (!m_planned) {
        // Checked only when the plan is made: names leave m_params only in setSql(), which forces
        // a new prepare. Entries with named false are bound names the text lacks, and need no
        // value.
        for (auto it = m_present.cbegin(); it != m_present.cend(); ++it) {
            if (it->named && !m_params.contains(it.key())) {
                m_error = QStringLiteral("参数 :%1 没有绑定值").arg(it.key());
                logFailure(0);
                return false;
            }
        }
        m_plan.clear();
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
            auto present = m_present.constFind(it.key());
            // A bound name the scan did not list is looked up once with names(), and the answer is
            // kept in m_present for later plans.
            if (present == m_present.constEnd())
                present = m_present.insert(it.key(), {names(it.key()), QLatin1Char(':') + it.key()});
            m_plan.append(*present);
        }
        m_planned = true;
    }
    return true;
}

bool SqlQuery::prepareAndRun(bool forwardOnly)
{
    if (!prepare(forwardOnly))
        return false;
    // m_plan was built by walking m_params, a map sorted by key, so both iterators stay on the
    // same parameter.
    auto placeholder = m_plan.cbegin();
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it, ++placeholder) {
        if (placeholder->named)
            m_query.bindValue(placeholder->text, it.value());
        else if (!m_optional.contains(it.key()))
            qCWarning(lcData).noquote() << "parameter" << placeholder->text << "is not in the statement:" << m_sql;
    }
    if (!m_query.exec()) {
        m_error = m_query.lastError().text();
        logFailure(m_query.lastError().nativeErrorCode().toInt());
        return false;
    }
    return true;
}

// The statement still belongs to m_query and must not be finalized by the caller. Null when the
// driver's handle is not an SQLite statement.
sqlite3_stmt *SqlQuery::statement() const
{
    const QSqlResult *result = m_query.result();
    const QVariant h = result ? result->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(h.constData());
}

// Only prepares and binds. The statement first runs at next(), so a failure while running shows
// there and not in this result.
bool SqlQuery::openDirect()
{
    if (!prepare(true))
        return false;
    sqlite3_stmt *st = statement();
    if (!st) {
        m_error = QStringLiteral("the statement has no SQLite handle");
        logFailure(0);
        return false;
    }
    // SQLite refuses to bind to a statement that is in the middle of a run, and a reset alone
    // keeps the old values; hence both calls, in this order.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    auto placeholder = m_plan.cbegin();
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it, ++placeholder) {
        if (!placeholder->named) {
            if (!m_optional.contains(it.key()))
                qCWarning(lcData).noquote() << "parameter" << placeholder->text << "is not in the statement:" << m_sql;
            continue;
        }
        // SQLite's parameter names include the colon, as the placeholder text does; 0 means it
        // knows no such parameter.
        const int at = sqlite3_bind_parameter_index(st, placeholder->text.toUtf8().constData());
        if (at > 0 && SqliteValue::bind(st, at, it.value()) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
            logFailure(sqlite3_errcode(sqlite3_db_handle(st)));
            return false;
        }
    }
    // Set last, so that after a failed bind next() and value() do not take the statement for an
    // open one.
    m_direct = st;
    return true;
}

int SqlQuery::column(const QString &name) const
{
    if (!m_direct)
        return -1;
    return placeIn(columnNames(), name);
}

int SqlQuery::placeIn(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList SqlQuery::columnNames() const
{
    QStringList names;
    for (int i = 0, n = m_direct ? sqlite3_column_count(m_direct) : 0; i < n; ++i)
        names << QString::fromUtf8(sqlite3_column_name(m_direct, i));
    return names;
}

// Clears m_direct as it resets, so a second call does nothing. The statement stays prepared for
// another run.
void SqlQuery::endDirect()
{
    if (m_direct)
        sqlite3_reset(std::exchange(m_direct, nullptr));
}

void SqlQuery::logFailure(int code) const
{
    DbFailures::note(code);
    // The SQL is logged without its bound values.
    qCWarning(lcData).noquote() << "statement failed:" << m_error << "| SQL:" << m_sql;
}

bool SqlQuery::open()
{
    return prepareAndRun(true);
}

bool SqlQuery::openScrollable()
{
    return prepareAndRun(false);
}

bool SqlQuery::exec()
{
    return prepareAndRun(true);
}

// On a direct run false means either the end of the rows or a failure; lastError() is empty only
// for the former, as prepare() cleared it.
bool SqlQuery::next()
{
    if (!m_direct)
        return m_query.next();
    const int rc = sqlite3_step(m_direct);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_direct)));
        logFailure(rc);
    }
    // Comes after the error is read, since it clears m_direct.
    endDirect();
    return false;
}

// Ends the cursor but keeps the prepared statement and the values, so the query can be opened
// again.
void SqlQuery::close()
{
    endDirect();
    m_query.finish();
}

// Looks the name up at every call; for many rows, find the place once and use value(int). An
// unknown field gives an invalid variant.
QVariant SqlQuery::value(const QString &field) const
{
    const int i = m_direct ? column(field) : m_query.record().indexOf(field);
    return i < 0 ? QVariant() : value(i);
}

QVariant SqlQuery::value(int index) const
{
    if (!m_direct)
        return m_query.value(index);
    // None as the driver gives it: a null text.
    const int type = sqlite3_column_type(m_direct, index);
    if (type == SQLITE_NULL)
        return QVariant(QMetaType::fromType<QString>());
    return SqliteValue::column(m_direct, index, type);
}

QString SqlQuery::str(const QString &field) const
{
    return value(field).toString();
}

// A null, a missing field and text that is no number all give 0; use value() to tell them apart.
int SqlQuery::integer(const QString &field) const
{
    return value(field).toInt();
}

double SqlQuery::real(const QString &field) const
{
    return value(field).toDouble();
}

QDateTime SqlQuery::dateTime(const QString &field) const
{
    return parseDate(value(field));
}

// Answered by the driver's query, so it does not cover rows stepped through openDirect().
int SqlQuery::numRowsAffected() const
{
    return m_query.numRowsAffected();
}

QVariant SqlQuery::lastInsertId() const
{
    return m_query.lastInsertId();
}

// An invalid result can mean a failure or no row; ok tells which, being true when the statement
// opened.
QVariant SqlQuery::scalar(const QString &sql, const QVariantMap &params, bool *ok, Statement statement)
{
    SqlQuery q(sql, statement);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    const bool ran = q.open();
    if (ok)
        *ok = ran;
    if (ran && q.next())
        return q.value(0);
    return {};
}

// error is written only on failure, so a caller's earlier text survives a success.
bool SqlQuery::run(const QString &sql, const QVariantMap &params, QString *error)
{
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    const bool ok = q.exec();
    if (!ok && error)
        *error = q.lastError();
    return ok;
}
