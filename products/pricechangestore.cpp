/*
 * Saves price changes and carries their new prices into the product table. prepare() compares the
 * state being saved with the stored one and, when the change becomes applied, hangs the product
 * update on the save as its alsoWrite hook. save() builds the record from a PriceChange and runs
 * prepare() and the record write inside one transaction, while the editor calls prepare() on a
 * save of its own. Column names, and the titles used in messages, come from store().
 */
#include "pricechangestore.h"

#include "productrowwrite.h"

#include <sqlerrortext.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
constexpr int PriceChangeModule = 6085;
}

// The order of the list matters: prepare() picks the two new prices by position, so a column
// inserted before them shifts the indexes it uses.
RecordStore PriceChangeStore::store()
{
    RecordStore s(QStringLiteral("tlchangpric"), PriceChangeModule);
    // Titles name the price fields in the message of a value that does not
    // convert.
    const QList<QPair<const char *, const char *>> columns{
        {"sNoPro", ""},     {"sProduct", ""},        {"specif", ""},       {"sType", ""},
        {"fEachPrice", "原价格"}, {"fdisprice", "原折扣价"}, {"fChEachPrice", "调整后价格"}, {"fchdisprice", "调后折扣价"},
        {"sunit", ""},      {"sEmAgent", ""},        {"sReason", ""},      {"sName", ""},
        {"sRemrkmiss", ""}, {"sRepromomang", ""},    {"dDate", ""},        {"sMemo", ""},
        {"iFk6041", ""},    {"iFk6064", ""},         {"iFk7003", ""},      {"sHabitus", ""}};
    for (const auto &[column, title] : columns)
        s.addField(RecordField(QString::fromLatin1(column), QString::fromUtf8(title)));
    return s;
}

StoreResult PriceChangeStore::load(int id)
{
    return store().load(id);
}

bool PriceChangeStore::applied(int id)
{
    // A new change has no stored row yet, so it cannot have been applied and no query is made.
    if (id < 1)
        return false;
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT sHabitus FROM tlchangpric WHERE iID=:aiID"),
                                        {{QStringLiteral("aiID"), id}}, &ok);
    return ok && v.toString().trimmed() == Applied;
}

// An ok result means that the save may go on, with or without a price update. It has to run before
// the record is written, because applied() reads the stored state: afterwards it would find the
// new state and skip the prices.
StoreResult PriceChangeStore::prepare(RecordSave &save, int productId)
{
    const QString state = save.values.value(QStringLiteral("sHabitus")).toString().trimmed();
    // Stored "待调价" and saved as "已调价" goes on to the update; stored and saved as "已调价" returns
    // here and leaves the product alone, as does a save in another state.
    if (state != Applied || applied(save.id))
        return StoreResult();
    if (productId < 1)
        return StoreResult::refused(QStringLiteral("请选择需要调价的产品"));
    const RecordStore s = store();
    QVariant price, disPrice;
    // Counting from 0 in store(), 4 and 5 are the old prices, 6 is fChEachPrice and 7 is
    // fchdisprice. Both are converted before the hook is set, so a price that does not convert
    // ends the matter with nothing prepared.
    StoreResult conv = RecordStore::convert(s.fields().at(6), save.values.value(QStringLiteral("fChEachPrice")), &price);
    if (conv.ok())
        conv = RecordStore::convert(s.fields().at(7), save.values.value(QStringLiteral("fchdisprice")), &disPrice);
    if (!conv.ok())
        return conv;
    // The hook runs after prepare() has returned, hence the captures by copy. Assigning it
    // replaces any alsoWrite that the save had before.
    save.alsoWrite = [price, disPrice, productId](int) {
        SqlQuery up(QStringLiteral("UPDATE qvhproductinfo SET fEachPrice=:afEachPrice,fdisprice=:afdisprice "
                                   "WHERE iID=:aiID"));
        up.bind(QStringLiteral("afEachPrice"), price).bind(QStringLiteral("afdisprice"), disPrice);
        return ProductRowWrite::exec(up, productId, SqlErrorText::standard());
    };
    return StoreResult();
}

StoreResult PriceChangeStore::save(const PriceChange &c)
{
    // Category and state are checked before the transaction begins, so a refusal for either costs
    // no database work.
    if (c.categoryCode.trimmed().isEmpty())
        return StoreResult::refused(QStringLiteral("请您先选择类别"));
    // The trimmed state is used both for the test and for the stored value.
    const QString state = c.state.trimmed();
    if (state.isEmpty())
        return StoreResult::refused(QStringLiteral("请您先选择类[调价状态]"));

    RecordSave rs;
    rs.id = c.id;
    rs.categoryCode = c.categoryCode;
    rs.categoryName = c.categoryName;
    rs.values = {{QStringLiteral("sNo"), c.number},
                 {QStringLiteral("sNoPro"), c.productNo},
                 {QStringLiteral("sProduct"), c.productName},
                 {QStringLiteral("specif"), c.specif},
                 {QStringLiteral("sType"), c.type},
                 {QStringLiteral("fEachPrice"), c.oldPrice},
                 {QStringLiteral("fdisprice"), c.oldDiscountPrice},
                 {QStringLiteral("fChEachPrice"), c.newPrice},
                 {QStringLiteral("fchdisprice"), c.newDiscountPrice},
                 {QStringLiteral("sunit"), c.unit},
                 {QStringLiteral("sEmAgent"), c.agent},
                 {QStringLiteral("sReason"), c.reason},
                 {QStringLiteral("sName"), c.basis},
                 {QStringLiteral("sRemrkmiss"), c.planName},
                 {QStringLiteral("sRepromomang"), c.promotionName},
                 {QStringLiteral("dDate"), c.date},
                 {QStringLiteral("sMemo"), c.memo},
                 {QStringLiteral("iFk6041"), c.planId},
                 {QStringLiteral("iFk6064"), c.promotionId},
                 {QStringLiteral("iFk7003"), c.productId},
                 {QStringLiteral("sHabitus"), state}};

    // The state before this save decides whether the prices go out now; it
    // is read inside the same transaction as the writes.
    TransactionGuard tx;
    if (!tx.active()) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("cannot begin a transaction");
        return r;
    }
    // Returning here leaves the transaction uncommitted, with neither the record nor the product
    // written.
    const StoreResult prepared = prepare(rs, c.productId);
    if (!prepared.ok())
        return prepared;
    StoreResult r = store().save(rs);
    // A commit is tried only after a successful save. If it fails, the good result is turned into
    // DbError, so the caller does not take the change for stored.
    if (r.ok() && !tx.commit()) {
        r.outcome = StoreResult::DbError;
        r.error = QStringLiteral("commit failed");
    }
    return r;
}
