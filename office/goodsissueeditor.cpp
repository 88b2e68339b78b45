/*
 * Builds the form for one issue of goods and feeds its quantities into the stock bookkeeping. The
 * constructor creates and places the controls, binds them to columns, lookups and pickers, then
 * links the form to its goods item. On a save, beforeWrite hands over a stock move that works from
 * the item and the two quantities of that moment, and afterSave turns Save off; afterNewRecord
 * zeroes the quantities and turns it on again.
 */
#include "goodsissueeditor.h"

#include "goodsstock.h"
#include "officemodules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <optionaldateedit.h>

QSpinBox *GoodsIssueEditor::quantityBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // A QSpinBox starts out with the range 0 to 99 and clamps to it, so a stored 250 would show as
    // 99 and could be saved back as that.
    box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return box;
}

GoodsIssueEditor::GoodsIssueEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcommoshoin"), OfficeModules::GoodsIssues, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcommoshoin"));
    setWindowTitle(QStringLiteral("编辑用品领用记录"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("部门类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("领取编号："), 0, 1);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("物品名称："), 1, 0, 1,
               Sbtn_SelesName = dotsButton(QStringLiteral("Sbtn_SelesName")));
    placeField(SEdt_icount = quantityBox(Pnl_Print), QStringLiteral("SEdt_icount"), QStringLiteral("领用数量："), 1, 1);
    placeField(Edt_sEmshowin = panelEdit(), QStringLiteral("Edt_sEmshowin"), QStringLiteral("领 取 人："),
               2, 0, 1, SBtn_sEmshowin = dotsButton(QStringLiteral("SBtn_sEmshowin")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("领取日期："), 2, 1);
    placeField(Cbb_stype = panelList(), QStringLiteral("Cbb_stype"), QStringLiteral("类型："), 3, 0, 1,
               Sbtn_stype = dotsButton(QStringLiteral("Sbtn_stype")));
    placeField(Cbb_sHabitus = panelList(), QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态："), 3, 1, 1,
               Sbtn_sHabitus = dotsButton(QStringLiteral("Sbtn_sHabitus")));
    placeField(SEdt_iCret = quantityBox(Pnl_Print), QStringLiteral("SEdt_iCret"), QStringLiteral("归还数量："), 4, 0);
    placeField(DTP_dReturn = panelDate(), QStringLiteral("DTP_dReturn"), QStringLiteral("归还日期："),
               4, 1);
    placeField(Edt_sEmAgent = panelEdit(), QStringLiteral("Edt_sEmAgent"), QStringLiteral("经办人："), 5, 0,
               1, Sbtn_sEmAgent = dotsButton(QStringLiteral("Sbtn_sEmAgent")));
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注说明："), 6, 0, 2);
    // The goods name comes only from the linked item.
    Edt_sName->setEnabled(false);
    body()->addWidget(Pnl_Print, 1);
    resize(600, 400);

    // The bindings need the controls, whose pointers are null until the placeField calls above
    // have assigned them.
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("icount"), SEdt_icount);
    field(QStringLiteral("sEmshowin"), Edt_sEmshowin);
    field(QStringLiteral("stype"), Cbb_stype);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    field(QStringLiteral("dReturn"), DTP_dReturn);
    field(QStringLiteral("iCret"), SEdt_iCret);
    lookup(Cbb_stype, 6428, Sbtn_stype);
    lookup(Cbb_sHabitus, 6651, Sbtn_sHabitus);
    userPicker(SBtn_sEmshowin, Edt_sEmshowin, 1);
    userPicker(Sbtn_sEmAgent, Edt_sEmAgent, 1);
    // Opened without a goods item the issue is linked to none (0); New
    // unlinks it (-1).
    parentLink(OfficeModules::OfficeGoods, 0, -1);
    linkedField(Edt_sName, OfficeModules::OfficeGoods, QStringLiteral("tlcommomanag"), QStringLiteral("sName"),
                LinkedRead::Quiet);
    // Titles and fields pair up by position: 数量 heads icount, 状态 heads sHabitus.
    recordPicker(Sbtn_SelesName, Edt_sName,
                 {.moduleNo = OfficeModules::OfficeGoods, .titles = QStringLiteral("物品名称,编号,数量,状态"),
                  .fields = QStringLiteral("sName,sNo,icount,sHabitus"), .cancelClears = true});
    setLoadErrorsSilent(true);
}

void GoodsIssueEditor::afterNewRecord()
{
    // Both quantities are zeroed outright, since their bindings name no starting value.
    SEdt_icount->setValue(0);
    SEdt_iCret->setValue(0);
    SBtn_Save->setEnabled(true);
}

void GoodsIssueEditor::beforeWrite(RecordSave &save)
{
    // The values are copied now and captured by value, because the move runs later. It has to run
    // ahead of the row's own write: saveIssue reads the old row to learn what to give back, and
    // after the write it would find the new quantities and move nothing. With 10 issued and 3
    // returned the item gives 7; an item of 0 or -1 gives nothing.
    const GoodsStock::Issue now{parentId(OfficeModules::OfficeGoods), SEdt_icount->value(), SEdt_iCret->value()};
    save.priorWrite = [now](int id) { return GoodsStock::saveIssue(id, now); };
}

void GoodsIssueEditor::afterSave(bool)
{
    SBtn_Save->setEnabled(false);
}
