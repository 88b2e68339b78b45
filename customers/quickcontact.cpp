/*
 * Stores telephone calls as business contacts and keeps the matching dates and category on the
 * customer row, with no widgets involved. A save turns the call into named values, inserts or
 * updates the contact from one shared column list, then sets the customer's last contact date and
 * commits. The readers return nullopt when the query fails, so callers can tell that from an empty
 * result. The single-column setters report success as a bool and leave messages to the caller.
 */
#include "quickcontact.h"

#include <coremodules.h>
#include <documentnumber.h>
#include <modulecounter.h>
#include <rowset.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// The value a link of a business contact that is not set keeps.
constexpr int NoContactLink = -1;
constexpr int ContactPhrases = 6262;

// The columns a quick contact writes, with their ":a" parameters.
const QStringList Written = {"sSortNo", "sSortName", "sName", "sType", "sRelCustom", "sRelCuLm", "sImport", "sPri", "performer",
                             "dBegDate", "dEndDate", "sHabitus", "dDate", "sMemo", "iFK6017", "iFK7001", "iFK6061",
                             "iFK6066", "iFK7002", "iFK7015", "sRelChance"};

// Each key is "a" plus a column of Written, the same name param() puts into the SQL: iFK6017 is
// bound as aiFK6017. A column added to Written therefore needs a value here. Begin, end and entry
// date all take the one moment of the call. A quote id of 57 is stored with its number, while 0 or
// -1 stores -1 and an empty number.
QVariantMap valuesOf(const QuickContact::Call &c)
{
    const QString now = SqlQuery::dateText(c.when);
    return {{"asSortNo", c.categoryCode}, {"asSortName", c.categoryName}, {"asName", QStringLiteral("电话联系客户")},
            {"asType", QStringLiteral("电话")}, {"asRelCustom", c.customerName.trimmed()},
            {"asRelCuLm", c.mainContact.trimmed()}, {"asImport", QStringLiteral("一般")}, {"asPri", QStringLiteral("一般")},
            {"aperformer", c.performer}, {"adBegDate", now}, {"adEndDate", now}, {"asHabitus", QStringLiteral("已结束")},
            {"adDate", now}, {"asMemo", c.content.trimmed()}, {"aiFK6017", c.quoteId > 0 ? c.quoteId : NoContactLink},
            {"aiFK7001", NoContactLink}, {"aiFK6061", c.customerId}, {"aiFK6066", NoContactLink}, {"aiFK7002", NoContactLink},
            {"aiFK7015", NoContactLink}, {"asRelChance", c.quoteId > 0 ? c.quoteNo : QString()}};
}

QString param(const QString &column)
{
    return QStringLiteral(":a") + column;
}
} // namespace

// Each early return comes before the commit, with ok still false and failed naming the step that
// stopped it. An editedId of 0 or less takes a new id; any other rewrites that row.
QuickContact::Saved QuickContact::save(int editedId, const Call &call)
{
    Saved saved;
    TransactionGuard tx;
    if (!tx.active()) {
        saved.failed = QStringLiteral("数据库忙，联系记录未保存");
        return saved;
    }
    QVariantMap values = valuesOf(call);
    int id = editedId;
    if (id <= 0) {
        // The id is drawn after the transaction has begun, and 0 or less means the counter gave
        // none.
        id = ModuleCounter::next(Module::BusinessContact);
        if (id <= 0) {
            saved.failed = QStringLiteral("商务联系的编号计数器");
            return saved;
        }
        // The number is built from the new id and the day of the call, not the day of saving.
        saved.number = DocumentNumber::make(DocumentNumber::recordPrefix(Module::BusinessContact), Module::BusinessContact, DocumentNumber::ShortDate, id,
                                            call.when.date());
        QStringList params;
        for (const QString &c : Written)
            params << param(c);
        values.insert(QStringLiteral("aiID"), id);
        values.insert(QStringLiteral("asNo"), saved.number);
        if (!SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID,sNo,%1) VALUES (:aiID,:asNo,%2)")
                               .arg(Written.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                           values)) {
            saved.failed = QStringLiteral("商务联系记录");
            return saved;
        }
    } else {
        QStringList sets;
        for (const QString &c : Written)
            sets << c + QLatin1Char('=') + param(c);
        values.insert(QStringLiteral("aiID"), id);
        SqlQuery q(QStringLiteral("UPDATE tlsalebusin SET %1 WHERE iID=:aiID").arg(sets.join(QLatin1Char(','))));
        // The values hold exactly the parameters of this statement: asNo is added only for an
        // insert, so the update leaves sNo alone.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bind(it.key(), it.value());
        // A contact deleted meanwhile is not silently lost.
        if (!q.exec() || q.numRowsAffected() < 1) {
            saved.failed = QStringLiteral("商务联系记录");
            return saved;
        }
        saved.number = SqlQuery::scalar(QStringLiteral("SELECT sNo FROM tlsalebusin WHERE iID=:id"), {{"id", id}}).toString();
    }
    // Runs for new and rewritten contacts alike, and its failure keeps the contact from being
    // committed.
    if (!setLastContact(call.customerId, call.when.date())) {
        saved.failed = QStringLiteral("客户的上次联系日期");
        return saved;
    }
    if (!tx.commit()) {
        saved.failed = QStringLiteral("数据库提交");
        return saved;
    }
    // Set only after the commit, so ok means both the contact and the customer's date are stored.
    saved.ok = true;
    saved.id = id;
    return saved;
}

