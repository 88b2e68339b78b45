#include "businesscheckup.h"

#include <dialogs.h>
#include <sqlquery.h>
#include <coremodules.h>

namespace {

struct Texts
{
    const char *none;   // " 天没有销售开单"
    const char *today;  // "今日有销售开单"
    const char *within; // " 天内有销售开单"
    const char *never;  // "至今没有销售开单"
};

Texts textsOf(int module)
{
    switch (module) {
    case Module::SalesBill:
    case Module::MySalesBill:
        return {" 天没有销售开单", "今日有销售开单", " 天内有销售开单", "至今没有销售开单"};
    case Module::Quote:
    case Module::MyQuote:
        return {" 天没有商机报价", "今日有商机报价", " 天内有商机报价", "至今没有商机报价"};
    case Module::BusinessContact:
    case Module::MyBusinessContact:
        return {" 天没有联系客户", "今日有联系客户", " 天内有联系客户", "至今没有联系客户"};
    default:
        return {" 天没有新增客户", "今日有新增客户", " 天内有新增客户", "至今没有新增客户"};
    }
}

// A customer names its owners in sResponPeople, several as a comma list
// ("张明,李静"); the user owns the customers whose list holds the user's
// name as one whole element. A scan for that list element reads every
// customer when the user owns none, so the query walks the few distinct
// owner lists instead, one step of the owner index each, and takes the
// newest date of each list that names the user from the same index. The
// index compares without letter case like LIKE does, so lists that it
// holds equal are matched alike.
QString ownCustomersQuery()
{
    return QStringLiteral(
        "WITH RECURSIVE owners(list) AS ("
        "SELECT (SELECT sResponPeople FROM tlcustomercom WHERE sResponPeople>='' COLLATE NOCASE "
        "ORDER BY sResponPeople COLLATE NOCASE LIMIT 1) "
        "UNION ALL SELECT (SELECT sResponPeople FROM tlcustomercom WHERE sResponPeople>owners.list COLLATE NOCASE "
        "ORDER BY sResponPeople COLLATE NOCASE LIMIT 1) FROM owners WHERE owners.list IS NOT NULL) "
        "SELECT MAX((SELECT MAX(c.dDate) FROM tlcustomercom AS c WHERE c.sResponPeople=owners.list COLLATE NOCASE)) "
        "AS dDate FROM owners WHERE ((','||owners.list||',') LIKE :users ESCAPE '\\')");
}

// The newest dated row: the date index gives it without reading the table,
// and an index on owner and date gives a user's.
QString queryOf(int module)
{
    const QString cancelled = QStringLiteral(" WHERE (COALESCE(sHabitus,'')<>'已取消')");
    QString table, where;
    switch (module) {
    case Module::SalesBill: table = QStringLiteral("tlsalebill"); where = cancelled; break;
    case Module::MySalesBill: table = QStringLiteral("tlsalebill"); where = cancelled + QStringLiteral(" AND (sEmSale=:user)"); break;
    case Module::Quote: table = QStringLiteral("tlsalechance"); where = cancelled; break;
    case Module::MyQuote: table = QStringLiteral("tlsalechance"); where = cancelled + QStringLiteral(" AND (sEmsale=:user)"); break;
    case Module::BusinessContact: table = QStringLiteral("tlsalebusin"); break;
    case Module::MyBusinessContact: table = QStringLiteral("tlsalebusin"); where = QStringLiteral(" WHERE (performer=:user)"); break;
    case Module::Customer: table = QStringLiteral("tlcustomercom"); break;
    case Module::MyCustomer: return ownCustomersQuery();
    default: return QString();
    }
    return QStringLiteral("SELECT dDate FROM ") + table + where
           + QStringLiteral(" %1 dDate IS NOT NULL ORDER BY dDate DESC LIMIT 1").arg(where.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND"));
}

QString likeEscaped(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}

} // namespace

const QList<int> &BusinessCheckup::personalModules()
{
    static const QList<int> m{Module::MySalesBill, Module::MyQuote, Module::MyBusinessContact, Module::MyCustomer};
    return m;
}

const QList<int> &BusinessCheckup::allUsersModules()
{
    static const QList<int> m{Module::SalesBill, Module::Quote, Module::BusinessContact, Module::Customer};
    return m;
}

BusinessCheckup::Result BusinessCheckup::lastRecord(int module, const QDate &today, const QString &userName)
{
    Result r;
    const QString sql = queryOf(module);
    SqlQuery q(sql);
    if (sql.contains(QLatin1String(":users")))
        q.bind(QStringLiteral("users"), QStringLiteral("%,") + likeEscaped(userName) + QStringLiteral(",%"));
    else if (sql.contains(QLatin1String(":user")))
        q.bind(QStringLiteral("user"), userName);
    if (sql.isEmpty() || !q.open()) {
        Dialogs::error(QStringLiteral("访问数据出现错误-20101019-01！"));
        return r;
    }
    if (!q.next()) {
        r.status = Status::NoRecords;
        return r;
    }
    const QDate last = q.dateTime(QStringLiteral("dDate")).date();
    if (!last.isValid()) {
        r.status = Status::NoRecords;
        return r;
    }
    r.status = Status::Days;
    r.days = int(today.daysTo(last));
    return r;
}

BusinessCheckup::Display BusinessCheckup::display(int module, const Result &result)
{
    const Texts t = textsOf(module);
    Display d;
    switch (result.status) {
    case Status::Error:
        d.text = QStringLiteral("检测出错，请稍后再试");
        return d;
    case Status::NoRecords:
        d.text = QString::fromUtf8(t.never);
        d.barWidth = BarFull;
        d.warning = true;
        return d;
    case Status::Days:
        break;
    }
    if (result.days < 0) {
        const int n = -result.days;
        d.text = QStringLiteral("已经 ") + QString::number(n) + QString::fromUtf8(t.none);
        d.barWidth = n < 30 ? n * PixelsPerDay : BarFull;
        d.warning = n > 5;
    } else if (result.days == 0) {
        d.text = QString::fromUtf8(t.today);
    } else {
        d.text = QString::number(result.days) + QString::fromUtf8(t.within);
    }
    return d;
}
