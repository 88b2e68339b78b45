/*
 * Turns partner and sales rows into plain-text envelope lines, recalculates a stored money column
 * in bulk, and looks up mail addresses and builds mailto links from them. For sales envelopes,
 * salesEnvelopeQuery only assembles SQL and parameters, readRows runs them, and salesEnvelope
 * formats one resulting row. The formatters look fields up by upper-case name, which is the form
 * readRows stores, so rows from another source need upper-case keys too. Nothing is kept between
 * calls.
 */
#include "listtools.h"

#include <QSqlRecord>
#include <QUrlQuery>
#include <moduletraitsregistry.h>
#include <sqlident.h>
#include <sqlquery.h>

const QString ListTools::Indent = QStringLiteral("        ");

// The match ignores case and surrounding blanks, and a "*" entry matches whatever column is asked
// for. Whole names are compared, so "SCITYNO" does not show SCITY. An empty list shows nothing.
bool ListTools::shows(const QString &columnList, const QString &column)
{
    const QStringList names = columnList.toUpper().split(QLatin1Char(','));
    for (const QString &n : names)
        if (n.trimmed() == QLatin1String("*") || n.trimmed() == column.toUpper())
            return true;
    return false;
}

// Empty when SCITY is not shown. With both columns shown and equal, as for 北京 and 北京, the single
// line reads "省市：北京"; otherwise only the city is printed.
QString ListTools::placeLine(const QString &columnList, const QString &province, const QString &city)
{
    if (!shows(columnList, QStringLiteral("SCITY")))
        return QString();
    if (shows(columnList, QStringLiteral("SPROVINCE")) && province == city)
        return QStringLiteral("省市：") + province;
    return QStringLiteral("城市：") + city;
}

QStringList ListTools::partnerEnvelope(const QString &columnList, const QVariantMap &row)
{
    auto v = [&](const char *c) { return row.value(QLatin1String(c)).toString(); };
    const bool post = shows(columnList, QStringLiteral("SPOSTCODE"));
    const bool address = shows(columnList, QStringLiteral("SADDRESS"));
    const bool contact = shows(columnList, QStringLiteral("SMAINLM"));
    // The list has eight entries whatever is hidden: a column that is not shown leaves its line
    // blank or with the bare label, so the lines below keep their position.
    return {Indent + (post ? QStringLiteral("邮编：") + v("SPOSTCODE") : QString()),
            Indent + placeLine(columnList, v("SPROVINCE"), v("SCITY")),
            Indent + QStringLiteral("地址：") + (address ? v("SADDRESS") : QString()),
            Indent + QStringLiteral("单位：") + v("SNAME"),
            Indent + (contact ? QStringLiteral("收信人：") + v("SMAINLM") : QString()),
            QString(),
            QStringLiteral("------"),
            QString()};
}

QStringList ListTools::salesEnvelopeHead(const QDate &begin, const QDate &end)
{
    return {Indent + QStringLiteral("日期从 ") + begin.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ")
                + end.addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
            QString(47, QLatin1Char('-')), QString()};
}

QStringList ListTools::salesEnvelope(const QString &columnList, const QVariantMap &row, const QString &extraLine)
{
    auto v = [&](const char *c) { return row.value(QLatin1String(c)).toString(); };
    QStringList lines{Indent + QStringLiteral("邮编：") + v("SPOSTCODE")};
    const QString place = placeLine(columnList, v("SPROVINCE"), v("SCITY"));
    // Unlike partnerEnvelope, a missing place drops the line instead of leaving a gap, so the
    // number of lines varies.
    if (!place.trimmed().isEmpty())
        lines << Indent + place;
    lines << Indent + QStringLiteral("地址：") + v("SINPROADD") << Indent + QStringLiteral("单位：") + v("SCUSTOM")
          << Indent + QStringLiteral("收信人：") + v("SCUSLM")
          << Indent + QStringLiteral("数量：") + QString::number(row.value(QStringLiteral("FPROCOUNT")).toDouble(), 'f', 0);
    if (!extraLine.trimmed().isEmpty())
        lines << Indent + extraLine;
    lines << QString() << QStringLiteral("------") << QString();
    return lines;
}

