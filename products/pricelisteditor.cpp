/*
 * Edits a price list, a document with a header in tlpriceform and lines in tlpriformprolit. The
 * constructor lays out the header, the line frame and the print options, and binds the header
 * boxes to their columns. New and loaded lists both pass through showOnce() and then showLines(),
 * which binds the lines by record id. Before a save the totals are taken afresh from the lines,
 * and beforeWrite() attaches the lines to the same save. Both the report and the PDF are built
 * from print(), so they follow the same options.
 */
#include "pricelisteditor.h"

#include "billformparts.h"
#include "planpromotionlinks.h"
#include "productlineframe.h"
#include "productmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <printheader.h>
#include <session.h>

namespace {
constexpr int DepartmentList = 6047;
// Used for reading the lines in showLines() and for writing them in beforeWrite(); the two have to
// name the same table, or a saved list would reopen without its lines.
const QString kPriceLineTable = QStringLiteral("tlpriformprolit");
} // namespace

PriceListEditor::PriceListEditor(QWidget *parent)
    : LineDocumentEditor(QStringLiteral("tlpriceform"), ProductModules::PriceList, parent)
{
    ModuleNo = ProductModules::PriceList;
    setObjectName(QStringLiteral("FmEditlpriceform"));
    setWindowTitle(QStringLiteral("产品价格表管理"));
    createPrintHeader(QStringLiteral("价 格 表"), QStringLiteral("双击鼠标可以修改此名称"), QStringLiteral("Edt_FaxFrom"),
                      QStringLiteral("qvjgb_title"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 2, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号："), 2, 1);
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->setEditable(true);
    Cbb_sHabitus->addItems({QStringLiteral("未生效"), QStringLiteral("已生效"), QStringLiteral("已失效")});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态："), 2, 2);
    Edt_sName = new QLineEdit(Pnl_Print);
    placeField(Edt_sName, QStringLiteral("Edt_sName"), QStringLiteral("名    称："), 3, 0, 2);
    // An optional date can be empty, which the two validity dates need: afterNewRecord() clears
    // them, while the list's own date starts at today.
    DTP_dBegDate = new OptionalDateEdit(Pnl_Print);
    placeField(DTP_dBegDate, QStringLiteral("DTP_dBegDate"), QStringLiteral("生效日期："), 3, 2);
    // The plan and promotion names are read-only and change through their pickers or links, which
    // keeps each name in step with the linked id.
    Edt_sMarkMis = new QLineEdit(Pnl_Print);
    Edt_sMarkMis->setReadOnly(true);
    QToolButton *planDots = dotsButton(QStringLiteral("Sbtn_sMarkMis"));
    placeField(Edt_sMarkMis, QStringLiteral("Edt_sMarkMis"), QStringLiteral("相关营销计划："), 4, 0, 1, planDots);
    Edt_sRepromomang = new QLineEdit(Pnl_Print);
    Edt_sRepromomang->setReadOnly(true);
    QToolButton *promotionDots = dotsButton(QStringLiteral("SBtn_sRepromomang"));
    placeField(Edt_sRepromomang, QStringLiteral("Edt_sRepromomang"), QStringLiteral("相关促销活动："), 4, 1, 1,
               promotionDots);
    DTP_dEndDate = new OptionalDateEdit(Pnl_Print);
    placeField(DTP_dEndDate, QStringLiteral("DTP_dEndDate"), QStringLiteral("截至日期："), 4, 2);
    Edt_sEmAgent = new QLineEdit(Pnl_Print);
    QToolButton *userDots = dotsButton(QStringLiteral("Sbtn_sUser"));
    placeField(Edt_sEmAgent, QStringLiteral("Edt_sEmAgent"), QStringLiteral("制表人："), 5, 0, 1, userDots);
    Cbb_sDept = new QComboBox(Pnl_Print);
    Cbb_sDept->setEditable(true);
    placeField(Cbb_sDept, QStringLiteral("Cbb_sDept"), QStringLiteral("制表部门："), 5, 1);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期："), 5, 2);
    Mem_sMemo = new QPlainTextEdit(Pnl_Print);
    Mem_sMemo->setFixedHeight(44);
    placeField(Mem_sMemo, QStringLiteral("Mem_sMemo"), QStringLiteral("备注："), 6, 0, 3);
    // The totals are kept in the header but not shown: the frame shows them.
    Edt_fCount = hiddenEdit(QStringLiteral("Edt_fCount"));
    Edt_fMoney = hiddenEdit(QStringLiteral("Edt_fMoney"));
    Edt_fRealTotalMoney = hiddenEdit(QStringLiteral("Edt_fRealTotalMoney"));
    body()->addWidget(Pnl_Print);
    // The frame has to exist before the first record arrives, since showOnce() and showLines() use
    // frame() without testing it.
    createLineFrame(200)->ModuleNo = ProductModules::PriceList;

    auto *options = new QHBoxLayout;
    CHB_showzkj = new QCheckBox(QStringLiteral("不显示折扣价"), this);
    CHB_showzkj->setObjectName(QStringLiteral("CHB_showzkj"));
    CHB_ShowFaxT = createFaxSwitch(this);
    CHB_PrintNoTotal = new QCheckBox(QStringLiteral("打印不显合计"), this);
    CHB_PrintNoTotal->setObjectName(QStringLiteral("CHB_PrintNoTotal"));
    for (QCheckBox *box : {CHB_showzkj, CHB_ShowFaxT, CHB_PrintNoTotal})
        options->addWidget(box);
    options->addStretch(1);
    body()->addLayout(options);
    resize(860, 620);

    field(QStringLiteral("sName"), Edt_sName);
    // A new list starts as in force. The state is plain text in an editable box, and no method
    // here acts on its value.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("已生效"));
    field(QStringLiteral("dBegDate"), DTP_dBegDate).title(QStringLiteral("生效日期"));
    field(QStringLiteral("dEndDate"), DTP_dEndDate).title(QStringLiteral("截至日期"));
    field(QStringLiteral("fCount"), Edt_fCount).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fMoney"), Edt_fMoney).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fRealTotalMoney"), Edt_fRealTotalMoney).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("sDept"), Cbb_sDept);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Mem_sMemo);
    field(QStringLiteral("sMarkMis"), Edt_sMarkMis);
    field(QStringLiteral("sRepromomang"), Edt_sRepromomang);
    // Each number ties one total of the lines to its hidden box: 2 goes to fMoney, 3 to
    // fRealTotalMoney and 4 to fCount. The order differs from that of the fields above, so a
    // mix-up would store amounts in the wrong columns.
    totalField(2, Edt_fMoney);
    totalField(3, Edt_fRealTotalMoney);
    totalField(4, Edt_fCount);
    for (QLineEdit *total : {Edt_fCount, Edt_fMoney, Edt_fRealTotalMoney})
        numericKeys(total);
    lookup(Cbb_sDept, DepartmentList, nullptr, true, LookupFill::AllNames);
    userPicker(userDots, Edt_sEmAgent);
    parentLink(PlanPromotionLinks::Plan);
    parentLink(PlanPromotionLinks::Promotion);
    // Each picker works with the parent link of the same module number declared just above, so the
    // number given to runningPick() has to match the link.
    recordPicker(planDots, Edt_sMarkMis, PlanPromotionLinks::runningPick<RecordPick>(PlanPromotionLinks::Plan));
    recordPicker(promotionDots, Edt_sRepromomang, PlanPromotionLinks::runningPick<RecordPick>(PlanPromotionLinks::Promotion));
    Sbtn_Print->setToolTip(QStringLiteral("打印当前价格表"));
    // The signal is clicked, not toggled: QCheckBox does not emit it when code calls setChecked(),
    // so only the user's own click runs these handlers.
    connect(CHB_showzkj, &QCheckBox::clicked, this, &PriceListEditor::CHB_showzkjClick);
    connect(CHB_ShowFaxT, &QCheckBox::clicked, this, &PriceListEditor::CHB_ShowFaxTClick);
}

