/*
 * Lets the user pick one row of a source table through a category tree, a column search and three
 * interchangeable views. setup() must come before the first show: it stores m_setup and, through
 * loadSource(), gives m_query its table, key, columns and granted prefix. The first showEvent()
 * then builds the tree and headers and runs the opening query. Tree clicks, searches and page
 * turns put a condition on m_query and go to runQuery(), which counts the rows and either fills
 * the quick view's model or leaves the two paged views to fillPage(). ChooseRow() stores the text
 * and id that chosenText() and chosenId() return.
 */
#include "relatedpickerdialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <listcolumncatalogue.h>
#include <baseinfostore.h>
#include <categoryrestriction.h>
#include <clickwatcher.h>
#include <dialogs.h>
#include <modulefields.h>
#include <session.h>
#include <sqlident.h>
#include <usersettings.h>
#include <gridtools.h>

namespace {
// Tree items carry two values in column 0: the category code under CodeRole, and under CodeRole +
// 1 the item's index in m_codes, which is what ShowRecordsOfNode() takes.
constexpr int CodeRole = Qt::UserRole + 1;
const QString kNoNode = QStringLiteral("请先选中导航树！");

QToolButton *tool(QWidget *parent, QLayout *row, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(b);
    return b;
}

QToolButton *closeButton(QWidget *parent, QBoxLayout *row, const char *name, const char *hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("×"));
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    row->addWidget(b);
    return b;
}

// The module number is appended to the name, so sizes are kept per source module: "qvhsystbs_w"
// and module 12 give "qvhsystbs_w12".
QString pickerSizeKey(const char *which, int module)
{
    return QString::fromLatin1(which) + QString::number(module);
}
} // namespace

RelatedPickerDialog::RelatedPickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMyTableFSelect_f"));
    setWindowTitle(QStringLiteral("信息选择"));
    buildUi();
    resize(760, 520);
}

RelatedPickerDialog::~RelatedPickerDialog()
{
    // A dialog that was never shown has only the constructor's size, which must not replace a
    // saved one. After a switch of module the size goes under the module current at closing, not
    // the one the dialog was opened with.
    if (m_shown && m_setup.SourceModuleNo) {
        UserSettings::write(pickerSizeKey("qvhsystbs_w", m_setup.SourceModuleNo), QString::number(width()));
        UserSettings::write(pickerSizeKey("qvhsystbs_h", m_setup.SourceModuleNo), QString::number(height()));
    }
}

// Any value other than "1" or "2", including the empty text of a missing setting, gets the last
// colour.
QColor RelatedPickerDialog::schemeColour(const QString &value)
{
    if (value == QLatin1String("1"))
        return QColor(0xFF, 0xAE, 0x88);
    if (value == QLatin1String("2"))
        return QColor(0xF0, 0xF0, 0xF0);
    return QColor(0x8C, 0xAE, 0xE7);
}

