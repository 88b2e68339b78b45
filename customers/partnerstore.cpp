/*
 * Turns a PartnerKind into the SQL and texts for its partner and contact tables. No state is kept
 * between calls: table and column names come from the kind, and record values are bound as
 * parameters. Most functions answer at once, but mainContactWriter returns a function that runs
 * later, when the id of the new partner is known. Database failures come back as a flag, an empty
 * optional or a StoreResult, so the caller decides what the user is told. The index functions
 * belong with the searches, which count on those indexes for speed or, in findSimilar, name them
 * outright.
 */
#include "partnerstore.h"

#include <QLoggingCategory>
#include <QStringEncoder>
#include <clock.h>
#include <tuple>
#include <chinesepinyin.h>
#include <coremodules.h>
#include <documentnumber.h>
#include <modulecounter.h>
#include <substringsearch.h>
#include <sqlquery.h>
#include <duplicatenumber.h>

Q_LOGGING_CATEGORY(lcPartners, "quenda.db.partners")

QList<RecordField> PartnerStore::fields()
{
    static const char *const columns[] = {
        "sName", "sSimpleName", "sSpelling", "sAttribution", "sZone", "sHonorStage", "sImportant", "sLawMan",
        "sBankName", "sBankNo", "sTaxNo", "sOringal", "sAddress", "sCountry", "sArea", "sProvince", "sCity",
        "sPostCode", "sPhone", "sFax", "sEmail", "sWeb", "sMainlm", "sMemo", "sJudge", "sWritePeople",
        "sResponPeople", "sNoManagLic", "fmarkmoney", "smarkadd", "iemcount", "smainwork", "stradefame",
        "sceoname", "sSelf1", "sSelf2", "sSelf3", "sSelf4", "sSelf5", "sSelf6", "sSelf7", "sSelf8", "sSelf9",
        "sSelf10", "sTypeinvo", "sComInvo", "sReserve1", "dDate", "dReserve1"};
    QList<RecordField> list;
    for (const char *c : columns)
        list << RecordField(QString::fromLatin1(c));
    // These two columns get a title of their own; the others keep what RecordField gives them.
    for (RecordField &f : list) {
        if (f.column == QLatin1String("fmarkmoney"))
            f.title = QStringLiteral("注册资金");
        else if (f.column == QLatin1String("iemcount"))
            f.title = QStringLiteral("人员规模");
    }
    return list;
}

RecordStore PartnerStore::store(const PartnerKind &kind)
{
    RecordStore s(kind.table, kind.module);
    s.setFields(fields());
    return s;
}

QString PartnerStore::number(const PartnerKind &kind, qint64 counter, const QDate &day)
{
    return DocumentNumber::make(kind.prefix, kind.module, DocumentNumber::ShortDate, counter, day);
}

QString PartnerStore::proposedNumber(const PartnerKind &kind)
{
    return RecordStore::proposedNumber(kind.prefix, kind.module);
}

// Walks the trimmed name character by character and adds up GBK widths until the next one would
// pass 12 bytes. "上海ABC贸易公司" uses 4 bytes for 上海, 3 for ABC and 4 for 贸易, 11 in all; 公 would make
// 13, so the result is "上海ABC贸易".
QString PartnerStore::shortName(const QString &name)
{
    const QString trimmed = name.trimmed();
    QStringEncoder gbk("GBK");
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < trimmed.size();) {
        // A character outside the basic plane takes two QChars. Both are taken together, so the
        // cut cannot leave half of a surrogate pair.
        const qsizetype len = trimmed.at(i).isHighSurrogate() && i + 1 < trimmed.size() ? 2 : 1;
        const QString ch = trimmed.mid(i, len);
        const QByteArray encoded = gbk.encode(ch);
        // A character that encodes to nothing counts as two bytes, the width of a Chinese
        // character in GBK. Counted as zero, a run of them would never reach the limit.
        const qsizetype width = encoded.isEmpty() ? 2 : encoded.size();
        // Stops at the first character that does not fit instead of trying shorter ones after it,
        // so the result is always a beginning of the name.
        if (bytes + width > 12)
            break;
        bytes += width;
        out += ch;
        i += len;
    }
    return out;
}

