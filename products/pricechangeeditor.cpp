/*
 * Edits one price change: the constructor binds the boxes to columns of tlchangpric, and the hooks
 * overridden from RecordEditor fill, check and complete the record. Picking a product, or opening
 * a new change from one, goes through showProduct(), which copies the product's current prices
 * into the old-price boxes and sets the link that productId() reads. On saving, checkBeforeSave()
 * demands a state, and beforeWrite() lets PriceChangeStore::prepare() decide whether the product
 * row is written too. m_productType carries the product type, which has no box, from showProduct()
 * or afterLoad() to the saved record.
 */
#include "pricechangeeditor.h"

#include "pricechangestore.h"
#include "formbits.h"
#include "planpromotionlinks.h"
#include "productmodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <moneyamount.h>

namespace {
constexpr int MarketingPlan = PlanPromotionLinks::Plan;
constexpr int Promotion = PlanPromotionLinks::Promotion;
// Numbers of the lists that fill the reason, basis and state boxes through lookup().
constexpr int PriceReasonList = 6631;
constexpr int BasisList = 6632;
constexpr int StateList = 6633;
} // namespace

PriceChangeEditor::PriceChangeEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlchangpric"), Module::PriceChange, parent)
{
    setObjectName(QStringLiteral("FmEditlchangpric"));
    setWindowTitle(QStringLiteral("编辑产品调价"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    Edt_sProduct = FormBits::readOnlyEdit("Edt_sProduct", Pnl_Print);
    SBtn_Product = new QToolButton(Pnl_Print);
    SBtn_Product->setObjectName(QStringLiteral("SBtn_Product"));
    SBtn_Product->setText(QStringLiteral("选产品"));
    SBtn_Product->setToolTip(QStringLiteral("请选择需要调价的产品"));
    placeField(Edt_sProduct, QStringLiteral("Edt_sProduct"), QStringLiteral("产品名称:"), 1, 0, 1, SBtn_Product);
    Edt_sNoPro = FormBits::readOnlyEdit("Edt_sNoPro", Pnl_Print);
    placeField(Edt_sNoPro, QStringLiteral("Edt_sNoPro"), QStringLiteral("产品编号:"), 1, 1);
    Edt_specif = FormBits::readOnlyEdit("Edt_specif", Pnl_Print);
    placeField(Edt_specif, QStringLiteral("Edt_specif"), QStringLiteral("规格型号:"), 2, 0);
    Edt_sunit = FormBits::readOnlyEdit("Edt_sunit", Pnl_Print);
    placeField(Edt_sunit, QStringLiteral("Edt_sunit"), QStringLiteral("计量单位:"), 2, 1);
    Edt_fEachPrice = FormBits::readOnlyEdit("Edt_fEachPrice", Pnl_Print);
    placeField(Edt_fEachPrice, QStringLiteral("Edt_fEachPrice"), QStringLiteral("原价格:"), 3, 0);
    Edt_fdisprice = FormBits::readOnlyEdit("Edt_fdisprice", Pnl_Print);
    placeField(Edt_fdisprice, QStringLiteral("Edt_fdisprice"), QStringLiteral("原折扣价:"), 3, 1);
    Edt_fChEachPrice = new QLineEdit(Pnl_Print);
    placeField(Edt_fChEachPrice, QStringLiteral("Edt_fChEachPrice"), QStringLiteral("调整后价格:"), 4, 0);
    Edt_fchdisprice = new QLineEdit(Pnl_Print);
    placeField(Edt_fchdisprice, QStringLiteral("Edt_fchdisprice"), QStringLiteral("调后折扣价:"), 4, 1);
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态:"), 5, 0);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("调价日期:"), 5, 1);
    Cbb_sReason = new QComboBox(Pnl_Print);
    Cbb_sReason->setEditable(true);
    QToolButton *reasonDots = dotsButton(QStringLiteral("Sbtn_sReason"));
    placeField(Cbb_sReason, QStringLiteral("Cbb_sReason"), QStringLiteral("调价原因:"), 6, 0, 1, reasonDots);
    Cbb_sName = new QComboBox(Pnl_Print);
    Cbb_sName->setEditable(true);
    QToolButton *basisDots = dotsButton(QStringLiteral("Sbtn_sName"));
    placeField(Cbb_sName, QStringLiteral("Cbb_sName"), QStringLiteral("调价依据:"), 6, 1, 1, basisDots);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *agentDots = dotsButton(QStringLiteral("Sbtn_sEmAgent"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("经办人:"), 7, 0, 1, agentDots);
    // Plan and promotion names are read-only: they come from a picker, a link or the stored
    // record, so typed text cannot part from the linked id.
    Edt_sRemrkmiss = FormBits::readOnlyEdit("Edt_sRemrkmiss", Pnl_Print);
    QToolButton *planDots = dotsButton(QStringLiteral("Sbtn_sRemrkmiss"));
    placeField(Edt_sRemrkmiss, QStringLiteral("Edt_sRemrkmiss"), QStringLiteral("相关营销:"), 8, 0, 1, planDots);
    Edt_sRepromomang = FormBits::readOnlyEdit("Edt_sRepromomang", Pnl_Print);
    QToolButton *promotionDots = dotsButton(QStringLiteral("Sbtn_sRepromomang"));
    placeField(Edt_sRepromomang, QStringLiteral("Edt_sRepromomang"), QStringLiteral("相关促销:"), 8, 1, 1,
               promotionDots);
    Mem_sMemo = new QPlainTextEdit(Pnl_Print);
    placeField(Mem_sMemo, QStringLiteral("Mem_sMemo"), QStringLiteral("备注:"), 9, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(620, 440);

    // The bindings follow the creation of the boxes, because the member pointers are null until
    // then and field() would be handed nothing to read.
    field(QStringLiteral("sNoPro"), Edt_sNoPro);
    field(QStringLiteral("sProduct"), Edt_sProduct);
    field(QStringLiteral("specif"), Edt_specif);
    // The type has no box. The lambda reads m_productType when it is called, not now, so the
    // member has to be current by the time the record is saved.
    field(QStringLiteral("sType"), nullptr).computed([this] { return m_productType; });
    field(QStringLiteral("fEachPrice"), Edt_fEachPrice).title(QStringLiteral("原价格")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fdisprice"), Edt_fdisprice).title(QStringLiteral("原折扣价")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fChEachPrice"), Edt_fChEachPrice).title(QStringLiteral("调整后价格")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fchdisprice"), Edt_fchdisprice).title(QStringLiteral("调后折扣价")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sunit"), Edt_sunit);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("sReason"), Cbb_sReason);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sRemrkmiss"), Edt_sRemrkmiss);
    field(QStringLiteral("sRepromomang"), Edt_sRepromomang);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Mem_sMemo);
    // A new change starts as applied, so unless the user picks another state its first save also
    // writes the product's prices.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(PriceChangeStore::Applied);
    lookup(Cbb_sReason, PriceReasonList, reasonDots);
    lookup(Cbb_sName, BasisList, basisDots);
    // The states come from their own list when it holds entries.
    lookup(Cbb_sHabitus, StateList, nullptr, true, LookupFill::AllNames);
    // This has to follow the lookup, since the count tells whether the list gave any entries. Only
    // the text of PriceChangeStore::Applied makes a save write prices; any other state is merely
    // stored with the record.
    if (Cbb_sHabitus->count() == 0)
        Cbb_sHabitus->addItems({PriceChangeStore::Applied, PriceChangeStore::Pending});
    userPicker(agentDots, Edt_sEmAgent);
    numericKeys(Edt_fChEachPrice);
    numericKeys(Edt_fchdisprice);
    // The three links hold the ids behind the displayed names; parentId() and setParentId() reach
    // them by these same module numbers.
    parentLink(ProductModules::Products);
    parentLink(MarketingPlan);
    parentLink(Promotion);

    recordPicker(planDots, Edt_sRemrkmiss, PlanPromotionLinks::runningPick<RecordPick>(MarketingPlan));
    recordPicker(promotionDots, Edt_sRepromomang, PlanPromotionLinks::runningPick<RecordPick>(Promotion));
    connect(SBtn_Product, &QToolButton::clicked, this, &PriceChangeEditor::pickProduct);
}