void RelatedPickerDialog::buildUi()
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *tools = new QHBoxLayout;
    QToolButton *quit = tool(this, tools, "SBtn_Close", "退出");
    QToolButton *refresh = tool(this, tools, "SBtn_Refresh", "刷新");
    QToolButton *style = tool(this, tools, "SBtn_Style", " 样式");
    auto *styles = new QMenu(style);
    const char *names[] = {"快速查看模式", "可固定列模式", "可显提示模式"};
    // The position in names is passed to SetStyle() as the style number, so the captions must stay
    // in the order of the Style enum.
    for (int i = 0; i < 3; ++i)
        connect(styles->addAction(QString::fromUtf8(names[i])), &QAction::triggered, this, [this, i] { SetStyle(i); });
    style->setMenu(styles);
    style->setPopupMode(QToolButton::InstantPopup);
    tools->addStretch(1);
    lay->addLayout(tools);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLay = new QVBoxLayout(left);
    leftLay->setContentsMargins(0, 0, 0, 0);
    auto *r0 = new QHBoxLayout;
    CBB_TableNameAli = new QComboBox(left);
    CBB_TableNameAli->setObjectName(QStringLiteral("CBB_TableNameAli"));
    r0->addWidget(CBB_TableNameAli, 1);
    SBtn_CloseTree = closeButton(left, r0, "SBtn_CloseTree", "关闭导航树");
    leftLay->addLayout(r0);
    // The three search rows share this one parent widget, so hiding it removes the whole search
    // area and lets the tree take the space.
    auto *find = new QWidget(left);
    Pnl_Find = find;
    find->setObjectName(QStringLiteral("Pnl_Find"));
    auto *findLay = new QVBoxLayout(find);
    findLay->setContentsMargins(0, 0, 0, 0);
    auto *r1 = new QHBoxLayout;
    r1->addWidget(new QLabel(QStringLiteral("条件:"), find));
    Cbb_Field = new QComboBox(find);
    Cbb_Field->setObjectName(QStringLiteral("Cbb_Field"));
    r1->addWidget(Cbb_Field, 1);
    SBtn_CloseFind = closeButton(find, r1, "SBtn_CloseFind", "关闭查询");
    findLay->addLayout(r1);
    auto *r2 = new QHBoxLayout;
    r2->addWidget(new QLabel(QStringLiteral("内容:"), find));
    Edt_Find = new QLineEdit(find);
    Edt_Find->setObjectName(QStringLiteral("Edt_Find"));
    r2->addWidget(Edt_Find, 1);
    findLay->addLayout(r2);
    auto *r3 = new QHBoxLayout;
    RB_Fuzzy = new QRadioButton(QStringLiteral("模糊"), find);
    // The two radio buttons exclude each other because they have the same parent. Only this one is
    // read: when it is unchecked, the search is exact.
    RB_Fuzzy->setChecked(true);
    r3->addWidget(RB_Fuzzy);
    r3->addWidget(new QRadioButton(QStringLiteral("精确"), find));
    auto *go = new QPushButton(QStringLiteral("查询"), find);
    go->setObjectName(QStringLiteral("Btn_Find"));
    r3->addWidget(go);
    findLay->addLayout(r3);
    leftLay->addWidget(find);
    TV_Left = new QTreeWidget(left);
    TV_Left->setObjectName(QStringLiteral("TV_Left"));
    TV_Left->setHeaderHidden(true);
    leftLay->addWidget(TV_Left, 1);

    auto *right = new QWidget(split);
    auto *rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(right);
    DBG_Main = new QTableView(m_stack);
    DBG_Main->setObjectName(QStringLiteral("DBG_Main"));
    DBG_Main->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Main->setAlternatingRowColors(true);
    // One model serves the quick view for the dialog's whole life; runQuery() replaces its query
    // or clears it, and the view stays attached.
    m_model = new QSqlQueryModel(this);
    DBG_Main->setModel(m_model);
    SG_Main = new QTableWidget(m_stack);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setAlternatingRowColors(true);
    SG_Main->verticalHeader()->hide();
    LV_Main = new QTreeWidget(m_stack);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setAlternatingRowColors(true);
    // The pages must be added in the order of the Style enum, since SetStyle() uses the style
    // number as the stack index.
    m_stack->addWidget(DBG_Main);
    m_stack->addWidget(SG_Main);
    m_stack->addWidget(LV_Main);
    rightLay->addWidget(m_stack, 1);
    auto *paging = new QWidget(right);
    paging->setObjectName(QStringLiteral("Pnl_Paging"));
    auto *pl = new QHBoxLayout(paging);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("固定列数"), paging));
    SEdt_FixedCols = new QSpinBox(paging);
    SEdt_FixedCols->setRange(0, 20);
    SEdt_FixedCols->setValue(1);
    pl->addWidget(SEdt_FixedCols);
    pl->addWidget(new QLabel(QStringLiteral("每页记录"), paging));
    SEdt_PageSize = new QSpinBox(paging);
    SEdt_PageSize->setRange(1, 1000);
    SEdt_PageSize->setValue(ListPager::DefaultPageSize);
    pl->addWidget(SEdt_PageSize);
    SBtn_Prior = tool(paging, pl, "SBtn_Prior", "上页");
    SBtn_Next = tool(paging, pl, "SBtn_Next", "下页");
    pl->addStretch(1);
    // Hidden at the start because m_style begins as QuickView, which lists all rows without pages.
    // SetStyle() finds this panel by its object name, so the name must not change alone.
    paging->hide();
    rightLay->addWidget(paging);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 540});
    // An explicit minimum overrides the larger one the layout would ask for, so the close button
    // below can shrink the panel to one pixel.
    left->setMinimumWidth(1);
    lay->addWidget(split, 1);
    // The search stays hidden until the picker is opened again; the tree
    // panel shrinks to a sliver the user can drag open.
    connect(SBtn_CloseFind, &QToolButton::clicked, find, &QWidget::hide);
    connect(SBtn_CloseTree, &QToolButton::clicked, this, [split] {
        const QList<int> sizes = split->sizes();
        // The tree's width goes to the list and the sum stays the same: sizes of 200 and 540
        // become 1 and 739.
        split->setSizes({1, sizes.value(0) + sizes.value(1) - 1});
    });

    auto *status = new QHBoxLayout;
    // From left to right the labels hold the hint, a stretching field that runQuery() clears, the
    // page text and the number of matching rows.
    for (int i = 0; i < 4; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(m_status[i], i == 1 ? 1 : 0);
    }
    // The page and the count stay readable however the hint grows.
    m_status[2]->setMinimumWidth(90);
    m_status[3]->setMinimumWidth(70);
    m_status[0]->setText(QStringLiteral("提示信息"));
    lay->addLayout(status);

    connect(quit, &QToolButton::clicked, this, &QDialog::reject);
    connect(refresh, &QToolButton::clicked, this, [this] {
        readSpins();
        buildTree();
        buildColumns();
    });
    connect(go, &QPushButton::clicked, this, [this] { Search(Edt_Find->text(), RB_Fuzzy->isChecked()); });
    connect(Edt_Find, &QLineEdit::returnPressed, this, [this] { Search(Edt_Find->text(), RB_Fuzzy->isChecked()); });
    // A click anywhere in the tree lists its chosen node, and asks for one
    // when none is chosen.
    ClickWatcher::onClick(TV_Left, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *) {
        QTreeWidgetItem *node = TV_Left->currentItem();
        // With no current node the index is -1, which ShowRecordsOfNode() answers with the request
        // to select one.
        ShowRecordsOfNode(node ? node->data(0, CodeRole + 1).toInt() : -1);
    });
    connect(SBtn_Next, &QToolButton::clicked, this, &RelatedPickerDialog::NextPage);
    connect(SBtn_Prior, &QToolButton::clicked, this, &RelatedPickerDialog::PreviousPage);
    // activated is emitted for a choice by the user, not for changes made in code, so filling the
    // box in setup() does not start a module switch.
    connect(CBB_TableNameAli, &QComboBox::activated, this, &RelatedPickerDialog::ChangeSourceModule);
    connect(DBG_Main, &QTableView::clicked, this, [this](const QModelIndex &i) { ChooseRow(i.row(), false); });
    // A double click anywhere in the list closes the picker with OK: on a
    // row with that record, beside the rows (or on an empty list) with the
    // record chosen by the last click, if any (an empty text and id 0
    // otherwise).
    ClickWatcher::onDoubleClick(DBG_Main, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &at) {
        if (m_style != QuickView)
            return;
        if (at.isValid())
            ChooseRow(at.row(), false);
        QDialog::accept();
    });
}