// Contacts of the same date are ordered by id, the higher first, which keeps the order stable. A
// missing date becomes empty text and the line is still listed.
std::optional<QList<QuickContact::Line>> QuickContact::history(int customerId)
{
    const auto rows = RowSet::read(QStringLiteral("SELECT iID,dBegDate,sMemo,performer FROM tlsalebusin WHERE iFK6061=:id "
                                                  "ORDER BY dBegDate DESC, iID DESC"),
                                   {{QStringLiteral("id"), customerId}});
    if (!rows)
        return std::nullopt;
    QList<Line> lines;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const QDateTime d = rows->dateTime(i, QStringLiteral("dBegDate"));
        lines << Line{rows->integer(i, QStringLiteral("iID")), d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                      rows->text(i, QStringLiteral("sMemo")), rows->text(i, QStringLiteral("performer"))};
    }
    return lines;
}

// An empty list means there are no phrases, nullopt that the read failed.
std::optional<QStringList> QuickContact::phrases()
{
    const auto rows = RowSet::read(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=:type ORDER BY IDinfo"),
                                   {{QStringLiteral("type"), ContactPhrases}});
    if (!rows)
        return std::nullopt;
    QStringList list;
    for (qsizetype i = 0; i < rows->size(); ++i)
        list << rows->text(i, QStringLiteral("sName"));
    return list;
}

// An invalid date is bound as a null QVariant, which writes NULL to the column.
bool QuickContact::setNextCall(int customerId, const QDate &date)
{
    return SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET dReserve1=:adReserve1 WHERE iID=:aiID"),
                         {{QStringLiteral("adReserve1"), date.isValid() ? QVariant(SqlQuery::dateText(date)) : QVariant()},
                          {QStringLiteral("aiID"), customerId}});
}

// Code and name are stored side by side on the customer, so one statement writes both and they
// cannot end up from different categories.
bool QuickContact::setCategory(int customerId, const QString &code, const QString &name)
{
    return SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sSortNo=:asSortNo,sSortName=:asSortName WHERE iID=:aiID"),
                         {{QStringLiteral("asSortNo"), code}, {QStringLiteral("asSortName"), name},
                          {QStringLiteral("aiID"), customerId}});
}

// Called by save() inside its transaction, so it must go on using the same connection and not
// commit by itself.
bool QuickContact::setLastContact(int customerId, const QDate &date)
{
    return SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET dReserve2=:adReserve2 WHERE iID=:aiID"),
                         {{QStringLiteral("adReserve2"), SqlQuery::dateText(date)}, {QStringLiteral("aiID"), customerId}});
}

// With today the 10th, a call on the 13th gives "3天后回访" and one on the 10th gives "0天后回访"; the 9th
// gives an empty string.
QString QuickContact::daysUntilText(const QDate &nextCall, const QDate &today)
{
    if (!nextCall.isValid() || nextCall < today)
        return QString();
    return QString::number(today.daysTo(nextCall)) + QStringLiteral("天后回访");
}
