/*
 * Compares the open database, called main in the SQL, with a reference database attached next to
 * it, and adds what main lacks. Control runs from apply(), which attaches and detaches the
 * reference, to bringUpToDate(), which checks both databases and then works inside one
 * transaction: tables, columns, triggers, catalogue rows and last the stamp. The order counts,
 * because triggers and copied rows may need the tables and columns made before them. Each step
 * returns false with a reason in *error, and the first failure ends the run before the commit.
 */
#include "schemacatchup.h"

#include "schemainstaller.h"
#include "textscrambler.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <dbconnection.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

// Schema name under which the reference is attached. It goes into the SQL text unquoted, so it has
// to stay a plain identifier.
const QString Ref = QStringLiteral("catchup_ref");

// One column as table_info reports it. Type and default are SQL text and go back into ALTER TABLE
// unchanged.
struct Column
{
    QString name;
    QString type;
    QString defaultValue;  // SQL text of the default, empty when none
    bool notNull = false;
    // table_info gives the column's place in the primary key, counted from 1, and 0 outside it.
    // Every part of a composite key is therefore marked.
    bool key = false;
};

// Makes a name usable as an SQL identifier by doubling quotes inside it: a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Returns false in every case, so that callers can report and leave in one statement. A null error
// is accepted and the reason is then dropped.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Table name by its lower-case name.
bool tablesOf(const QString &schema, QHash<QString, QString> *tables, QString *error)
{
    // In LIKE a bare underscore matches any character, so without the escape a table named
    // sqlitedata would be left out along with SQLite's own sqlite_ tables.
    SqlQuery q(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                   .arg(schema));
    if (!q.open())
        return fail(error, q.lastError());
    while (q.next())
        tables->insert(q.value(0).toString().toLower(), q.value(0).toString());
    return true;
}

// Appends the columns in table order. For a table that does not exist table_info gives no rows, so
// the result is true with nothing appended, not an error.
bool columnsOf(const QString &schema, const QString &table, QList<Column> *columns, QString *error)
{
    SqlQuery q(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(table)));
    if (!q.open())
        return fail(error, q.lastError());
    while (q.next())
        columns->append({q.str(QStringLiteral("name")), q.str(QStringLiteral("type")),
                         q.value(QStringLiteral("dflt_value")).toString(),
                         q.integer(QStringLiteral("notnull")) != 0, q.integer(QStringLiteral("pk")) != 0});
    return true;
}

// Runs one statement and adds its first 200 characters to the reason, so that a failure in a long
// run of generated statements can be traced to the one that caused it.
bool run(const QString &sql, QString *error)
{
    QString why;
    if (SqlQuery::run(sql, {}, &why))
        return true;
    return fail(error, why + QStringLiteral(" in: ") + sql.left(200));
}

// Tables the reference has and the file lacks are made as the reference
// made them.
bool createTables(const QHash<QString, QString> &present, SchemaCatchUp::Result *result, QString *error)
{
    // The rowid order repeats the order in which the reference's tables were created.
    SqlQuery q(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                   .arg(Ref));
    if (!q.open())
        return fail(error, q.lastError());
    // The list is read to its end before the first CREATE runs, so the schema does not change
    // under a half-read query.
    QList<std::pair<QString, QString>> missing;
    while (q.next()) {
        if (!present.contains(q.value(0).toString().toLower()))
            missing.append({q.value(0).toString(), q.value(1).toString()});
    }
    for (const auto &[name, sql] : std::as_const(missing)) {
        // The stored CREATE text carries no schema name, so SQLite creates the table in main
        // although the text came from the reference.
        if (!run(sql, error))
            return false;
        result->tables << name;
    }
    return true;
}

