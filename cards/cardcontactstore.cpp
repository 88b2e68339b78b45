/*
 * Maps a contact person to a row of tCustoms and back, and reads, checks and writes such rows. One
 * table of column names and members drives both directions, while the ids and the birthday are
 * converted separately. save() builds its statements from the same map that the contact dialog
 * uses, and runs them in one transaction; it does not call checkInput(), so the caller checks
 * first.
 */
#include "cardcontactstore.h"

#include <QLoggingCategory>
#include <QSqlRecord>
#include <QStringList>
#include <coremodules.h>
#include <modulecounter.h>
#include <sqlquery.h>
#include <transactionguard.h>

Q_LOGGING_CATEGORY(lcCardContacts, "quenda.db.cards")

namespace {
// Column and member, in the order of the table.
struct Column
{
    const char *name;
    QString CardContact::*text;
};
// columns() and fromRow() both walk this table, so a text field added here is written and read
// alike. A name must match its database column, since it goes into the SQL text of save().
const Column Columns[] = {
    {"sName", &CardContact::name},   {"sSex", &CardContact::sex},     {"sMobel", &CardContact::mobile},
    {"sPhone", &CardContact::phone}, {"sFax", &CardContact::fax},     {"sHome", &CardContact::home},
    {"sTel", &CardContact::tel},     {"sBlood", &CardContact::blood}, {"sMail", &CardContact::mail},
    {"sICQ", &CardContact::icq},     {"sDept", &CardContact::dept},   {"sDuty", &CardContact::duty},
    {"sCode", &CardContact::code},   {"sAddr1", &CardContact::addr},  {"sMemo", &CardContact::memo},
    {"sPinyin", &CardContact::pinyin},
};
} // namespace

// The contact's own iID is left out and save() adds it. Both photo columns are written as empty
// text.
QVariantMap CardContactStore::columns(const CardContact &c)
{
    QVariantMap v{{QStringLiteral("icusID"), c.cardId},
                  {QStringLiteral("dtBirth"), birthText(c.birth)},
                  {QStringLiteral("sPhotoID"), QString()},
                  {QStringLiteral("sPhotoName"), QString()}};
    for (const Column &col : Columns)
        v.insert(QString::fromLatin1(col.name), c.*col.text);
    return v;
}

CardContact CardContactStore::fromRow(const QVariantMap &row)
{
    // Keys are compared in lower case, so "icusID" and "ICUSID" both reach the card id. A column
    // absent from the row gives an empty text or 0.
    QHash<QString, QVariant> lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    CardContact c;
    c.id = lower.value(QStringLiteral("iid")).toInt();
    c.cardId = lower.value(QStringLiteral("icusid")).toInt();
    for (const Column &col : Columns)
        c.*col.text = lower.value(QString::fromLatin1(col.name).toLower()).toString();
    c.birth = birthDate(lower.value(QStringLiteral("dtbirth")).toString());
    return c;
}

// On a database error *out stays untouched; when no row has the id, just its id is set to 0.
CardContactStore::Outcome CardContactStore::load(int id, CardContact *out)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tCustoms WHERE iID=:A"));
    q.bind(QStringLiteral("A"), id);
    if (!q.open())
        return Outcome::DbError;
    if (!q.next()) {
        out->id = 0;
        return Outcome::Missing;
    }
    QVariantMap row;
    const QSqlRecord rec = q.query().record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    *out = fromRow(row);
    return Outcome::Ok;
}

// Returns the message for the first rule broken, or an empty string when the input is fine. A
// blank birthday passes, since it is optional.
QString CardContactStore::checkInput(const QString &name, const QString &birthText)
{
    if (name.isEmpty())
        return QStringLiteral("请输入联系人姓名");
    const QString b = birthText.trimmed();
    if (!b.isEmpty() && !QDate::fromString(b, QStringLiteral("yyyy-M-d")).isValid())
        return QStringLiteral("无效的生日。格式是  年-月-日，年要用4位表示。例如 1988-8-8");
    return QString();
}

// 8 August 1988 becomes "19880808", and an invalid date becomes empty text; birthDate() reverses
// both.
QString CardContactStore::birthText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QDate CardContactStore::birthDate(const QString &stored)
{
    const QString s = stored.trimmed();
    // Text of any other length, such as "1988/08/08" with its ten characters, counts as no
    // birthday.
    if (s.size() != 8)
        return QDate();
    return QDate::fromString(s, QStringLiteral("yyyyMMdd"));
}

// Sets *error on failure only. The id drawn for a new contact reaches c after the commit, so a
// failed save leaves c as it was.
bool CardContactStore::save(CardContact &c, QString *error)
{
    TransactionGuard tx;
    if (!tx.active()) {
        *error = QStringLiteral("cannot begin a transaction");
        return false;
    }
    const bool isNew = c.id < 1;
    int id = c.id;
    if (isNew) {
        id = ModuleCounter::next(Module::CardContact);
        if (id < 1) {
            *error = QStringLiteral("no counter for the card contacts");
            qCWarning(lcCardContacts) << *error;
            return false;
        }
    }
    QVariantMap values = columns(c);
    values.insert(QStringLiteral("iID"), id);
    QStringList names, places, sets;
    // One pass builds all three lists, so names and placeholders line up. The two ids stay out of
    // the SET list because the UPDATE uses them to find the row: a save changes neither of them.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        places << QLatin1Char(':') + it.key();
        if (it.key() != QLatin1String("iID") && it.key() != QLatin1String("icusID"))
            sets << it.key() + QStringLiteral("=:") + it.key();
    }
    SqlQuery update(QStringLiteral("UPDATE tCustoms SET ") + sets.join(QLatin1Char(','))
                    + QStringLiteral(" WHERE iID=:iID AND icusID=:icusID"));
    SqlQuery insert(QStringLiteral("INSERT INTO tCustoms (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                    + places.join(QLatin1Char(',')) + QLatin1Char(')'));
    // Both statements name every value, the UPDATE partly in its WHERE, so both get the full set
    // of bindings.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        update.bind(it.key(), it.value());
        insert.bind(it.key(), it.value());
    }
    // A new contact skips the UPDATE. An existing one is inserted under its present id if the
    // UPDATE ran without error but reported no affected row; an UPDATE that failed with an error
    // is not followed by an INSERT.
    bool written = !isNew && update.exec() && update.numRowsAffected() > 0;
    if (!written && (isNew || update.lastError().isEmpty()))
        written = insert.exec();
    if (!written) {
        *error = update.lastError().isEmpty() ? insert.lastError() : update.lastError();
        return false;
    }
    if (!tx.commit()) {
        *error = QStringLiteral("commit failed");
        return false;
    }
    c.id = id;
    return true;
}
