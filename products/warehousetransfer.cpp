/*
 * Stores transfer records and moves the product rows they name. The core is prepare: it resolves
 * the target's name to a category code, copies the product's columns into the RecordSave and
 * leaves the move behind as an alsoWrite callback, so the UPDATE runs only when a store carries
 * out the save. save builds its RecordSave from a Transfer, while the editor form passes in its
 * own. Refusals come back as StoreResult values with the user's text, and showing them is left to
 * the caller.
 */
#include "warehousetransfer.h"

#include "productmodules.h"
#include "productrowwrite.h"

#include <sqlquery.h>

namespace {
constexpr int TransferModule = 6098;
// Shared by the two target refusals in prepare, blank and unknown, so both read the same.
const QString kTarget = QStringLiteral("请您选择调拨后仓库类别");
}

RecordStore WarehouseTransfer::store()
{
    RecordStore s(QStringLiteral("tlwhprochang"), TransferModule);
    for (const char *column : {"sName", "specif", "sUnit", "fEachPrice", "fdisprice", "swhSour", "swhnow", "sEmagent",
                               "dDate", "sMemo", "fdcount", "iFk7003"})
        s.addField(RecordField(QString::fromLatin1(column)));
    return s;
}

StoreResult WarehouseTransfer::load(int id)
{
    return store().load(id);
}

StoreResult WarehouseTransfer::product(int productId)
{
    return RecordStore::readLinked(QString::fromLatin1(ProductModules::ProductTable),
                                   {QStringLiteral("sName"), QStringLiteral("specif"), QStringLiteral("sunit"),
                                    QStringLiteral("fEachPrice"), QStringLiteral("fdisprice"),
                                    QStringLiteral("fwhnow"), QStringLiteral("swarehouse")},
                                   productId);
}

QString WarehouseTransfer::warehouseCode(const QString &name, const QString &picked)
{
    const QString n = name.trimmed();
    // A blank name can match no warehouse and returns empty without a query.
    if (n.isEmpty())
        return {};
    // Names may repeat, so the picked code sorts first and the lowest sSortNo follows. If "01" and
    // "04" share the name, picking "04" gives "04", while picking "07" or nothing gives "01".
    return SqlQuery::scalar(QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID=:aiTypeID AND sName=:asName "
                                           "ORDER BY CASE WHEN sSortNo=:aPicked THEN 0 ELSE 1 END, sSortNo LIMIT 1"),
                            {{QStringLiteral("aiTypeID"), ProductModules::WarehouseCategories},
                             {QStringLiteral("asName"), n},
                             {QStringLiteral("aPicked"), picked}})
        .toString();
}

// Each refusal comes before the first insert, so a failed call leaves rs as it was passed in. On
// success the inserts replace what the caller held under the same columns.
StoreResult WarehouseTransfer::prepare(RecordSave &rs, int productId, const QString &targetName,
                                       const QString &targetCode)
{
    if (productId < 1)
        return StoreResult::refused(QStringLiteral("请您选择要调拨的产品"));
    QString target = targetName.trimmed();
    // A target still in code|name form is cut to its name: "03|Main" becomes "Main", while "03|"
    // becomes empty and is refused next.
    if (target.contains(QLatin1Char('|')))
        target = target.section(QLatin1Char('|'), 1);
    if (target.isEmpty())
        return StoreResult::refused(kTarget);
    // A name typed by hand is looked up; a picked code stands only while the
    // shown name is still that code's name.
    const QString code = warehouseCode(target, targetCode.trimmed());
    if (code.isEmpty())
        return StoreResult::refused(kTarget);
    const StoreResult row = product(productId);
    // A row that has vanished is reported as no product chosen; other failures go back unchanged.
    if (!row.ok())
        return row.outcome == StoreResult::Missing ? StoreResult::refused(QStringLiteral("请您选择要调拨的产品")) : row;
    const QVariantMap &p = row.row;
    rs.values.insert(QStringLiteral("sName"), p.value(QStringLiteral("sName")));
    rs.values.insert(QStringLiteral("specif"), p.value(QStringLiteral("specif")));
    rs.values.insert(QStringLiteral("sUnit"), p.value(QStringLiteral("sunit")));
    rs.values.insert(QStringLiteral("fEachPrice"), p.value(QStringLiteral("fEachPrice")));
    rs.values.insert(QStringLiteral("fdisprice"), p.value(QStringLiteral("fdisprice")));
    rs.values.insert(QStringLiteral("swhSour"), p.value(QStringLiteral("swarehouse")));
    rs.values.insert(QStringLiteral("swhnow"), target);
    // The row moves undivided, so its whole stock is the quantity moved.
    rs.values.insert(QStringLiteral("fdcount"), p.value(QStringLiteral("fwhnow")));
    rs.values.insert(QStringLiteral("iFk7003"), productId);
    // The callback holds copies because it runs after prepare has returned. It ignores the id it
    // is given, since the move depends on the product alone. The target name goes into both
    // sSortName and swarehouse, which keeps the row's category and warehouse in step.
    rs.alsoWrite = [target, code, productId](int) {
        SqlQuery up(QStringLiteral("UPDATE qvhproductinfo SET sSortName=:asSortName,sSortNo=:asSortNo,"
                                   "swarehouse=:aswarehouse WHERE iID=:aiID"));
        up.bind(QStringLiteral("asSortName"), target)
            .bind(QStringLiteral("asSortNo"), code)
            .bind(QStringLiteral("aswarehouse"), target);
        return ProductRowWrite::exec(up, productId, QStringLiteral("请您选择要调拨的产品"));
    };
    return StoreResult();
}

StoreResult WarehouseTransfer::save(const Transfer &t)
{
    // Applies to new and stored transfers alike, before either path starts.
    if (t.categoryCode.trimmed().isEmpty())
        return StoreResult::refused(QStringLiteral("请您先选择类别"));
    RecordSave rs;
    rs.id = t.id;
    rs.categoryCode = t.categoryCode;
    rs.categoryName = t.categoryName;
    rs.values = {{QStringLiteral("sNo"), t.number},
                 {QStringLiteral("sEmagent"), t.agent},
                 {QStringLiteral("dDate"), t.date},
                 {QStringLiteral("sMemo"), t.memo}};
    if (t.id > 0) {
        // A stored transfer has moved its row already: saving it again only
        // rewrites what the record itself says.
        RecordStore own(QStringLiteral("tlwhprochang"), TransferModule);
        // The copied product columns are not declared here, so they keep what was recorded at the
        // time of the move. The product and target in t are not looked at on this path.
        own.setFields({RecordField(QStringLiteral("sEmagent")), RecordField(QStringLiteral("dDate")),
                       RecordField(QStringLiteral("sMemo"))});
        return own.save(rs);
    }
    // Has to precede the save, since it supplies the product columns and attaches the move; a
    // refusal returns before anything is written.
    const StoreResult prepared = prepare(rs, t.productId, t.targetName, t.targetCode);
    if (!prepared.ok())
        return prepared;
    return store().save(rs);
}