// Columns added to a table since the file was made. SQLite cannot add a
// key column, and adds NOT NULL only with a default.
bool addColumns(const QHash<QString, QString> &present, const QHash<QString, QString> &reference,
                SchemaCatchUp::Result *result, QString *error)
{
    // A QHash has no fixed order, so the order of tables in result->columns can differ from run to
    // run. Within one table the columns keep the reference's order.
    for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
        const auto own = present.constFind(it.key());
        // The map was read before createTables() ran. A table missing from it has just been made
        // with all its columns and needs nothing here.
        if (own == present.constEnd())
            continue;
        QList<Column> theirs, ours;
        if (!columnsOf(Ref, *it, &theirs, error) || !columnsOf(QStringLiteral("main"), *own, &ours, error))
            return false;
        // SQLite ignores letter case in column names, so the comparison does too. Otherwise a
        // column spelled differently would be added again and the ALTER would fail as a duplicate.
        QSet<QString> have;
        for (const Column &c : std::as_const(ours))
            have.insert(c.name.toLower());
        for (const Column &c : std::as_const(theirs)) {
            if (have.contains(c.name.toLower()))
                continue;
            if (c.key)
                return fail(error, QStringLiteral("the key column %1.%2 cannot be added").arg(*own, c.name));
            // For an INTEGER column c of table T with NOT NULL and default 0 this gives ALTER
            // TABLE main."T" ADD COLUMN "c" INTEGER NOT NULL DEFAULT 0. Without a default NOT NULL
            // is left out, and existing rows hold NULL in the new column.
            QString sql = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3").arg(quoted(*own), quoted(c.name), c.type);
            if (!c.defaultValue.isEmpty())
                sql += (c.notNull ? QStringLiteral(" NOT NULL DEFAULT ") : QStringLiteral(" DEFAULT ")) + c.defaultValue;
            if (!run(sql, error))
                return false;
            result->columns << *own + QLatin1Char('.') + c.name;
        }
    }
    return true;
}

// Creates the reference's triggers that main has no namesake for. A trigger of the same name stays
// as it is, even if its text differs. Since this runs before copyCatalogue(), the new triggers are
// already in force when catalogue rows are inserted.
bool createTriggers(QString *error)
{
    // main.sqlite_master is queried afresh, so tables made a moment ago count as present. The
    // second EXISTS leaves out triggers whose table main does not have, and those on views.
    SqlQuery q(QStringLiteral("SELECT r.sql FROM %1.sqlite_master AS r WHERE r.type='trigger' AND r.sql IS NOT NULL "
                              "AND NOT EXISTS (SELECT 1 FROM main.sqlite_master AS m WHERE m.type='trigger' "
                              "AND lower(m.name)=lower(r.name)) "
                              "AND EXISTS (SELECT 1 FROM main.sqlite_master AS t WHERE t.type='table' "
                              "AND lower(t.name)=lower(r.tbl_name)) ORDER BY r.rowid")
                   .arg(Ref));
    if (!q.open())
        return fail(error, q.lastError());
    QStringList statements;
    while (q.next())
        statements << q.value(0).toString();
    for (const QString &sql : std::as_const(statements)) {
        if (!run(sql, error))
            return false;
    }
    return true;
}

// The reference's columns of a catalogue table, optionally without its key
// (rows copied under a new id).
QString columnList(const QString &table, bool withKey, const QString &prefix, QString *error, bool *ok)
{
    // The reference's columns can be named on both sides of a copy because addColumns() has
    // already given main the ones it lacked. Columns found only in main are not listed and take
    // their defaults.
    QList<Column> columns;
    *ok = columnsOf(Ref, table, &columns, error);
    QStringList names;
    // With the columns iID (key), a and b, withKey false and the prefix r. the result is
    // r."a",r."b".
    for (const Column &c : std::as_const(columns)) {
        if (withKey || !c.key)
            names << prefix + quoted(c.name);
    }
    return names.join(QLatin1Char(','));
}

