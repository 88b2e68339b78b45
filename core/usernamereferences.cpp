#include "usernamereferences.h"

#include "modulecatalogue.h"
#include "moduleviews.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

struct ModuleColumns
{
    int moduleNo;
    QStringList equal;
    QStringList lists;
};

// Name columns of modules that no personal view covers.
const QList<ModuleColumns> &moduleColumns()
{
    static const QList<ModuleColumns> list = {
        {7001, {"sWritePeople", "sReserve1", "sReserve2"}, {}},
        {7015, {"sWritePeople", "sReserve1", "sReserve2"}, {}},
        {6019, {"performer"}, {}},
        {6017, {"sEmSale"}, {}},
        {6025, {"sEmSale"}, {}},
        {6061, {}, {"sResponPeople", "sWritePeople"}},
        {6066, {}, {"sResponPeople", "sWritePeople"}},
        {7002, {}, {"sResponPeople", "sWritePeople"}},
        {6067, {"sReserve1"}, {}},
        {6068, {"sReserve1"}, {}},
        {6069, {"sReserve1"}, {}},
        {6095, {"sEmName"}, {}},
    };
    return list;
}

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
    if (!SqlIdent::isValid(table) || !SqlIdent::isValid(column))
        return;
    const QSqlRecord rec = QSqlDatabase::database().record(table);
    if (rec.isEmpty() || !rec.contains(column))
        return;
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
    for (const ModuleColumns &m : moduleColumns())
        addModule(out, m.moduleNo, m.equal, m.lists);
    for (const Column &c : systemColumns())
        add(out, c.table, c.column, c.list);
    return out;
}

bool UserNameReferences::rename(const QString &oldName, const QString &newName)
{
    if (oldName == newName || oldName.isEmpty())
        return true;
    TransactionGuard tx;
    if (!tx.active())
        return false;
    const QVariantMap whole{{QStringLiteral("old"), oldName}, {QStringLiteral("new"), newName}};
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
        if (!SqlQuery::run(sql, params))
            return false;
    }
    return tx.commit();
}
