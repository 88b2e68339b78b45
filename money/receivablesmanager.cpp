/*
 * Shows one of several follow-up views, chosen by ModuleNo, as an upper list with paging and,
 * where the view has one, a lower list of the records under the current upper row. SetupView fills
 * m_def, which then decides columns, rights and queries, so it has to run before anything is
 * loaded. Search text, offset and sort order live in members that loadUpper turns into a query.
 * Child editors open through openChild, and afterChildSaved then re-reads the lower list, the
 * upper row and the totals. In view 6083 a check box swaps the upper list for a summary by
 * customer.
 */
#include "receivablesmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <cursorwatch.h>
#include <formreport.h>
#include <gridtools.h>
#include <grouprights.h>
#include <itemroles.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <rightsstring.h>
#include <session.h>
#include <smallimages.h>
#include <sqlerrortext.h>
#include <waitcursor.h>
#include <rights.h>
#include <moduledispatcher.h>

namespace {
// Column 0 of each row keeps the record's id under this role. Ids of 0 or less are not records, so
// code that opens or changes something tests for an id above 0.
const int IdRole = Qt::UserRole + 40;

// Builds the message for a missing right on the lower list's module. 6031 has a sentence of its
// own; a module not listed gives the general sentence without a name.
QString refusalOf(int childModule)
{
    const char *what = "";
    switch (childModule) {
    case 6079: what = "[销售收款]"; break;
    case 6073: what = "[销售开票]"; break;
    case 6072: what = "[出库单]"; break;
    case 6031: return QStringLiteral("您没有被授权帐户[其他收支明细]管理权限，请到辅助系统之用户授权");
    case 7005: what = "[销售合同结算]"; break;
    case 7017: what = "[采购合同结算]"; break;
    default: break;
    }
    return QStringLiteral("您没有被授权") + QString::fromUtf8(what) + QStringLiteral("管理权限，请到辅助系统之用户授权");
}

// Names and texts arrive as plain C strings: the name is read as Latin-1, the visible text as
// UTF-8. The button belongs to parent, and the layout only places it.
QToolButton *button(QWidget *parent, QLayout *row, const char *name, const char *text, const char *hint = nullptr)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
    return b;
}

QTreeWidget *list(QWidget *parent, const char *name)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    // Sorting by the widget itself is not switched on. The clickable header just reports the
    // column, and LV_MainColumnClick does the ordering.
    l->header()->setSectionsClickable(true);
    return l;
}
} // namespace