// Copies the reference's rows of table that pass the condition (on alias
// r) into the file; the number copied goes to *rows.
bool copyRows(const QString &table, bool keepKey, const QString &condition, const QString &order, int *rows,
              QString *error)
{
    bool ok = false;
    // Both lists come from the same table_info order, so INSERT and SELECT match by position. They
    // differ only in the prefix.
    const QString into = columnList(table, keepKey, QString(), error, &ok);
    if (!ok)
        return false;
    const QString from = columnList(table, keepKey, QStringLiteral("r."), error, &ok);
    if (!ok)
        return false;
    // The values are put in by a single arg() call, so a percent sign inside the condition is not
    // taken for another placeholder. The order decides the sequence in which rows copied without
    // their key receive new ids.
    SqlQuery q(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%1 AS r WHERE %5 ORDER BY %6")
                   .arg(table, into, from, Ref, condition, order));
    if (!q.exec())
        return fail(error, q.lastError());
    *rows += q.numRowsAffected();
    return true;
}

// Several conditions ask what main still lacks, so a copy that depends on such a test must precede
// the one that fills the tested table: rights and the list of new modules before TllMyTable_f,
// TllMyBaseInfo before TllMyBaseInfoSet. With either pair swapped, the condition would find
// nothing new and the dependent rows would never be copied.
bool copyCatalogue(SchemaCatchUp::Result *result, QString *error)
{
    int &rows = result->catalogueRows;
    // Rights first: they are given for the modules that are new to the
    // file, to the administrators and to the groups that are the
    // reference's groups (same number, same name).
    const bool rights = copyRows(
        QStringLiteral("tllSysUserLicense"), false,
        QStringLiteral("r.iSerNo NOT IN (SELECT iSerNo FROM main.TllMyTable_f) "
                       "AND EXISTS (SELECT 1 FROM main.tllSysUserGroup AS g WHERE g.iUserGroupNo = r.iUserGroupNo "
                       "AND (g.iUserGroupNo = 1 OR g.sUGroupName = (SELECT sUGroupName FROM %1.tllSysUserGroup "
                       "WHERE iUserGroupNo = r.iUserGroupNo)))")
            .arg(Ref),
        QStringLiteral("r.iID"), &rows, error);
    if (!rights)
        return false;
    // New modules; each one's counter starts after the ids its table
    // already holds (a table may have come before its module).
    QList<int> modules;
    {
        SqlQuery q(QStringLiteral("SELECT iSerNo FROM %1.TllMyTable_f WHERE iSerNo NOT IN (SELECT iSerNo FROM main.TllMyTable_f)")
                       .arg(Ref));
        if (!q.open())
            return fail(error, q.lastError());
        while (q.next())
            modules << q.value(0).toInt();
    }
    // The key is kept because rights and column rows refer to a module by iSerNo.
    if (!copyRows(QStringLiteral("TllMyTable_f"), true,
                  QStringLiteral("r.iSerNo NOT IN (SELECT iSerNo FROM main.TllMyTable_f)"), QStringLiteral("r.iSerNo"),
                  &rows, error))
        return false;
    // Read again, since the map made in bringUpToDate() predates the tables created in this run.
    QHash<QString, QString> tables;
    if (!tablesOf(QStringLiteral("main"), &tables, error))
        return false;
    for (int module : std::as_const(modules)) {
        SqlQuery m(QStringLiteral("SELECT sTableName, sIDName FROM main.TllMyTable_f WHERE iSerNo = :m"));
        m.bind(QStringLiteral("m"), module);
        if (!m.open())
            return fail(error, m.lastError());
        if (!m.next())
            continue;
        // The catalogue keeps these names scrambled.
        const auto plain = [&](const char *column) {
            const QString text = m.str(QLatin1String(column));
            // A text that cannot be unscrambled is used as it stands, so a name stored in plain
            // form works as well.
            return TextScrambler::unscramble(text, TextScrambler::CatalogueKey).value_or(text);
        };
        const QString table = plain("sTableName");
        const QString id = plain("sIDName");
        // A module without a usable table or id name keeps the counter value copied from the
        // reference.
        if (table.isEmpty() || id.isEmpty() || !tables.contains(table.toLower()))
            continue;
        QList<Column> columns;
        if (!columnsOf(QStringLiteral("main"), table, &columns, error))
            return false;
        // SQLite may read a double-quoted name that matches no column as a string. MAX would then
        // return the name itself and the counter would become text, so the column is looked up
        // first.
        if (std::none_of(columns.cbegin(), columns.cend(), [&](const Column &c) { return c.name.compare(id, Qt::CaseInsensitive) == 0; }))
            continue;
        // Ids 3, 7 and 12 set the counter to 12, and an empty table sets it to 0 through COALESCE.
        // This overwrites the reference's value, whereas the two updates at the end can only raise
        // a counter: 50 stays 50 when the highest id is 40.
        if (!SqlQuery::run(QStringLiteral("UPDATE main.TllMyTable_f SET iValue = (SELECT COALESCE(MAX(%1), 0) FROM main.%2) WHERE iSerNo = :m")
                               .arg(quoted(id), quoted(table)),
                           {{QStringLiteral("m"), module}}, error))
            return false;
    }
    // Column rows of every module, matched by the column's name.
    if (!copyRows(QStringLiteral("TllMyFiled_f"), false,
                  QStringLiteral("NOT EXISTS (SELECT 1 FROM main.TllMyFiled_f AS m WHERE m.iSerNo = r.iSerNo "
                                 "AND lower(m.sFieldName) = lower(r.sFieldName))"),
                  QStringLiteral("r.iID"), &rows, error))
        return false;
    // Lookup lists the file has never had; a list the user emptied stays
    // empty.
    if (!copyRows(QStringLiteral("TllMyBaseInfo"), false,
                  QStringLiteral("r.iTypeID NOT IN (SELECT iTypeID FROM main.TllMyBaseInfoSet) "
                                 "AND r.iTypeID NOT IN (SELECT iTypeID FROM main.TllMyBaseInfo WHERE iTypeID IS NOT NULL)"),
                  QStringLiteral("r.IDinfo"), &rows, error)
        || !copyRows(QStringLiteral("TllMyBaseInfoSet"), true,
                     QStringLiteral("r.iTypeID NOT IN (SELECT iTypeID FROM main.TllMyBaseInfoSet)"),
                     QStringLiteral("r.iTypeID"), &rows, error))
        return false;
    // IS treats two NULLs as equal. With = a relation holding a NULL field would never be found in
    // main and would be copied again on each run.
    if (!copyRows(QStringLiteral("TllTableReTable"), false,
                  QStringLiteral("NOT EXISTS (SELECT 1 FROM main.TllTableReTable AS m WHERE m.iPKSerNo IS r.iPKSerNo "
                                 "AND m.iFKSerNo IS r.iFKSerNo AND m.sFKField IS r.sFKField AND m.sPKField IS r.sPKField)"),
                  QStringLiteral("r.iID"), &rows, error)
        || !copyRows(QStringLiteral("Tllistp"), true, QStringLiteral("r.iID NOT IN (SELECT iID FROM main.Tllistp)"),
                     QStringLiteral("r.iID"), &rows, error))
        return false;
    // Rows copied under new ids: the id counters continue after them.
    return run(QStringLiteral("UPDATE main.TllMyTable_f SET iValue = MAX(iValue, (SELECT COALESCE(MAX(IDinfo), 0) FROM main.TllMyBaseInfo)) WHERE iSerNo = -1002"),
               error)
           && run(QStringLiteral("UPDATE main.TllMyTable_f SET iValue = MAX(iValue, (SELECT COALESCE(MAX(iID), 0) FROM main.tllSysUserLicense)) WHERE iSerNo = -1005"),
                  error);
}

