#include "businessjournalstore.h"

#include <QFile>
#include <QFileInfo>
#include <attachmentstore.h>
#include <coremodules.h>
#include <documentnumber.h>
#include <inisysrows.h>
#include <rowset.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
constexpr int SearchLimit = 25;

// The conditions every journal list shares, with their values.
QString conditions(const BusinessJournalStore::Filter &f, bool withType, QVariantMap *params)
{
    QString sql;
    if (!f.owner.isEmpty()) {
        sql += QStringLiteral(" AND ((sEmAgent=:owner) OR (sConfLm=:owner))");
        params->insert(QStringLiteral("owner"), f.owner);
    }
    if (withType && !f.type.isEmpty() && f.type != BusinessJournalStore::allTypes()) {
        sql += QStringLiteral(" AND (sType=:type)");
        params->insert(QStringLiteral("type"), f.type);
    }
    if (!f.grantedCode.isEmpty()) {
        // A prefix no index serves: the period's index picks the rows.
        sql += QStringLiteral(" AND (substr(sSortNo, 1, length(:code))=:code)");
        params->insert(QStringLiteral("code"), f.grantedCode);
    }
    return sql;
}

QString period(const BusinessJournalStore::Filter &f, QVariantMap *params)
{
    params->insert(QStringLiteral("b"), SqlQuery::dateText(f.begin));
    params->insert(QStringLiteral("e"), SqlQuery::dateText(f.end.addDays(1)));
    return QStringLiteral(" AND (dDate>=:b) AND (dDate<:e)");
}

std::optional<QList<BusinessJournalStore::Row>> rowsOf(const QString &sql, const QVariantMap &params)
{
    const auto rows = RowSet::read(sql, params);
    if (!rows)
        return std::nullopt;
    QList<BusinessJournalStore::Row> list;
    list.reserve(rows->size());
    for (qsizetype i = 0; i < rows->size(); ++i) {
        BusinessJournalStore::Row r;
        r.id = rows->integer(i, QStringLiteral("iID"));
        r.state = rows->text(i, QStringLiteral("sHabitus"));
        r.author = rows->text(i, QStringLiteral("sEmAgent"));
        r.date = rows->dateTime(i, QStringLiteral("dDate")).toString(QStringLiteral("yy-MM-dd"));
        r.type = rows->text(i, QStringLiteral("sType"));
        r.subject = rows->text(i, QStringLiteral("sName"));
        list << r;
    }
    return list;
}

const QString listColumns = QStringLiteral("SELECT iID,sHabitus,sEmAgent,dDate,sType,sName FROM tlSalejournal WHERE (1=1)");

RecordStore journalStore()
{
    RecordStore s(QStringLiteral("tlSalejournal"), Module::BusinessJournal);
    s.setFields({RecordField(QStringLiteral("sName")), RecordField(QStringLiteral("sHabitus")),
                 RecordField(QStringLiteral("sEmAgent")), RecordField(QStringLiteral("sType")),
                 RecordField(QStringLiteral("dDate")), RecordField(QStringLiteral("sMemo")),
                 RecordField(QStringLiteral("sConfLm"))});
    return s;
}
} // namespace

QStringList BusinessJournalStore::builtInTypes()
{
    return {QStringLiteral("日报"), QStringLiteral("周报"), QStringLiteral("月报"), QStringLiteral("季度报告"),
            QStringLiteral("半年报告"), QStringLiteral("年度报告")};
}

std::optional<QList<BusinessJournalStore::Row>> BusinessJournalStore::list(const Filter &filter)
{
    QVariantMap params;
    const QString sql = listColumns + period(filter, &params) + conditions(filter, true, &params)
                        + QStringLiteral(" ORDER BY dDate DESC, iID DESC");
    return rowsOf(sql, params);
}

std::optional<QList<BusinessJournalStore::Row>> BusinessJournalStore::search(const QString &text, const Filter &filter,
                                                                              bool withDates)
{
    QVariantMap params;
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    params.insert(QStringLiteral("t"), QLatin1Char('%') + pattern + QLatin1Char('%'));
    QStringList likes;
    for (const char *c : {"sName", "sEmAgent", "sHabitus", "sType", "sSortName", "sMemo"})
        likes << QStringLiteral("(%1 LIKE :t ESCAPE '\\')").arg(QLatin1String(c));
    QString sql = listColumns + QStringLiteral(" AND (") + likes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (withDates)
        sql += period(filter, &params);
    sql += conditions(filter, false, &params) + QStringLiteral(" ORDER BY dDate DESC, iID DESC LIMIT ")
           + QString::number(SearchLimit);
    return rowsOf(sql, params);
}

std::optional<QStringList> BusinessJournalStore::usedTypes()
{
    const auto rows = RowSet::read(QStringLiteral("SELECT sType FROM tlSalejournal GROUP BY sType"));
    if (!rows)
        return std::nullopt;
    QStringList types;
    for (qsizetype i = 0; i < rows->size(); ++i)
        types << rows->text(i, QStringLiteral("sType"));
    return types;
}

