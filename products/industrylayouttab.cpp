/*
 * A settings page with one check box per product field, loaded from and saved to the database
 * through IndustryLayout. The kBoxes table describes the boxes, and m_boxes maps each field name
 * to its box for switches(), refresh() and save(). The constructor reads nothing, so the boxes
 * start unchecked: call refresh() before save(), or the unchecked state is what gets written.
 */
#include "industrylayouttab.h"

#include "industrylayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <dialogs.h>
#include <waitcursor.h>

namespace {
// One box of the page: name becomes the widget's object name, while field is the key shared with
// IndustryLayout. The key must be spelled exactly as in IndustryLayout::fields(), for example
// "fdisPrice", because the map lookups respect case.
struct Box
{
    const char *name;
    const char *caption;
    const char *field;
    int row, column;
};
// The boxes in their groups: general trade, clothing, medicine, origin,
// then the fields every trade may use.
const Box kBoxes[] = {
    {"CHB_specif", "规格", "specif", 1, 0},          {"ChB_smodel", "型号", "smodel", 1, 1},
    {"CHB_sColor", "颜色", "sColor", 3, 0},          {"CHB_sSize", "尺码", "sSize", 3, 1},
    {"CHB_sBatchNo", "批号", "sBatchNo", 5, 0},      {"CHB_svalidity", "有效期", "svalidity", 5, 1},
    {"CHB_splace", "产地", "splace", 7, 0},          {"CHB_sfactory", "厂商品牌", "sfactory", 7, 1},
    {"CHB_sReserve1", "产品分类", "sReserve1", 8, 0}, {"Chb_smemo", "明细备注", "sMemo", 8, 1},
    {"CHB_ProNo", "产品编号", "sNo", 9, 0},          {"CHB_swarehouse", "所属仓库", "ssortname", 9, 1},
    {"CHB_sBarcode", "启用条码", "sBarcode", 10, 0}, {"ChB_fdisprice", "启用折扣价", "fdisPrice", 10, 1}};
} // namespace

IndustryLayoutTab::IndustryLayoutTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_HY"));
    auto *g = new QGridLayout(this);
    // Headings take rows 0, 2, 4 and 6, and their boxes the odd rows between. Rows 8 to 10 hold
    // the boxes without a heading, so the note and buttons start at 11; a new row of boxes has to
    // move them down.
    const std::pair<int, const char *> groups[] = {
        {0, "一般通用模式"}, {2, "服装行业模式"}, {4, "医药行业模式"}, {6, "产地厂商信息"}};
    for (const auto &[row, text] : groups)
        g->addWidget(new QLabel(QString::fromUtf8(text), this), row, 0, 1, 2);
    for (const Box &b : kBoxes) {
        auto *c = new QCheckBox(QString::fromUtf8(b.caption), this);
        c->setObjectName(QString::fromLatin1(b.name));
        g->addWidget(c, b.row, b.column);
        const QString field = QString::fromLatin1(b.field);
        m_boxes.insert(field, c);
        // clicked, not toggled: setChecked() in refresh() must not look like a user's choice, so
        // boxClicked comes from real clicks alone.
        connect(c, &QCheckBox::clicked, this, [this, field](bool checked) { emit boxClicked(field, checked); });
    }
    auto *note = new QLabel(QStringLiteral("保存后将在销售单,出库,入库单等显示选中信息,便于不同行业运用"), this);
    note->setWordWrap(true);
    g->addWidget(note, 11, 0, 1, 2);
    SBtn_RefreshSetHY = new QPushButton(QStringLiteral("刷新设置"), this);
    SBtn_RefreshSetHY->setObjectName(QStringLiteral("SBtn_RefreshSetHY"));
    SBtn_SaveSetHY = new QPushButton(QStringLiteral("保存设置"), this);
    SBtn_SaveSetHY->setObjectName(QStringLiteral("SBtn_SaveSetHY"));
    g->addWidget(SBtn_RefreshSetHY, 12, 0);
    g->addWidget(SBtn_SaveSetHY, 12, 1);
    connect(SBtn_RefreshSetHY, &QPushButton::clicked, this, &IndustryLayoutTab::refresh);
    connect(SBtn_SaveSetHY, &QPushButton::clicked, this, &IndustryLayoutTab::save);
}

// Has an entry for each box, also the unchecked ones, as IndustryLayout::save() treats a missing
// name as off.
QMap<QString, bool> IndustryLayoutTab::switches() const
{
    QMap<QString, bool> on;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        on.insert(it.key(), it.value()->isChecked());
    return on;
}

bool IndustryLayoutTab::refresh()
{
    WaitCursor wait;
    bool ok = false;
    const QMap<QString, bool> stored = IndustryLayout::read(&ok);
    // On a failed read the boxes keep what they show, rather than all being cleared from the empty
    // map.
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误npro20100626-01！"));
        return false;
    }
    // Overwrites ticks not saved yet; a name absent from the result unticks its box.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setChecked(stored.value(it.key()));
    return true;
}

// False means either that the user declined or that the write failed; only the failure shows an
// error.
bool IndustryLayoutTab::save()
{
    if (!Dialogs::confirm(QStringLiteral("确认要保存商业模式设置吗？销售单、出入库等都将以此为准，\r"
                                         "并且其他联网客户端需要重新登陆生效\r确认？"),
                          QStringLiteral("保存设置")))
        return false;
    StoreResult r;
    {
        // The inner block ends the wait cursor before a message box opens, so the user does not
        // answer it under an hourglass.
        WaitCursor wait;
        r = IndustryLayout::save(switches());
    }
    if (!r.ok()) {
        // Nothing was written: the catalogue and this client's switches
        // stay as they were.
        Dialogs::error(r.message() + QStringLiteral("\r设置没有保存，请重试。"));
        return false;
    }
    Dialogs::info(QStringLiteral("已经提示操作保存"), QStringLiteral("提示"));
    return true;
}