// Builds the controls of all views at once and connects them, without reading data. SetupView
// later shows the ones that the view in ModuleNo uses.
ReceivablesManager::ReceivablesManager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FmsaleacoremagBase"));
    setWindowTitle(QStringLiteral("销售应收款"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    SBtn_NewTop = button(this, top, "SBtn_NewTop", "新增收款");
    SBtn_Refresh2 = button(this, top, "SBtn_Refresh2", "刷新");
    SBtn_Print = button(this, top, "SBtn_Print", "预览打印");
    CbB_SearchTxt = new QComboBox(this);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setEditable(true);
    CbB_SearchTxt->lineEdit()->setPlaceholderText(QStringLiteral("查询内容"));
    CbB_SearchTxt->setMinimumWidth(160);
    top->addWidget(CbB_SearchTxt);
    SBtn_ListSearch = button(this, top, "SBtn_ListSearch", "查询", "查询");
    ChB_QkSumSalebill = new QCheckBox(QStringLiteral("欠款汇总"), this);
    ChB_QkSumSalebill->setObjectName(QStringLiteral("ChB_QkSumSalebill"));
    top->addWidget(ChB_QkSumSalebill);
    SBtn_CompInPro = button(this, top, "SBtn_CompInPro", "确认已完成付款");
    CBB_ProwhMinMax = new QComboBox(this);
    CBB_ProwhMinMax->setObjectName(QStringLiteral("CBB_ProwhMinMax"));
    CBB_ProwhMinMax->addItems({QStringLiteral("库存下限差量预警"), QStringLiteral("库存上限超量预警")});
    top->addWidget(CBB_ProwhMinMax);
    Llb_MySQSortNo = new QLabel(this);
    Llb_MySQSortNo->setObjectName(QStringLiteral("Llb_MySQSortNo"));
    Llb_MySQSortNo->hide();
    top->addWidget(Llb_MySQSortNo);
    top->addStretch(1);
    Sbtn_Close = button(this, top, "Sbtn_Close", "退出");
    v->addLayout(top);
    Lbl_Showinfo = new QLabel(this);
    Lbl_Showinfo->setObjectName(QStringLiteral("Lbl_Showinfo"));
    Lbl_Showinfo->hide();
    v->addWidget(Lbl_Showinfo);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    auto *upper = new QWidget(splitter);
    auto *ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    LV_Main = list(upper, "LV_Main");
    ul->addWidget(LV_Main, 1);
    auto *pages = new QHBoxLayout;
    Lbl_Status = new QLabel(upper);
    Lbl_Status->setObjectName(QStringLiteral("Lbl_Status"));
    pages->addWidget(Lbl_Status);
    pages->addStretch(1);
    SBtn_PrevPage = button(upper, pages, "SBtn_PrevPage", "上一页");
    SBtn_NextPage = button(upper, pages, "SBtn_NextPage", "下一页");
    ul->addLayout(pages);
    Pnl_Bottom = new QWidget(splitter);
    Pnl_Bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    auto *bl = new QVBoxLayout(Pnl_Bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    TabCtr_CenterBottom = new QTabBar(Pnl_Bottom);
    TabCtr_CenterBottom->setObjectName(QStringLiteral("TabCtr_CenterBottom"));
    TabCtr_CenterBottom->addTab(QStringLiteral("销售收款"));
    TabCtr_CenterBottom->addTab(QStringLiteral("销售开票"));
    bl->addWidget(TabCtr_CenterBottom);
    Pnl_BottomButtons = new QWidget(Pnl_Bottom);
    auto *bb = new QHBoxLayout(Pnl_BottomButtons);
    bb->setContentsMargins(0, 0, 0, 0);
    Sbtn_New = button(Pnl_BottomButtons, bb, "Sbtn_New", "新增收款");
    SBtn_Edit = button(Pnl_BottomButtons, bb, "SBtn_Edit", "编辑");
    bb->addStretch(1);
    bl->addWidget(Pnl_BottomButtons);
    LV_Bottom = list(Pnl_Bottom, "LV_Bottom");
    bl->addWidget(LV_Bottom, 1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    v->addWidget(splitter, 1);
    resize(1100, 700);

    connect(SBtn_Refresh2, &QToolButton::clicked, this, &ReceivablesManager::SBtn_Refresh2Click);
    connect(SBtn_ListSearch, &QToolButton::clicked, this, &ReceivablesManager::SBtn_ListSearchClick);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::returnPressed, this, &ReceivablesManager::SBtn_ListSearchClick);
    connect(SBtn_Print, &QToolButton::clicked, this, &ReceivablesManager::SBtn_PrintClick);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_NewTop, &QToolButton::clicked, this, &ReceivablesManager::SBtn_NewTopClick);
    connect(Sbtn_New, &QToolButton::clicked, this, &ReceivablesManager::SBtn_NewTopClick);
    connect(SBtn_Edit, &QToolButton::clicked, this, &ReceivablesManager::SBtn_EditClick);
    connect(SBtn_CompInPro, &QToolButton::clicked, this, &ReceivablesManager::SBtn_CompInProClick);
    connect(SBtn_PrevPage, &QToolButton::clicked, this, &ReceivablesManager::previousPage);
    connect(SBtn_NextPage, &QToolButton::clicked, this, &ReceivablesManager::nextPage);
    connect(ChB_QkSumSalebill, &QCheckBox::clicked, this, &ReceivablesManager::ChB_QkSumSalebillClick);
    connect(TabCtr_CenterBottom, &QTabBar::currentChanged, this, &ReceivablesManager::TabCtr_CenterBottomChange);
    connect(CBB_ProwhMinMax, &QComboBox::activated, this, &ReceivablesManager::CBB_ProwhMinMaxChange);
    // The lower list follows the upper row the mouse or the keys make current,
    // read once for each, and is read again by a click on the current row. A
    // click beside the upper rows leaves none current, and so no lower list
    // of a row no longer marked.
    CursorWatch::onSet(LV_Main, CursorWatch::Unit::Row, [this](const QModelIndex &) { LV_MainClick(); });
    ClickWatcher::onClick(LV_Main, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (!item)
            LV_MainClick();
    });
    connect(LV_Main->header(), &QHeaderView::sectionClicked, this, &ReceivablesManager::LV_MainColumnClick);
    ClickWatcher::onDoubleClick(LV_Bottom, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { LV_BottomDblClick(); });
}