// The id comes from the link, not from the product boxes. A value below 1 means no product:
// afterNewRecord() then shows none, and prepare() refuses to apply the change.
int PriceChangeEditor::productId() const
{
    return parentId(ProductModules::Products);
}

// Returns false and leaves the boxes, the type and the link as they were when the row cannot be
// read, so the previous product stays whole. The new prices are not touched in either case.
bool PriceChangeEditor::showProduct(int id)
{
    const StoreResult row = RecordStore::readLinked(
        QString::fromLatin1(ProductModules::ProductTable),
        {QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("specif"), QStringLiteral("sType"),
         QStringLiteral("sunit"), QStringLiteral("fEachPrice"), QStringLiteral("fdisprice")},
        id);
    if (!row.ok()) {
        // A product that is gone is passed over without a message; any other failure is reported
        // as a database error.
        if (row.outcome != StoreResult::Missing)
            Dialogs::dbError();
        return false;
    }
    const QVariantMap &v = row.row;
    Edt_sNoPro->setText(v.value(QStringLiteral("sNo")).toString());
    Edt_sProduct->setText(v.value(QStringLiteral("sName")).toString());
    Edt_specif->setText(v.value(QStringLiteral("specif")).toString());
    Edt_sunit->setText(v.value(QStringLiteral("sunit")).toString());
    m_productType = v.value(QStringLiteral("sType")).toString();
    // The product's present prices become the "old" prices of this change. They are copied as text
    // into the record, so they keep their value when the product row changes later.
    Edt_fEachPrice->setText(MoneyAmount::text(MoneyAmount::fromValue(v.value(QStringLiteral("fEachPrice")))));
    Edt_fdisprice->setText(MoneyAmount::text(MoneyAmount::fromValue(v.value(QStringLiteral("fdisprice")))));
    // The link is set only after a successful read, so that a picked id goes together with the
    // number, name and prices just shown.
    setParentId(ProductModules::Products, id);
    return true;
}

