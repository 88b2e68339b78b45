#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <storeresult.h>

// One column of an edited table. The kind follows the column's first
// letter (s text, i integer, f floating point, d date) unless set.
struct RecordField
{
    enum Kind { Text, Integer, Real, Date };

    QString column;
    QString title;            // names the field in messages (the label text)
    Kind kind = Text;
    bool insertOnly = false;  // written by an INSERT, never by an UPDATE

    RecordField() = default;
    RecordField(const QString &column, const QString &title = QString());
    RecordField(const QString &column, Kind kind, const QString &title = QString());
    static Kind kindOf(const QString &column);
};

// What one save writes. Values are keyed by column: texts are trimmed,
// numbers may come as typed text (a blank one is 0), dates as QDate or
// QDateTime (an invalid or missing one is written as NULL).
struct RecordSave
{
    int id = 0;                    // below 1: a new record
    QVariantMap values;
    QString categoryCode;          // written to the category code column
    QString categoryName;          // written to the category name column
    QMap<int, int> parentLinks;    // module -> linked id, written to "iFK" + module
    // A new record's number chosen by the caller from its new id; without
    // it a blank number becomes the new id as text.
    std::function<QString(int newId)> newNumber;
    // Statements of the same save run before the record's own statement
    // (id: the record's, or the new one), so that they still see what the
    // record held before; a result that is not ok undoes the whole save.
    std::function<StoreResult(int id)> priorWrite;
    // Further statements of the same save (rows of other tables), run in
    // the same transaction after the record's own statement; a result that
    // is not ok undoes the whole save and is what the save comes to.
    std::function<StoreResult(int id)> alsoWrite;
    // The record's row as it was read, keyed by lower-case column: an
    // older figure beyond the money limit that is saved unchanged is
    // written back as it was.
    QVariantMap stored;
};

// Loads and saves the records of one table for an editor, without any
// widget. The new id comes from the module's record counter inside the
// same transaction as the INSERT, so a failed save never uses up an id and
// never leaves a half-written record; a save counts as done only when the
// statement changed a row. Parameters are named ":a" + column.
class RecordStore
{
public:
    RecordStore() = default;
    RecordStore(const QString &table, int counterModule);

    void setTable(const QString &table) { m_table = table; }
    const QString &table() const { return m_table; }
    // The module whose counter gives new ids.
    void setCounterModule(int moduleNo) { m_counterModule = moduleNo; }
    int counterModule() const { return m_counterModule; }
    // Column names; an empty name leaves that column out.
    void setKeyColumn(const QString &c) { m_key = c; }
    void setCategoryColumns(const QString &code, const QString &name) { m_sortNo = code; m_sortName = name; }
    void setNumberColumn(const QString &c) { m_number = c; }
    const QString &keyColumn() const { return m_key; }
    const QString &numberColumn() const { return m_number; }

    void setFields(const QList<RecordField> &fields) { m_fields = fields; }
    void addField(const RecordField &field) { m_fields << field; }
    const QList<RecordField> &fields() const { return m_fields; }

    // The row of id ("SELECT * ... WHERE key=:aiID").
    StoreResult load(int id) const;
    // INSERT (id below 1) or UPDATE, all in one transaction.
    StoreResult save(const RecordSave &record) const;
    // Whether a row with this id exists (false also after an error).
    bool exists(int id) const;

    // A further row of a save (a batch, a follow-up record), written in the
    // caller's transaction with a fresh id from counterModule's counter
    // (*newId); values are bound by column.
    static StoreResult insertRow(const QString &table, int counterModule, const QVariantMap &values, int *newId);
    // The columns of the row of table whose iID is id (a linked record that
    // an editor shows): Ok with the row, Missing when there is none.
    static StoreResult readLinked(const QString &table, const QStringList &columns, int id);
    // A value as it is bound for its field: Ok, or BadValue naming it. A
    // number beyond the money limit is refused (Failed, naming the field)
    // unless it is the figure stored holds, which is written back as read.
    static StoreResult convert(const RecordField &field, const QVariant &value, QVariant *out,
                               const QVariant &stored = QVariant());
    // The proposed number of a new record: prefix + today "yyMMdd" + "-" +
    // the module's next counter in six digits; the counter is not taken.
    static QString proposedNumber(const QString &prefix, int moduleNo);

private:
    bool validNames(QString *why) const;
    // The one row of sql, which names its id :aiID.
    static StoreResult readRow(const QString &sql, int id);
    // Whether every name is a plain table or column name (else r says why).
    static bool plainNames(const QStringList &names, StoreResult *r);

    QString m_table;
    int m_counterModule = 0;
    QString m_key = QStringLiteral("iID");
    QString m_sortNo = QStringLiteral("sSortNo");
    QString m_sortName = QStringLiteral("sSortName");
    QString m_number = QStringLiteral("sNo");
    QList<RecordField> m_fields;
};