QString PartnerStore::spelling(const QString &shortName)
{
    return ChinesePinyin::PinyinInitials(shortName);
}

StoreResult PartnerStore::duplicateNumber(const PartnerKind &kind, const QString &number)
{
    // Trimmed first, so that blanks around a typed number do not hide a duplicate.
    return DuplicateNumber::check(number.trimmed(), kind.table, kind.module);
}

// ensureIndexes builds the partner index over exactly this list, so a column added here also
// changes the index that is asked for.
QStringList PartnerStore::searchedColumns()
{
    return {QStringLiteral("sName"),  QStringLiteral("sSpelling"), QStringLiteral("sMainlm"), QStringLiteral("sPhone"),
            QStringLiteral("sFax"),   QStringLiteral("sEmail"),    QStringLiteral("sWeb"),    QStringLiteral("sAddress")};
}

QStringList PartnerStore::searchedContactColumns()
{
    return {QStringLiteral("sName"), QStringLiteral("sPhone"), QStringLiteral("sMobel"), QStringLiteral("sFax"),
            QStringLiteral("sTel"),  QStringLiteral("sMail"),  QStringLiteral("sHome"),  QStringLiteral("sICQ")};
}

// Goes through the three kinds, partner table before contact table, and stops at the first
// failure. Tables handled before it are not revisited, and error is passed on to the call that
// failed.
bool PartnerStore::ensureIndexes(QString *error)
{
    for (int module : {Module::Customer, Module::Dealer, Module::Supplier}) {
        const PartnerKind &kind = PartnerKind::of(module);
        if (!SubstringSearch::ensureIndex(kind.table, searchedColumns(), error)
            || !SubstringSearch::ensureIndex(kind.contactTable, searchedContactColumns(), error))
            return false;
    }
    return true;
}