// Runs for a new change, which may have been opened from a product, a plan or a promotion; each
// link above 0 gets its names filled in.
void PriceChangeEditor::afterNewRecord()
{
    // Type and lock may be left over from the record edited before. The type is cleared ahead of
    // showProduct(), which sets it again; clearing it afterwards would save the change without a
    // type.
    m_productType.clear();
    lockApplied(false);
    if (productId() > 0)
        showProduct(productId());
    if (parentId(MarketingPlan) > 0)
        PlanPromotionLinks::showPlan(parentId(MarketingPlan), Edt_sRemrkmiss);
    // The promotion goes last because it also sets the plan. Opened with plan 5 and a promotion
    // that belongs to plan 3, the editor first shows the name of plan 5, then links plan 3 and
    // replaces the name with the one stored in the promotion.
    if (parentId(Promotion) > 0)
        PlanPromotionLinks::showPromotion(this, parentId(Promotion), Edt_sRepromomang, Edt_sRemrkmiss);
}

void PriceChangeEditor::afterLoad(const QVariantMap &row)
{
    // The type is taken from the change itself, not from the product, so saving an old change
    // again keeps the type it was recorded with.
    m_productType = row.value(QStringLiteral("sType")).toString();
    // The state is compared trimmed, as prepare() does, so padding in the stored text does not
    // unlock an applied change.
    lockApplied(row.value(QStringLiteral("sHabitus")).toString().trimmed() == PriceChangeStore::Applied);
}

// Locks just the state and the product button. The price boxes stay editable; editing them in a
// change already applied alters the record and not the product.
void PriceChangeEditor::lockApplied(bool locked)
{
    Cbb_sHabitus->setEnabled(!locked);
    SBtn_Product->setEnabled(!locked);
}

void PriceChangeEditor::pickProduct()
{
    RecordPick pick;
    pick.moduleNo = ProductModules::Products;
    pick.fields = QStringLiteral("sName,specif,sunit,fEachPrice,fdisprice,sNo");
    pick.titles = QStringLiteral("产品名称,规格型号,计量单位,价格,折扣价,编号");
    pick.widths = QStringLiteral("168,85,68,60,60,140");
    // The product is read back by its id: names and models (规格型号) may
    // hold commas.
    const Picked picked = pickRecord(pick);
    // An id of 0 or below means nothing was picked, and the product shown before stays.
    if (picked.id > 0)
        showProduct(picked.id);
}

bool PriceChangeEditor::checkBeforeSave()
{
    // A state of blanks counts as empty. The test is needed here because prepare() would take a
    // blank state for one that applies no prices and let it pass.
    if (Cbb_sHabitus->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择类[调价状态]"));
        return false;
    }
    return true;
}

// Called with the values about to be written, from which prepare() reads the state and the new
// prices. The product matters only when the change is applied by this save: one in "待调价" passes
// without a product.
void PriceChangeEditor::beforeWrite(RecordSave &save)
{
    const StoreResult prepared = PriceChangeStore::prepare(save, productId());
    // A change that cannot be applied is not saved either: the save ends
    // with the reason and writes nothing.
    if (!prepared.ok())
        save.alsoWrite = [prepared](int) { return prepared; };
}

void PriceChangeEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    lockApplied(true);
}
