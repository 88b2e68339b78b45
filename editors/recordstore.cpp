/*
 * Builds the SQL for one configured table at run time and turns each outcome, good or bad, into a
 * StoreResult. Table and column names are joined into the statement text, so they are checked
 * first, while values travel as bound parameters. A save converts its values, opens a transaction,
 * settles id and number, runs the caller's prior writes, its own statement and the caller's
 * further writes, then commits. The static functions need no configured store, so the callbacks of
 * a save can use them for rows of other tables.
 */
#include "recordstore.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QLoggingCategory>
#include <QSqlRecord>
#include <QStringList>
#include <clock.h>
#include <documentnumber.h>
#include <modulecounter.h>
#include <moneyamount.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

Q_LOGGING_CATEGORY(lcRecordStore, "quenda.db.records")

RecordField::RecordField(const QString &c, const QString &t)
    : column(c), title(t), kind(kindOf(c))
{
}

RecordField::RecordField(const QString &c, Kind k, const QString &t)
    : column(c), title(t), kind(k)
{
}

RecordField::Kind RecordField::kindOf(const QString &column)
{
    // Upper and lower case count alike, so "dFrom" and "DFrom" are both Date. An empty name gives
    // a null character, matches no letter and ends as Text.
    const QChar first = column.isEmpty() ? QChar() : column.at(0).toLower();
    if (first == QLatin1Char('i'))
        return Integer;
    if (first == QLatin1Char('f'))
        return Real;
    if (first == QLatin1Char('d'))
        return Date;
    return Text;
}

RecordStore::RecordStore(const QString &table, int counterModule)
    : m_table(table), m_counterModule(counterModule)
{
}

bool RecordStore::validNames(QString *why) const
{
    // Identifiers cannot be bound as parameters, so each name that goes into the statement text
    // must pass here first. Table and key are required; the three optional names are checked only
    // when set, because an empty one means the column is left out.
    QStringList names{m_table, m_key};
    for (const QString &c : {m_sortNo, m_sortName, m_number})
        if (!c.isEmpty())
            names << c;
    for (const RecordField &f : m_fields)
        names << f.column;
    for (const QString &n : names) {
        if (!SqlIdent::isValid(n)) {
            *why = QStringLiteral("not a plain name: ") + n;
            return false;
        }
    }
    return true;
}

StoreResult RecordStore::load(int id) const
{
    StoreResult r;
    r.id = id;
    QString why;
    if (!validNames(&why)) {
        r.outcome = StoreResult::DbError;
        r.error = why;
        return r;
    }
    r = readRow(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + m_key + QStringLiteral("=:aiID"),
                id);
    // readRow() hands back a fresh result that replaces the one prepared above, so the id has to
    // be set again, also when the row is missing.
    r.id = id;
    return r;
}

// The statement is run as given, so callers check the names in it beforehand. Only the first row
// is read, which suits a lookup by key.
StoreResult RecordStore::readRow(const QString &sql, int id)
{
    StoreResult r;
    SqlQuery q(sql);
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open()) {
        qCWarning(lcRecordStore) << "load failed:" << q.sql() << q.lastError();
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
        return r;
    }
    if (!q.next()) {
        r.outcome = StoreResult::Missing;
        return r;
    }
    // Names are passed on in the case the driver reports, whereas save() looks up
    // RecordSave::stored by lower-case column.
    const QSqlRecord rec = q.query().record();
    for (int i = 0; i < rec.count(); ++i)
        r.row.insert(rec.fieldName(i), q.value(i));
    return r;
}

// The counterpart of validNames() for the static functions. It touches r only on failure, so a
// caller can return that result as it stands.
bool RecordStore::plainNames(const QStringList &names, StoreResult *r)
{
    for (const QString &name : names) {
        if (!SqlIdent::isValid(name)) {
            qCWarning(lcRecordStore) << "refused: not a table or column name:" << name;
            r->outcome = StoreResult::DbError;
            r->error = QStringLiteral("not a name: ") + name;
            return false;
        }
    }
    return true;
}

