/*
 * Reads and writes the business contacts of a developing customer as rows of tlsalebusin, tied to
 * the customer through iFK6061. A contact saved here is stored as finished, which is the state the
 * customer lists look for when they decide whether a planned contact has taken place. The record
 * list returns the same rows as text cells in the order of their titles, and the summary adds up
 * seven tables of the customer plus what is still open on the bills. A failed read gives an empty
 * optional, a failed save a result whose ok is false.
 */
#include "developmentcontacts.h"

#include "teamstatistics.h"

#include <coremodules.h>
#include <moneyamount.h>
#include <documentnumber.h>
#include <modulecounter.h>
#include <rowset.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// The value a link of the entry that is not set keeps.
constexpr int NoLink = -1;

QString dayText(const QVariant &v)
{
    // An unreadable or missing date becomes an empty cell, and a time of day is dropped.
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

QStringList DevelopmentContacts::phrases()
{
    return {QStringLiteral("客户不需要"), QStringLiteral("客户不在"), QStringLiteral("客户说有空再联系"),
            QStringLiteral("客户说还没仔细看，看了再说吧"), QStringLiteral("初步给客户介绍了一下，客户很感兴趣"),
            QStringLiteral("客户有购买意向"), QStringLiteral("客户嫌价格高，希望打折"), QStringLiteral("客户在对比同行产品"),
            QStringLiteral("已经报价，过几天继续联系跟单"), QStringLiteral("客户需要上门服务"),
            QStringLiteral("客户需要当地有代理"), QStringLiteral("客户确定要购买")};
}

QStringList DevelopmentContacts::subjects()
{
    return {QStringLiteral("初次"), QStringLiteral("跟单"), QStringLiteral("报价"), QStringLiteral("下单"), QStringLiteral("其他")};
}

QStringList DevelopmentContacts::ways()
{
    return {QStringLiteral("电话"), QStringLiteral("邮件"), QStringLiteral("传真"), QStringLiteral("QQ/MSN"), QStringLiteral("其他")};
}

std::optional<QString> DevelopmentContacts::developmentCategory()
{
    const auto rows = RowSet::read(QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE (iTypeID=:type) AND (sName=:name)"),
                                   {{QStringLiteral("type"), 6261}, {QStringLiteral("name"), QStringLiteral("客户开发")}}, 1);
    // A failed read and a missing entry stay apart: the first gives an empty optional, the second
    // an optional holding an empty string. Callers must test the optional before the text.
    if (!rows)
        return std::nullopt;
    return rows->isEmpty() ? QString() : rows->text(0, QStringLiteral("sSortNo")) + QStringLiteral("|客户开发");
}

DevelopmentContacts::Saved DevelopmentContacts::save(const Entry &e)
{
    // Each early return below hands back this untouched result, so ok stays false and neither id
    // nor number shows a contact that was not committed.
    Saved saved;
    TransactionGuard tx;
    if (!tx.active())
        return saved;
    // The id is drawn inside the transaction and the document number is built from it, so this
    // step must come before the number. Zero or less counts as a failure.
    const int id = ModuleCounter::next(Module::BusinessContact);
    if (id <= 0)
        return saved;
    // The number carries the day the contact began, not the day it is entered.
    const QString number = DocumentNumber::make(DocumentNumber::recordPrefix(Module::BusinessContact), Module::BusinessContact, DocumentNumber::ShortDate, id,
                                                e.begun.date());
    // The one placeholder :nolink fills five columns: iFK7001, iFK6066, iFK7002, iFK7015 and
    // fReserve1. The quote has its own placeholder, and an entry without a quote keeps its default
    // of -1, the same value as NoLink.
    SqlQuery q(QStringLiteral(
        "INSERT INTO tlsalebusin (iID,sSortNo,sNo,sSortName,sName,sType,sRelCustom,sRelCuLm,sRelChance,sRelCont,sImport,sPri,"
        "dBegDate,dEndDate,fhowlong,sHabitus,performer,fSpend,dDate,sMemo,iFK6017,iFK7001,sgift,sadd,sefftevalu,igiftcou,"
        "iFK6061,iFK6066,iFK7002,iFK7015,fReserve1) VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asName,:asType,:asRelCustom,"
        ":asRelCuLm,:asRelChance,'',:asImport,:asPri,:adBegDate,:adEndDate,0,:asHabitus,:aperformer,0,:adDate,:asMemo,"
        ":aiFK6017,:nolink,'','','',0,:aiFK6061,:nolink,:nolink,:nolink,:nolink)"));
    // The status 已结束 matters beyond display: DevelopmentLists counts only contacts with it, so a
    // row saved otherwise would leave the customer on the due and overdue lists. dBegDate keeps
    // the time of the contact, dDate only its day.
    q.bind(QStringLiteral("aiID"), id)
        .bind(QStringLiteral("asSortNo"), e.categoryCode)
        .bind(QStringLiteral("asNo"), number)
        .bind(QStringLiteral("asSortName"), e.categoryName)
        .bind(QStringLiteral("asName"), e.subject)
        .bind(QStringLiteral("asType"), e.way)
        .bind(QStringLiteral("asRelCustom"), e.customerName)
        .bind(QStringLiteral("asRelCuLm"), e.mainContact)
        .bind(QStringLiteral("asRelChance"), e.quoteText)
        .bind(QStringLiteral("asImport"), QStringLiteral("一般"))
        .bind(QStringLiteral("asPri"), QStringLiteral("一般"))
        .bind(QStringLiteral("adBegDate"), SqlQuery::dateText(e.begun))
        .bind(QStringLiteral("adEndDate"), SqlQuery::dateText(e.ended))
        .bind(QStringLiteral("asHabitus"), QStringLiteral("已结束"))
        .bind(QStringLiteral("aperformer"), e.performer)
        .bind(QStringLiteral("adDate"), SqlQuery::dateText(e.begun.date()))
        .bind(QStringLiteral("asMemo"), e.content.trimmed())
        .bind(QStringLiteral("aiFK6017"), e.quoteId)
        .bind(QStringLiteral("nolink"), NoLink)
        .bind(QStringLiteral("aiFK6061"), e.customerId);
    if (!q.exec())
        return saved;
    // Without a new date the customer's old dReserve1 stays. With one, both statements share the
    // transaction, so a failed update also gives up the contact just inserted.
    if (e.nextContact) {
        SqlQuery next(QStringLiteral("UPDATE tlcustomercom SET dReserve1=:adReserve1 WHERE iID=:id"));
        next.bind(QStringLiteral("adReserve1"), SqlQuery::dateText(*e.nextContact)).bind(QStringLiteral("id"), e.customerId);
        if (!next.exec())
            return saved;
    }
    if (!tx.commit())
        return saved;
    saved.ok = true;
    saved.id = id;
    saved.number = number;
    return saved;
}

QStringList DevelopmentContacts::recordTitles()
{
    return {QStringLiteral("状态"), QStringLiteral("联系日期"), QStringLiteral("对方人员"), QStringLiteral("主题"),
            QStringLiteral("业务员"), QStringLiteral("联系方式"), QStringLiteral("内容说明")};
}

std::optional<QList<DevelopmentContacts::Record>> DevelopmentContacts::records(int customerId)
{
    // iID settles the order of contacts begun at the same moment, so the list does not change
    // between reads.
    const auto rows = RowSet::read(QStringLiteral("SELECT iID,sHabitus,dBegDate,sRelCuLm,sName,performer,sType,sMemo "
                                                  "FROM tlsalebusin WHERE iFK6061=:id ORDER BY dBegDate, iID"),
                                   {{QStringLiteral("id"), customerId}});
    if (!rows)
        return std::nullopt;
    QList<Record> list;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        Record r;
        r.id = rows->integer(i, QStringLiteral("iID"));
        // The cells must follow the order of recordTitles(), because nothing but the position ties
        // a cell to its title.
        r.cells << rows->text(i, QStringLiteral("sHabitus")) << dayText(rows->value(i, QStringLiteral("dBegDate")))
                << rows->text(i, QStringLiteral("sRelCuLm")) << rows->text(i, QStringLiteral("sName"))
                << rows->text(i, QStringLiteral("performer")) << rows->text(i, QStringLiteral("sType"))
                << rows->text(i, QStringLiteral("sMemo"));
        list << r;
    }
    return list;
}

