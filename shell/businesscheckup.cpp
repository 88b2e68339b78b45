/*
 * Finds out how long ago each checked module last got a record and turns that into a line of text
 * and a bar. The modules, their order, their queries and their nouns all come from the traits
 * registry, so a module joins the checkup through its traits alone. A caller takes a module list,
 * asks for the last record of each and passes the result on to the display step. Only the middle
 * step reads records.
 */
#include "businesscheckup.h"

#include <algorithm>
#include <dialogs.h>
#include <moduletraitsregistry.h>
#include <sqlquery.h>

namespace {

// The modules the checkup looks at, in their place: the personal views or
// the others.
QList<int> checkedModules(bool personal)
{
    QList<std::pair<int, int>> placed;
    const ModuleTraitsRegistry &registry = ModuleTraitsRegistry::instance();
    for (int m : registry.modules()) {
        const ModuleTraits &t = registry.of(m);
        // A place of 0 or below keeps a module out of the checkup.
        if (t.CheckupPlace > 0 && t.PersonalView == personal)
            placed.append({t.CheckupPlace, m});
    }
    // Pairs sort by place first and by module number where places are equal: (2, 40) and (1, 70)
    // give 70, 40.
    std::sort(placed.begin(), placed.end());
    QList<int> out;
    for (const auto &p : std::as_const(placed))
        out << p.second;
    return out;
}

QString likeEscaped(QString s)
{
    // The backslash must come first, or the ones added for % and _ would be doubled. "a_b" becomes
    // "a\_b", which matches literally only where the query's LIKE takes the backslash as its
    // escape character.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}

} // namespace

QList<int> BusinessCheckup::personalModules()
{
    return checkedModules(true);
}

QList<int> BusinessCheckup::allUsersModules()
{
    return checkedModules(false);
}

BusinessCheckup::Result BusinessCheckup::lastRecord(int module, const QDate &today, const QString &userName)
{
    Result r;
    const QString sql = ModuleTraitsRegistry::get(module).CheckupQuery;
    SqlQuery q(sql);
    // ":users" is tested first because it also contains ":user". The commas in the pattern make it
    // match whole names, so the query's list needs a comma before its first name and after its
    // last.
    if (sql.contains(QLatin1String(":users")))
        q.bind(QStringLiteral("users"), QStringLiteral("%,") + likeEscaped(userName) + QStringLiteral(",%"));
    else if (sql.contains(QLatin1String(":user")))
        q.bind(QStringLiteral("user"), userName);
    if (sql.isEmpty() || !q.open()) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20101019-01！"));
        // The result still has its initial Error status here.
        return r;
    }
    // Only the first row is read, so the query must deliver the latest date first.
    const QDate last = q.next() ? q.dateTime(QStringLiteral("dDate")).date() : QDate();
    r.status = last.isValid() ? Status::Days : Status::NoRecords;
    // Without a record the last one counts as made on the zero date of
    // the stored day numbers, so the row says how long that is.
    r.days = int(today.daysTo(last.isValid() ? last : ZeroDate));
    return r;
}

BusinessCheckup::Display BusinessCheckup::display(int module, const Result &result)
{
    const QString noun = ModuleTraitsRegistry::get(module).CheckupNoun;
    Display d;
    switch (result.status) {
    // An error returns before days is looked at; its default 0 would otherwise read as a record
    // made today.
    case Status::Error:
        d.text = QStringLiteral("检测出错，请稍后再试");
        return d;
    case Status::NoRecords:
    case Status::Days:
        break;
    }
    if (result.days < 0) {
        const int n = -result.days;
        d.text = QStringLiteral("已经 ") + QString::number(n) + QStringLiteral(" 天没有") + noun;
        // The bar grows by 15 a day and meets the full 450 at day 30. Six days give 90 and a
        // warning, five give 75 and none.
        d.barWidth = n < 30 ? n * PixelsPerDay : BarFull;
        d.warning = n > 5;
    } else if (result.days == 0) {
        d.text = QStringLiteral("今日有") + noun;
    } else {
        // A positive number means that the last record is dated after today; the bar keeps its
        // initial width of 1.
        d.text = QString::number(result.days) + QStringLiteral(" 天内有") + noun;
    }
    return d;
}
