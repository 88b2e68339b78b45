#pragma once
#include <recordstore.h>

#include <QDate>
#include <QString>

// A new transfer as its editor holds it. The product is named by its row id
// only: what the record copies (name, model (规格型号), unit, prices, source
// warehouse, quantity) is read from that row when it is saved, so values
// that contain commas arrive whole.
struct Transfer
{
    int id = 0;  // below 1: a new transfer
    QString categoryCode, categoryName, number;
    int productId = -1;
    QString targetName;   // as shown or typed
    QString targetCode;   // what the warehouse picker returned; empty when typed
    QString agent, memo;
    QDate date;
};

// Writes warehouse transfers (tlwhprochang) and moves the product row, without
// widgets. The move and the record are one transaction: either the row sits
// in the target warehouse and the record says so, or nothing changed.
class WarehouseTransfer
{
public:
    static StoreResult load(int id);
    // The product columns the editor shows after a pick; Missing when the
    // row is gone.
    static StoreResult product(int productId);
    // The code of the warehouse category named name (lookup type 7003),
    // picked when it has that name; empty when no warehouse has the name.
    static QString warehouseCode(const QString &name, const QString &picked = QString());
    // Makes a new transfer's save copy what the product row holds into the
    // record (values by column) and move the row to the target warehouse
    // in the same transaction. Refused with the user's message for no
    // product, a blank target or one that is not a warehouse.
    static StoreResult prepare(RecordSave &save, int productId, const QString &targetName,
                               const QString &targetCode);
    // Saves a new transfer and moves the row. Refused with the user's
    // message for a blank category, product or target, or a target that is
    // not a warehouse. A stored transfer moves nothing again: only its
    // category, number, agent, date and remarks are rewritten.
    static StoreResult save(const Transfer &transfer);

private:
    static RecordStore store();
};