// Tries the name first, then phone, fax, web and mail in that order, and stops at the first hit,
// so only one similar partner is reported even if several exist. Statements skip probe.recordId,
// which keeps a saved record from matching itself. A refused statement sets failed and returns at
// once, with foundId still 0.
PartnerStore::Similar PartnerStore::findSimilar(const PartnerKind &kind, int requestedModule, const Probe &probe,
                                                const QString &currentUser)
{
    Similar result;
    const QString cols = QStringLiteral("SELECT iID,sNo,sSortName,sName,sPhone,sFax,sWeb,sEmail,dDate,"
                                        "sResponPeople,sWritePeople FROM ")
                         + kind.table;
    // Two lookups, each through an index: the name among the trigram
    // candidates, then the whole-text equalities. Blank texts match nothing.
    SqlQuery q;
    bool found = false;
    const QString name = probe.name.trimmed();
    if (!name.isEmpty()) {
        QString sql = cols + QStringLiteral(" WHERE sName LIKE :asName ESCAPE '\\' AND sName<>'' AND iID<>:aiID");
        // A name that many others contain is found soonest by reading rows.
        const SubstringSearch::Candidates c = SubstringSearch::candidates(
            kind.table, {QStringLiteral("sName")}, {name}, 2000);
        // The candidate list only narrows the rows to look at; the LIKE test stays in the
        // statement and decides. When nothing was narrowed, LIKE alone does the work.
        if (c.narrowed())
            sql += QStringLiteral(" AND iID IN (") + c.sql + QLatin1Char(')');
        q.setSql(sql + QStringLiteral(" LIMIT 1"));
        // ESCAPE in the statement lets the pattern carry a percent sign or underscore of the name
        // as a plain character.
        q.bind(QStringLiteral("asName"), SubstringSearch::containsPattern(name));
        q.bind(QStringLiteral("aiID"), probe.recordId);
        // The candidate subquery brings parameters of its own, which have to be bound along with
        // the two above.
        for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.open()) {
            result.failed = true;
            return result;
        }
        found = q.next();
    }
    // Then each whole-text equality through its own index, named: most
    // partners leave fax, web and mail empty, and the table's statistics
    // would have such a column read row by row.
    const std::tuple<const char *, const char *, QString> equal[] = {{"sPhone", "phone", probe.phone},
                                                                     {"sFax", "fax", probe.fax},
                                                                     {"sWeb", "web", probe.web},
                                                                     {"sEmail", "email", probe.email}};
    for (const auto &[column, index, text] : equal) {
        // q still stands on the row that was found, and the report below reads it. The loop must
        // end before setSql replaces that query.
        if (found)
            break;
        if (text.trimmed().isEmpty())
            continue;
        const QString c = QString::fromLatin1(column);
        q.setSql(cols + QStringLiteral(" INDEXED BY ix_") + kind.table + QLatin1Char('_') + QLatin1String(index)
                 + QStringLiteral(" WHERE ") + c + QStringLiteral("=:avalue COLLATE NOCASE AND ") + c
                 + QStringLiteral("<>'' AND iID<>:aiID LIMIT 1"));
        q.bind(QStringLiteral("avalue"), text.trimmed());
        q.bind(QStringLiteral("aiID"), probe.recordId);
        if (!q.open()) {
            result.failed = true;
            return result;
        }
        found = q.next();
    }
    if (!found)
        return result;
    const QString cr = QStringLiteral("\r");
    result.foundId = q.integer(QStringLiteral("iID"));
    QString phoneBlock = QStringLiteral("[电话]:") + q.str(QStringLiteral("sPhone")) + cr + QStringLiteral("[传真]:")
                         + q.str(QStringLiteral("sFax"));
    const QString salesman = q.str(QStringLiteral("sResponPeople"));
    const QString service = q.str(QStringLiteral("sWritePeople"));
    // Applies only when the request came from a personal view and the user is neither the salesman
    // nor the service person of the row. Phone and fax are replaced; number, name and both persons
    // remain in the text.
    if (PartnerKind::isView(requestedModule) && salesman != currentUser && service != currentUser) {
        phoneBlock = QStringLiteral("[电话]:保密*****") + cr + QStringLiteral("[传真]:保密*****");
        // Not zero, so found() still holds, yet the caller receives no id with which to open the
        // partner.
        result.foundId = -2;
        result.masked = true;
    }
    result.text = QStringLiteral("【已有相似记录】编号:") + q.str(QStringLiteral("sNo")) + cr + QStringLiteral("[名称]:")
                  + q.str(QStringLiteral("sName")) + cr + phoneBlock + cr + QStringLiteral("[业务员]:") + salesman + cr
                  + QStringLiteral("[客服人员]:") + service + cr + QStringLiteral("[日期]:")
                  + q.dateTime(QStringLiteral("dDate")).date().toString(QStringLiteral("yyyy-MM-dd")) + cr;
    return result;
}