ReceivablesManager::~ReceivablesManager() = default;

// Defines the view with its first lower list from ModuleNo. FormShow sets it up again together
// with rights and columns.
void ReceivablesManager::rolesApplied()
{
    m_def = ReceivablesView::define(ModuleNo, 0, session().DataStructureVersion);
}

void ReceivablesManager::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event also arrives when a minimised window is restored; the flag keeps that from
    // loading the lists again and losing the position.
    if (!m_shown)
        FormShow();
}

// The upper list is set up first. View 6083 then needs a second pass for the lower list of the
// selected tab, and the rows are read last, when m_def is final.
void ReceivablesManager::FormShow()
{
    m_shown = true;
    SetupView(0);
    if (ModuleNo == 6083)
        SetupView(TabCtr_CenterBottom->currentIndex() + 1);
    loadUpper();
    setWindowTitle(m_def.caption);
}

// Part 0 sets up the upper list. A higher Part keeps the upper list as it is and takes the lower
// list with the index Part - 1, so the second tab arrives as 2 and is stored as m_part 1. Both
// cases replace m_def and then adjust rights, buttons and lower columns to it.
void ReceivablesManager::SetupView(int Part)
{
    const int view = ModuleNo;
    const ReceivablesView::Granted g = ReceivablesView::grantedCategory(session().CurrentUserGroupNo, view);
    if (!g.ok)
        Dialogs::dbError();
    m_granted = g;
    if (Part == 0) {
        m_def = ReceivablesView::define(view, 0, session().DataStructureVersion);
        setColumns(LV_Main, m_def.titles, m_def.widths);
    } else {
        m_part = Part - 1;
        m_def = ReceivablesView::define(view, m_part, session().DataStructureVersion);
    }
    Llb_MySQSortNo->setVisible(g.showLabel);
    if (g.showLabel)
        Llb_MySQSortNo->setText(g.prefix == ReceivablesView::noCategory()
                                    ? QStringLiteral("没有任何授权管理") + m_def.caption
                                    : QStringLiteral("授权管理[") + g.name + QStringLiteral("]类别的 ") + m_def.caption);
    // Without a lower list the rights stay empty. The handlers for new and edit test hasChild
    // before they look at them.
    m_childRights = m_def.hasChild ? GroupRights::ofChildModule(m_def.childModule) : QString();
    TabCtr_CenterBottom->setVisible(view == 6083 && !ChB_QkSumSalebill->isChecked());
    ChB_QkSumSalebill->setVisible(view == 6083);
    SBtn_CompInPro->setVisible(view == 6112);
    // Several rows can be marked only in view 6112, where SBtn_CompInProClick acts on the whole
    // selection.
    LV_Main->setSelectionMode(view == 6112 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    CBB_ProwhMinMax->setVisible(view == 6092);
    Lbl_Showinfo->setVisible(view == 6113);
    Lbl_Showinfo->setText(QStringLiteral("  可用支付额 = 账户余额+授信额度\n需向对方追款 = 当前销售应收-账户余额"));
    Pnl_Bottom->setVisible(m_def.hasChild);
    SBtn_NewTop->setVisible(m_def.hasChild);
    SBtn_NewTop->setText(m_def.newCaption);
    Sbtn_New->setText(m_def.newCaption);
    if (m_def.hasChild)
        setColumns(LV_Bottom, m_def.childTitles, m_def.childWidths);
    setWindowTitle(m_def.caption);
}

// Also empties the list, so callers fill it afterwards. Without titles nothing happens, and the
// old columns and rows stay.
void ReceivablesManager::setColumns(QTreeWidget *list, const QStringList &titles, const QList<int> &widths)
{
    if (titles.isEmpty())
        return;
    list->clear();
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    // A column without a given width gets 15 pixels for each byte of its title in the local
    // encoding: a title of four Latin letters becomes 60 wide.
    for (int i = 0; i < titles.size(); ++i)
        list->setColumnWidth(i, widths.value(i, 15 * int(titles[i].toLocal8Bit().size())));
}

// Serves new rows and rows refreshed in place. Refreshing is why the icons and image marks are
// cleared first: a mark the record no longer has would otherwise stay.
void ReceivablesManager::fillItem(QTreeWidgetItem *item, const ReceivablesView::Row &row)
{
    for (int c = 0; c < row.cells.size(); ++c) {
        item->setText(c, row.cells[c]);
        item->setIcon(c, QIcon());
        item->setData(c, ItemRoles::Image, QVariant());
    }
    item->setData(0, IdRole, row.id);
    // Must follow the loop above, which would wipe the icon again. The marks come after it and can
    // set an image on other columns.
    SmallImages::apply(item, 0, row.icon);
    for (auto it = row.marks.cbegin(); it != row.marks.cend(); ++it)
        SmallImages::apply(item, it.key(), it.value());
    // The totals row is told by its id and not by its position, so it is set in bold red on a
    // refresh too.
    if (row.id == ReceivablesView::TotalsRowId) {
        QFont bold = item->font(0);
        bold.setBold(true);
        for (int c = 0; c < row.cells.size(); ++c) {
            item->setFont(c, bold);
            item->setForeground(c, Qt::red);
        }
    }
}

QTreeWidgetItem *ReceivablesManager::addRow(QTreeWidget *list, const ReceivablesView::Row &row)
{
    auto *item = new QTreeWidgetItem(list);
    fillItem(item, row);
    return item;
}

// Colours by position, the first row white and the second in the given colour, so it has to run
// again whenever rows are added or moved.
void ReceivablesManager::colourRows(QTreeWidget *list, const QColor &odd)
{
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem *item = list->topLevelItem(r);
        for (int c = 0; c < list->columnCount(); ++c)
            item->setBackground(c, r % 2 ? odd : QColor(Qt::white));
    }
}