void RelatedPickerDialog::setup(const RelatedPickerSetup &setup)
{
    m_setup = setup;
    CBB_TableNameAli->clear();
    for (const auto &e : setup.RelatedModules)
        CBB_TableNameAli->addItem(e.caption, e.moduleNo);
    // If the source module is not in the list, the last entry is selected; with an empty list that
    // index is -1, which means no selection.
    int at = CBB_TableNameAli->findData(setup.SourceModuleNo);
    CBB_TableNameAli->setCurrentIndex(at >= 0 ? at : CBB_TableNameAli->count() - 1);
    loadSource();
}

void RelatedPickerDialog::loadSource()
{
    // Starting from a new object drops the condition, prefix and scan setting of the former
    // module, so none of them can reach the new table.
    m_query = RelatedPickerQuery();
    m_query.table = m_setup.TableName;
    m_query.keyColumn = m_setup.KeyColumn;
    m_query.categoryColumn = m_setup.CategoryColumn;
    m_query.filter = m_setup.Filter;
    // Only the categories the user's group was granted for the module.
    CategoryRestriction r;
    if (r.read(session().CurrentUserGroupNo, m_setup.SourceModuleNo)
        && (r.grant == CategoryRestriction::Grant::Granted || r.grant == CategoryRestriction::Grant::Deleted))
        m_query.allowedPrefix = r.prefix;
    // A display column that the table lacks would make the statement fail, so the key column is
    // shown in its place. Names are compared without regard to case.
    const QStringList fields = ListColumnCatalogue::tableColumns(m_setup.TableName);
    const QString display = fields.contains(m_setup.DisplayColumn, Qt::CaseInsensitive) ? m_setup.DisplayColumn : m_setup.KeyColumn;
    // m_columns and m_titles run in parallel: runQuery() looks a field up in the first and takes
    // its heading from the same index of the second, so both must grow together.
    m_columns = QStringList{display};
    m_titles = QStringList{QStringLiteral("待选项目")};
    if (fields.contains(QStringLiteral("sSortName"), Qt::CaseInsensitive)) {
        m_columns << QStringLiteral("sSortName");
        m_titles << QStringLiteral("类别");
    }
    // The key is read ahead of the visible columns because ChooseRow() and the paged reads need
    // the id of a row.
    m_query.columns = QStringList{m_setup.KeyColumn} + m_columns;
    setWindowTitle(QStringLiteral("信息选择[") + m_setup.Caption + QLatin1Char(']'));
}

