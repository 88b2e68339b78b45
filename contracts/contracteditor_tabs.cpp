// The contract editor's detail tabs: the clause grid with its commands, and
// the lists of progress, changes, settlements and business contacts, each
// edited in its own window.
#include "clausegrid.h"
#include "contractclauses.h"
#include "contracteditor.h"
#include "contractstore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>
#include <editorroute.h>
#include <formlauncher.h>
#include <grouprights.h>
#include <moduleform.h>
#include <moduleservices.h>
#include <productmodules.h>
#include <session.h>
#include <sharedservices.h>
#include <waitcursor.h>
#include <windowregistry.h>

namespace {
// Passed to CheckRight: the first before clauses are imported or stored, the second before one is
// deleted.
const int EditRight = 12;
const int DeleteRight = 13;
// One step of row height for growRows. The + button adds it, the - button passes it negated, and
// it is also added once after each load or import of clauses.
const int RowStep = 18;
const QString kUnsavedContract = QStringLiteral("您的合同还没有保存，请先保存合同！");

// Makes a button, appends it to the row and returns it. The parent owns it, so the pointer needs
// no delete. Object names are plain identifiers and go through Latin-1, while captions and hints
// hold Chinese text and must be read as UTF-8.
QToolButton *toolButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *text, const char *hint = nullptr)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
    return b;
}
} // namespace