// Puts the database's own text on a second line, and leaves the line break out when there is none.
void ReceivablesManager::tellDbError(const QString &error)
{
    Dialogs::dbError(SqlErrorText::standard() + (error.isEmpty() ? QString() : QLatin1Char('\n') + error));
}

// Tells the user about both kinds of failure. Without a page the caller gets nullopt and stops; a
// page whose sums could not be read is still returned, so its rows can be shown.
std::optional<ReceivablesView::Page> ReceivablesManager::readPage(const ReceivablesView::Query &q)
{
    QString error;
    std::optional<ReceivablesView::Page> page = ReceivablesView::page(m_def, m_granted, q, &error);
    if (!page)
        tellDbError(error);
    else if (!page->sumsRead)
        Dialogs::info(QStringLiteral("读取数据错误！"));
    return page;
}

void ReceivablesManager::loadUpper()
{
    WaitCursor wait;
    // Cleared before the query runs, so a failed read leaves an empty list and not rows that
    // belong to another search or page.
    LV_Main->clear();
    ReceivablesView::Query q;
    q.search = m_search;
    q.offset = m_offset;
    q.sortCell = m_sortCell;
    q.descending = m_descending;
    const std::optional<ReceivablesView::Page> page = readPage(q);
    if (!page)
        return;
    const QList<ReceivablesView::Row> &rows = page->rows;
    for (const ReceivablesView::Row &r : rows)
        addRow(LV_Main, r);
    addRow(LV_Main, page->totals);
    // The record count is taken from the label cell of the totals row: three characters are
    // skipped and the rest must be a number. A label of three characters followed by 137 gives
    // 137; other text after the digits would make it 0.
    m_total = page->totals.cells.value(m_def.labelCell).mid(3).toInt();
    colourRows(LV_Main, QColor(225, 240, 255));
    // The range appears only when the records exceed one page. With an offset of 100 and 37 rows
    // it reads 101-137; the totals row is not counted.
    Lbl_Status->setText(QStringLiteral("共[") + QString::number(m_total) + QStringLiteral("]条记录")
                        + (m_total > ReceivablesView::PageSize
                               ? QStringLiteral("  第%1-%2条").arg(m_offset + 1).arg(m_offset + rows.size())
                               : QString()));
    SBtn_PrevPage->setEnabled(m_offset > 0);
    // With an offset of 100, 37 rows and a total of 137 the sum is not below the total, so this is
    // the last page.
    SBtn_NextPage->setEnabled(m_offset + rows.size() < m_total);
}

void ReceivablesManager::loadLower(int parentId)
{
    // Emptied before the test, so a call with no parent or for a view without a lower list simply
    // clears it.
    LV_Bottom->clear();
    if (!m_def.hasChild || parentId <= 0)
        return;
    WaitCursor wait;
    QString error;
    const std::optional<QList<ReceivablesView::Row>> rows = ReceivablesView::lower(m_def, parentId, &error);
    if (!rows) {
        tellDbError(error);
        return;
    }
    for (const ReceivablesView::Row &r : *rows)
        addRow(LV_Bottom, r);
    colourRows(LV_Bottom, QColor(238, 238, 238));
}