void RelatedPickerDialog::showEvent(QShowEvent *event)
{
    // The setup below runs on the first show only. Showing the dialog again keeps its tree, rows
    // and size.
    if (!m_shown) {
        m_shown = true;
        const int w = UserSettings::read(pickerSizeKey("qvhsystbs_w", m_setup.SourceModuleNo)).toInt();
        const int h = UserSettings::read(pickerSizeKey("qvhsystbs_h", m_setup.SourceModuleNo)).toInt();
        // A missing setting converts to 0 and fails this test, so the constructor's size stays.
        // Both values must exceed 100 for either to be used.
        if (w > 100 && h > 100)
            resize(w, h);
        // The list window's colour scheme, read only.
        const QColor c = schemeColour(UserSettings::read(QStringLiteral("qvfListColor")));
        const QString sheet = QStringLiteral("QHeaderView::section{background:%1;}").arg(c.name());
        SG_Main->setStyleSheet(sheet);
        DBG_Main->setStyleSheet(sheet);
        LV_Main->setStyleSheet(sheet);
        readSpins();
        buildTree();
        buildColumns();
        showCategorised();
    }
    QDialog::showEvent(event);
}

// A changed page size takes effect here, not while the spin box is edited. The pager restarts with
// it, because a page end counted in the old size would not fit the new one.
void RelatedPickerDialog::readSpins()
{
    m_pager.setPageSize(SEdt_PageSize->value());
    m_pager.restart();
}

void RelatedPickerDialog::buildTree()
{
    TV_Left->clear();
    m_codes.clear();
    Cbb_Field->clear();
    // If the fields cannot be read, the box stays empty, and Search() then returns without a
    // query.
    for (const ModuleFields::Title &f : ModuleFields::inputFields(m_setup.SourceModuleNo).value_or(QList<ModuleFields::Title>()))
        Cbb_Field->addItem(f.title, f.field);
    // The allowed branch is a literal code prefix ("_" and "%" match only
    // themselves).
    const auto categories = BaseInfoStore::categories(m_setup.CategoryType, m_query.allowedPrefix);
    if (!categories)
        return;
    // The stack holds the path from a root to the node added last. Entries whose code is not a
    // prefix of the new code are popped, and the one left on top is the parent. With "00", "0001",
    // "000101", "0002", the last code pops "000101" and "0001" and lands under "00". This relies
    // on parents coming before their children.
    QList<QTreeWidgetItem *> stack;
    for (const BaseInfoEntry &e : *categories) {
        const QString &code = e.sSortNo;
        while (!stack.isEmpty() && !code.startsWith(stack.last()->data(0, CodeRole).toString()))
            stack.removeLast();
        auto *node = stack.isEmpty() ? new QTreeWidgetItem(TV_Left) : new QTreeWidgetItem(stack.last());
        node->setText(0, e.sName);
        node->setData(0, CodeRole, code);
        // The size is taken before the code is appended, so it equals the index the code is about
        // to get.
        node->setData(0, CodeRole + 1, m_codes.size());
        m_codes << code;
        stack << node;
    }
    if (TV_Left->topLevelItemCount() > 0)
        TV_Left->topLevelItem(0)->setExpanded(true);
}

void RelatedPickerDialog::buildColumns()
{
    // clear() removes the header labels along with the cells, so the labels have to be set after
    // it. The extra column 0 holds the row number, which shifts data column i to i + 1.
    SG_Main->clear();
    SG_Main->setColumnCount(m_columns.size() + 1);
    SG_Main->setHorizontalHeaderLabels(QStringList{QStringLiteral("No.")} + m_titles);
    SG_Main->setColumnWidth(0, 36);
    LV_Main->clear();
    LV_Main->setColumnCount(m_columns.size() + 1);
    LV_Main->setHeaderLabels(QStringList{QStringLiteral("序号")} + m_titles);
    LV_Main->setColumnWidth(0, 38);
    for (int i = 0; i < m_columns.size(); ++i) {
        SG_Main->setColumnWidth(i + 1, i == 0 ? 88 * 2 : 120);
        LV_Main->setColumnWidth(i + 1, i == 0 ? 88 * 2 : 120);
    }
}