// Builds the clause tab and the four list tabs into PageContract_Edit. That tab widget,
// Tab_Products and m_kind must exist beforehand, because positions are taken from the products tab
// and the column titles of the lists depend on the kind.
void ContractEditor::buildDetailTabs()
{
    // The clauses: grid, memo of the selected clause, commands.
    TaSPayInfo = new QWidget(PageContract_Edit);
    TaSPayInfo->setObjectName(QStringLiteral("TaSPayInfo"));
    auto *cl = new QVBoxLayout(TaSPayInfo);
    cl->setContentsMargins(4, 4, 4, 4);
    auto *tools = new QHBoxLayout;
    SBtn_ItemsAdd = toolButton(TaSPayInfo, tools, "SBtn_ItemsAdd", "选择导入条款");
    SBtn_NewItemTK = toolButton(TaSPayInfo, tools, "SBtn_NewItemTK", "新增");
    SBtn_EditItemTK = toolButton(TaSPayInfo, tools, "SBtn_EditItemTK", "编辑");
    SBtn_ItemsDel = toolButton(TaSPayInfo, tools, "SBtn_ItemsDel", "删除");
    SBtn_MovUp = toolButton(TaSPayInfo, tools, "SBtn_MovUp", "上移");
    SBtn_MovDown = toolButton(TaSPayInfo, tools, "SBtn_MovDown", "下移");
    SBtn_ItemsSav = toolButton(TaSPayInfo, tools, "SBtn_ItemsSav", "保存");
    auto *grow = toolButton(TaSPayInfo, tools, "Sbnt_zTkRh", "+", "增大条款显示宽度");
    auto *shrink = toolButton(TaSPayInfo, tools, "Sbnt_jTkRh", "-", "减小条款显示宽度");
    tools->addStretch(1);
    CHB_NewAndConlit = new QCheckBox(QStringLiteral("保留条款新增合同"), TaSPayInfo);
    CHB_NewAndConlit->setObjectName(QStringLiteral("CHB_NewAndConlit"));
    tools->addWidget(CHB_NewAndConlit);
    cl->addLayout(tools);
    SG_Main = new ClauseGrid(TaSPayInfo);
    cl->addWidget(SG_Main, 3);
    Mm_sItems = new QPlainTextEdit(TaSPayInfo);
    Mm_sItems->setObjectName(QStringLiteral("Mm_sItems"));
    Mm_sItems->setReadOnly(true);
    Mm_sItems->setPlainText(QStringLiteral("请点击上面的合同条款查看详细内容..."));
    Mm_sItems->setMaximumHeight(70);
    cl->addWidget(Mm_sItems, 1);
    PageContract_Edit->insertTab(0, TaSPayInfo, QStringLiteral("条款"));

    connect(SBtn_ItemsAdd, &QToolButton::clicked, this, &ContractEditor::SBtn_ItemsAddClick);
    connect(SBtn_NewItemTK, &QToolButton::clicked, this, &ContractEditor::SBtn_NewItemTKClick);
    connect(SBtn_EditItemTK, &QToolButton::clicked, this, &ContractEditor::SBtn_EditItemTKClick);
    connect(SBtn_ItemsDel, &QToolButton::clicked, this, &ContractEditor::SBtn_ItemsDelClick);
    // The direction given to MoveClause is 0 for up and 1 for down.
    connect(SBtn_MovUp, &QToolButton::clicked, this, [this] { MoveClause(0); });
    connect(SBtn_MovDown, &QToolButton::clicked, this, [this] { MoveClause(1); });
    connect(SBtn_ItemsSav, &QToolButton::clicked, this, &ContractEditor::SBtn_ItemsSavClick);
    connect(grow, &QToolButton::clicked, this, &ContractEditor::Sbnt_zTkRhClick);
    connect(shrink, &QToolButton::clicked, this, &ContractEditor::Sbnt_jTkRhClick);
    // The signal also carries the previous row and column, which the slot drops. It can report row
    // -1 when no cell is current, and SG_MainSelectCell accepts that.
    connect(SG_Main, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        SG_MainSelectCell(row, column);
    });
    // The first press of a double click has already made the cell current, so ClauseRow points at
    // the clause when the edit command reads it.
    connect(SG_Main, &QTableWidget::cellDoubleClicked, this, [this] { SBtn_EditItemTKClick(); });

    // The four lists, after the products; the user-defined tab stays before
    // the business contacts.
    TaSExtraInfo = PageContract_Edit->findChild<QWidget *>(QStringLiteral("Tab_Self"));
    // Looked up only now, because the clause tab inserted at 0 has shifted the products by one.
    // With the products at 1, progress goes to 2, changes to 3 and settlements to 4.
    int at = PageContract_Edit->indexOf(Tab_Products) + 1;
    TaS_Progress = buildListTab(ContractChildLists::Progress, "TaS_Progress", DBGrd_Progress, "DBGrd_Progress");
    PageContract_Edit->insertTab(at++, TaS_Progress, QStringLiteral("进展"));
    TbS_ConChange = buildListTab(ContractChildLists::Change, "TbS_ConChange", DBGrd_Change, "DBGrd_Change");
    PageContract_Edit->insertTab(at++, TbS_ConChange, QStringLiteral("变更"));
    Tas_Pay = new QWidget(PageContract_Edit);
    Tas_Pay->setObjectName(QStringLiteral("Tas_Pay"));
    auto *pay = new QVBoxLayout(Tas_Pay);
    // The settlement list is built like the others but then moved inside a page of its own, so
    // that the panel can be hidden while the tab stays and the label explains why.
    // PageContract_EditChange reads the panel's hidden state before loading.
    Pnl_Pay = buildListTab(ContractChildLists::Settlement, "Pnl_Pay", DBGrd_PayCheck, "DBGrd_PayCheck");
    Pnl_Pay->setParent(Tas_Pay);
    Lbl_PayNotAllowed = new QLabel(QStringLiteral("您没有被授权管理合同结算"), Tas_Pay);
    Lbl_PayNotAllowed->setObjectName(QStringLiteral("Lbl_PayNotAllowed"));
    Lbl_PayNotAllowed->setAlignment(Qt::AlignCenter);
    Lbl_PayNotAllowed->hide();
    pay->addWidget(Pnl_Pay, 1);
    pay->addWidget(Lbl_PayNotAllowed, 1);
    PageContract_Edit->insertTab(at++, Tas_Pay, QStringLiteral("结算"));
    TaS_Business = buildListTab(ContractChildLists::Business, "TaS_Business", DBGrd_Business, "DBGrd_Business");
    // Appended instead of inserted at the running position, which is what leaves the user-defined
    // tab in front of it.
    PageContract_Edit->addTab(TaS_Business, QStringLiteral("商务联系"));
}