// Returns to the first page of the unfiltered list. The sort column and direction are kept.
void ReceivablesManager::SBtn_Refresh2Click()
{
    setColumns(LV_Main, m_def.titles, m_def.widths);
    m_search.clear();
    m_offset = 0;
    loadUpper();
}

void ReceivablesManager::SBtn_ListSearchClick()
{
    const QString text = CbB_SearchTxt->currentText().trimmed();
    if (text.isEmpty()) {
        Dialogs::info(QStringLiteral("请先录入查询内容！"));
        return;
    }
    // Kept apart from the box, so that paging, sorting and the totals go on using the text last
    // searched for while the user types another.
    m_search = text;
    // The offset of the earlier result could lie beyond the end of the new one.
    m_offset = 0;
    loadUpper();
}

void ReceivablesManager::nextPage()
{
    if (m_offset + ReceivablesView::PageSize >= m_total)
        return;
    m_offset += ReceivablesView::PageSize;
    loadUpper();
}

void ReceivablesManager::previousPage()
{
    if (m_offset == 0)
        return;
    // Going back stops at 0, so an offset smaller than a page cannot become negative.
    m_offset = qMax(0, m_offset - ReceivablesView::PageSize);
    loadUpper();
}

int ReceivablesManager::selectedUpperId() const
{
    const QTreeWidgetItem *item = LV_Main->currentItem();
    // A row can remain current after it has been deselected, so both are required. The totals row
    // returns its own id, hence callers still test for an id above 0.
    return item && item->isSelected() ? item->data(0, IdRole).toInt() : 0;
}

// Fills the lower list for the current upper row: child records in the normal view, the customer's
// bills while the summary is shown. Rows that are no record, and no row at all, leave it empty.
void ReceivablesManager::LV_MainClick()
{
    const QTreeWidgetItem *item = LV_Main->currentItem();
    if (!item) {
        LV_Bottom->clear();
        return;
    }
    const int id = item->data(0, IdRole).toInt();
    if (ChB_QkSumSalebill->isChecked()) {
        // A customer's open bills, found by the customer's name.
        LV_Bottom->clear();
        const QString name = item->text(1).trimmed();
        // The customer is known only by the text of column 1. Another id, such as that of a totals
        // row, has no bills to list.
        if (id != ReceivablesView::SummaryRowId || name.isEmpty())
            return;
        ReceivablesView::Query q;
        q.search = name;
        // The query is a fresh one without the window's search, offset or sort order, and the high
        // limit brings the bills in a single page, since the lower list has no paging.
        q.limit = 100000;
        const std::optional<ReceivablesView::Page> page = readPage(q);
        if (!page)
            return;
        for (const ReceivablesView::Row &r : page->rows)
            addRow(LV_Bottom, r);
        addRow(LV_Bottom, page->totals);
        return;
    }
    if (m_def.hasChild && id > 0)
        loadLower(id);
    else
        LV_Bottom->clear();
}

void ReceivablesManager::LV_MainColumnClick(int column)
{
    // A second click on the same column turns the order round; a different column starts
    // ascending.
    m_descending = m_sortCell == column ? !m_descending : false;
    m_sortCell = column;
    LV_Main->header()->setSortIndicatorShown(true);
    LV_Main->header()->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The summary is held in the list in full and can be sorted there. The normal list holds one
    // page, so the database has to sort it, starting again from the first page.
    if (ChB_QkSumSalebill->isChecked()) {
        sortSummary();
        return;
    }
    m_offset = 0;
    loadUpper();
}