// Both databases must hold the foundation tables before the transaction begins, so a foreign file
// or an empty reference is turned away before anything is written.
bool bringUpToDate(SchemaCatchUp::Result *result, QString *error)
{
    QHash<QString, QString> present, reference;
    if (!tablesOf(QStringLiteral("main"), &present, error) || !tablesOf(Ref, &reference, error))
        return false;
    for (const QString &t : SchemaCatchUp::foundationTables()) {
        if (!present.contains(t.toLower()))
            return fail(error, QStringLiteral("not a database of this program: it has no table ") + t);
        if (!reference.contains(t.toLower()))
            return fail(error, QStringLiteral("the reference database has no table ") + t);
    }
    // Every return before the commit destroys the guard with the transaction uncommitted.
    TransactionGuard tx;
    if (!tx.active())
        return fail(error, QStringLiteral("cannot begin a transaction"));
    // present still describes main as it was at the start, which createTables() and addColumns()
    // both rely on. SQLite keeps user_version under the transaction, so the stamp takes effect
    // only together with the changes it vouches for.
    if (!createTables(present, result, error) || !addColumns(present, reference, result, error)
        || !createTriggers(error) || !copyCatalogue(result, error)
        || !SchemaInstaller::writeStamp(error))
        return false;
    if (!tx.commit())
        return fail(error, QStringLiteral("the transaction cannot be committed"));
    return true;
}

} // namespace