// Numbers outside the enum are clamped, so 7 gives the tip list and -1 the quick view. No rows are
// read here; the next runQuery() fills the view that is then current.
void RelatedPickerDialog::SetStyle(int style)
{
    m_style = qBound(0, style, 2);
    m_stack->setCurrentIndex(m_style);
    findChild<QWidget *>(QStringLiteral("Pnl_Paging"))->setVisible(m_style != QuickView);
    buildColumns();
}

void RelatedPickerDialog::ShowRecordsOfNode(int nodeIndex)
{
    if (nodeIndex < 0 || nodeIndex >= m_codes.size()) {
        Dialogs::info(kNoNode);
        return;
    }
    // The node is remembered so that repeatCondition() can set the same category again for a page
    // turn. The pager restarts because the old position belongs to another set of rows.
    m_node = nodeIndex;
    m_lastWasSearch = false;
    m_pager.restart();
    m_query.setCategory(m_codes.at(nodeIndex));
    runQuery();
}

void RelatedPickerDialog::Search(const QString &text, bool fuzzy)
{
    // The item data is the field name used in the statement; the visible text is its title.
    const QString column = Cbb_Field->currentData().toString();
    if (column.isEmpty())
        return;
    m_lastWasSearch = true;
    m_pager.restart();
    m_query.setSearch(column, text, fuzzy);
    runQuery();
}

bool RelatedPickerDialog::repeatCondition()
{
    // A page of a search takes the search controls as they stand; a page of
    // a category needs the node clicked, as the list window's paging does
    // (the rows shown on opening belong to no node).
    if (m_lastWasSearch) {
        const QString column = Cbb_Field->currentData().toString();
        // With no field selected, the condition already in m_query stays in force for the page
        // turn.
        if (!column.isEmpty())
            m_query.setSearch(column, Edt_Find->text(), RB_Fuzzy->isChecked());
        return true;
    }
    if (m_node < 0 || m_node >= m_codes.size()) {
        Dialogs::info(kNoNode);
        return false;
    }
    m_query.setCategory(m_codes.at(m_node));
    return true;
}

void RelatedPickerDialog::NextPage()
{
    if (!repeatCondition())
        return;
    // The pager moves only after the condition was accepted, so a refusal leaves the position
    // unchanged.
    m_pager.next();
    SBtn_Prior->setEnabled(true);
    runQuery();
}

void RelatedPickerDialog::PreviousPage()
{
    // A page end no greater than the page size means the first page: with 20 rows a page, an end
    // of 20 stops here and 40 goes on. The rows on screen stay, and no query runs.
    if (m_pager.pageEnd() <= m_pager.pageSize()) {
        SBtn_Prior->setEnabled(false);
        SBtn_Next->setEnabled(true);
        return;
    }
    if (!repeatCondition())
        return;
    m_pager.previous();
    runQuery();
}

void RelatedPickerDialog::ChangeSourceModule(int comboIndex)
{
    const int module = CBB_TableNameAli->itemData(comboIndex).toInt();
    // An entry without a number converts to 0. On this return the query, tree and rows stay as
    // they were.
    if (module <= 0 || !m_setup.loadSource(module))
        return;
    // The order matters: loadSource() reads the grant by this number, and buildTree() needs the
    // prefix that loadSource() puts into m_query.
    m_setup.SourceModuleNo = module;
    loadSource();
    readSpins();
    buildTree();
    buildColumns();
    showCategorised();
}

void RelatedPickerDialog::showCategorised()
{
    // Every categorised record ("00" is the root of every category code),
    // under no node yet.
    m_node = -1;
    m_lastWasSearch = false;
    // A null category does not match LIKE, so records without one are left out. The pager is not
    // restarted here; both callers do that first through readSpins().
    m_query.setCondition(m_setup.CategoryColumn, QStringLiteral("00%"));
    runQuery();
}