QString DevelopmentContacts::recordsCaption(qsizetype count)
{
    return QStringLiteral("联系记录(%1)").arg(count);
}

std::optional<DevelopmentContacts::Summary> DevelopmentContacts::summary(int customerId)
{
    // Money is summed in cents; the shipped quantity as it is stored.
    const struct { const char *name; const char *table; const char *total; const char *date; const char *unit; bool money; } kinds[] = {
        {"报价", "tlsalechance", "fchancemoney", "dDate", "元", true},
        {"联系", "tlsalebusin", "fSpend", "dEndDate", "元", true},
        {"销售", "tlsalebill", "fRealTotalMoney", "dDate", "元", true},
        {"出库", "tlExpoProMang", "fprocount", "dDate", "个", false},
        {"收款", "tlsalgmoney", "fmoney", "dDate", "元", true},
        {"开票", "tlExinvoice", "fmoneycou", "dDate", "元", true},
        {"服务", "tlserforcust", "fSerMoney", "dDate", "元", true},
    };
    // One query runs per kind, and the first that fails drops the whole summary, so a caller never
    // gets part of the lines.
    Summary s;
    for (const auto &k : kinds) {
        const QString total = k.money ? QStringLiteral("MONEYSUM(%1)").arg(QLatin1String(k.total))
                                      : QStringLiteral("SUM(%1)").arg(QLatin1String(k.total));
        // Table and column names come from the fixed list above and are put into the text; the
        // customer id is bound.
        SqlQuery q(QStringLiteral("SELECT COUNT(iID),%1,MAX(%2) FROM %3 WHERE iFK6061=:id")
                       .arg(total, QLatin1String(k.date), QLatin1String(k.table)));
        q.bind(QStringLiteral("id"), customerId);
        // An aggregate without GROUP BY returns one row even when the customer has no records, so
        // a missing row means failure, not an empty result.
        if (!q.open() || !q.next())
            return std::nullopt;
        SummaryLine line;
        line.name = QString::fromUtf8(k.name);
        line.count = q.value(0).toLongLong();
        // A customer without shipments has a NULL sum, which reads as 0 and shows as "0.00个".
        line.total = (k.money ? MoneyAmount::text(MoneyAmount::fromValue(q.value(1)))
                              : QString::number(q.value(1).toDouble(), 'f', 2))
                     + QString::fromUtf8(k.unit);
        const QDateTime latest = SqlQuery::parseDate(q.value(2));
        // 1900-01-01 itself and anything earlier count as no date, and latest then stays empty.
        if (latest.isValid() && latest.date() > QDate(1900, 1, 1))
            line.latest = latest.toString(QStringLiteral("yyyy-MM-dd"));
        s.lines << line;
    }
    // The open amounts come from the bills alone, not from the receipt, invoice and shipment
    // tables summed above.
    SqlQuery q(QStringLiteral("SELECT MONEYSUM(fRealTotalMoney),MONEYSUM(fgetmoney),MONEYSUM(fwritinvo),"
                              "SUM(fprocount-fExpoprocou) FROM tlsalebill WHERE iFK6061=:id"));
    q.bind(QStringLiteral("id"), customerId);
    if (!q.open() || !q.next())
        return std::nullopt;
    const MoneyAmount::Cents billed = MoneyAmount::fromValue(q.value(0));
    const MoneyAmount::Cents received = MoneyAmount::fromValue(q.value(1));
    const MoneyAmount::Cents invoiced = MoneyAmount::fromValue(q.value(2));
    // With 1000 billed, 600 received and 500 invoiced, 400 is still to be received and 100 still
    // to be invoiced: the invoice hint is measured against the money received, not against the
    // bills. Either difference turns negative when the later step runs ahead.
    s.hints << QStringLiteral("提示信息") << QStringLiteral("应收款：")
            << QStringLiteral("   ") + MoneyAmount::text(billed - received) + QStringLiteral("元")
            << QStringLiteral("应发货：") << QStringLiteral("  ") + QString::number(q.value(3).toDouble(), 'f', 2) + QStringLiteral("个")
            << QStringLiteral("应开票：")
            << QStringLiteral("  ") + MoneyAmount::text(received - invoiced) + QStringLiteral("元");
    return s;
}