const QStringList &SchemaCatchUp::foundationTables()
{
    static const QStringList tables{QStringLiteral("TllMyTable_f"), QStringLiteral("TllMyFiled_f"),
                                    QStringLiteral("TllMyBaseInfoSet"), QStringLiteral("TllMyBaseInfo"),
                                    QStringLiteral("TllTableReTable"), QStringLiteral("tllSysUserGroup"),
                                    QStringLiteral("tllSysUser"), QStringLiteral("tllSysUserLicense"),
                                    QStringLiteral("Tllistp")};
    return tables;
}

// Extra tables do not matter. A table list that cannot be read also gives false, without a reason.
bool SchemaCatchUp::isProgramDatabase()
{
    QHash<QString, QString> present;
    if (!tablesOf(QStringLiteral("main"), &present, nullptr))
        return false;
    return std::all_of(foundationTables().cbegin(), foundationTables().cend(),
                       [&](const QString &t) { return present.contains(t.toLower()); });
}

int SchemaCatchUp::fileStamp(const QString &path)
{
    // The database header: the magic text, and user_version as a big-endian
    // number at offset 60.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = f.read(100);
    // The literal includes its written zero byte, so all 16 bytes of the magic text are compared.
    // A file shorter than the 100-byte header, an empty one included, gives -1.
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return -1;
    // The bytes 00 00 01 02 give 258. Going through uchar keeps a byte of 0x80 or more from
    // turning negative and spilling into the higher bits.
    return int((uint(uchar(header[60])) << 24) | (uint(uchar(header[61])) << 16) | (uint(uchar(header[62])) << 8)
               | uint(uchar(header[63])));
}

int SchemaCatchUp::openStamp()
{
    bool ok = false;
    // ok tells a failed read from a stamp of 0, which is what SQLite reports for a file that was
    // never stamped.
    const QVariant v = SqlQuery::scalar(QStringLiteral("PRAGMA user_version"), {}, &ok);
    return ok ? v.toInt() : -1;
}

bool SchemaCatchUp::makeReference(const QString &path, QString *error)
{
    // The scripts expect an empty database, and tables left from an earlier run would clash with
    // their CREATE statements. A file that is not there is no error.
    QFile::remove(path);
    if (!DbConnection::open(path, false, error))
        return false;
    const bool ok = SchemaInstaller::instance().install(error);
    // Closed after a failed install too, so the caller can open its own database in either case.
    DbConnection::close();
    return ok;
}

bool SchemaCatchUp::apply(const QString &referencePath, Result *result, QString *error)
{
    Result own;
    // Lets callers pass a null result. The lists fill up as the steps run, so after a failure they
    // may name tables and columns that were not committed.
    Result *r = result ? result : &own;
    if (!SqlQuery::run(QStringLiteral("ATTACH DATABASE :path AS %1").arg(Ref), {{QStringLiteral("path"), referencePath}},
                       error))
        return false;
    const bool ok = bringUpToDate(r, error);
    // Done after failure as well, to free the name for another call. The guard inside
    // bringUpToDate() is gone by now, which matters because SQLite does not detach a database
    // still in a transaction.
    SqlQuery::run(QStringLiteral("DETACH DATABASE %1").arg(Ref));
    return ok;
}