bool RecordStore::exists(int id) const
{
    if (!SqlIdent::isValid(m_table) || !SqlIdent::isValid(m_key))
        return false;
    // The selected constant carries no data: a valid value means a row was found, and ok means the
    // query ran. Both are needed for true, so false alone does not prove that the row is absent.
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT 1 FROM ") + m_table + QStringLiteral(" WHERE ")
                                               + m_key + QStringLiteral("=:aiID"),
                                           {{QStringLiteral("aiID"), id}}, &ok);
    return ok && v.isValid();
}

// *out counts only when the result is ok; a figure refused for its size may already have been put
// there. Without stored, no figure beyond the limit can pass.
StoreResult RecordStore::convert(const RecordField &field, const QVariant &value, QVariant *out,
                                 const QVariant &stored)
{
    StoreResult r;
    const QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
    const bool typedText = value.typeId() == QMetaType::QString;
    bool ok = true;
    switch (field.kind) {
    case RecordField::Text:
        *out = value.isNull() ? QString() : value.toString().trimmed();
        return r;
    case RecordField::Integer:
        // A blank text is 0 and leaves ok true, so it is no error, while "12.5" is not a whole
        // number and ends as BadValue. The C locale keeps the reading the same whatever language
        // the user has set.
        if (typedText)
            *out = text.isEmpty() ? 0 : QLocale::c().toLongLong(text, &ok);
        else if (!value.isValid() || value.isNull())
            *out = 0;
        else
            *out = value.toLongLong(&ok);
        break;
    case RecordField::Real:
        if (typedText) {
            *out = text.isEmpty() ? 0.0 : QLocale::c().toDouble(text, &ok);
        } else if (!value.isValid() || value.isNull()) {
            *out = 0.0;
        } else {
            *out = value.toDouble(&ok);
        }
        // The limit applies to each Real field, whether or not it holds money. Text that could not
        // be read skips this test and is reported as BadValue below.
        if (ok && !MoneyAmount::withinLimit(MoneyAmount::fromValue(typedText ? QVariant(text) : *out))) {
            // Beyond the limit a REAL no longer gives every cent back. Only
            // a figure an older file holds, left as it was, is kept: the
            // value read is written back untouched.
            const bool untouched = stored.isValid() && !stored.isNull()
                                   && MoneyAmount::fromValue(stored) == MoneyAmount::fromValue(typedText ? QVariant(text) : *out);
            if (!untouched) {
                r.outcome = StoreResult::Failed;
                r.text = MoneyAmount::tooLargeText(field.title.isEmpty() ? field.column : field.title);
                return r;
            }
            *out = stored;
        }
        break;
    case RecordField::Date: {
        // A QDate becomes midnight of its day, so both date types leave through the same
        // dateText(). Only typed text can fail here: if it cannot be parsed it is BadValue,
        // whereas an invalid QDate simply becomes NULL.
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().isValid() ? QDateTime(value.toDate(), QTime(0, 0)) : QDateTime();
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (typedText && !text.isEmpty()) {
            dt = SqlQuery::parseDate(text);
            ok = dt.isValid();
        }
        // A date nobody gave is stored as no date at all.
        *out = dt.isValid() ? QVariant(SqlQuery::dateText(dt)) : QVariant(QMetaType(QMetaType::QString));
        break;
    }
    }
    if (!ok) {
        r.outcome = StoreResult::BadValue;
        r.field = field.title.isEmpty() ? field.column : field.title;
    }
    return r;
}

// Returns an empty string when the counter cannot be read. As nothing is reserved, another save
// may move the counter before this record is saved; save() then still keeps the proposed text and
// takes its own id.
QString RecordStore::proposedNumber(const QString &prefix, int moduleNo)
{
    bool ok = false;
    const int next = ModuleCounter::proposal(moduleNo, &ok);
    if (!ok)
        return QString();
    return DocumentNumber::make(prefix, moduleNo, DocumentNumber::ShortDate, next, Clock::today());
}