void ReceivablesManager::sortSummary()
{
    // Both are noted before the rows are taken out, because removal drops the cursor and the
    // selection. The pointers stay valid, since taking an item out does not delete it.
    QTreeWidgetItem *current = LV_Main->currentItem();
    const QList<QTreeWidgetItem *> selected = LV_Main->selectedItems();
    {
        // The rows move, the cursor stays on its customer: the lower list
        // keeps the bills it shows.
        const QSignalBlocker still(LV_Main->selectionModel());
        QList<QTreeWidgetItem *> rows;
        while (LV_Main->topLevelItemCount() > 0)
            rows << LV_Main->takeTopLevelItem(0);
        // The summary's own totals row stays last.
        QTreeWidgetItem *totals = rows.size() > 1 ? rows.takeLast() : nullptr;
        const int column = m_sortCell;
        const bool ascending = !m_descending;
        // Stable, so customers with equal values keep the order they had from an earlier sort.
        std::stable_sort(rows.begin(), rows.end(), [=](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return GridTools::compare(column, ascending, a, b) < 0;
        });
        if (totals)
            rows << totals;
        LV_Main->addTopLevelItems(rows);
        if (current)
            LV_Main->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        // NoUpdate above moved the cursor without selecting, so the selection is put back row by
        // row.
        for (QTreeWidgetItem *item : selected)
            item->setSelected(true);
    }
    // The stripes moved along with their rows and have to be laid again by position.
    colourRows(LV_Main, QColor(225, 240, 255));
    // The blocked signals did not reach the view, so it is told to repaint.
    LV_Main->viewport()->update();
}

void ReceivablesManager::TabCtr_CenterBottomChange(int index)
{
    if (ModuleNo != 6083 || !m_shown)
        return;
    // Switches m_def to the other lower list and empties it under its new columns; the upper rows
    // stay. The selected record's rows are then read for the new tab.
    SetupView(index + 1);
    const int id = selectedUpperId();
    loadLower(id);
}

void ReceivablesManager::CBB_ProwhMinMaxChange(int index)
{
    if (ModuleNo != 6092)
        return;
    // Defining the view again for the chosen kind of warning brings its own widths; the ones in
    // use are carried over. The refresh then applies the new titles and reads from the first page.
    const QList<int> widths = m_def.widths;
    m_def = ReceivablesView::define(6092, 0, session().DataStructureVersion, index);
    m_def.widths = widths;
    SBtn_Refresh2Click();
}

bool ReceivablesManager::upperNotAllowed() const
{
    const QTreeWidgetItem *item = LV_Main->currentItem();
    // The image in column 0 serves as data here: fillItem has to keep it up to date, or the checks
    // before a new record go wrong.
    return item && item->data(0, ItemRoles::Image).toInt() == ReceivablesView::NotAllowed;
}

// A recordId of 0 asks for a new record under parentId, another one opens that record. The callers
// read a result of 0 as nothing reported saved. The designated fields must keep the order of their
// declaration.
int ReceivablesManager::openChild(int parentId, int parentModule, int recordId)
{
    return ModuleDispatcher().open({.ParentId = parentId,
                                    .UserId = session().LoginUserId,
                                    .UserName = session().CurrentUserName,
                                    .ModuleNo = m_def.childModule,
                                    .RecordId = recordId,
                                    .ParentModuleNo = parentModule,
                                    .ShowMode = 0});
}

// The lower list is read first. The upper row follows only if it is still the current one, and the
// totals only if that row could be read. In 6083 and 6086 the bill is finally checked for
// completion.
void ReceivablesManager::afterChildSaved(int upperId)
{
    loadLower(upperId);
    // What the child changed on its upper record (received, invoiced,
    // shipped, settled, paid, topped up) shows on the row at once.
    QTreeWidgetItem *item = LV_Main->currentItem();
    if (!item || item->data(0, IdRole).toInt() != upperId)
        return;
    if (!RefreshMainRow(item, upperId))
        return;
    refreshTotalsRow();
    if (ModuleNo != 6083 && ModuleNo != 6086)
        return;
    QString error;
    bool completed = false;
    if (!ReceivablesView::completeBillIfSettled(upperId, &completed, &error))
        tellDbError(error);
}

void ReceivablesManager::refreshTotalsRow()
{
    QTreeWidgetItem *totals = nullptr;
    // Searched from the bottom, because loadUpper adds the totals last.
    for (int r = LV_Main->topLevelItemCount() - 1; r >= 0 && !totals; --r)
        if (LV_Main->topLevelItem(r)->data(0, IdRole).toInt() == ReceivablesView::TotalsRowId)
            totals = LV_Main->topLevelItem(r);
    if (!totals)
        return;
    QString error;
    // Uses the current search text, so the sums match the filtered list and not just the page on
    // show.
    const std::optional<ReceivablesView::Row> row = ReceivablesView::totals(m_def, m_granted, m_search, &error);
    if (!row) {
        tellDbError(error);
        return;
    }
    fillItem(totals, *row);
}