// Set-up done once per editor, at the first new or loaded record and not in the constructor. The
// frame therefore gets RightsText as it stands at that moment; a later change is not passed on
// from here.
void PriceListEditor::showOnce()
{
    if (m_formShown)
        return;
    // Set before the work starts, so a call that comes back here in the meantime returns at once.
    m_formShown = true;
    restoreTitle();
    BillFormParts::showDiscountBox(CHB_showzkj);
    frame()->RightsText = RightsText;
    // Extended lines of a price list carry no currency of their own.
    frame()->SetCurrencyVisible(session().ExtendedLineMode == ProductModules::ClassicLines);
}

// The order counts: the lines are emptied before the totals are taken, otherwise the sums of the
// list edited before would stay in the header boxes.
void PriceListEditor::afterNewRecord()
{
    showOnce();
    // Both validity dates start empty, so a new list has no limits until the user enters them.
    DTP_dBegDate->clear();
    DTP_dEndDate->clear();
    showLines(0);
    showTotals();
    showLinks();
    // Undoes the lock that afterSave() puts on the button after the previous list was stored.
    SBtn_Save->setEnabled(true);
}

// Id 0 stands for a list not yet stored and gives an empty grid. The layout is applied after each
// binding, for new and loaded lists alike.
void PriceListEditor::showLines(int id)
{
    bindLines(id, kPriceLineTable, ProductModules::PriceListLines);
    // A price list has nothing to ship and shows no costs.
    frame()->LayoutClassicGrid(ProductModules::LayoutAfterPrintNoCost, 1);
}