StoreResult RecordStore::save(const RecordSave &record) const
{
    StoreResult r;
    QString why;
    if (!validNames(&why)) {
        r.outcome = StoreResult::DbError;
        r.error = why;
        qCWarning(lcRecordStore) << "save refused:" << why;
        return r;
    }
    const bool isNew = record.id < 1;

    // Every value is converted before anything is written or any id taken.
    QList<QPair<QString, QVariant>> columns;
    for (const RecordField &f : m_fields) {
        // These columns are added separately below; taking them here as well would name them twice
        // in the statement.
        if (f.column == m_key || f.column == m_sortNo || f.column == m_sortName || f.column == m_number)
            continue;
        if (!isNew && f.insertOnly)
            continue;
        QVariant bound;
        // A configured field that is absent from record.values is not left alone: it is converted
        // from an invalid value and written as 0, empty text or a NULL date, in an UPDATE too.
        // Callers must therefore supply each field they want to keep.
        const StoreResult c = convert(f, record.values.value(f.column), &bound, record.stored.value(f.column.toLower()));
        if (!c.ok())
            return c;
        columns.append({f.column, bound});
    }
    if (!m_sortNo.isEmpty())
        columns.prepend({m_sortNo, record.categoryCode.trimmed()});
    if (!m_sortName.isEmpty())
        columns.append({m_sortName, record.categoryName.trimmed()});
    // A link of module 7 to id 42 is written as iFK7 = 42. Such a column must not also be among
    // the configured fields, or it would appear twice.
    for (auto it = record.parentLinks.cbegin(); it != record.parentLinks.cend(); ++it)
        columns.append({QStringLiteral("iFK") + QString::number(it.key()), it.value()});
    // The number bypasses convert() and is only trimmed. An UPDATE writes it as it comes, even
    // blank; filling a blank one is done for new records alone.
    QString number = record.values.value(m_number).toString().trimmed();

    // This must stay ahead of ModuleCounter::next(), so that the id taken is given back along with
    // the rest when a later step returns without commit().
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot begin a transaction");
        qCWarning(lcRecordStore) << "save of" << m_table << "cannot begin a transaction";
        return r;
    }
    int id = record.id;
    if (isNew) {
        id = ModuleCounter::next(m_counterModule);
        if (id < 1) {
            r.outcome = StoreResult::NoCounter;
            r.error = QStringLiteral("no record counter for module ") + QString::number(m_counterModule);
            qCWarning(lcRecordStore) << r.error;
            return r;
        }
        // A number the user typed (or left as proposed) is kept; only an
        // emptied one is made from the new id.
        if (number.isEmpty())
            number = record.newNumber ? record.newNumber(id) : QString::number(id);
    }
    // Added only now because a new record's number may depend on its id. With a category code
    // column already at the front the number goes to position 1, otherwise to 0.
    if (!m_number.isEmpty())
        columns.insert(m_sortNo.isEmpty() ? 0 : 1, {m_number, number});

    // For the columns sSortNo and sNo with key iID, an INSERT gets "(iID,sSortNo,sNo) VALUES
    // (:aiID,:asSortNo,:asNo)" and an UPDATE gets "SET sSortNo=:asSortNo,sNo=:asNo WHERE
    // iID=:aiID". The three lists are filled in one loop, which keeps names and placeholders in
    // step.
    QStringList names, places, sets;
    for (const auto &c : columns) {
        names << c.first;
        places << QStringLiteral(":a") + c.first;
        sets << c.first + QStringLiteral("=:a") + c.first;
    }
    QString sql;
    if (isNew) {
        sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_key + QLatin1Char(',')
              + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (:a") + m_key + QLatin1Char(',')
              + places.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
              + QStringLiteral(" WHERE ") + m_key + QStringLiteral("=:a") + m_key;
    }
    if (record.priorWrite) {
        StoreResult prior = record.priorWrite(id);
        if (!prior.ok()) {
            // A refusal is the user's to mend (told by the editor); anything
            // else is a failure of the database.
            if (prior.outcome != StoreResult::Refused)
                qCWarning(lcRecordStore) << "save of" << m_table << "stopped before its statement:"
                                         << (prior.error.isEmpty() ? prior.message() : prior.error);
            // The caller gets back the id it came with, so a new record stays new and can be saved
            // again; the id taken above is undone with the transaction.
            prior.id = record.id;
            return prior;
        }
    }
    SqlQuery q(sql);
    // Names are bound without the colon: "aiID" fills ":aiID". The key is bound for both
    // statements, as the new row's id or as the UPDATE's condition.
    q.bind(QStringLiteral("a") + m_key, id);
    for (const auto &c : columns)
        q.bind(QStringLiteral("a") + c.first, c.second);
    if (!q.exec()) {
        qCWarning(lcRecordStore) << "save failed:" << sql << q.lastError();
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
        return r;
    }
    if (q.numRowsAffected() < 1) {
        // An UPDATE of a row that someone else deleted meanwhile.
        r.outcome = StoreResult::Missing;
        r.id = record.id;
        return r;
    }
    if (record.alsoWrite) {
        // By now the record's row exists within the transaction, so rows written here can refer to
        // its id, even that of a new record.
        StoreResult further = record.alsoWrite(id);
        if (!further.ok()) {
            qCWarning(lcRecordStore) << "save of" << m_table << "stopped by a further write:"
                                     << (further.error.isEmpty() ? further.message() : further.error);
            further.id = record.id;
            return further;
        }
    }
    if (!tx.commit()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("commit failed");
        qCWarning(lcRecordStore) << "save of" << m_table << "could not be committed";
        return r;
    }
    // Id, inserted and number are filled in only after the commit, so a failed save never reports
    // values that were not kept.
    r.id = id;
    r.inserted = isNew;
    r.number = number;
    return r;
}

