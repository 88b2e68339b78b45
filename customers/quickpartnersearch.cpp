#include "quickpartnersearch.h"

#include "partnerstore.h"

#include <QVariantMap>
#include <sqlident.h>
#include <substringsearch.h>
#include <tadoqueryex.h>

namespace {
// Above this many index candidates a text is common: walking the customers
// from the newest finds ten matches sooner than checking every candidate.
constexpr int kCommon = 3000;

// The user-list test of a salesman or service column.
QString userTest(const QString &column)
{
    return QStringLiteral("(") + column + QStringLiteral("=:aown OR ") + column + QStringLiteral(" LIKE :aownA ESCAPE '\\' OR ")
           + column + QStringLiteral(" LIKE :aownB ESCAPE '\\' OR ") + column
           + QStringLiteral(" LIKE :aownC ESCAPE '\\')");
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
    QList<Hit> hits;
    if (ok)
        *ok = true;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return hits;
    static const char *const own[] = {"sPhone", "sFax", "sName", "sMainlm", "sWeb", "sAddress", "sEmail", "sSpelling"};
    static const char *const theirs[] = {"sName", "sPhone", "sMobel", "sFax", "sTel", "sMail", "sHome", "sICQ"};
    QStringList tests;
    for (const char *c : own)
        tests << QStringLiteral("(a.%1 LIKE :p ESCAPE '\\')").arg(QLatin1String(c));
    for (const char *c : theirs)
        tests << QStringLiteral("(b.%1 LIKE :p ESCAPE '\\')").arg(QLatin1String(c));

    QString sql = QStringLiteral("SELECT DISTINCT a.iID,a.sSortName,a.sResponPeople,a.sName,a.sMainlm,a.sPhone,a.sFax,"
                                 "a.dReserve2,a.dDate,b.sName AS bsname,b.sMobel AS bsMobel FROM tlcustomercom AS a "
                                 "LEFT JOIN tlcustlm AS b ON a.iID=b.iFK6061 WHERE (")
                  + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // A text found in few customers or contacts is looked up in their
    // indexes; a common one is found sooner by walking from the newest.
    const QStringList piece{SubstringSearch::containedText(t)};
    const SubstringSearch::Candidates inCustomers =
        SubstringSearch::candidates(QStringLiteral("tlcustomercom"), PartnerStore::searchedColumns(), piece, kCommon,
                                    QStringLiteral("c"));
    const SubstringSearch::Candidates inContacts = SubstringSearch::candidates(
        QStringLiteral("tlcustlm"), PartnerStore::searchedContactColumns(), piece, kCommon, QStringLiteral("l"));
    if (!inCustomers.ok || !inContacts.ok) {
        if (ok)
            *ok = false;
        return hits;
    }
    QVariantMap narrowing;
    if (inCustomers.narrowed() && inContacts.narrowed()) {
        sql += QStringLiteral(" AND a.iID IN (") + inCustomers.sql + QStringLiteral(" UNION SELECT c.iFK6061 FROM tlcustlm AS c WHERE c.iID IN (")
               + inContacts.sql + QStringLiteral("))");
        narrowing.insert(inCustomers.params);
        narrowing.insert(inContacts.params);
    }
    if (!limits.categoryPrefix.isEmpty())
        sql += QStringLiteral(" AND (a.sSortNo LIKE :aprefix ESCAPE '\\')");
    if (!limits.ownUser.isEmpty())
        sql += QStringLiteral(" AND (") + userTest(QStringLiteral("a.sResponPeople")) + QStringLiteral(" OR ")
               + userTest(QStringLiteral("a.sWritePeople")) + QStringLiteral(" OR a.sResponPeople='团队共享')");
    // Candidates are sorted; without them the date index is walked from the
    // newest until the list is full.
    sql += (narrowing.isEmpty() ? QStringLiteral(" ORDER BY a.dDate DESC") : QStringLiteral(" ORDER BY +a.dDate DESC"))
           + QStringLiteral(" LIMIT :alimit");

    TADOQueryEx q(sql);
    q.bind(QStringLiteral("p"), SubstringSearch::containsPattern(t));
    for (auto it = narrowing.cbegin(); it != narrowing.cend(); ++it)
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
    TADOQueryEx q(QStringLiteral("SELECT a.sSortNo,a.sName,b.iReserve2 FROM tllSysUserLicense AS b LEFT JOIN "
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
