/*
 * Holds the SQL behind the contact editor: it looks up the partner, quote, bill or contract a
 * contact refers to, and writes what a save or delete changes around the contact. A contact and
 * its follow-up are both rows of tlsalebusin, and the contact's fReserve1 holds the follow-up's
 * id. The contact row must therefore exist before writeFollowUp() runs. That method and
 * moveLastContactDate() open no transaction, so the caller has to supply one, whereas remove()
 * runs in its own.
 */
#include "businesscontactstore.h"

#include <coremodules.h>
#include <rowset.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Texts of a related record's columns, or nothing when it has no such row.
std::optional<RowSet> oneRow(const QString &table, int id)
{
    // A table name cannot be bound as a parameter, so it is joined into the text; related() passes
    // names from fixed literals, and the id is bound.
    return RowSet::read(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE iID=:id"),
                        {{QStringLiteral("id"), id}}, 1);
}

QString partnerWord(int partnerModule)
{
    switch (partnerModule) {
    case Module::Dealer: return QStringLiteral("经销商：");
    case Module::Supplier: return QStringLiteral("供应商：");
    default: return QStringLiteral("客户：");
    }
}
} // namespace

int BusinessContactStore::counterModule()
{
    return Module::BusinessContact;
}

QString BusinessContactStore::caption(const QDate &recordDate)
{
    static const char *const names[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Needed before the lookup: dayOfWeek() gives 0 for an invalid date, which would read as
    // Sunday.
    if (!recordDate.isValid())
        return QString();
    // Qt counts Monday as 1 and Sunday as 7, and the remainder moves Sunday to the front of the
    // array: 7 % 7 = 0 gives "星期天", 3 % 7 = 3 gives "星期三".
    return QString::fromUtf8(names[recordDate.dayOfWeek() % 7]) + QLatin1Char(' ')
           + recordDate.toString(QStringLiteral("yyyy-MM-dd"));
}

QString BusinessContactStore::partnerTable(int partnerModule)
{
    switch (partnerModule) {
    case Module::Customer: return QStringLiteral("tlcustomercom");
    case Module::Dealer: return QStringLiteral("tlsalecustom");
    case Module::Supplier: return QStringLiteral("tjsupplcust");
    default: return QString();
    }
}

QString BusinessContactStore::contactTable(int partnerModule)
{
    switch (partnerModule) {
    case Module::Customer: return QStringLiteral("tlcustlm");
    case Module::Dealer: return QStringLiteral("tlsalelm");
    case Module::Supplier: return QStringLiteral("tlsuppllm");
    default: return QString();
    }
}

QString BusinessContactStore::partnerCaption(int partnerModule)
{
    switch (partnerModule) {
    case Module::Dealer: return QStringLiteral("经 销 商:");
    case Module::Supplier: return QStringLiteral("供 应 商:");
    default: return QStringLiteral("相关客户:");
    }
}

// Turns a linked record into the texts and links an editor can take over. The result has three
// outcomes: nullopt when the read failed, found left unset when the module has no table, the id is
// below 1 or the row is gone, and found set to true with the fields filled.
std::optional<BusinessContactStore::Related> BusinessContactStore::related(int module, int id)
{
    QString table;
    switch (module) {
    case Module::Quote: table = QStringLiteral("tlsalechance"); break;
    case Module::SalesBill: table = QStringLiteral("tlsalebill"); break;
    case Module::SalesContract: table = QStringLiteral("tjConBaseInfo"); break;
    case Module::PurchaseContract: table = QStringLiteral("tjBuyConBaseInfo"); break;
    // Anything that is not a document is tried as a partner; an unknown module gives an empty name
    // and ends below without a query.
    default: table = partnerTable(module);
    }
    Related r;
    if (table.isEmpty() || id < 1)
        return r;
    const std::optional<RowSet> rows = oneRow(table, id);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty())
        return r;
    r.found = true;
    const auto text = [&rows](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
    // A NULL link becomes -1, the value for "no link" in the editor, because toInt() alone would
    // turn it into 0.
    const auto link = [&rows](const char *column) {
        const QVariant v = rows->value(0, QString::fromLatin1(column));
        return v.isNull() ? -1 : v.toInt();
    };
    switch (module) {
    // Quotes and sales bills share their column names, so one branch serves both and just the
    // field that receives the number differs.
    case Module::Quote:
    case Module::SalesBill:
        (module == Module::Quote ? r.quoteText : r.salesBillText) = text("sNo");
        r.company = text("sCustom");
        r.contact = text("sCusLM");
        r.customerId = link("iFK6061");
        r.dealerId = link("iFK6066");
        break;
    case Module::SalesContract:
    case Module::PurchaseContract:
        r.contractText = text("sNo");
        r.customerId = link("iFK6061");
        r.dealerId = link("iFK6066");
        r.supplierId = link("iFK7002");
        r.company = text(module == Module::SalesContract ? "sConCompany" : "sServiceCompany");
        break;
    // Only customer, dealer and supplier get this far, since other modules without a table have
    // already returned. The lines built here are filled for partners alone.
    default:
        r.company = text("sName");
        r.contact = text("sMainlm");
        r.partnerLines << QStringLiteral("联系人：") + text("sMainlm")
                       << QStringLiteral("电话：") + text("sPhone") + QStringLiteral("传真：") + text("sFax")
                       << partnerWord(module) + text("sName")
                       << QStringLiteral("邮件：") + text("sEmail") + QStringLiteral("网址：") + text("sWeb")
                       << QStringLiteral("地址：") + text("sAddress");
        break;
    }
    return r;
}

std::optional<QStringList> BusinessContactStore::contactNames(int partnerModule, int partnerId)
{
    const QString table = contactTable(partnerModule);
    if (table.isEmpty())
        return QStringList();
    // The link column is "iFK" plus the partner's module number, the same scheme as iFK6061 in
    // related(). Ordering by iID keeps the names in a stable order; equal names are not merged.
    const auto rows = RowSet::read(QStringLiteral("SELECT sName FROM ") + table + QStringLiteral(" WHERE iFK")
                                       + QString::number(partnerModule) + QStringLiteral("=:id ORDER BY iID"),
                                   {{QStringLiteral("id"), partnerId}});
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (qsizetype i = 0; i < rows->size(); ++i)
        names << rows->text(i, QStringLiteral("sName"));
    return names;
}

// Finds the person by exact name within one partner, as the name is bound untrimmed. An empty list
// means no such person or no contact table, while nullopt means the read failed. If a partner has
// two people of the same name, the details of one are returned and the query sets no order between
// them.
std::optional<QStringList> BusinessContactStore::contactDetails(int partnerModule, int partnerId, const QString &name)
{
    const QString table = contactTable(partnerModule);
    if (table.isEmpty())
        return QStringList();
    const auto rows = RowSet::read(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE sName=:asName AND iFK")
                                       + QString::number(partnerModule) + QStringLiteral("=:id"),
                                   {{QStringLiteral("asName"), name}, {QStringLiteral("id"), partnerId}}, 1);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty())
        return QStringList();
    const auto text = [&rows](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
    return QStringList{QStringLiteral("联系人：") + text("sName"),
                       QStringLiteral("手  机：") + text("sMobel"),
                       QStringLiteral("部  门：") + text("sDept") + QStringLiteral("  职  务：") + text("sDuty"),
                       QStringLiteral("办公电话：") + text("sTel") + QStringLiteral("  分  机：") + text("sPhone"),
                       QStringLiteral("传  真：") + text("sFax"),
                       QStringLiteral("邮  件：") + text("sMail"),
                       QStringLiteral("单  位：") + text("sCompany")};
}

// An id below 1, a failed read and a deleted row all give nullopt, so the caller cannot tell these
// cases apart.
std::optional<BusinessContactStore::FollowUp> BusinessContactStore::followUp(int id)
{
    if (id < 1)
        return std::nullopt;
    const auto rows = RowSet::read(QStringLiteral("SELECT iID,sName,dBegDate FROM tlsalebusin WHERE iID=:id"),
                                   {{QStringLiteral("id"), id}}, 1);
    if (!rows || rows->isEmpty())
        return std::nullopt;
    FollowUp f;
    f.id = rows->integer(0, QStringLiteral("iID"));
    f.subject = rows->text(0, QStringLiteral("sName"));
    f.begins = rows->dateTime(0, QStringLiteral("dBegDate"));
    return f;
}

// Updates the known follow-up row or inserts a new one, then points the contact at it. A failure
// can leave earlier statements done, so the caller must roll back its transaction when the result
// is not ok.
StoreResult BusinessContactStore::writeFollowUp(int contactId, const FollowUpWrite &w, int *followUpId)
{
    // The keys serve as column names for the insert and for the update. sHabitus is among them, so
    // saving again also puts an existing follow-up back to ongoing().
    QVariantMap values{{QStringLiteral("sSortNo"), w.categoryCode.trimmed()},
                       {QStringLiteral("sSortName"), w.categoryName.trimmed()},
                       {QStringLiteral("sName"), w.subject.trimmed()},
                       {QStringLiteral("sRelCustom"), w.company.trimmed()},
                       {QStringLiteral("sRelCuLm"), w.contact.trimmed()},
                       {QStringLiteral("sRelChance"), w.quoteText.trimmed()},
                       {QStringLiteral("sRelCont"), w.contractText.trimmed()},
                       {QStringLiteral("sImport"), w.importance.trimmed()},
                       {QStringLiteral("performer"), w.performer.trimmed()},
                       {QStringLiteral("dBegDate"), SqlQuery::dateText(w.begins)},
                       {QStringLiteral("sHabitus"), ongoing()},
                       {QStringLiteral("dDate"), SqlQuery::dateText(w.recordDate)}};
    // Links missing from w.links are written as -1 rather than skipped, so an update also clears a
    // link the contact no longer has.
    for (int m : {Module::Quote, Module::SalesContract, Module::Customer, Module::Dealer, Module::Supplier,
                  Module::PurchaseContract})
        values.insert(QStringLiteral("iFK") + QString::number(m), w.links.value(m, -1));

    int id = w.followUpId;
    bool written = false;
    if (id > 0) {
        QStringList sets;
        // Each key yields its assignment and its parameter name, for example "iFK6061=:aiFK6061".
        // The binding loop below adds the same "a" prefix, and the two must stay in step.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sets << it.key() + QStringLiteral("=:a") + it.key();
        SqlQuery q(QStringLiteral("UPDATE tlsalebusin SET sNo=:asNo,") + sets.join(QLatin1Char(','))
                   + QStringLiteral(" WHERE iID=:aiID"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.bind(QStringLiteral("a") + it.key(), it.value());
        q.bind(QStringLiteral("asNo"), QString::number(id)).bind(QStringLiteral("aiID"), id);
        if (!q.exec())
            return StoreResult::failed(QStringLiteral("访问数据出现错误！"));
        // No affected row is taken to mean that the follow-up is gone, and control falls through
        // to the insert.
        written = q.numRowsAffected() > 0;
    }
    if (!written) {
        // A new follow-up, or one deleted since: a row of its own, numbered
        // by its id.
        StoreResult r = RecordStore::insertRow(QStringLiteral("tlsalebusin"), counterModule(), values, &id);
        if (!r.ok())
            return StoreResult::failed(QStringLiteral("访问数据出现错误！"));
        // The number is the row's own id, which insertRow() hands back through id, so it takes a
        // second statement.
        SqlQuery number(QStringLiteral("UPDATE tlsalebusin SET sNo=:no WHERE iID=:id"));
        number.bind(QStringLiteral("no"), QString::number(id)).bind(QStringLiteral("id"), id);
        if (!number.exec())
            return StoreResult::failed(QStringLiteral("访问数据出现错误！"));
    }
    SqlQuery link(QStringLiteral("UPDATE tlsalebusin SET fReserve1=:f WHERE iID=:id"));
    link.bind(QStringLiteral("f"), id).bind(QStringLiteral("id"), contactId);
    // The contact must already be stored: if no row takes the link, the whole call fails instead
    // of leaving a follow-up nobody points to.
    if (!link.exec() || link.numRowsAffected() < 1)
        return StoreResult::failed(QStringLiteral("访问数据出现错误！"));
    // Set last, so the caller's variable keeps its old value on failure; a null pointer is
    // accepted.
    if (followUpId)
        *followUpId = id;
    return {};
}

// Moves the partner's dReserve2 forward and never back. With 2024-05-10 stored, a start of
// 2024-05-08 or of the same day changes nothing, while 2024-05-12 is written. An unknown partner
// module, an id below 1, an invalid date or a missing partner row counts as success with nothing
// to do.
StoreResult BusinessContactStore::moveLastContactDate(int partnerModule, int partnerId, const QDate &start)
{
    const QString table = partnerTable(partnerModule);
    if (table.isEmpty() || partnerId < 1 || !start.isValid())
        return {};
    SqlQuery read(QStringLiteral("SELECT dReserve2 FROM ") + table + QStringLiteral(" WHERE iID=:aiID"));
    read.bind(QStringLiteral("aiID"), partnerId);
    if (!read.open())
        return StoreResult::failed(QStringLiteral("访问数据出现错误-提取业务单位上次联系日期出错 20100531！"));
    if (!read.next())
        return {};
    const QDateTime stored = SqlQuery::parseDate(read.value(0));
    read.close();
    // An empty or unreadable stored date does not hold the update back, so the first contact sets
    // it.
    if (stored.isValid() && start <= stored.date())
        return {};
    SqlQuery write(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET dReserve2=:adReserve2 WHERE iID=:aiID"));
    write.bind(QStringLiteral("adReserve2"), SqlQuery::dateText(start)).bind(QStringLiteral("aiID"), partnerId);
    if (!write.exec())
        return StoreResult::failed(QStringLiteral("访问数据出现错误-更新业务单位上次联系日期出错 20100531！"));
    return {};
}

// Joins the filled parts with colons and leaves out an empty company or contact: "visit", "",
// "Li", "2024-05-10", "09:00" gives "visit:Li:2024-05-10 09:00". An empty subject still leaves its
// leading colon.
QString BusinessContactStore::reminderContent(const QString &subject, const QString &company, const QString &contact,
                                              const QString &dateText, const QString &timeText)
{
    QString s = subject.trimmed();
    if (!company.trimmed().isEmpty())
        s += QLatin1Char(':') + company.trimmed();
    if (!contact.trimmed().isEmpty())
        s += QLatin1Char(':') + contact.trimmed();
    return s + QLatin1Char(':') + dateText + QLatin1Char(' ') + timeText;
}

QString BusinessContactStore::messageText(const QDate &recordDate, const QString &userName, const QString &number,
                                          const QString &subject, const QString &company, const QString &performer)
{
    return recordDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + userName + QLatin1Char(' ')
           + QStringLiteral("商务联系[") + number + subject + QStringLiteral("]") + QStringLiteral("相关单位：") + company
           + QStringLiteral("业务员：") + performer;
}

bool BusinessContactStore::removeReminder(int reminderId)
{
    // Having no reminder counts as removed, so callers need not check the id first.
    if (reminderId < 1)
        return true;
    return SqlQuery::run(QStringLiteral("DELETE FROM Remind WHERE RemindID=:id"), {{QStringLiteral("id"), reminderId}});
}

// Deletes a contact together with its direct follow-up. The chain is followed one step: a
// follow-up of that follow-up stays in the table. Each failure returns before commit() is reached.
bool BusinessContactStore::remove(int contactId)
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    SqlQuery follow(QStringLiteral("SELECT fReserve1 FROM tlsalebusin WHERE iID=:id"));
    follow.bind(QStringLiteral("id"), contactId);
    if (!follow.open())
        return false;
    // Read before the delete, because the link is lost with the contact's row. A missing row gives
    // -1 and a NULL gives 0, and the check below skips both.
    const int followUpId = follow.next() ? follow.value(0).toInt() : -1;
    follow.close();
    SqlQuery del(QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:id"));
    if (!del.bind(QStringLiteral("id"), contactId).exec())
        return false;
    // A row linked to itself has already been deleted above, so it needs no second statement.
    if (followUpId > 0 && followUpId != contactId) {
        SqlQuery next(QStringLiteral("DELETE FROM tlsalebusin WHERE iID=:id"));
        if (!next.bind(QStringLiteral("id"), followUpId).exec())
            return false;
    }
    return tx.commit();
}