// The key here is fixed as iID, whatever key column a store has been given. Columns must be plain
// names and at least one is needed, since they form the SELECT list.
StoreResult RecordStore::readLinked(const QString &table, const QStringList &columns, int id)
{
    StoreResult r;
    if (!plainNames(columns + QStringList{table}, &r))
        return r;
    r = readRow(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table
                    + QStringLiteral(" WHERE iID=:aiID"),
                id);
    r.id = id;
    return r;
}

// Opens no transaction and converts nothing: values must already be in the form to be stored, and
// must not contain iID, which is added here. A caller inside a save has to pass a failure on, so
// that the whole save is undone.
StoreResult RecordStore::insertRow(const QString &table, int counterModule, const QVariantMap &values, int *newId)
{
    StoreResult r;
    QStringList names{QStringLiteral("iID")}, places{QStringLiteral(":aiID")};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        places << QStringLiteral(":a") + it.key();
    }
    // Checked before the counter is touched, so a bad name does not take an id.
    if (!plainNames(names + QStringList{table}, &r))
        return r;
    const int id = ModuleCounter::next(counterModule);
    if (id < 1) {
        qCWarning(lcRecordStore) << "no record counter for module" << counterModule;
        r.outcome = StoreResult::NoCounter;
        return r;
    }
    SqlQuery q(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QLatin1Char(','))
               + QStringLiteral(") VALUES (") + places.join(QLatin1Char(',')) + QLatin1Char(')'));
    q.bind(QStringLiteral("aiID"), id);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(QStringLiteral("a") + it.key(), it.value());
    if (!q.exec()) {
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
        return r;
    }
    r.id = id;
    r.inserted = true;
    // newId may be null, and it is left unchanged on each failure.
    if (newId)
        *newId = id;
    return r;
}
