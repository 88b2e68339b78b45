/*
 * Runs the form that moves one product row to another warehouse. Picking a product reads the row
 * by its id and fills the read-only boxes, while the target comes from a second picker or is
 * typed. The save hooks then check both choices and let WarehouseTransfer::prepare put the
 * product's own values and the move into the RecordSave. m_productId and m_targetCode carry the
 * choices between these steps. Loading or saving a transfer switches the save and product buttons
 * off, and a new record switches them on again.
 */
#include "transfereditor.h"

#include "formbits.h"
#include "productmodules.h"
#include "warehousetransfer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <lookupcombofill.h>
#include <moneyamount.h>

TransferEditor::TransferEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlwhprochang"), Module::WarehouseTransfer, parent)
{
    setObjectName(QStringLiteral("FmEditlwhprochang"));
    setWindowTitle(QStringLiteral("编辑仓库产品调拨"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("调拨类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("调拨编号:"), 0, 1);
    // Created ahead of its field because the placeField call for Edt_sName takes the button as its
    // last argument.
    SBtn_Product = new QToolButton(Pnl_Print);
    SBtn_Product->setObjectName(QStringLiteral("SBtn_Product"));
    SBtn_Product->setText(QStringLiteral("选择调拨产品"));
    Edt_sName = FormBits::readOnlyEdit("Edt_sName", Pnl_Print);
    placeField(Edt_sName, QStringLiteral("Edt_sName"), QStringLiteral("产品名称:"), 1, 0, 1, SBtn_Product);
    Edt_specif = FormBits::readOnlyEdit("Edt_specif", Pnl_Print);
    placeField(Edt_specif, QStringLiteral("Edt_specif"), QStringLiteral("规格型号:"), 1, 1);
    Edt_sUnit = FormBits::readOnlyEdit("Edt_sUnit", Pnl_Print);
    placeField(Edt_sUnit, QStringLiteral("Edt_sUnit"), QStringLiteral("单位:"), 2, 0);
    Edt_fEachPrice = FormBits::readOnlyEdit("Edt_fEachPrice", Pnl_Print);
    placeField(Edt_fEachPrice, QStringLiteral("Edt_fEachPrice"), QStringLiteral("单价:"), 2, 1);
    Edt_fdisprice = FormBits::readOnlyEdit("Edt_fdisprice", Pnl_Print);
    placeField(Edt_fdisprice, QStringLiteral("Edt_fdisprice"), QStringLiteral("折扣价:"), 3, 0);
    Edt_swhSour = FormBits::readOnlyEdit("Edt_swhSour", Pnl_Print);
    placeField(Edt_swhSour, QStringLiteral("Edt_swhSour"), QStringLiteral("调拨前仓库:"), 3, 1);
    Edt_swhnow = new QLineEdit(Pnl_Print);
    Sbtn_swhnow = dotsButton(QStringLiteral("Sbtn_swhnow"));
    placeField(Edt_swhnow, QStringLiteral("Edt_swhnow"), QStringLiteral("调拨后仓库:"), 4, 0, 1, Sbtn_swhnow);
    // Only pickTarget works with this combo: the picker leaves its choice there as the current
    // text, and the user sees the name in Edt_swhnow instead.
    Cbb_Target = new QComboBox(this);
    Cbb_Target->setObjectName(QStringLiteral("Cbb_Target"));
    Cbb_Target->hide();
    Edt_sEmagent = new QLineEdit(Pnl_Print);
    QToolButton *agentDots = dotsButton(QStringLiteral("Sbtn_sEmagent"));
    placeField(Edt_sEmagent, QStringLiteral("Edt_sEmagent"), QStringLiteral("经办人:"), 4, 1, 1, agentDots);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 5, 0);
    Mem_sMemo = new QPlainTextEdit(Pnl_Print);
    placeField(Mem_sMemo, QStringLiteral("Mem_sMemo"), QStringLiteral("备注:"), 6, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(600, 380);

    // What the product row holds is copied again by the save itself, from
    // the row it moves; the fields show it.
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("specif"), Edt_specif);
    field(QStringLiteral("sUnit"), Edt_sUnit);
    field(QStringLiteral("fEachPrice"), Edt_fEachPrice).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fdisprice"), Edt_fdisprice).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("swhSour"), Edt_swhSour);
    field(QStringLiteral("swhnow"), Edt_swhnow);
    // No widget holds the quantity, so the form supplies 0; for a new transfer prepare inserts the
    // product row's fwhnow under the same column.
    field(QStringLiteral("fdcount"), nullptr).computed([] { return 0; });
    // Captures this and not the id, so the value is read when the field is computed and a product
    // picked after construction counts.
    field(QStringLiteral("iFk7003"), nullptr).computed([this] { return m_productId; });
    field(QStringLiteral("sEmagent"), Edt_sEmagent).currentUser();
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Mem_sMemo);
    userPicker(agentDots, Edt_sEmagent);
    connect(SBtn_Product, &QToolButton::clicked, this, &TransferEditor::pickProduct);
    connect(Sbtn_swhnow, &QToolButton::clicked, this, &TransferEditor::pickTarget);
}

// Reads the row before touching the form, so a failed read leaves the earlier product's id and
// texts together. A missing row returns false without a message; another failure shows the
// database error first.
bool TransferEditor::chooseProduct(int id)
{
    const StoreResult row = WarehouseTransfer::product(id);
    if (!row.ok()) {
        if (row.outcome != StoreResult::Missing)
            Dialogs::dbError();
        return false;
    }
    const QVariantMap &v = row.row;
    Edt_sName->setText(v.value(QStringLiteral("sName")).toString());
    Edt_specif->setText(v.value(QStringLiteral("specif")).toString());
    // QVariantMap keys are case sensitive, so this follows the spelling that
    // WarehouseTransfer::product asks for, sunit, and not the transfer record's sUnit.
    Edt_sUnit->setText(v.value(QStringLiteral("sunit")).toString());
    Edt_fEachPrice->setText(MoneyAmount::text(MoneyAmount::fromValue(v.value(QStringLiteral("fEachPrice")))));
    Edt_fdisprice->setText(MoneyAmount::text(MoneyAmount::fromValue(v.value(QStringLiteral("fdisprice")))));
    Edt_swhSour->setText(v.value(QStringLiteral("swarehouse")).toString());
    m_productId = id;
    return true;
}

void TransferEditor::chooseTarget(const QString &code, const QString &item)
{
    m_targetCode = code;
    // Shows what follows the first bar: "03|Main" becomes "Main" and "03|A|B" becomes "A|B", since
    // section without an end runs to the last part.
    Edt_swhnow->setText(item.contains(QLatin1Char('|')) ? item.section(QLatin1Char('|'), 1) : item);
}

void TransferEditor::pickProduct()
{
    RecordPick pick;
    pick.moduleNo = ProductModules::Products;
    pick.fields = QStringLiteral("sName,specif,sunit,fEachPrice,fdisprice,fwhnow,swarehouse");
    pick.titles = QStringLiteral("产品名称,规格型号,单位,单价,折扣价,库存量,所属仓库");
    pick.nameColumns = QStringLiteral("0,1,2,3,4,5,6");
    // The row is read back by its id: values are never split at commas.
    const Picked picked = pickRecord(pick);
    // Without a positive id the earlier choice stands. The return value can be ignored because
    // chooseProduct changes nothing when it fails.
    if (picked.id > 0)
        chooseProduct(picked.id);
}

void TransferEditor::pickTarget()
{
    QString code;
    LookupComboFill::fill(Cbb_Target, ProductModules::Products, ProductModules::WarehouseCategories,
                          LookupFill::PickCategory, false, code);
    // A pick that ends without a code also empties the shown warehouse, whether typed or picked,
    // and checkBeforeSave then asks for one.
    chooseTarget(code, code.isEmpty() ? QString() : Cbb_Target->currentText());
}

void TransferEditor::afterNewRecord()
{
    // -1 fails the test for ids below 1 in checkBeforeSave, so each new transfer needs a product
    // picked for it.
    m_productId = -1;
    m_targetCode = QStringLiteral("00");
    SBtn_Save->setEnabled(true);
    SBtn_Product->setEnabled(true);
}

void TransferEditor::afterLoad(const QVariantMap &row)
{
    // A missing or non-numeric value turns into 0, which counts as no product just as -1 does.
    m_productId = row.value(QStringLiteral("iFk7003")).toInt();
    // A stored transfer has moved its row: it is not saved again.
    SBtn_Save->setEnabled(false);
    SBtn_Product->setEnabled(false);
}

bool TransferEditor::checkBeforeSave()
{
    if (Edt_sName->text().trimmed().isEmpty() || m_productId < 1) {
        Dialogs::info(QStringLiteral("请您选择要调拨的产品"));
        return false;
    }
    // The blank test comes first and spares the query. The code found here is not kept: prepare
    // looks it up again at write time, so a warehouse that has lost its name by then is refused
    // there.
    if (Edt_swhnow->text().trimmed().isEmpty()
        || WarehouseTransfer::warehouseCode(Edt_swhnow->text(), m_targetCode).isEmpty()) {
        Dialogs::info(QStringLiteral("请您选择调拨后仓库类别"));
        return false;
    }
    return true;
}

void TransferEditor::beforeWrite(RecordSave &save)
{
    // Only a new record gets the move attached; for a stored one the values stay as the form gave
    // them and no product row is touched.
    if (!isNewRecord())
        return;
    const StoreResult prepared = WarehouseTransfer::prepare(save, m_productId, Edt_swhnow->text(), m_targetCode);
    // This hook returns nothing, so a refusal travels through alsoWrite: the callback hands the
    // failed result to the save, which otherwise would see no reason to stop. It holds its own
    // copy because the local is gone once this function returns.
    if (!prepared.ok())
        save.alsoWrite = [prepared](int) { return prepared; };
}

void TransferEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    SBtn_Save->setEnabled(false);
    // The same lock that afterLoad sets, whether or not the save inserted a record; afterNewRecord
    // lifts it.
    SBtn_Product->setEnabled(false);
}
