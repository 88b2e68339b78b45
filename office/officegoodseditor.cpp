/*
 * Lays out the form for one item of office goods, binds its controls to table columns and keeps
 * the stock right when it moves while the form is open. The overrides work around the base
 * editor's load and save and share m_loadedCount. Loading sets it, saving an existing item sends
 * only the difference between it and the quantity box, and a finished save reads the stock afresh
 * into both.
 */
#include "officegoodseditor.h"

#include "goodsissueeditor.h"
#include "goodsstock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

// The control pointers are null until the placeField calls create them, so the field, lookup and
// userPicker calls have to come after the placement.
OfficeGoodsEditor::OfficeGoodsEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcommomanag"), Module::Goods, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcommomanag"));
    setWindowTitle(QStringLiteral("编辑物品管理"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("名称:"), 1, 0, 1,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(Cbb_specif = panelList(), QStringLiteral("Cbb_specif"), QStringLiteral("规格型号:"), 1, 1, 1,
               Sbtn_specif = dotsButton(QStringLiteral("Sbtn_specif")));
    placeField(Cbb_sunit = panelList(), QStringLiteral("Cbb_sunit"), QStringLiteral("计量单位:"), 2, 0, 1,
               Sbtn_sunit = dotsButton(QStringLiteral("Sbtn_sunit")));
    placeField(SEdt_icount = GoodsIssueEditor::quantityBox(Pnl_Print), QStringLiteral("SEdt_icount"),
               QStringLiteral("数量:"), 2, 1);
    placeField(Edt_fReserve1 = panelEdit(), QStringLiteral("Edt_fReserve1"), QStringLiteral("单价："), 3, 0);
    placeField(Cbb_sHabitus = panelList(), QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态:"), 3, 1, 1,
               Sbtn_sHabitus = dotsButton(QStringLiteral("Sbtn_sHabitus")));
    placeField(Edt_sEmCharg = panelEdit(), QStringLiteral("Edt_sEmCharg"), QStringLiteral("负责人:"), 4, 0,
               1, Sbtn_sEmCharg = dotsButton(QStringLiteral("Sbtn_sEmCharg")));
    placeField(DTP_ddatebuy = panelDate(), QStringLiteral("DTP_ddatebuy"),
               QStringLiteral("购入日期:"), 4, 1);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("登记日期:"), 5, 0);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注说明:"), 6, 0, 2);
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(620, 520);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("specif"), Cbb_specif);
    field(QStringLiteral("sunit"), Cbb_sunit);
    // Typed stock is written as such only into a new item; an item's later
    // saves move its stock by what was changed here.
    field(QStringLiteral("icount"), SEdt_icount).insertOnly();
    field(QStringLiteral("ddatebuy"), DTP_ddatebuy).today();
    field(QStringLiteral("sEmCharg"), Edt_sEmCharg);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("fReserve1"), Edt_fReserve1).title(QStringLiteral("单价")).startsAs(QStringLiteral("0"));
    lookup(Cbb_sName, 6424, Sbtn_sName);
    lookup(Cbb_specif, 6425, Sbtn_specif);
    lookup(Cbb_sunit, 6267, Sbtn_sunit);
    lookup(Cbb_sHabitus, 6590, Sbtn_sHabitus);
    userPicker(Sbtn_sEmCharg, Edt_sEmCharg, 1);
    setLoadErrorsSilent(true);
    setSaveFailureMessage(QStringLiteral("访问数据出现错误！"));
}

// Both the box and the baseline go to zero, so no count from an item shown before stays behind.
void OfficeGoodsEditor::afterNewRecord()
{
    SEdt_icount->setValue(0);
    m_loadedCount = 0;
}

void OfficeGoodsEditor::afterLoad(const QVariantMap &row)
{
    m_loadedCount = row.value(QStringLiteral("icount")).toLongLong();
    const QVariant price = row.value(QStringLiteral("fReserve1"));
    // The price is rewritten with one decimal and a point whatever the system locale, so 12 shows
    // as 12.0. A null price leaves the field as it is.
    if (!price.isNull())
        Edt_fReserve1->setText(QLocale::c().toString(price.toDouble(), 'f', 1));
}

// Turns a price that is empty or only spaces into 0 before it is written, and never holds up the
// save.
bool OfficeGoodsEditor::checkBeforeSave()
{
    if (Edt_fReserve1->text().trimmed().isEmpty())
        Edt_fReserve1->setText(QStringLiteral("0"));
    return true;
}

void OfficeGoodsEditor::beforeWrite(RecordSave &save)
{
    // A new item's icount is written by the insert itself; a stock movement on top would count it
    // twice.
    if (save.id < 1)
        return;
    // With 10 loaded and 15 typed, added is 5 and take(id, -5) raises the stock by 5. If an issue
    // has meanwhile left 7, the result is 12, not 15. The lambda keeps its own copy of the
    // difference, so it does not read the box when it runs.
    const qint64 added = SEdt_icount->value() - m_loadedCount;
    save.alsoWrite = [added](int id) { return GoodsStock::take(id, -added); };
}

void OfficeGoodsEditor::afterSave(bool)
{
    // Show the stock as stored now, issues made meanwhile included.
    bool ok = false;
    const qint64 stored = GoodsStock::count(RecordId, &ok);
    if (!ok)
        return;
    // Baseline and box move together: were the baseline still 10 after 15 was saved, the next save
    // would add the same 5 again.
    m_loadedCount = stored;
    SEdt_icount->setValue(int(stored));
}