BuiltQuery ListTools::salesEnvelopeQuery(const QDate &begin, const QDate &end, const QString &grantedPrefix,
                                         const QString &owner)
{
    BuiltQuery q;
    // The inner join leaves out bills whose iFK6061 matches no iID in tlcustomercom.
    q.sql = QStringLiteral("SELECT a.fprocount,a.sCustom,a.sInProAdd,a.sCusLM,b.sPostcode,b.sProvince,b.sCity "
                           "FROM tlsalebill AS a,tlcustomercom AS b WHERE (a.dDate>=:aBegin) AND (a.dDate<:aEnd) "
                           "AND a.iFK6061=b.iID");
    q.params.insert(QStringLiteral("aBegin"), SqlQuery::dateText(begin));
    // The upper bound is exclusive and one day later: an end of 31 March gives dDate < 1 April,
    // which keeps bills with a time of day on the 31st.
    q.params.insert(QStringLiteral("aEnd"), SqlQuery::dateText(end.addDays(1)));
    // A blank prefix or an empty owner adds no condition, so the result is then limited by the
    // dates alone.
    if (!grantedPrefix.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND (a.sSortNo LIKE :aPrefix ESCAPE '\\')");
        q.params.insert(QStringLiteral("aPrefix"), SqlIdent::escapeLike(grantedPrefix.trimmed()) + QLatin1Char('%'));
    }
    if (!owner.isEmpty()) {
        q.sql += QStringLiteral(" AND (a.sEmSale=:aOwner)");
        q.params.insert(QStringLiteral("aOwner"), owner);
    }
    // Must be appended last, since the optional AND conditions belong to the WHERE clause before
    // it.
    q.sql += QStringLiteral(" ORDER BY b.sProvince,b.sCity");
    return q;
}

// Returns false only when the query cannot be opened; no matching records gives true and an empty
// list. Earlier contents of rows are dropped in both cases.
bool ListTools::readRows(const BuiltQuery &built, QList<QVariantMap> &rows)
{
    rows.clear();
    SqlQuery q(built.sql);
    for (auto it = built.params.cbegin(); it != built.params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open())
        return false;
    while (q.next()) {
        const QSqlRecord rec = q.query().record();
        QVariantMap row;
        // QVariantMap keys are case-sensitive, hence the upper-casing. If two result columns share
        // a name, the later one replaces the earlier.
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toUpper(), rec.value(i));
        rows << row;
    }
    return true;
}

// Returns the affected row count, or -1 when the statement fails. With a blank prefix and an empty
// owner it updates the whole table.
int ListTools::recomputeMargins(const QString &grantedPrefix, const QString &owner)
{
    // The constant condition lets each optional filter start with AND, whichever of them is
    // present.
    QString sql = QStringLiteral("UPDATE tlsalebill SET fReserve2=(fRealTotalMoney-fReserve1) WHERE (1=1)");
    QVariantMap params;
    if (!grantedPrefix.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (sSortNo LIKE :aPrefix ESCAPE '\\')");
        params.insert(QStringLiteral("aPrefix"), SqlIdent::escapeLike(grantedPrefix.trimmed()) + QLatin1Char('%'));
    }
    if (!owner.isEmpty()) {
        sql += QStringLiteral(" AND (sEmSale=:aOwner)");
        params.insert(QStringLiteral("aOwner"), owner);
    }
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.exec() ? q.numRowsAffected() : -1;
}

QString ListTools::mailColumn(int moduleNo)
{
    const QString &own = ModuleTraitsRegistry::get(moduleNo).List.MailColumn;
    return own.isEmpty() ? QStringLiteral("sEMail") : own;
}

// Both output pointers must be valid. They are cleared first, so a true result with empty texts
// can mean that no record has this id.
bool ListTools::readMail(const QString &table, int id, int moduleNo, QString *name, QString *address)
{
    name->clear();
    address->clear();
    // A table name cannot be a bound parameter and is joined into the SQL text, so it has to pass
    // the identifier check first.
    if (!SqlIdent::isValid(table))
        return false;
    // The alias gives the address a fixed name to read, whichever column mailColumn picked for the
    // module.
    SqlQuery q(QStringLiteral("SELECT sName,") + mailColumn(moduleNo) + QStringLiteral(" AS qvMail FROM ") + table
                  + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return false;
    if (q.next()) {
        *name = q.str(QStringLiteral("sName"));
        *address = q.str(QStringLiteral("qvMail")).trimmed();
    }
    return true;
}

QUrl ListTools::mailUrl(const QString &addresses, const QString &subject, const QString &userName)
{
    // Every part is percent-encoded, so a comma list, a Chinese subject or
    // an "&" in a name reaches the mail program as it was meant.
    const QByteArray to = QUrl::toPercentEncoding(addresses, "@,");
    const QByteArray s = QUrl::toPercentEncoding(subject + QStringLiteral(",您好！"));
    const QByteArray body = QUrl::toPercentEncoding(QStringLiteral("致礼！\r\n") + userName);
    // The parts are already encoded, so the URL is parsed from its encoded form; an "&" in the
    // user name arrives as %26 and does not start a new field.
    return QUrl::fromEncoded("mailto:" + to + "?Subject=" + s + "&body=" + body, QUrl::StrictMode);
}
