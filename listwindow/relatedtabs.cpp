/*
 * Builds the list of tabs for a list window's related-records panel in three ways: from a module's
 * stored relations, from the modules a personal view names, or from the modules that declare a
 * product table. Each way starts with the memo tab, then appends one tab per row of a catalogue
 * query. If the query can't be opened or there are no modules to ask for, the memo tab alone is
 * returned. The query rows pass through one shared reader, so the SELECTs must all deliver the
 * same column names.
 */
#include "relatedtabs.h"

#include <moduletraitsregistry.h>
#include <modulecatalogue.h>
#include <moduleviews.h>
#include <partnerfamily.h>
#include <sqlquery.h>

namespace {
// Reads the row the query stands on, so next() must have succeeded. The related module's number is
// expected as iFKSerNo, which is why queries on TllMyTable_f alone alias iSerNo to it. Link mode
// and text start empty; only forModule fills them afterwards.
RelatedTab tabOf(const SqlQuery &q)
{
    RelatedTab t;
    t.moduleNo = q.integer(QStringLiteral("iFKSerNo"));
    t.caption = RelatedTabs::fixedCaption(t.moduleNo, ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableNameAli"))));
    t.table = ModuleCatalogue::unscramble(q.str(QStringLiteral("sTableName")));
    t.keyColumn = ModuleCatalogue::unscramble(q.str(QStringLiteral("sIDName")));
    t.rightsModule = t.moduleNo;
    t.linkText.clear();
    t.linkMode = 0;
    return t;
}

// The user's own view of a module, 0 when it has none.
int personalViewOf(int moduleNo)
{
    for (const ModuleView &v : ModuleViews::all())
        if (v.BaseNo == moduleNo)
            return v.ViewNo;
    return 0;
}

// Modules 3 and 5 give "(b.iSerNo=3) OR (b.iSerNo=5)". The terms have no outer brackets, so a
// further AND condition would need them added. An empty list gives an empty string and a WHERE
// without a condition, hence the callers return before that.
QString moduleList(const QList<int> &modules)
{
    QStringList parts;
    for (int m : modules)
        parts << QStringLiteral("(b.iSerNo=%1)").arg(m);
    return parts.join(QStringLiteral(" OR "));
}
} // namespace

RelatedTab RelatedTabs::memoTab(const QString &ownTable)
{
    RelatedTab t;
    t.caption = QStringLiteral("备注");
    t.table = ownTable;
    return t;
}

bool RelatedTabs::isView(int m)
{
    return !ModuleTraitsRegistry::get(m).List.ViewTabs.isEmpty();
}

QString RelatedTabs::fixedCaption(int m, const QString &stored)
{
    const QString &own = ModuleTraitsRegistry::get(m).List.RelatedTabCaption;
    return own.isEmpty() ? stored : own;
}

// With allModules 0 only modules licensed to the user group are joined in; with 1 the licence
// table is left out. Other values give just the memo tab.
QList<RelatedTab> RelatedTabs::forModule(int moduleNo, const QString &ownTable, int groupNo, int allModules)
{
    QList<RelatedTab> tabs{memoTab(ownTable)};
    if (allModules != 0 && allModules != 1)
        return tabs;
    QString sql = QStringLiteral("SELECT DISTINCT a.*,b.sTableNameAli,b.sTableName,b.sIDName FROM TllTableReTable AS a,"
                                 "TllMyTable_f AS b");
    if (allModules == 0)
        sql += QStringLiteral(",tllSysUserLicense AS c WHERE (a.iPKSerNo=:m) AND (c.iSerNo=a.iFKSerNo) "
                              "AND (c.iUserGroupNo=:g) AND");
    else
        sql += QStringLiteral(" WHERE (a.iPKSerNo=:m) AND");
    sql += QStringLiteral(" (b.ishow=1) AND (a.iFKSerNo=b.iSerNo) ORDER BY a.iNo");
    SqlQuery q(sql);
    q.bind(QStringLiteral("m"), moduleNo);
    // :g exists in the SQL only when the licence table is joined.
    if (allModules == 0)
        q.bind(QStringLiteral("g"), groupNo);
    if (!q.open())
        return tabs;
    while (q.next()) {
        RelatedTab t = tabOf(q);
        t.linkMode = q.integer(QStringLiteral("iFKFilterOrSqlTxt"));
        // Mode 1 takes the link from sFKSqlTxt, every other mode from sFKFilter.
        t.linkText = q.str(t.linkMode == 1 ? QStringLiteral("sFKSqlTxt") : QStringLiteral("sFKFilter"));
        tabs << t;
    }
    return tabs;
}

QList<RelatedTab> RelatedTabs::forView(int viewModule, const QString &ownTable, const InTree &inTree)
{
    QList<RelatedTab> tabs{memoTab(ownTable)};
    const QList<int> &modules = ModuleTraitsRegistry::get(viewModule).List.ViewTabs;
    if (modules.isEmpty())
        return tabs;
    SqlQuery q(QStringLiteral("SELECT b.iSerNo AS iFKSerNo,b.sTableNameAli,b.sTableName,b.sIDName FROM TllMyTable_f AS b "
                                 "WHERE ")
                  + moduleList(modules) + QStringLiteral(" ORDER BY b.iSerNo DESC "));
    if (!q.open())
        return tabs;
    while (q.next()) {
        RelatedTab t = tabOf(q);
        // Under a personal view a module's tab has the rights of the user's
        // own records of it; a partner's contacts are always shown.
        if (const int own = personalViewOf(t.moduleNo))
            t.rightsModule = own;
        // The tree is asked about the rights module, which may have just become the personal
        // view's number, while moduleNo keeps the base module. Without an inTree callback all tabs
        // stay.
        if (PartnerFamily::isContact(t.moduleNo) || !inTree || inTree(t.rightsModule))
            tabs << t;
    }
    return tabs;
}

// Unlike forModule, any allModules other than 0, including 1, leaves only the memo tab.
QList<RelatedTab> RelatedTabs::forProduct(const QString &ownTable, int allModules, const InTree &inTree)
{
    QList<RelatedTab> tabs{memoTab(ownTable)};
    if (allModules != 0)
        return tabs;
    // The modules that list the rows carrying a product.
    QList<int> modules;
    const ModuleTraitsRegistry &registry = ModuleTraitsRegistry::instance();
    for (int m : registry.modules())
        if (!registry.of(m).List.ProductTable.isEmpty())
            modules << m;
    if (modules.isEmpty())
        return tabs;
    SqlQuery q(QStringLiteral("SELECT b.iSerNo AS iFKSerNo,b.sTableNameAli,b.sTableName,b.sIDName FROM TllMyTable_f AS b "
                                 "WHERE ")
                  + moduleList(modules)
                  + QStringLiteral(" ORDER BY b.iSerNo"));
    if (!q.open())
        return tabs;
    while (q.next()) {
        RelatedTab t = tabOf(q);
        if (!inTree || inTree(t.moduleNo))
            tabs << t;
    }
    return tabs;
}
