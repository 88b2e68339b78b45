/*
 * Edits a goods return: header fields and remarks on two tabs, with the returned lines below. The
 * constructor builds the widgets first and then ties them to columns, totals, pick lists and
 * partner links, which the base class works with. A new or loaded record passes through
 * showLines(), which binds the line frame to the record's id. On saving, checkBeforeSave()
 * refreshes the totals and beforeWrite() adds the lines to the same save. The partner is held as
 * one link per kind, of which choosePartner() leaves just one set.
 */
#include "goodsreturneditor.h"

#include "productlineframe.h"
#include "productmodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>
#include <session.h>

namespace {
// The two list numbers are handed to lookup() for the reason and handling boxes.
constexpr int ReasonList = 6406;
constexpr int HandlingList = 6408;
const QString kLineTable = QStringLiteral("tlbackprolit");
// The kinds a return may come from. The constructor, choosePartner() and afterNewRecord() all loop
// over this list, so a kind added here gets its link, its field source and its reset together.
const QList<int> kPartners{Module::Customer, Module::Dealer, Module::Supplier};
} // namespace

// Widgets have to exist before the field(), totalField() and lookup() calls in the second half,
// which take their pointers.
GoodsReturnEditor::GoodsReturnEditor(QWidget *parent)
    : LineDocumentEditor(QStringLiteral("tlproback"), ProductModules::GoodsReturn, parent)
{
    ModuleNo = ProductModules::GoodsReturn;
    setObjectName(QStringLiteral("FmEdittlproback"));
    setWindowTitle(QStringLiteral("退货服务"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("退货类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 0, 1);
    Cbb_sName = new QComboBox(Pnl_Print);
    Cbb_sName->setEditable(true);
    QToolButton *reasonDots = dotsButton(QStringLiteral("Sbtn_sName"));
    placeField(Cbb_sName, QStringLiteral("Cbb_sName"), QStringLiteral("退货原因:"), 0, 2, 1, reasonDots);
    Edt_sCustCom = new QLineEdit(Pnl_Print);
    Sbtn_sCustCom = dotsButton(QStringLiteral("Sbtn_sCustCom"));
    placeField(Edt_sCustCom, QStringLiteral("Edt_sCustCom"), QStringLiteral("退货单位:"), 1, 0, 2, Sbtn_sCustCom);
    Edt_sCustLM = new QLineEdit(Pnl_Print);
    placeField(Edt_sCustLM, QStringLiteral("Edt_sCustLM"), QStringLiteral("退 货 人:"), 1, 2);
    DTP_dproback = new QDateEdit(Pnl_Print);
    DTP_dproback->setCalendarPopup(true);
    DTP_dproback->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dproback, QStringLiteral("DTP_dproback"), QStringLiteral("退货日期:"), 2, 0);
    Edt_fsumback = new QLineEdit(Pnl_Print);
    placeField(Edt_fsumback, QStringLiteral("Edt_fsumback"), QStringLiteral("退货总额:"), 2, 1);
    Edt_fcouback = new QLineEdit(Pnl_Print);
    placeField(Edt_fcouback, QStringLiteral("Edt_fcouback"), QStringLiteral("退货总数:"), 2, 2);
    Cbb_shabitus = new QComboBox(Pnl_Print);
    Cbb_shabitus->addItems({QStringLiteral("未退货"), QStringLiteral("已退货")});
    placeField(Cbb_shabitus, QStringLiteral("Cbb_shabitus"), QStringLiteral("状    态:"), 3, 0);
    Edt_sEmagent = new QLineEdit(Pnl_Print);
    QToolButton *agentDots = dotsButton(QStringLiteral("Sbtn_sEmagent"));
    placeField(Edt_sEmagent, QStringLiteral("Edt_sEmagent"), QStringLiteral("经 办 人:"), 3, 1, 1, agentDots);
    Cbb_sprobadew = new QComboBox(Pnl_Print);
    Cbb_sprobadew->setEditable(true);
    QToolButton *handlingDots = dotsButton(QStringLiteral("Sbtn_sprobadew"));
    placeField(Cbb_sprobadew, QStringLiteral("Cbb_sprobadew"), QStringLiteral("退货处理:"), 3, 2, 1, handlingDots);
    // Both amounts are totals of the lines, tied to them by totalField() further down, so typing
    // into them is blocked.
    for (QLineEdit *e : {Edt_fsumback, Edt_fcouback})
        e->setReadOnly(true);
    // The return's fields and its remarks are two tabs over the lines.
    PCtrl_Return = new QTabWidget(this);
    PCtrl_Return->setObjectName(QStringLiteral("PCtrl_Return"));
    PCtrl_Return->addTab(Pnl_Print, QStringLiteral("退货信息"));
    Mem_sMemo = new QPlainTextEdit(PCtrl_Return);
    Mem_sMemo->setObjectName(QStringLiteral("Mem_sMemo"));
    PCtrl_Return->addTab(Mem_sMemo, QStringLiteral("备注说明"));
    PCtrl_Return->setCurrentIndex(0);
    body()->addWidget(PCtrl_Return);
    createLineFrame(200)->ModuleNo = ProductModules::GoodsReturn;
    resize(820, 600);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sCustCom"), Edt_sCustCom);
    field(QStringLiteral("sCustLM"), Edt_sCustLM);
    field(QStringLiteral("dproback"), DTP_dproback).today();
    field(QStringLiteral("fsumback"), Edt_fsumback).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fcouback"), Edt_fcouback).startsAs(QStringLiteral("0")).money();
    // Must match an item of the fixed list above: a new return starts on the second entry, not the
    // first.
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(QStringLiteral("已退货"));
    field(QStringLiteral("sEmagent"), Edt_sEmagent).currentUser();
    field(QStringLiteral("sprobadew"), Cbb_sprobadew);
    // The record date follows the return date at every save.
    field(QStringLiteral("dDate"), nullptr).computed([this] { return DTP_dproback->date(); });
    field(QStringLiteral("sMemo"), Mem_sMemo);
    totalField(3, Edt_fsumback);
    totalField(4, Edt_fcouback);
    lookup(Cbb_sName, ReasonList, reasonDots);
    lookup(Cbb_sprobadew, HandlingList, handlingDots);
    userPicker(agentDots, Edt_sEmagent);
    for (int kind : kPartners) {
        parentLink(kind);
        // Each kind fills the same two boxes, so loadParty() shows name and contact alike whether
        // a customer, dealer or supplier was chosen.
        partySource(kind, {{{QStringLiteral("sName"), Edt_sCustCom}, {QStringLiteral("sMainlm"), Edt_sCustLM}}});
    }
    connect(Sbtn_sCustCom, &QToolButton::clicked, this, &GoodsReturnEditor::pickPartner);
}

// An unknown kind or an id below 1 changes nothing, so the partner chosen earlier stays.
void GoodsReturnEditor::choosePartner(int moduleNo, int id)
{
    if (!kPartners.contains(moduleNo) || id < 1)
        return;
    // Choosing dealer 7 gives customer -1, dealer 7, supplier -1. Clearing the others in the same
    // pass keeps a return from pointing to two partners after a change of mind.
    for (int kind : kPartners)
        setParentId(kind, kind == moduleNo ? id : -1);
    loadParty(moduleNo, id);
}

void GoodsReturnEditor::pickPartner()
{
    RecordPick pick;
    // Only the kind asked for first; the kind actually stored is taken from the answer,
    // picked.moduleNo.
    pick.moduleNo = Module::Customer;
    pick.fields = QStringLiteral("sName,sMainlm,sSpelling");
    pick.titles = QStringLiteral("单位名称,主联系人,拼音码");
    pick.nameColumns = QStringLiteral("0,1");
    // The partner is read back by id: a name with a comma stays whole.
    const Picked picked = pickRecord(pick);
    // No check is needed here, since choosePartner() ignores an id below 1.
    choosePartner(picked.moduleNo, picked.id);
}

void GoodsReturnEditor::showLines(int id)
{
    // Rights and currency column are set on the frame before bindLines() fills it.
    frame()->RightsText = RightsText;
    // Extended lines of a return carry no currency of their own.
    frame()->SetCurrencyVisible(session().ExtendedLineMode == ProductModules::ClassicLines);
    bindLines(id, kLineTable, ProductModules::GoodsReturnLines);
}

void GoodsReturnEditor::afterNewRecord()
{
    // Id 0 stands for a return not saved yet, which has no lines.
    showLines(0);
    showTotals();
    // The partner the opener preset fills the first new return only; "新增"
    // starts without one.
    if (m_firstNew) {
        // Cleared on first use, so the preset partner is loaded once and each later new return
        // takes the else branch.
        m_firstNew = false;
        for (int kind : kPartners) {
            if (parentId(kind) > 0)
                loadParty(kind, parentId(kind));
        }
    } else {
        // Drops the links of the return shown before, which would otherwise be carried into the
        // new one.
        for (int kind : kPartners)
            setParentId(kind, -1);
    }
}

// Opening a saved return also uses up the preset: a new return started from here must begin
// without a partner, not take over the links of the one just viewed.
void GoodsReturnEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    m_firstNew = false;
    showLines(RecordId);
}

bool GoodsReturnEditor::checkBeforeSave()
{
    // The state is the one field this check insists on; a blank one stops here before the totals
    // are touched.
    if (Cbb_shabitus->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    // What is stored is the lines' totals, whatever the fields show.
    showTotals();
    return true;
}

void GoodsReturnEditor::beforeWrite(RecordSave &save)
{
    // The lines are written with the partner's name and the return date at midnight, read from the
    // boxes at this moment, so they agree with the header of the same save.
    writeLinesWith(save, Edt_sCustCom->text().trimmed(), QDateTime(DTP_dproback->date(), QTime(0, 0)), kLineTable,
                   ProductModules::GoodsReturnLines);
}
