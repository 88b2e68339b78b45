/*
 * Collects the table columns that hold user names and rewrites a changed name in them. columns()
 * gathers candidates from the module views, the module traits and a fixed system list, and add()
 * keeps those that exist in this database, once each. rename() then runs one UPDATE per column
 * under a single transaction guard, so a failure part way leaves no half-renamed user.
 */
#include "usernamereferences.h"

#include "modulecatalogue.h"
#include "moduletraitsregistry.h"
#include "moduleviews.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

// Tables of the system itself: memo notes, personal files, notices.
const QList<UserNameReferences::Column> &systemColumns()
{
    static const QList<UserNameReferences::Column> list = {
        {"tMemos", "sUser", false},       {"tMemos", "sEmRece", false},
        {"tlmyextrafile", "sOwner", false}, {"tlmyextrafile", "sUserCC", true},
        {"tlannounce", "sEmAnn", false},
    };
    return list;
}

void add(QList<UserNameReferences::Column> &out, const QString &table, const QString &column, bool list)
{
    // The names go into the SQL text itself in rename(), where they cannot be bound as parameters,
    // so only valid identifiers may pass.
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(column))
        return;
    // A missing table gives an empty record. Skipping absent tables and columns matters because
    // one failing UPDATE makes the whole rename fail.
    const QSqlRecord rec = QSqlDatabase::database().record(table);
    if (rec.isEmpty() || !rec.contains(column))
        return;
    // Views and traits may name the same column. Case is ignored as in SQL, and the first entry
    // wins, including its list flag.
    for (const UserNameReferences::Column &c : out)
        if (c.table.compare(table, Qt::CaseInsensitive) == 0 && c.column.compare(column, Qt::CaseInsensitive) == 0)
            return;
    out.append({table, column, list});
}

void addModule(QList<UserNameReferences::Column> &out, int moduleNo, const QStringList &equal,
               const QStringList &lists)
{
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(moduleNo);
    if (!row)
        return;
    for (const QString &c : equal)
        add(out, row->sTableName, c, false);
    for (const QString &c : lists)
        add(out, row->sTableName, c, true);
}

} // namespace

QList<UserNameReferences::Column> UserNameReferences::columns()
{
    QList<Column> out;
    for (const ModuleView &v : ModuleViews::all())
        addModule(out, v.BaseNo, v.EqualColumns, v.ListColumns);
    const ModuleTraitsRegistry &traits = ModuleTraitsRegistry::instance();
    for (int m : traits.modules())
        addModule(out, m, traits.of(m).OwnerColumns, traits.of(m).OwnerListColumns);
    for (const Column &c : systemColumns())
        add(out, c.table, c.column, c.list);
    return out;
}

bool UserNameReferences::rename(const QString &oldName, const QString &newName)
{
    // An empty old name would match every record whose name field is empty and give them all to
    // the new user.
    if (oldName == newName || oldName.isEmpty())
        return true;
    TransactionGuard tx;
    if (!tx.active())
        return false;
    const QVariantMap whole{{QStringLiteral("old"), oldName}, {QStringLiteral("new"), newName}};
    // Commas around both the name and the stored list make every element look alike. Renaming B to
    // X in "A,B,C": ",A,B,C," becomes ",A,X,C," (7 characters), and SUBSTR from 2 with length 5
    // gives "A,X,C". The name is escaped in the pattern so that "%" or "_" in it is matched
    // literally.
    const QVariantMap item{{QStringLiteral("oldItem"), QLatin1Char(',') + oldName + QLatin1Char(',')},
                           {QStringLiteral("newItem"), QLatin1Char(',') + newName + QLatin1Char(',')},
                           {QStringLiteral("pattern"),
                            QStringLiteral("%,") + SqlIdent::escapeLike(oldName) + QStringLiteral(",%")}};
    for (const Column &c : columns()) {
        QString sql;
        const QVariantMap &params = c.list ? item : whole;
        if (c.list) {
            // One element of a comma list is replaced, never part of a longer name.
            sql = QStringLiteral("UPDATE %1 SET %2=SUBSTR(REPLACE(','||%2||',',:oldItem,:newItem),2,"
                                 "LENGTH(REPLACE(','||%2||',',:oldItem,:newItem))-2) "
                                 "WHERE (','||%2||',') LIKE :pattern ESCAPE '\\'")
                      .arg(c.table, c.column);
        } else {
            sql = QStringLiteral("UPDATE %1 SET %2=:new WHERE %2=:old").arg(c.table, c.column);
        }
        // Returning without commit() gives up the updates already made to earlier columns.
        if (!SqlQuery::run(sql, params))
            return false;
    }
    return tx.commit();
}