void PriceListEditor::showLinks()
{
    // A list opened from a plan or a promotion names it (a promotion names
    // its plan as well).
    if (parentId(PlanPromotionLinks::Plan) > 0)
        PlanPromotionLinks::showPlan(parentId(PlanPromotionLinks::Plan), Edt_sMarkMis);
    // Comes after the plan because showPromotion() replaces both the plan link and the plan name.
    // With plan 5 and a promotion of plan 3, the list ends up tied to plan 3; a promotion that
    // cannot be read leaves plan 5 in place.
    if (parentId(PlanPromotionLinks::Promotion) > 0)
        PlanPromotionLinks::showPromotion(this, parentId(PlanPromotionLinks::Promotion), Edt_sRepromomang, Edt_sMarkMis);
}

// The plan and promotion names are not looked up again for a loaded list: sMarkMis and
// sRepromomang are bound fields and show what was stored with it.
void PriceListEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    showOnce();
    showLines(RecordId);
}

// Never refuses a save. It is used for its moment, since the hidden total boxes have to be brought
// up to date before the record is written.
bool PriceListEditor::checkBeforeSave()
{
    // What is stored is the lines' totals.
    showTotals();
    return true;
}

void PriceListEditor::beforeWrite(RecordSave &save)
{
    // The lines carry the list's own date with the time set to midnight, so they do not depend on
    // the hour of saving. The table and the module number are those that showLines() binds with.
    writeLinesWith(save, QString(), QDateTime(DTP_dDate->date(), QTime(0, 0)), kPriceLineTable,
                   ProductModules::PriceListLines);
}

void PriceListEditor::afterSave(bool)
{
    // Saved once; "新增" starts the next list.
    SBtn_Save->setEnabled(false);
}

void PriceListEditor::CHB_showzkjClick()
{
    BillFormParts::discountBoxClicked(CHB_showzkj, frame());
}

void PriceListEditor::CHB_ShowFaxTClick()
{
    followFaxSwitch(QString());
}

// Builds the print from the present state at each call, so a box ticked just before printing takes
// effect.
DocumentPrint PriceListEditor::print() const
{
    // The discount columns follow the session's switch, not the check box directly. The value is
    // narrowed to 0 or 1: a ShowDiscount of 0 gives 0, and a 2 would give 1.
    DocumentPrint p = documentPrint(session().ShowDiscount == 0 ? 0 : 1);
    if (CHB_PrintNoTotal->isChecked())
        p.lines.summary.clear();
    return p;
}

ReportDocument PriceListEditor::panelReport()
{
    return print().report();
}

bool PriceListEditor::printToPdf(const QString &path)
{
    // Hands over a function instead of a finished print, so the document is built when
    // printDocument() asks for it.
    return printDocument([this] { return print(); }, path);
}