QString BusinessJournalStore::title(const QString &type, const QDate &date)
{
    // Tested in this order, a later match winning.
    static const struct { const char *part; const char *format; } formats[] = {
        {"日", "yyyy-MM-dd"}, {"周", "yyyy-MM"}, {"月", "yyyy-MM"}, {"季度", "yyyy"}, {"年", "yyyy"}};
    QString format;
    for (const auto &f : formats) {
        if (type.contains(QString::fromUtf8(f.part)))
            format = QString::fromLatin1(f.format);
    }
    return format.isEmpty() ? QString() : date.toString(format) + type;
}

std::optional<BusinessJournalStore::Entry> BusinessJournalStore::load(int id)
{
    const StoreResult r = journalStore().load(id);
    if (r.outcome == StoreResult::DbError)
        return std::nullopt;
    Entry e;
    if (!r.ok())
        return e;
    QHash<QString, QVariant> row;
    for (auto it = r.row.cbegin(); it != r.row.cend(); ++it)
        row.insert(it.key().toLower(), it.value());
    const auto text = [&row](const char *c) { return row.value(QString::fromLatin1(c).toLower()).toString(); };
    const auto date = [&row](const char *c) {
        return SqlQuery::parseDate(row.value(QString::fromLatin1(c).toLower())).date();
    };
    e.id = row.value(QStringLiteral("iid")).toInt();
    e.categoryCode = text("sSortNo");
    e.categoryName = text("sSortName");
    e.number = text("sNo");
    e.subject = text("sName");
    e.type = text("sType");
    e.author = text("sEmAgent");
    e.text = text("sMemo");
    e.approver = text("sConfLm");
    e.state = text("sHabitus");
    e.approvalText = text("sConfirm");
    e.date = date("dDate");
    e.approvalDate = date("dConf");
    return e;
}

StoreResult BusinessJournalStore::save(Entry &entry)
{
    RecordSave s;
    s.id = entry.id;
    s.categoryCode = entry.categoryCode;
    s.categoryName = entry.categoryName;
    s.values = {{QStringLiteral("sNo"), entry.number},      {QStringLiteral("sName"), entry.subject},
                {QStringLiteral("sHabitus"), entry.state},  {QStringLiteral("sEmAgent"), entry.author},
                {QStringLiteral("sType"), entry.type},      {QStringLiteral("dDate"), entry.date},
                {QStringLiteral("sMemo"), entry.text},      {QStringLiteral("sConfLm"), entry.approver}};
    const StoreResult r = journalStore().save(s);
    if (r.ok()) {
        entry.id = r.id;
        entry.number = r.number;
    }
    return r;
}

StoreResult BusinessJournalStore::approve(const Entry &entry)
{
    SqlQuery q(QStringLiteral("UPDATE tlSalejournal SET sHabitus=:asHabitus,sConfLm=:asConfLm,dConf=:adConf,"
                              "sConfirm=:asConfirm WHERE iID=:aiID"));
    q.bind(QStringLiteral("asHabitus"), entry.state.trimmed())
        .bind(QStringLiteral("asConfLm"), entry.approver.trimmed())
        .bind(QStringLiteral("adConf"), SqlQuery::dateText(entry.approvalDate))
        .bind(QStringLiteral("asConfirm"), entry.approvalText.trimmed())
        .bind(QStringLiteral("aiID"), entry.id);
    StoreResult r;
    if (!q.exec()) {
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
    } else if (q.numRowsAffected() < 1) {
        r.outcome = StoreResult::Missing;
    }
    r.id = entry.id;
    return r;
}

bool BusinessJournalStore::remove(int id, const QString &dataRoot)
{
    const auto attached = InisysRows::attachments(Module::BusinessJournal, id);
    if (!attached)
        return false;
    {
        TransactionGuard tx;
        if (!tx.active())
            return false;
        for (const InisysRows::Row &a : *attached)
            if (!InisysRows::remove(a.id))
                return false;
        if (!SqlQuery::run(QStringLiteral("DELETE FROM tlSalejournal WHERE iID=:id"), {{QStringLiteral("id"), id}})
            || !tx.commit())
            return false;
    }
    // The rows are gone for good; only then the stored files go.
    const AttachmentStore files(dataRoot);
    for (const InisysRows::Row &a : *attached) {
        const QString path = files.attachmentPath(AttachmentStore::storedName(Module::BusinessJournal, a.storedPart, a.id));
        if (!path.isEmpty() && QFileInfo(path).isFile())
            QFile::remove(path);
    }
    return true;
}

QString BusinessJournalStore::proposedNumber()
{
    return RecordStore::proposedNumber(DocumentNumber::recordPrefix(Module::BusinessJournal), Module::BusinessJournal);
}