// Re-reads one record and writes it into the existing item, which keeps the row's place, the
// selection and the page. On failure the old texts stay and false tells the caller to stop.
bool ReceivablesManager::RefreshMainRow(QTreeWidgetItem *item, int BillId)
{
    QString error;
    const std::optional<ReceivablesView::Row> row = ReceivablesView::upperRow(m_def, BillId, Clock::today(), &error);
    if (!row) {
        Dialogs::info(QStringLiteral("访问数据出现错误-20110117-01！"));
        return false;
    }
    fillItem(item, *row);
    return true;
}

// Handles the new buttons above both lists. The right is tested first, then the selected row, then
// the mark on that row, so the user is told the first reason that applies.
void ReceivablesManager::SBtn_NewTopClick()
{
    if (!m_def.hasChild)
        return;
    if (!RightsString::granted(m_childRights, RightsString::New)) {
        Dialogs::info(refusalOf(m_def.childModule));
        return;
    }
    // The totals row, the only one of an empty list, is no record.
    const QTreeWidgetItem *item = LV_Main->currentItem();
    const int id = item ? item->data(0, IdRole).toInt() : 0;
    if (!item || !item->isSelected() || id <= 0) {
        Dialogs::info(QStringLiteral("请先在上面列表选择一条记录！"));
        return;
    }
    if (upperNotAllowed()) {
        // In 6083 the mark concerns invoicing, so it stops a new record on the second tab only; a
        // receipt for the same bill can still be added.
        if (ModuleNo == 6083 && m_part == 1) {
            Dialogs::info(QStringLiteral("此销售单设定为【不可开票】\n如需开票，请联系相关人员修改此销售单设置"));
            return;
        }
        if (ModuleNo == 6086) {
            Dialogs::info(QStringLiteral("此销售单设定为【不可发货】\n如需发货，请联系相关人员修改此销售单设置"));
            return;
        }
        if (ModuleNo == 6112) {
            Dialogs::info(QStringLiteral("此入库单设定为【不可付款】\n如需付款，请联系相关人员修改此入库单设置"));
            return;
        }
    }
    // 0: an editor that reports its save closed without one; the editors
    // that report nothing (settlements, slips) are read after as well.
    const int result = openChild(id, ModuleNo == 6113 ? 6113 : m_def.mainModule, 0);
    // A nonzero result is worth the extra queries. Zero leaves the lists as they are.
    if (result != 0)
        afterChildSaved(id);
}

void ReceivablesManager::SBtn_EditClick()
{
    if (!m_def.hasChild || !Rights::check(m_childRights, RightsString::Edit, false))
        return;
    const QTreeWidgetItem *lower = LV_Bottom->currentItem();
    // Current and selected are both required, so a row that has been deselected is not opened by
    // mistake.
    const int lowerId = lower && lower->isSelected() ? lower->data(0, IdRole).toInt() : 0;
    if (lowerId <= 0) {
        Dialogs::info(QStringLiteral("请先在下面列表选择一条记录！"));
        return;
    }
    openChild(0, m_def.mainModule, lowerId);
    // What the editor changed shows at once.
    const int upperId = selectedUpperId();
    if (upperId > 0)
        afterChildSaved(upperId);
}

// A double click on a lower row edits it; one beside the rows adds a record to the selected upper
// row. The right tested depends on which of the two it is.
void ReceivablesManager::LV_BottomDblClick()
{
    if (!m_def.hasChild)
        return;
    const int upperId = qMax(0, selectedUpperId());
    const QTreeWidgetItem *lower = LV_Bottom->currentItem();
    // Ids below 0 are turned to 0, so a totals row counts as no record, like an empty space.
    const int lowerId = lower ? qMax(0, lower->data(0, IdRole).toInt()) : 0;
    if (upperId == 0 && lowerId == 0) {
        Dialogs::info(QStringLiteral("请先在列表中选择一条记录！"));
        return;
    }
    if (lowerId > 0) {
        if (!Rights::check(m_childRights, RightsString::Edit, false))
            return;
    } else {
        if (!Rights::check(m_childRights, RightsString::New, false))
            return;
        // These conditions repeat those in SBtn_NewTopClick and must stay in step with them. If
        // that method did not stop at its message, it would open an editor from here.
        if (upperNotAllowed() && ((ModuleNo == 6083 && m_part == 1) || ModuleNo == 6086 || ModuleNo == 6112)) {
            SBtn_NewTopClick();   // tells why
            return;
        }
    }
    // A lower row without a selected upper record opens nothing, because the editor is given the
    // upper id as its parent.
    if (upperId <= 0)
        return;
    const int result = openChild(upperId, ModuleNo == 6113 ? 6113 : m_def.mainModule, lowerId);
    // An edited record is read again whatever the editor reports; a new one only after a nonzero
    // result.
    if (result != 0 || lowerId > 0)
        afterChildSaved(upperId);
}