std::function<StoreResult(int)> PartnerStore::mainContactWriter(const PartnerKind &kind, const MainContact &c,
                                                                int *contactId)
{
    // Kind and contact are copied into the function because it runs after this call has returned.
    // contactId is kept as a bare pointer, so its target must still exist when the function runs.
    return [kind, c, contactId](int partnerId) {
        StoreResult r;
        // The id comes from the contact module's counter, not the partner's. A value below 1 means
        // that no id was obtained, and nothing is inserted.
        const int id = ModuleCounter::next(kind.contactModule);
        if (id < 1) {
            r.outcome = StoreResult::DbError;
            r.error = QStringLiteral("no counter for module ") + QString::number(kind.contactModule);
            return r;
        }
        // The link column differs by kind, for example iFK6061 for a customer, and receives the
        // partner id passed to this function.
        SqlQuery q(QStringLiteral("INSERT INTO ") + kind.contactTable
                      + QStringLiteral(" (iID,sSortNo,sNo,sSortName,sName,sCompany,") + kind.linkColumn
                      + QStringLiteral(",sReserve1,dDate,sDept,sDuty,sTel,sFax,sMobel,sICQ,sMail) VALUES "
                                       "(:aiID,:asSortNo,:asNo,:asSortName,:asName,:asCompany,:aiFK,:asReserve1,"
                                       ":adDate,:asDept,:asDuty,:asTel,:asFax,:asMobel,:asICQ,:asMail)"));
        q.bind(QStringLiteral("aiID"), id);
        q.bind(QStringLiteral("asSortNo"), c.categoryCode.trimmed());
        q.bind(QStringLiteral("asNo"), DocumentNumber::make(kind.prefix, kind.contactModule, DocumentNumber::ShortDate,
                                                            id, Clock::today()));
        q.bind(QStringLiteral("asSortName"), c.categoryName.trimmed());
        q.bind(QStringLiteral("asName"), c.person.name.trimmed());
        q.bind(QStringLiteral("asCompany"), c.company.trimmed());
        q.bind(QStringLiteral("aiFK"), partnerId);
        q.bind(QStringLiteral("asReserve1"), c.salesman.trimmed());
        // An invalid entry date is bound as a null value instead of an empty text, so it is not
        // stored as a date that is merely blank.
        q.bind(QStringLiteral("adDate"), c.entered.isValid() ? QVariant(SqlQuery::dateText(c.entered))
                                                             : QVariant(QMetaType(QMetaType::QString)));
        q.bind(QStringLiteral("asDept"), c.person.dept.trimmed());
        q.bind(QStringLiteral("asDuty"), c.person.duty.trimmed());
        q.bind(QStringLiteral("asTel"), c.person.tel.trimmed());
        q.bind(QStringLiteral("asFax"), c.person.fax.trimmed());
        q.bind(QStringLiteral("asMobel"), c.person.mobile.trimmed());
        q.bind(QStringLiteral("asICQ"), c.person.icq.trimmed());
        q.bind(QStringLiteral("asMail"), c.person.mail.trimmed());
        if (!q.exec()) {
            r.outcome = StoreResult::DbError;
            r.error = q.lastError();
            return r;
        }
        // Written only after the insert succeeded; on failure the caller's variable keeps its old
        // value.
        if (contactId)
            *contactId = id;
        return r;
    };
}

// For Module::Customer, user u1 and name ABC, a first save on 2024-03-05 gives "2024-03-05
// u1[已新增]客户[ABC]". From a personal view the word 客户 is left out, and an unknown module leaves it
// out as well, since its kind has an empty word.
QString PartnerStore::noticeText(int requestedModule, bool inserted, const QDate &entered, const QString &user,
                                 const QString &name)
{
    QString word;
    if (!PartnerKind::isView(requestedModule))
        word = PartnerKind::of(requestedModule).word;
    return entered.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + user
           + (inserted ? QStringLiteral("[已新增]") : QStringLiteral("[已保存]")) + word + QLatin1Char('[') + name
           + QLatin1Char(']');
}

std::optional<QString> PartnerStore::storedMainContact(const PartnerKind &kind, int id)
{
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT sMainlm FROM ") + kind.table
                                               + QStringLiteral(" WHERE iID=:id"),
                                           {{QStringLiteral("id"), id}}, &ok);
    // Kept apart from an empty text: a failed read must not look like a partner without a main
    // contact.
    if (!ok)
        return std::nullopt;
    return v.toString();
}

std::optional<RowSet> PartnerStore::contactDefaults(const PartnerKind &kind, int id)
{
    return RowSet::read(QStringLiteral("SELECT sName,sPhone,sFax,sSortNo,sSortName FROM ") + kind.table
                            + QStringLiteral(" WHERE iID=:aiID"),
                        {{QStringLiteral("aiID"), id}}, 1);
}
