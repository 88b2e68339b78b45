#pragma once
#include <recordstore.h>

#include <QDate>
#include <QString>

// One price change as its editor holds it: the product it concerns, the old
// prices it had when picked, the new prices as typed and the state.
struct PriceChange
{
    int id = 0;  // below 1: a new change
    QString categoryCode, categoryName, number;
    int productId = -1;
    QString productNo, productName, specif, type, unit;
    QString oldPrice, oldDiscountPrice;  // typed or shown texts
    QString newPrice, newDiscountPrice;
    QString agent, reason, basis, planName, promotionName, memo;
    QString state;
    QDate date;
    int planId = -1;
    int promotionId = -1;
};

// Stores price changes (tlchangpric) without widgets. The new prices reach
// the product row only through the save that first puts a change into the
// state "已调价", in the same transaction as the record: a change saved again
// afterwards, or reopened and saved, leaves the product's prices alone, so a
// later manual price is never overwritten by an old change.
class PriceChangeStore
{
public:
    inline static const QString Applied = QStringLiteral("已调价");
    inline static const QString Pending = QStringLiteral("待调价");

    static StoreResult load(int id);
    // Writes the change; applies its prices when it becomes "已调价" now.
    // BadValue (naming the field) when a price is not a number, Refused with
    // the user's message for a blank category or state, or a change to be
    // applied without a product; Failed when the product row is gone.
    static StoreResult save(const PriceChange &change);
    // Whether the stored change has already applied its prices.
    static bool applied(int id);
    // Makes a save of the change (values by column, save.id its id) also
    // write the new prices into product productId when this save is the one
    // that makes it "已调价"; Refused when such a save has no product, and
    // BadValue when a new price does not convert. Call it inside the
    // transaction of the save.
    static StoreResult prepare(RecordSave &save, int productId);

private:
    static RecordStore store();
};
