#include "quickpartnersearch.h"

#include "partnerstore.h"

#include <QVariantMap>
#include <sqlident.h>
#include <substringsearch.h>
#include <sqlquery.h>

namespace {
// Up to this many candidates (customers and contacts together) are read by
// their ids and sorted by date.
constexpr int kRare = 3000;
// Up to this many, the customers are walked from the newest in the date
// index, and only the candidates among them are read. Above it a text is
// common: reading every customer from the newest finds ten sooner.
constexpr int kCommon = 20000;

// The user-list test of a salesman or service column.
QString userTest(const QString &column)
{
    return QStringLiteral("(") + column + QStringLiteral("=:aown OR ") + column + QStringLiteral(" LIKE :aownA ESCAPE '\\' OR ")
           + column + QStringLiteral(" LIKE :aownB ESCAPE '\\' OR ") + column
           + QStringLiteral(" LIKE :aownC ESCAPE '\\')");
}

// "(x.c1 LIKE :p ESCAPE '\') OR ..." over the columns of row x. The text
// indexes hold exactly these columns, so the tests and the indexes cannot
// drift apart.
QString textTests(const QString &row, const QStringList &columns)
{
    QStringList tests;
    for (const QString &c : columns)
        tests << QStringLiteral("(") + row + QStringLiteral(".") + c + QStringLiteral(" LIKE :p ESCAPE '\\')");
    return QStringLiteral("(") + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString ownTests(const QString &row)
{
    return textTests(row, PartnerStore::searchedColumns());
}

QString contactTests(const QString &row)
{
    return textTests(row, PartnerStore::searchedContactColumns());
}

// The category and owner limits of customer row x.
QString limitTests(const QString &row, const QuickPartnerSearch::Limits &limits)
{
    QString sql;
    if (!limits.categoryPrefix.isEmpty())
        sql += QStringLiteral(" AND (") + row + QStringLiteral(".sSortNo LIKE :aprefix ESCAPE '\\')");
    if (!limits.ownUser.isEmpty())
        sql += QStringLiteral(" AND (") + userTest(row + QStringLiteral(".sResponPeople")) + QStringLiteral(" OR ")
               + userTest(row + QStringLiteral(".sWritePeople")) + QStringLiteral(" OR ") + row
               + QStringLiteral(".sResponPeople='团队共享')");
    return sql;
}

// The rows shown: customers found by their own texts with every contact,
// customers found through contacts with those contacts; newest entered
// first, the page of ten counted in rows.
const QString kRows = QStringLiteral(
    "SELECT DISTINCT a.iID,a.sSortName,a.sResponPeople,a.sName,a.sMainlm,a.sPhone,a.sFax,a.dReserve2,a.dDate,"
    "b.sName AS bsname,b.sMobel AS bsMobel FROM tlcustomercom AS a LEFT JOIN tlcustlm AS b ON a.iID=b.iFK6061 WHERE ");
const QString kOrder = QStringLiteral(" ORDER BY a.dDate DESC, a.iID DESC, bsname, bsMobel LIMIT :alimit");

// The customers of the page (at most as many as rows), found through the
// text indexes: the ten newest customers found hold the ten first rows.
// A customer found by a contact is one of the parents of the contacts that
// match; a customer found by its own texts is one of the customer
// candidates.
struct PagePlan
{
    QString page; // the statement of the page's customer ids
    QVariantMap params;
    bool ok = true;
};

// The parents of the candidate contacts that hold text, as a JSON array.
QString foundParents(const SubstringSearch::Candidates &contacts, const QString &pattern, int *count, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT DISTINCT d.iFK6061 FROM tlcustlm AS d WHERE d.iID IN (") + contacts.sql
                  + QStringLiteral(") AND ") + contactTests(QStringLiteral("d")));
    q.bind(QStringLiteral("p"), pattern);
    for (auto it = contacts.params.cbegin(); it != contacts.params.cend(); ++it)
        q.bind(it.key(), it.value());
    *ok = q.open();
    QStringList ids;
    while (*ok && q.next())
        ids << QString::number(q.value(0).toLongLong());
    *count = int(ids.size());
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

PagePlan planPage(const QString &text, const QuickPartnerSearch::Limits &limits, int limit)
{
    PagePlan plan;
    const QStringList piece{text};
    const SubstringSearch::Candidates inCustomers =
        SubstringSearch::candidates(QStringLiteral("tlcustomercom"), PartnerStore::searchedColumns(), piece, kCommon,
                                    QStringLiteral("c"));
    const SubstringSearch::Candidates inContacts = SubstringSearch::candidates(
        QStringLiteral("tlcustlm"), PartnerStore::searchedContactColumns(), piece, kCommon, QStringLiteral("l"));
    const int customers = SubstringSearch::count(inCustomers, kCommon, &plan.ok);
    bool ok = true;
    const int contacts = SubstringSearch::count(inContacts, kRare, &ok);
    if (!plan.ok || !ok || !inCustomers.ok || !inContacts.ok) {
        plan.ok = false;
        return plan;
    }
    // Few contacts match: their parents are read first. Many: each customer
    // walked looks its contacts up through the parent link, and reads only
    // the candidates among them.
    const bool fewContacts = inContacts.narrowed() && contacts <= kRare;
    int parents = 0;
    QString found;
    if (fewContacts) {
        plan.params.insert(QStringLiteral("afound"),
                           contacts == 0 ? QStringLiteral("[]")
                                         : foundParents(inContacts, SubstringSearch::containsPattern(text), &parents,
                                                        &plan.ok));
        if (!plan.ok)
            return plan;
        found = QStringLiteral("c.iID IN (SELECT value FROM json_each(:afound))");
    } else {
        found = QStringLiteral("EXISTS (SELECT 1 FROM tlcustlm AS d WHERE d.iFK6061=c.iID");
        if (inContacts.narrowed()) {
            found += QStringLiteral(" AND +d.iID IN (") + inContacts.sql + QLatin1Char(')');
            plan.params.insert(inContacts.params);
        }
        found += QStringLiteral(" AND ") + contactTests(QStringLiteral("d")) + QLatin1Char(')');
    }
    QString where;
    if (inCustomers.narrowed()) {
        plan.params.insert(inCustomers.params);
        if (fewContacts) {
            // Every customer found is a candidate or a parent found: few are
            // read by id and sorted, more are picked out of the date index
            // walked from the newest. Without limits the walk ends at the
            // page's last parent found at the latest.
            const bool walk = customers + parents > kRare
                              || (limits.categoryPrefix.isEmpty() && limits.ownUser.isEmpty() && parents >= limit);
            const QString all = QStringLiteral("c.iID IN (") + inCustomers.sql
                                + QStringLiteral(" UNION SELECT value FROM json_each(:afound))");
            where = (walk ? QLatin1Char('+') + all : all) + QStringLiteral(" AND (") + ownTests(QStringLiteral("c"))
                    + QStringLiteral(" OR ") + found + QLatin1Char(')');
        } else {
            where = QStringLiteral("((+c.iID IN (") + inCustomers.sql + QStringLiteral(") AND ")
                    + ownTests(QStringLiteral("c")) + QStringLiteral(") OR ") + found + QLatin1Char(')');
        }
    } else {
        where = QStringLiteral("(") + ownTests(QStringLiteral("c")) + QStringLiteral(" OR ") + found + QLatin1Char(')');
    }
    plan.page = QStringLiteral("SELECT c.iID FROM tlcustomercom AS c WHERE ") + where + limitTests(QStringLiteral("c"), limits)
                + QStringLiteral(" ORDER BY c.dDate DESC, c.iID DESC LIMIT :alimit");
    return plan;
}
} // namespace

bool QuickPartnerSearch::listsUser(const QString &names, const QString &user)
{
    if (user.isEmpty())
        return false;
    const QStringList parts = names.split(QLatin1Char(','));
    for (const QString &p : parts)
        if (p.trimmed() == user)
            return true;
    return false;
}

QList<QuickPartnerSearch::Hit> QuickPartnerSearch::search(const QString &text, const Limits &limits, int limit,
                                                          bool *ok)
{
    return find(text, limits, limit, true, ok);
}

QList<QuickPartnerSearch::Hit> QuickPartnerSearch::searchPlainly(const QString &text, const Limits &limits, int limit,
                                                                 bool *ok)
{
    return find(text, limits, limit, false, ok);
}

QList<QuickPartnerSearch::Hit> QuickPartnerSearch::find(const QString &text, const Limits &limits, int limit,
                                                        bool indexed, bool *ok)
{
    QList<Hit> hits;
    if (ok)
        *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty() || !SubstringSearch::searchable(t))
        return hits;
    QString sql = kRows + QStringLiteral("(") + ownTests(QStringLiteral("a")) + QStringLiteral(" OR ")
                  + contactTests(QStringLiteral("b")) + QLatin1Char(')');
    PagePlan plan;
    if (indexed) {
        plan = planPage(t, limits, limit);
        if (!plan.ok) {
            if (ok)
                *ok = false;
            return hits;
        }
        sql += QStringLiteral(" AND a.iID IN (") + plan.page + QLatin1Char(')');
    } else {
        sql += limitTests(QStringLiteral("a"), limits);
    }
    sql += kOrder;

    SqlQuery q(sql);
    q.bind(QStringLiteral("p"), SubstringSearch::containsPattern(t));
    for (auto it = plan.params.cbegin(); it != plan.params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.bindOptional(QStringLiteral("aprefix"), SqlIdent::escapeLike(limits.categoryPrefix) + QLatin1Char('%'));
    if (!limits.ownUser.isEmpty()) {
        const QString u = SqlIdent::escapeLike(limits.ownUser);
        q.bind(QStringLiteral("aown"), limits.ownUser);
        q.bind(QStringLiteral("aownA"), u + QStringLiteral(",%"));
        q.bind(QStringLiteral("aownB"), QStringLiteral("%,") + u);
        q.bind(QStringLiteral("aownC"), QStringLiteral("%,") + u + QStringLiteral(",%"));
    }
    q.bind(QStringLiteral("alimit"), limit);
    if (!q.open()) {
        if (ok)
            *ok = false;
        return hits;
    }
    while (q.next()) {
        Hit h;
        h.id = q.integer(QStringLiteral("iID"));
        h.name = q.str(QStringLiteral("sName"));
        h.contact = q.str(QStringLiteral("bsname"));
        h.sortName = q.str(QStringLiteral("sSortName"));
        h.salesman = q.str(QStringLiteral("sResponPeople"));
        const QDateTime last = q.dateTime(QStringLiteral("dReserve2"));
        if (last.isValid() && last.date() > QDate(1899, 12, 31))
            h.lastContact = last.date();
        h.entered = q.dateTime(QStringLiteral("dDate")).date();
        hits << h;
    }
    return hits;
}

QuickPartnerSearch::Grant QuickPartnerSearch::categoryGrant(int groupNo, int moduleNo)
{
    Grant g;
    g.prefix = QString::fromLatin1(NoCategory);
    g.caption = QStringLiteral("没有任何授权");
    SqlQuery q(QStringLiteral("SELECT a.sSortNo,a.sName,b.iReserve2 FROM tllSysUserLicense AS b LEFT JOIN "
                                 "TllMyBaseInfo AS a ON (a.IDinfo=b.iReserve2) WHERE (b.iUserGroupNo=:agroup) AND "
                                 "(b.iSerNo=:amodule)"));
    q.bind(QStringLiteral("agroup"), groupNo);
    q.bind(QStringLiteral("amodule"), moduleNo);
    if (!q.open()) {
        g.failed = true;
        return g;
    }
    if (!q.next()) {
        g.prefix.clear();
        g.caption = g.windowCaption = QStringLiteral("可选择[全部类别]");
        return g;
    }
    if (q.integer(QStringLiteral("iReserve2")) <= 0) {
        g.prefix.clear();
        g.caption = g.windowCaption = QStringLiteral("授权管理[全部类别]");
        return g;
    }
    const QString code = q.str(QStringLiteral("sSortNo")).trimmed();
    if (code.isEmpty()) {
        g.deleted = true;
        g.windowCaption = QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
        return g;
    }
    g.prefix = code;
    g.caption = q.str(QStringLiteral("sName"));
    g.windowCaption = QStringLiteral(" 您被授权管理[") + g.caption + QLatin1Char(']');
    return g;
}
