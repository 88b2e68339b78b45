/*
 * Turns a chosen day and the current user into definitions of the work desk's reminder sections
 * and hands them to WorkTree::build, which gives back the groups a tree is filled from.
 * forCurrentUser gathers the day, names, rights and periods into a Context that the builders
 * share. A section definition pairs the parts of a query with a function that words each row
 * found, so the columns asked for and those read must agree. The customer sections start from one
 * common base and add their own filter, order and texts.
 */
#include "worksections.h"

#include <QLoggingCategory>
#include <clock.h>
#include <moneyamount.h>
#include <rowset.h>
#include <session.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <usersettings.h>

Q_LOGGING_CATEGORY(lcWorkDesk, "quenda.calendar.workdesk")

WorkSections::Context WorkSections::forCurrentUser(const QDate &day)
{
    Context c;
    c.day = day;
    // Kept apart from the chosen day, so that looking at another day does not shift what counts as
    // the present.
    c.today = Clock::today();
    const Session &s = session();
    c.userName = s.CurrentUserName;
    c.userDbName = s.CurrentUserDbName;
    c.rights = WorkDeskRights::ofCurrentUser();
    c.alertDays = periodDays(QStringLiteral("qvkhdd_qjq"), UserSettings::read(QStringLiteral("qvkhdd_qjq")), 25);
    c.protectDays = periodDays(QStringLiteral("qvkhdd_bhq"), UserSettings::read(QStringLiteral("qvkhdd_bhq")), 30);
    return c;
}

// A blank setting gives the fallback silently; a negative or non-numeric one gives it with a
// warning in the log. So " 40 " yields 40, "0" stays 0, and "-3" or "30 days" yields the fallback.
int WorkSections::periodDays(const QString &key, const QString &raw, int fallback)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return fallback;
    bool ok = false;
    const int days = t.toInt(&ok);
    if (ok && days >= 0)
        return days;
    qCWarning(lcWorkDesk).noquote() << "setting" << key << "holds" << raw << "which is no number of days; using" << fallback;
    return fallback;
}

QString WorkSections::money(const RowSet &r, qsizetype i, const QString &column)
{
    return MoneyAmount::text(MoneyAmount::fromValue(r.value(i, column)));
}

// A missing or invalid date becomes empty text, so the row keeps its label with nothing after it.
QString WorkSections::date(const RowSet &r, qsizetype i, const QString &column, const QString &format)
{
    const QDateTime when = r.dateTime(i, column);
    return when.isValid() ? when.toString(format) : QString();
}

QString WorkSections::partnerRow(const RowSet &r, qsizetype i)
{
    return r.text(i, QStringLiteral("sName")) + QStringLiteral(" 来源：") + r.text(i, QStringLiteral("sOringal"))
           + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sMainlm"));
}

// The three tests are independent: a contact with two of these links carries both labels before
// the one company name.
QString WorkSections::contactRow(const RowSet &r, qsizetype i)
{
    QString t = r.text(i, QStringLiteral("sName"));
    if (r.integer(i, QStringLiteral("iFK7002")) > 0)
        t += QStringLiteral(" 供应商：");
    if (r.integer(i, QStringLiteral("iFK6066")) > 0)
        t += QStringLiteral(" 经销商：");
    if (r.integer(i, QStringLiteral("iFK6061")) > 0)
        t += QStringLiteral(" 客户：");
    return t + r.text(i, QStringLiteral("sRelCustom")) + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sRelCuLm"));
}

QString WorkSections::serviceRow(const RowSet &r, qsizetype i)
{
    return r.text(i, QStringLiteral("sName")) + QStringLiteral(" 客户：") + r.text(i, QStringLiteral("sCompanyCus"))
           + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sLmCus")) + QStringLiteral(" 受理日期：")
           + date(r, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd"));
}

// value goes into the SQL text twice, just as it stands, so it must be a finished SQL expression
// such as the quoted literal sharedPool passes, not raw text.
QString WorkSections::salesmanByDate(const QString &value)
{
    // The index of salesman and entry date compares without letter case;
    // the second test, kept off the indexes by the unary plus, keeps the
    // exact comparison, so "Admin" is not "admin".
    return QStringLiteral("sResponPeople=%1 COLLATE NOCASE AND +sResponPeople=%1").arg(value);
}

// The caller must bind two parameters: for param "du", :du is the plain name and :dulist the
// pattern "%,name,%". A column "A,U,B" is searched as ",A,U,B," and matches U, while "A,U1" does
// not.
QString WorkSections::namesOneOf(const QString &column, const QString &param)
{
    // The column holds names separated by commas; wrapped in commas, the
    // name is found as ",U," wherever it stands.
    return QStringLiteral("(%1=:%2 OR (',' || %1 || ',') LIKE :%2list ESCAPE '\\')").arg(column, param);
}

namespace {
// Sets what the customer sections have in common. Columns, order, row text and the "more" node are
// left for the caller to fill. With an empty owner neither the salesman test nor its parameter :u
// is added.
WorkTree::SectionDef customerSection(int group, int module, const QString &title, const QString &owner, const QString &where)
{
    WorkTree::SectionDef s;
    s.group = group;
    s.title = title;
    s.module = module;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.where = where;
    if (!owner.isEmpty()) {
        s.where = QStringLiteral("sResponPeople=:u AND ") + where;
        s.params.insert(QStringLiteral("u"), owner);
    }
    return s;
}
} // namespace

// The owner is left empty because the pool is itself marked by a fixed name in the salesman
// column; testing for a user as well would ask one column for two names.
WorkTree::SectionDef WorkSections::sharedPool(int group, int module, int moreData, const QString &errorText)
{
    WorkTree::SectionDef s = customerSection(group, module, QStringLiteral("共享客户池中客户"), QString(),
                                             salesmanByDate(QStringLiteral("'团队共享'")));
    // Must list every column that rowText reads; a column added to the row text has to be added
    // here too.
    s.columns = QStringLiteral("iID,sName,sMainlm,sResponPeople");
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &r, qsizetype i) {
        return r.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sMainlm"))
               + QStringLiteral(" 业务员：") + r.text(i, QStringLiteral("sResponPeople"));
    };
    s.moreText = QStringLiteral("浏览更多共享客户>>>");
    s.moreData = moreData;
    s.errorText = errorText;
    return s;
}

