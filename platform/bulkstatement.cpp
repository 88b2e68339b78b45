/*
 * Keeps one prepared SQLite statement and runs it repeatedly: values are bound by position,
 * ready() checks them, the statement is stepped, and ended() resets it with its values still
 * bound. m_set tells which placeholders have a value, m_remembered where m_bound may be compared
 * with a new one. The column accessors read the statement's current row, so they belong inside the
 * callback of runEach(), while the row kept by run() outlives the reset.
 */
#include "bulkstatement.h"

#include "datalog.h"
#include "dbfailures.h"
#include "dbconnection.h"
#include "sqlitevalue.h"
#include "sqlquery.h"

#include <QTime>
#include <sqlite3.h>

BulkStatement::BulkStatement(const QString &sql) : m_sql(sql)
{
    sqlite3 *db = DbConnection::handle();
    if (!db) {
        failed(QStringLiteral("no connection"), SQLITE_MISUSE);
        return;
    }
    const QByteArray text = sql.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr)
        != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        failed(QString::fromUtf8(sqlite3_errmsg(db)), code);
        return;
    }
    const int count = sqlite3_bind_parameter_count(m_statement);
    m_bound.resize(count);
    // With no placeholder set yet, the first run is refused until each has been bound.
    m_set.fill(false, count);
    m_remembered.fill(false, count);
}

BulkStatement::~BulkStatement()
{
    // Finalizing a null statement does nothing, so a failed prepare needs no check.
    sqlite3_finalize(m_statement);
}

sqlite3 *BulkStatement::connection() const
{
    return m_statement ? sqlite3_db_handle(m_statement) : nullptr;
}

bool BulkStatement::bindable(int index) const
{
    // The binds silently ignore an index outside the range, including the -1 that placeholder()
    // gives for an unknown name.
    return m_statement && index >= 0 && index < m_bound.size();
}

void BulkStatement::bind(int index, const QVariant &given)
{
    if (!bindable(index))
        return;
    // Dates in their stored form, as every statement of the data layer.
    QVariant value = given;
    if (given.typeId() == QMetaType::QDateTime)
        value = SqlQuery::dateText(given.toDateTime());
    else if (given.typeId() == QMetaType::QDate)
        value = SqlQuery::dateText(given.toDate());
    // The types are compared too, because an integer 1 and a real 1.0 are equal as QVariants but
    // are different values to SQLite.
    if (m_set.at(index) && m_remembered.at(index) && m_bound.at(index).typeId() == value.typeId()
        && m_bound.at(index) == value)
        return;
    // SQLite counts parameters from 1, so index 0 is its parameter 1.
    const int rc = SqliteValue::bind(m_statement, index + 1, value);
    // A value that could not be bound counts as none: the run fails.
    m_set[index] = rc == SQLITE_OK;
    m_remembered[index] = true;
    m_bound[index] = value;
}

void BulkStatement::bindText(int index, const QString &text)
{
    if (!bindable(index))
        return;
    // The length is in bytes, two for each UTF-16 unit: 5 units give 10. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the caller's string may go away before the run.
    const int rc = text.isNull() ? sqlite3_bind_null(m_statement, index + 1)
                                 : sqlite3_bind_text16(m_statement, index + 1, text.utf16(),
                                                       int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    m_set[index] = rc == SQLITE_OK;
    // m_bound still holds the older value. Were it trusted after bind(0, "a") and bindText(0,
    // "b"), another bind(0, "a") would be skipped and "b" would stay.
    m_remembered[index] = false;
}

void BulkStatement::bindReal(int index, double value)
{
    if (!bindable(index))
        return;
    m_set[index] = sqlite3_bind_double(m_statement, index + 1, value) == SQLITE_OK;
    m_remembered[index] = false;
}

void BulkStatement::bindInteger(int index, qint64 value)
{
    if (!bindable(index))
        return;
    m_set[index] = sqlite3_bind_int64(m_statement, index + 1, value) == SQLITE_OK;
    m_remembered[index] = false;
}

void BulkStatement::clearValues()
{
    if (m_statement)
        sqlite3_clear_bindings(m_statement);
    // SQLite itself would run with NULL for a cleared parameter; these flags make ready() refuse
    // instead.
    m_set.fill(false);
    m_remembered.fill(false);
}

int BulkStatement::placeholder(const QString &name) const
{
    if (!m_statement)
        return -1;
    // SQLite answers 0 for an unknown name and counts from 1, so subtracting 1 gives both the -1
    // and the index the binds take.
    return sqlite3_bind_parameter_index(m_statement, (QLatin1Char(':') + name).toUtf8().constData()) - 1;
}

bool BulkStatement::ready()
{
    // The last run's results go first, so a refused run leaves no old row or count behind.
    m_row.clear();
    m_changes = 0;
    m_interrupted = false;
    // The error kept from the failed prepare is reported again at each attempt to run.
    if (!m_statement)
        return failed(m_error.databaseText(), m_error.nativeErrorCode().toInt());
    for (int i = 0; i < m_set.size(); ++i) {
        // The message counts from 1: index 2 is reported as parameter 3.
        if (!m_set.at(i))
            return failed(QStringLiteral("parameter %1 has no value").arg(i + 1), SQLITE_RANGE);
    }
    return true;
}

bool BulkStatement::run()
{
    if (!ready())
        return false;
    // One step completes a statement that gives no rows; one that gives rows is stopped after its
    // first.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(m_statement); c < n; ++c)
            m_row << SqliteValue::column(m_statement, c);
    }
    return ended(rc);
}

bool BulkStatement::runEach(const std::function<bool()> &row)
{
    if (!ready())
        return false;
    int rc = sqlite3_step(m_statement);
    while (rc == SQLITE_ROW) {
        if (!row()) {
            // Stopping early at the callback's wish counts as success in ended().
            rc = SQLITE_DONE;
            break;
        }
        rc = sqlite3_step(m_statement);
    }
    return ended(rc);
}

bool BulkStatement::isNullAt(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 BulkStatement::integerAt(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double BulkStatement::realAt(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString BulkStatement::textAt(int column) const
{
    // NULL becomes a null QString, which bindText() would bind as NULL again.
    if (isNullAt(column))
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

bool BulkStatement::ended(int rc)
{
    sqlite3 *db = sqlite3_db_handle(m_statement);
    if (rc == SQLITE_DONE)
        m_changes = sqlite3_changes64(db);
    // Reset at once, so that a read ends here and holds nothing; the
    // values stay bound.
    sqlite3_reset(m_statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_row.clear();
        // An expected interruption is neither logged nor noted, and lastError() stays as it was.
        m_interrupted = m_interruptible && rc == SQLITE_INTERRUPT;
        if (m_interrupted)
            return false;
        // The reset leaves the failed step's error on the connection, so its message and code can
        // still be read here.
        return failed(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    }
    return true;
}

bool BulkStatement::failed(const QString &what, int code)
{
    m_error = QSqlError(QStringLiteral("statement failed"), what, QSqlError::StatementError, QString::number(code));
    DbFailures::note(code);
    qCWarning(lcData).noquote() << "statement failed:" << what << "| SQL:" << m_sql;
    return false;
}