// Builds one list page with its buttons, grid and context menu, and stores the new grid in the
// member passed by reference. The caller places the returned page in the tabs. Buttons, menu items
// and double click share the same handlers, so each command behaves alike from wherever it is
// started.
QWidget *ContractEditor::buildListTab(ContractChildLists::List list, const char *tabName, QTableWidget *&grid,
                                      const char *gridName)
{
    auto *tab = new QWidget(PageContract_Edit);
    tab->setObjectName(QString::fromLatin1(tabName));
    auto *l = new QVBoxLayout(tab);
    l->setContentsMargins(4, 4, 4, 4);
    auto *tools = new QHBoxLayout;
    struct Names { const char *add, *edit, *del, *menu; };
    // Indexed by the list's enum value, so the rows must stay in the order of the enumeration:
    // progress, change, settlement, business. A new list needs its row here at the matching place.
    const Names names[] = {{"SBtn_ProgAdd", "SBtn_ProgMod", "SpeedButton11", "PopMeu_Progress"},
                           {"SBtn_ChanAdd", "SBtn_ChanMod", "SpeedButton8", "PopMeu_Change"},
                           {"SBtn_PayAdd", "SBtn_PayMod", "SpeedButton5", "PopMeu_PayCheck"},
                           {"SBtn_BusinNew", "SBtn_BusinEdit", "SBtn_BusinDel", "PMN_Busin"}};
    const Names &n = names[list];
    QToolButton *add = toolButton(tab, tools, n.add, "增加");
    QToolButton *edit = toolButton(tab, tools, n.edit, "编辑");
    // Child records are deleted from their own lists.
    QToolButton *del = toolButton(tab, tools, n.del, "删除");
    del->setEnabled(false);
    del->hide();
    tools->addStretch(1);
    l->addLayout(tools);
    grid = new QTableWidget(tab);
    grid->setObjectName(QString::fromLatin1(gridName));
    // Cells are never typed into; a record changes only in its own window. Whole single rows are
    // selected because the commands work on one record.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    grid->setPalette(p);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_kind);
    grid->setColumnCount(int(s.titles.size()));
    grid->setHorizontalHeaderLabels(s.titles);
    l->addWidget(grid, 1);

    auto *menu = new QMenu(grid);
    menu->setObjectName(QString::fromLatin1(n.menu));
    QAction *newItem = menu->addAction(QStringLiteral("新增"));
    QAction *editItem = menu->addAction(QStringLiteral("编辑"));
    QAction *refresh = menu->addAction(QStringLiteral("刷新"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is a reference parameter, but the capture copies the pointer it refers to, so the
    // handler stays valid after this method returns. A table reports the position in viewport
    // coordinates, hence the mapping from the viewport and not from the grid.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [menu, grid](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    // Business contacts are opened through DM, the other three lists through runChildEditor, so
    // the handlers branch once here.
    const bool business = list == ContractChildLists::Business;
    auto onNew = [this, list, business] {
        if (business)
            SBtn_BusinNewClick();
        else
            OpenChildRecord(list, false);
    };
    auto onEdit = [this, list, business] {
        if (business)
            SBtn_BusinEditClick();
        else
            OpenChildRecord(list, true);
    };
    // RecordId is read when the command runs, not when the tab is built, so a contract saved in
    // the meantime is listed under its new id. Only settlements and business contacts lead to a
    // recalculation here.
    auto onRefresh = [this, list] {
        showList(list, RecordId);
        if (list == ContractChildLists::Settlement || list == ContractChildLists::Business)
            RecalcContractSums();
    };
    connect(add, &QToolButton::clicked, this, onNew);
    connect(newItem, &QAction::triggered, this, onNew);
    connect(edit, &QToolButton::clicked, this, onEdit);
    connect(editItem, &QAction::triggered, this, onEdit);
    connect(grid, &QTableWidget::cellDoubleClicked, this, onEdit);
    connect(refresh, &QAction::triggered, this, onRefresh);
    return tab;
}

QTableWidget *ContractEditor::listGrid(ContractChildLists::List list) const
{
    // There is no default branch, so a compiler can warn when a list is added. Business leaves the
    // switch and is answered by the final return, which gives every path a result.
    switch (list) {
    case ContractChildLists::Progress: return DBGrd_Progress;
    case ContractChildLists::Change: return DBGrd_Change;
    case ContractChildLists::Settlement: return DBGrd_PayCheck;
    case ContractChildLists::Business: break;
    }
    return DBGrd_Business;
}

// Fills the grid of one list for the contract with this id. The contacts still waiting for the
// contract's first save are passed along, so that they can be listed before they are linked.
void ContractEditor::showList(ContractChildLists::List list, int id)
{
    // All four grids are emptied, not just the requested one, so no list keeps rows of a contract
    // shown earlier. Since this comes before the read, a failed read leaves them empty after the
    // message.
    for (QTableWidget *g : {DBGrd_Progress, DBGrd_Change, DBGrd_PayCheck, DBGrd_Business})
        g->setRowCount(0);
    QString error;
    const std::optional<RowSet> rows = ContractChildLists::load(list, *m_kind, id, m_pendingContacts, &error);
    if (!rows) {
        Dialogs::info(QStringLiteral("读取数据错误！"));
        return;
    }
    QTableWidget *grid = listGrid(list);
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_kind);
    grid->setRowCount(int(rows->size()));
    for (int r = 0; r < rows->size(); ++r) {
        for (int c = 0; c < s.columns.size(); ++c) {
            QString text = rows->text(r, s.columns[c]);
            // A column name starting with a small d is taken as a date and cut to its first ten
            // characters: "2024-03-15 10:20:00" is shown as "2024-03-15". A new text column with
            // such a name would be cut too.
            if (s.columns[c].startsWith(QLatin1Char('d')))
                text = text.left(10);
            auto *item = new QTableWidgetItem(text);
            // The record id travels in the first cell's user data; currentListId reads it back
            // from there.
            if (c == 0)
                item->setData(Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
            grid->setItem(r, c, item);
        }
    }
    // This also makes the row current, and currentListId goes by the current row, so the edit
    // command has a record right after loading.
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

// Every list tells when it cannot be read, rather than showing an empty
// grid as if the contract had no records.
void ContractEditor::LoadProgressList(int Id)
{
    showList(ContractChildLists::Progress, Id);
}

void ContractEditor::LoadChangeList(int Id)
{
    showList(ContractChildLists::Change, Id);
}

void ContractEditor::LoadSettlementList(int Id)
{
    showList(ContractChildLists::Settlement, Id);
}

void ContractEditor::LoadBusinessList(int Id)
{
    showList(ContractChildLists::Business, Id);
}

// Reads the data of the page just shown, each time it is shown. The products are not read here,
// only marked as opened, and settlements are skipped while their panel is hidden.
void ContractEditor::PageContract_EditChange(int index)
{
    QWidget *page = PageContract_Edit->widget(index);
    if (page == TaSPayInfo)
        LoadClauses(RecordId);
    else if (page == Tab_Products)
        m_productsTabOpened = true;
    else if (page == TaS_Progress)
        LoadProgressList(RecordId);
    else if (page == TbS_ConChange)
        LoadChangeList(RecordId);
    else if (page == Tas_Pay && !Pnl_Pay->isHidden())
        LoadSettlementList(RecordId);
    else if (page == TaSExtraInfo && DM)
        DM->ApplyCustomTitles(ModuleNo, this, 1);
    else if (page == TaS_Business)
        LoadBusinessList(RecordId);
    // Runs for every page, including those that load nothing.
    RecalcContractSums();
}

// Returns 0 when no row is current or its first cell is missing; the callers take only ids above 0
// as records.
int ContractEditor::currentListId(ContractChildLists::List list) const
{
    const QTableWidget *g = listGrid(list);
    const int row = g->currentRow();
    const QTableWidgetItem *item = row >= 0 ? g->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Opens the editor of a child module for one record, or for a new one when recordId is -1, and
// waits until it closes. Returns -1 when no editor can be made, otherwise what the run left in
// saved, which starts at 0. The callers here ignore the result and simply read their list again.
int ContractEditor::runChildEditor(int childModule, int recordId, const QString &preset)
{
    const EditorRoute *route = WindowRegistry::instance().route(childModule);
    if (!route) {
        FormLauncher::tellNotAvailable(QStringLiteral("editor of module %1").arg(childModule));
        return -1;
    }
    QWidget *w = FormLauncher::createEditor(childModule, route->Editor);
    ModuleForm *f = FormLauncher::form(w);
    // The widget is not a module form and will not be run, so it has to be deleted here.
    if (!f) {
        delete w;
        return -1;
    }
    f->ModuleNo = childModule;
    if (route->Requested)
        f->RequestedModuleNo = childModule;
    f->SortTypeNo = SortTypeNo;
    f->RightsText = GroupRights::ofChildModule(childModule);
    f->PresetCategory = preset;
    f->RecordId = recordId;
    // The contract is the child's link of its kind; the other links stay
    // unset.
    FormLauncher::applyParent(f, *route, RecordId, m_kind->moduleNo);
    // Called after the module number, rights, record and parent link are set, so the form can rely
    // on them when it applies the roles.
    f->rolesApplied();
    int saved = 0;
    FormLauncher::runModalAndRelease(w, &saved);
    return saved;
}

// A new record needs a saved contract to hang on, so it is refused before the first save. The list
// is read again after the window closes, whether or not something was stored.
void ContractEditor::OpenChildRecord(ContractChildLists::List list, bool edit)
{
    if (!edit && RecordId <= 0) {
        Dialogs::info(kUnsavedContract);
        return;
    }
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_kind);
    const int id = edit ? currentListId(list) : 0;
    // Number and name of the contract's category joined by a bar, such as "01|Service". Only new
    // records receive it; an edited record gets an empty preset.
    const QString preset = Lbl_sSortNo->text() + QLatin1Char('|') + Cbb_sSortName->currentText();
    runChildEditor(s.childModule, id > 0 ? id : -1, edit ? QString() : preset);
    showList(list, RecordId);
    if (list == ContractChildLists::Settlement)
        RecalcContractSums();
}

void ContractEditor::SBtn_BusinNewClick()
{
    if (!DM)
        return;
    // Remembers the last contact id before the window opens, so that contacts made in it can be
    // told apart afterwards. With 40 as the last id, unlinked contacts after 40 are asked for. A
    // saved contract passes its own id instead and needs no such mark.
    const int before = RecordId > 0 ? 0 : ContractChildLists::lastContactId();
    DM->OpenModule(RecordId > 0 ? RecordId : 0, session().LoginUserId, session().CurrentUserName,
                   Module::BusinessContact, 0, QString(), QString(), m_kind->moduleNo, 0, 1, 0);
    // A contact made for a contract not yet saved is linked by its save.
    if (RecordId <= 0)
        m_pendingContacts += ContractChildLists::unlinkedContactsAfter(*m_kind, before);
    // Must follow the addition to the pending contacts, because the list is loaded with them; the
    // other way round a new contact would not be shown.
    LoadBusinessList(RecordId);
    RecalcContractSums();
}

void ContractEditor::SBtn_BusinEditClick()
{
    const int id = currentListId(ContractChildLists::Business);
    // Without a selected contact the command ends silently; it never falls back to creating one.
    if (!DM || id <= 0)
        return;
    DM->OpenModule(RecordId > 0 ? RecordId : 0, session().LoginUserId, session().CurrentUserName,
                   Module::BusinessContact, id, QString(), QString(), m_kind->moduleNo, 0, 1, 0);
    LoadBusinessList(RecordId);
    RecalcContractSums();
}

// ---- clauses -----------------------------------------------------------------------------

void ContractEditor::LoadClauses(int Id)
{
    // -2 is a command, not a record id: the clause texts stay in the grid but lose their ids. A
    // row with id 0 counts as not stored, so deleting it touches only the grid.
    if (Id == -2) {
        for (int r = ContractClauses::FirstRow; r <= SG_Main->lastRow(); ++r)
            SG_Main->setCell(r, ContractClauses::IdCell, QStringLiteral("0"));
        return;
    }
    SG_Main->setUp();
    // Reset after setUp, so that a cell change raised by it cannot leave an old row chosen. The
    // move buttons stay off until SG_MainSelectCell sees a clause.
    ClauseRow = -1;
    ClauseCol = -1;
    SBtn_MovUp->setEnabled(false);
    SBtn_MovDown->setEnabled(false);
    SBtn_ItemsSav->setEnabled(true);
    if (Id > 0) {
        const std::optional<QList<ContractClauses::Row>> rows = ContractClauses::load(*m_kind, Id);
        // No value means the read failed, which differs from an empty list, a contract without
        // clauses. After a failure the grid stays as setUp left it.
        if (!rows) {
            Dialogs::error(QStringLiteral("访问数据库出现错误"), QStringLiteral("错误"));
            return;
        }
        SG_Main->setClauses(*rows);
    }
    SG_Main->growRows(RowStep);
}

bool ContractEditor::SaveClauses(int Id)
{
    // The same list is handed to the store and, only after success, back to the grid. On failure
    // the grid is left alone, so the user can try again.
    QList<ContractClauses::Row> rows = SG_Main->clauses();
    const StoreResult r = ContractClauses::save(*m_kind, Id, Edt_sNo->text(), rows);
    if (!r.ok()) {
        Dialogs::error(r.text, QStringLiteral("错误"));
        return false;
    }
    SG_Main->takeSaved(rows);
    return true;
}

// The lock is tested first, and the short circuit shows just one message. Both checks tell the
// user themselves, so callers only return.
bool ContractEditor::clauseCommandRefused()
{
    return refuseWhenLocked() || refuseUnsaved();
}

void ContractEditor::SBtn_ItemsSavClick()
{
    if (clauseCommandRefused() || !DM || !DM->CheckRight(RightsText, EditRight, false))
        return;
    WaitCursor wait;
    // SaveClauses reports its own failure, so only success needs a word here.
    if (SaveClauses(RecordId)) {
        Lbl_SaveHit->setText(QStringLiteral("合同条款已保存"));
        Lbl_SaveHit->show();
    }
}

void ContractEditor::SBtn_ItemsAddClick()
{
    if (clauseCommandRefused() || !DM || !DM->CheckRight(RightsText, EditRight, false))
        return;
    // Only a purchase contract passes its supplier to the picker. A negative parent id is raised
    // to 0, so -1 arrives as 0.
    const int partner = m_kind->sales ? 0 : qMax(0, parentId(Module::Supplier));
    const int last = DM->PickProductLines(partner, m_kind->moduleNo, m_kind->moduleNo, ProductModules::PickClauses, 0,
                                          QStringLiteral("tjConBaseItems"), m_kind->clauseTable, SG_Main, 0);
    if (last < 0)
        return;
    // Rows are first fitted to their new text and then enlarged by one step; in the other order
    // the fitting would undo the enlargement.
    for (int r = ContractClauses::FirstRow; r < SG_Main->rowCount(); ++r)
        SG_Main->resizeRowToContents(r);
    SG_Main->growRows(RowStep);
    // Imported clauses are stored at once. This goes through the save command, which repeats the
    // lock and right checks.
    if (SG_Main->clauseCount() > 0)
        SBtn_ItemsSavClick();
}

void ContractEditor::clausesChanged()
{
    LoadClauses(RecordId);
}

// No right is checked here; the child form receives the rights of its own module from
// runChildEditor.
void ContractEditor::SBtn_NewItemTKClick()
{
    if (clauseCommandRefused())
        return;
    runChildEditor(m_kind->clauseModule, -1, QString());
    clausesChanged();
}

void ContractEditor::SBtn_EditItemTKClick()
{
    if (clauseCommandRefused())
        return;
    if (ClauseRow < ContractClauses::FirstRow) {
        Dialogs::info(QStringLiteral("请选择要编辑的条款!"));
        return;
    }
    // An empty or non-numeric cell converts to 0, and such a clause is opened with -1, as a new
    // record.
    const int id = SG_Main->cell(ClauseRow, ContractClauses::IdCell).trimmed().toInt();
    runChildEditor(m_kind->clauseModule, id > 0 ? id : -1, QString());
    clausesChanged();
}

// Unlike the other clause commands this one does not demand a saved contract, since a clause
// without an id can be dropped from the grid alone.
void ContractEditor::SBtn_ItemsDelClick()
{
    if (refuseWhenLocked())
        return;
    // The upper bound matters as well: the chosen row may lie below the last clause, where there
    // is nothing to delete.
    if (ClauseRow < ContractClauses::FirstRow || ClauseRow > SG_Main->lastRow()) {
        Dialogs::info(QStringLiteral("请选择要删除的条款!"));
        return;
    }
    if (!DM || !DM->CheckRight(RightsText, DeleteRight, false))
        return;
    if (!Dialogs::okOrCancel(QStringLiteral("你确定要删除吗?删除后不可恢复!\"是\"-删除,\"否\"-取消"),
                             QStringLiteral("提示"), true))
        return;
    const int id = SG_Main->cell(ClauseRow, ContractClauses::IdCell).trimmed().toInt();
    // The stored clause is removed before the grid row. If the store refuses, the row stays and
    // the grid still matches the database.
    if (id > 0) {
        const StoreResult r = ContractClauses::remove(*m_kind, id);
        if (!r.ok()) {
            Dialogs::info(r.text);
            return;
        }
    }
    SG_Main->removeClause(ClauseRow);
    // After a removal the next clause moves up into ClauseRow. If the last of three was removed,
    // the choice falls back to the second; if none is left, it becomes -1.
    if (ClauseRow > SG_Main->lastRow())
        ClauseRow = SG_Main->lastRow() >= ContractClauses::FirstRow ? SG_Main->lastRow() : -1;
    SG_Main->setFocus();
}

void ContractEditor::MoveClause(int Direction)
{
    if (ClauseRow < ContractClauses::FirstRow)
        return;
    // The grid returns the row where the clause now stands, and the selection follows it, so
    // repeated presses keep moving the same clause.
    const int moved = SG_Main->moveClause(ClauseRow, Direction);
    const int column = ClauseCol >= 0 ? ClauseCol : ContractClauses::TextCell;
    SG_Main->setCurrentCell(moved, column);
    // Called explicitly because setCurrentCell raises no signal when the cell is already current.
    // If the signal did fire, the second run just sets the same state again.
    SG_MainSelectCell(moved, column);
}

void ContractEditor::Sbnt_zTkRhClick()
{
    SG_Main->growRows(RowStep);
}

void ContractEditor::Sbnt_jTkRhClick()
{
    SG_Main->growRows(-RowStep);
}

void ContractEditor::SG_MainSelectCell(int row, int column)
{
    // Recorded before the range check, so that a lost selection (-1) reaches the commands as no
    // clause chosen. The memo and the buttons then keep their state.
    ClauseRow = row;
    ClauseCol = column;
    if (row < ContractClauses::FirstRow)
        return;
    Mm_sItems->setPlainText(SG_Main->cell(row, ContractClauses::TextCell));
    // With clauses in the first three rows, the first can only move down, the middle one both ways
    // and the last only up.
    SBtn_MovDown->setEnabled(row < SG_Main->lastRow());
    SBtn_MovUp->setEnabled(row > ContractClauses::FirstRow);
}