// Oldest entries come first, so those waiting longest head the list. SQLite uses a partial index
// only if the query's condition implies the index's own, so the unary plus in the filter has to
// stay.
WorkTree::SectionDef WorkSections::neverContacted(int group, int module, const QString &title, const QString &owner, int moreData,
                                                  const QString &errorText)
{
    // Written as the partial index of these customers is (see the schema).
    WorkTree::SectionDef s = customerSection(group, module, title, owner, QStringLiteral("+dReserve2 IS NULL"));
    s.columns = QStringLiteral("iID,sName,sMainlm,dDate");
    s.order = QStringLiteral("dDate ASC");
    s.rowText = [](const RowSet &r, qsizetype i) {
        return r.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sMainlm"))
               + QStringLiteral(" 录入：") + date(r, i, QStringLiteral("dDate"), QStringLiteral("MM-dd"));
    };
    s.moreText = QStringLiteral("浏览更多从未联系的>>>");
    s.moreData = moreData;
    s.errorText = errorText;
    return s;
}

// With 25 days and today the 30th, the limit is the 6th, so a last contact on the 5th at any hour
// counts and one on the 6th does not. Customers without a contact date have NULL there, which
// fails the comparison, so they do not show up here.
WorkTree::SectionDef WorkSections::overdue(int group, int module, const QString &title, int days, const QDate &today,
                                           const QString &owner, const QString &moreText, int moreData, const QString &errorText)
{
    // N days before today or earlier: before the day after that day.
    WorkTree::SectionDef s = customerSection(group, module, title, owner, QStringLiteral("dReserve2<:limit"));
    s.params.insert(QStringLiteral("limit"), SqlQuery::dateText(today.addDays(-days + 1)));
    s.columns = QStringLiteral("iID,sName,sMainlm,dReserve2");
    s.order = QStringLiteral("dReserve2 ASC");
    s.rowText = [](const RowSet &r, qsizetype i) {
        return r.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sMainlm"))
               + QStringLiteral(" 上次联系：") + date(r, i, QStringLiteral("dReserve2"), QStringLiteral("MM-dd"));
    };
    s.moreText = moreText;
    s.moreData = moreData;
    s.errorText = errorText;
    return s;
}

WorkTree::SectionDef WorkSections::openServiceOrders(int group, int module, const QString &title, const Context &c)
{
    WorkTree::SectionDef s;
    s.group = group;
    s.title = title;
    s.module = module;
    s.image = 157;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlserforcust");
    s.columns = QStringLiteral("iID,sName,sCompanyCus,sLmCus,dDate");
    // The brackets around the two name tests are needed: AND binds tighter than OR, and without
    // them finished orders would come in through the second test.
    s.where = QStringLiteral("sHabitus<>'已完成' AND (") + namesOneOf(QStringLiteral("sEmAgent"), QStringLiteral("du"))
              + QStringLiteral(" OR ") + namesOneOf(QStringLiteral("sSerLM"), QStringLiteral("du")) + QStringLiteral(")");
    // One pair of parameters serves both columns. The name is escaped before the pattern is put
    // around it, so a % or _ in a name is matched literally while the outer % signs still work.
    s.params = {{QStringLiteral("du"), c.userDbName},
                {QStringLiteral("dulist"), QStringLiteral("%,") + SqlIdent::escapeLike(c.userDbName) + QStringLiteral(",%")}};
    s.order = QStringLiteral("dDate DESC");
    s.rowText = serviceRow;
    s.moreText = QStringLiteral("浏览更多服务单记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-受理中的我的服务单20100621-001！");
    return s;
}

// Groups and sections are made as separate lists from the same context; a section carries the
// number of the group it belongs to.
QList<WorkTree::Group> WorkSections::buildMyWork(const Context &c)
{
    return WorkTree::build(myWorkGroups(c), myWorkSections(c), WorkTree::GroupImageMyWork);
}

QList<WorkTree::Group> WorkSections::buildTeamWork(const Context &c)
{
    return WorkTree::build(teamWorkGroups(c), teamWorkSections(c), WorkTree::GroupImageTeamWork);
}