void ReceivablesManager::SBtn_CompInProClick()
{
    if (ModuleNo != 6112)
        return;
    QList<int> ids;
    for (const QTreeWidgetItem *item : LV_Main->selectedItems()) {
        const int id = item->data(0, IdRole).toInt();
        // An extended selection can include the totals row, which is no stock-in bill.
        if (id > 0)
            ids << id;
    }
    if (ids.isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择需要将支付货款的状态设置为完成的入库单！"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("确认完成的单据将不再提示，确定已付清货款?请确定"),
                          QStringLiteral("提示:Ctrl(或Shift)+鼠标左键可批量选择")))
        return;
    // The bills are updated one by one. A failure is reported and the remaining ones are still
    // tried, and the refresh afterwards shows what was stored.
    for (int id : ids) {
        if (!ReceivablesView::setPaymentState(QStringLiteral("付款完成"), id))
            Dialogs::dbError();
    }
    SBtn_Refresh2Click();
}

// Switches between the list of bills and the summary by customer. Setting the box again is
// harmless, since setChecked does not emit clicked.
void ReceivablesManager::ChB_QkSumSalebillClick(bool on)
{
    if (ModuleNo != 6083)
        return;
    ChB_QkSumSalebill->setChecked(on);
    // While the summary is shown these controls would search, page or reload bills into a list
    // with summary columns, so they are disabled.
    for (QWidget *w : {static_cast<QWidget *>(SBtn_Refresh2), static_cast<QWidget *>(SBtn_NewTop),
                       static_cast<QWidget *>(CbB_SearchTxt), static_cast<QWidget *>(SBtn_ListSearch),
                       static_cast<QWidget *>(SBtn_PrevPage), static_cast<QWidget *>(SBtn_NextPage)})
        w->setEnabled(!on);
    TabCtr_CenterBottom->setVisible(!on);
    Pnl_BottomButtons->setVisible(!on);
    LV_Bottom->clear();
    if (on) {
        CbB_SearchTxt->setCurrentText(QString());
        setColumns(LV_Main, ReceivablesView::arrearsTitles(), ReceivablesView::arrearsWidths());
        QString error;
        const std::optional<QList<ReceivablesView::Row>> rows = ReceivablesView::arrearsSummary(m_granted, &error);
        if (!rows) {
            tellDbError(error);
            return;
        }
        for (const ReceivablesView::Row &r : *rows)
            addRow(LV_Main, r);
        colourRows(LV_Main, QColor(225, 240, 255));
        // The lower list takes over the columns of the upper one, because LV_MainClick now puts
        // bills there.
        setColumns(LV_Bottom, m_def.titles, m_def.widths);
        return;
    }
    // Going back needs both calls: the first restores the upper columns for the refresh, the last
    // gives the lower list the columns, rights and captions of the selected tab again.
    SetupView(0);
    SBtn_Refresh2Click();
    SetupView(TabCtr_CenterBottom->currentIndex() + 1);
}

ReportDocument ReceivablesManager::report() const
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.Layout = QPageLayout(QPageSize(QSizeF(279.4, 197.6), QPageSize::Millimeter), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10));
    // In 6092 the title is the chosen kind of warning, taken from the combo box.
    const QString caption = ModuleNo == 6092 ? CBB_ProwhMinMax->currentText() : m_def.caption;
    doc.PageHeader.text = caption + QStringLiteral("共[") + QString::number(m_total) + QStringLiteral("]条记录");
    doc.PageHeader.font = ReportDocument::songFont(12);
    doc.PageFooter.text = session().ReportFooterText + QStringLiteral("制表:") + session().CurrentUserName
                          + QStringLiteral("  日期：") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    doc.PageFooter.font = ReportDocument::songFont(9);
    // The rows are taken from the upper list as it stands, so the order on screen is the order
    // handed to the report.
    FormReport::fill(doc, LV_Main, QStringLiteral("No"));
    return doc;
}

void ReceivablesManager::SBtn_PrintClick()
{
    const ReportDocument doc = report();
    WaitCursor wait;
    ReportPreview::preview(doc, ReportPreview::Full, this);
}