void RelatedPickerDialog::runQuery()
{
    m_status[1]->clear();
    // Names that fail the identifier check never reach the database; the picker shows an empty
    // list instead.
    if (!m_query.valid()) {
        MatchingRows = ShownRows = 0;
        m_model->clear();
        return;
    }
    const std::optional<int> counted = m_pages.count(m_query);
    if (!counted) {
        // The data layer logged the statement; no count is shown for rows never read.
        MatchingRows = ShownRows = 0;
        m_model->clear();
        m_status[3]->clear();
        Dialogs::dbError();
        return;
    }
    MatchingRows = *counted;
    // The flag is set anew for each run, since a narrower condition may fall below the threshold
    // again. It changes how rows are read but not the text of countSql().
    m_query.scanInKeyOrder = MatchingRows > KeysetPageMemo::KeyOrderScanFrom;
    m_status[3]->setText(QString::number(MatchingRows) + QStringLiteral("条"));
    if (m_style == QuickView) {
        if (!RelatedPickerPages::fillModel(m_query, m_model)) {
            Dialogs::dbError();
            return;
        }
        // The model also contains the key. A field that is not in m_columns is hidden but remains
        // in the record, where ChooseRow() reads it.
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const int at = m_columns.indexOf(m_model->record().fieldName(c));
            DBG_Main->setColumnHidden(c, at < 0);
            if (at >= 0) {
                m_model->setHeaderData(c, Qt::Horizontal, m_titles.at(at));
                DBG_Main->setColumnWidth(c, at == 0 ? 88 * 2 : 120);
            }
        }
        ShownRows = MatchingRows;
        return;
    }
    fillPage();
}

void RelatedPickerDialog::fillPage()
{
    // The page is the tail of the first page-end rows, as in the list window:
    // past the end it is the last (partial) page again, and "下页" stays
    // enabled while the rows fill the page end.
    const ListPager::Slice s = m_pager.load(MatchingRows, false);
    std::optional<RelatedPickerPages::Page> page;
    // An empty slice needs no statement and yields an empty page, so a missing page below can only
    // mean that the read failed.
    if (s.count > 0)
        page = m_pages.read(m_query, m_columns, m_setup.KeyColumn, MatchingRows, s.offset, s.count);
    else
        page.emplace();
    if (!page) {
        Dialogs::dbError();
        return;
    }
    const QList<QStringList> &rows = page->rows;
    const QList<int> &keys = page->keys;
    const int offset = s.offset;
    ShownRows = rows.size();
    SBtn_Next->setEnabled(m_pager.moreAfter(s.returned));
    m_status[2]->setText(m_pager.statusText(s.returned));
    if (m_style == FixedColumns) {
        // Setting the row count drops surplus rows of a longer former page, and setItem() replaces
        // the remaining cells.
        SG_Main->setRowCount(rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            // Numbers run on across pages: the first row at offset 20 is shown as 21.
            auto *no = new QTableWidgetItem(QString::number(offset + r + 1));
            no->setData(Qt::UserRole, keys.at(r));
            SG_Main->setItem(r, 0, no);
            for (int c = 0; c < rows.at(r).size(); ++c)
                SG_Main->setItem(r, c + 1, new QTableWidgetItem(rows.at(r).at(c)));
        }
        return;
    }
    LV_Main->clear();
    const int digits = m_pager.pageSize() < 101 ? 2 : 3;
    // The list shows the page from its last row to its first.
    for (int r = rows.size() - 1; r >= 0; --r) {
        auto *item = new QTreeWidgetItem(LV_Main);
        // The item already belongs to the list when it is counted, so numbering starts at 1 on
        // each page. A page size of 20 gives "01", one of 200 gives "001".
        item->setText(0, QStringLiteral("%1").arg(LV_Main->topLevelItemCount(), digits, 10, QLatin1Char('0')));
        for (int c = 0; c < rows.at(r).size(); ++c)
            item->setText(c + 1, rows.at(r).at(c));
        item->setData(0, Qt::UserRole, keys.at(r));
        // The tip is made from the item, so it comes after the column texts are set.
        item->setToolTip(0, GridTools::itemText(LV_Main, item));
    }
}

void RelatedPickerDialog::ChooseRow(int row, bool accept)
{
    // Only the quick view fills m_model, so a row number from another view would point at the
    // wrong record. A rejected row leaves the earlier choice in place.
    if (m_style != QuickView || row < 0 || row >= m_model->rowCount())
        return;
    const QSqlRecord rec = m_model->record(row);
    m_chosenText = rec.value(m_columns.value(0)).toString();
    m_chosenId = rec.value(m_setup.KeyColumn).toInt();
    // The parameter hides the inherited method of the same name, so the call has to be qualified.
    if (accept)
        QDialog::accept();
}
