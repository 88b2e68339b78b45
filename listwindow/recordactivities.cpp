/*
 * Gathers one record's dated rows from its related tabs into a flat list, by wrapping each tab's
 * own query in an outer one that filters and sorts by date. Rows stay grouped in tab order, newest
 * first within a tab, and are not merged across tabs.
 */
#include "recordactivities.h"

#include "relatedquery.h"

#include <sqlquery.h>

QList<RecordActivities::Activity> RecordActivities::load(const QList<RelatedTab> &tabs, int moduleNo,
                                                         int requestedModuleNo, int id, const QDate &day,
                                                         Direction direction, int dataStructureVersion)
{
    QList<Activity> out;
    if (tabs.size() < 2 || id <= 0)
        return out;
    // The loop starts at 1, so tab 0 adds no activities and a table with one tab gives an empty
    // list.
    for (int n = 1; n < tabs.size(); ++n) {
        const RelatedTab &t = tabs.at(n);
        RelatedQuery::Input in;
        in.table = t.table;
        in.moduleNo = moduleNo;
        in.requestedModuleNo = requestedModuleNo;
        in.tabModule = t.moduleNo;
        in.id = id;
        in.linkMode = t.linkMode;
        in.linkText = t.linkText;
        in.dataStructureVersion = dataStructureVersion;
        // The outer statement does the sorting.
        in.ordered = false;
        const BuiltQuery related = RelatedQuery::related(in);
        if (!related.ok() || related.sql.isEmpty())
            break;
        // The day itself counts as future. A row whose dDate is NULL fails both comparisons and
        // appears in neither direction.
        SqlQuery q(QStringLiteral("SELECT r.* FROM (") + related.sql + QStringLiteral(") AS r WHERE r.dDate ")
                      + (direction == Future ? QStringLiteral(">=") : QStringLiteral("<"))
                      + QStringLiteral(" :aDate ORDER BY r.dDate DESC"));
        for (auto it = related.params.cbegin(); it != related.params.cend(); ++it)
            q.bind(it.key(), it.value());
        q.bind(QStringLiteral("aDate"), SqlQuery::dateText(day));
        if (!q.open())
            break;
        while (q.next()) {
            Activity a;
            a.tab = n;
            a.caption = t.caption;
            a.moduleNo = t.moduleNo;
            a.id = q.integer(QStringLiteral("iID"));
            a.date = q.dateTime(QStringLiteral("dDate")).date();
            a.name = q.str(QStringLiteral("sName"));
            out << a;
        }
    }
    return out;
}
