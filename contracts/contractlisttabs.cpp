// The contract editor's lists of progress, changes, settlements and
// business contacts, each record edited in its own window.
#include "contractlisttabs.h"

#include "contractform.h"
#include "contractproducttab.h"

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
#include <clickwatcher.h>
#include <coremodules.h>
#include <dialogs.h>
#include <editorroute.h>
#include <formbits.h>
#include <formlauncher.h>
#include <grouprights.h>
#include <moduleform.h>
#include <productmodules.h>
#include <session.h>
#include <waitcursor.h>
#include <windowregistry.h>
#include <moduledispatcher.h>

namespace {
// Shown by OpenChildRecord when a new progress, change or settlement record is asked for while
// RecordId is still 0 or less: such a record needs a contract to link to. Business contacts go
// without this message, as they can wait in m_pendingContacts.
const QString kUnsavedContract = QStringLiteral("您的合同还没有保存，请先保存合同！");
} // namespace

// The editor is also the QObject parent, so this object goes when the editor goes. The grid and
// tab pointers stay null until build() has run.
ContractListTabs::ContractListTabs(ContractForm *editor) : QObject(editor), m_editor(editor)
{
}

// The products tab must already stand in PageContract_Edit, because the place of the first three
// lists is counted from it: with the products at index 2, progress goes to 3, changes to 4 and
// settlements to 5. Without it indexOf gives -1 and the lists would start at index 0.
void ContractListTabs::build()
{
    // The four lists, after the products; the user-defined tab stays before
    // the business contacts.
    int at = m_editor->PageContract_Edit->indexOf(m_editor->products()->Tab_Products) + 1;
    TaS_Progress = buildListTab(ContractChildLists::Progress, "TaS_Progress", DBGrd_Progress, "DBGrd_Progress");
    m_editor->PageContract_Edit->insertTab(at++, TaS_Progress, QStringLiteral("进展"));
    TbS_ConChange = buildListTab(ContractChildLists::Change, "TbS_ConChange", DBGrd_Change, "DBGrd_Change");
    m_editor->PageContract_Edit->insertTab(at++, TbS_ConChange, QStringLiteral("变更"));
    // The settlement page is a frame around two widgets that share its layout: the list panel and
    // the notice that settlements may not be managed. The notice starts hidden, so either can
    // stand in for the other while the tab itself stays in place.
    Tas_Pay = new QWidget(m_editor->PageContract_Edit);
    Tas_Pay->setObjectName(QStringLiteral("Tas_Pay"));
    auto *pay = new QVBoxLayout(Tas_Pay);
    Pnl_Pay = buildListTab(ContractChildLists::Settlement, "Pnl_Pay", DBGrd_PayCheck, "DBGrd_PayCheck");
    // buildListTab makes its widget a child of the page control; here it belongs inside Tas_Pay
    // and does not become a page of its own.
    Pnl_Pay->setParent(Tas_Pay);
    Lbl_PayNotAllowed = new QLabel(QStringLiteral("您没有被授权管理合同结算"), Tas_Pay);
    Lbl_PayNotAllowed->setObjectName(QStringLiteral("Lbl_PayNotAllowed"));
    Lbl_PayNotAllowed->setAlignment(Qt::AlignCenter);
    Lbl_PayNotAllowed->hide();
    pay->addWidget(Pnl_Pay, 1);
    pay->addWidget(Lbl_PayNotAllowed, 1);
    m_editor->PageContract_Edit->insertTab(at++, Tas_Pay, QStringLiteral("结算"));
    TaS_Business = buildListTab(ContractChildLists::Business, "TaS_Business", DBGrd_Business, "DBGrd_Business");
    // Appended at the end, not inserted at the running index, so that whatever tabs already follow
    // the products come before it.
    m_editor->PageContract_Edit->addTab(TaS_Business, QStringLiteral("商务联系"));
}

// Builds one list: tools row, grid and context menu. The grid is handed back through the
// reference, which is one of the DBGrd_ members; listGrid() and showList() depend on that member
// being set.
QWidget *ContractListTabs::buildListTab(ContractChildLists::List list, const char *tabName, QTableWidget *&grid,
                                      const char *gridName)
{
    auto *tab = new QWidget(m_editor->PageContract_Edit);
    tab->setObjectName(QString::fromLatin1(tabName));
    auto *l = new QVBoxLayout(tab);
    l->setContentsMargins(4, 4, 4, 4);
    auto *tools = new QHBoxLayout;
    struct Names { const char *add, *edit, *del, *menu; };
    // Indexed by the value of ContractChildLists::List, so the rows must keep the order of that
    // enumeration: progress, change, settlement, business. A new list needs its own row here, or
    // names[list] reads past the end.
    const Names names[] = {{"SBtn_ProgAdd", "SBtn_ProgMod", "SpeedButton11", "PopMeu_Progress"},
                           {"SBtn_ChanAdd", "SBtn_ChanMod", "SpeedButton8", "PopMeu_Change"},
                           {"SBtn_PayAdd", "SBtn_PayMod", "SpeedButton5", "PopMeu_PayCheck"},
                           {"SBtn_BusinNew", "SBtn_BusinEdit", "SBtn_BusinDel", "PMN_Busin"}};
    const Names &n = names[list];
    QToolButton *buttons[3];
    const char *buttonNames[] = {n.add, n.edit, n.del};
    const char *texts[] = {"增加", "编辑", "删除"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = FormBits::named<QToolButton>(buttonNames[i], tab);
        buttons[i]->setText(QString::fromUtf8(texts[i]));
        tools->addWidget(buttons[i]);
    }
    QToolButton *add = buttons[0], *edit = buttons[1], *del = buttons[2];
    // Child records are deleted from their own lists.
    del->setEnabled(false);
    del->hide();
    tools->addStretch(1);
    l->addLayout(tools);
    grid = new QTableWidget(tab);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    // The two row colours are set outright, so the stripes look the same whatever palette the
    // desktop brings.
    QPalette p = grid->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    grid->setPalette(p);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The columns depend on the kind of contract, so m_kind must be set before build() is called.
    // showList() takes the same spec, which keeps the titles and the cells in step.
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_editor->m_kind);
    grid->setColumnCount(int(s.titles.size()));
    grid->setHorizontalHeaderLabels(s.titles);
    l->addWidget(grid, 1);

    auto *menu = new QMenu(grid);
    menu->setObjectName(QString::fromLatin1(n.menu));
    QAction *newItem = menu->addAction(QStringLiteral("新增"));
    QAction *editItem = menu->addAction(QStringLiteral("编辑"));
    QAction *refresh = menu->addAction(QStringLiteral("刷新"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in the coordinates of its viewport, so it is the viewport
    // that maps it to the screen. The lambda copies the grid pointer, although the parameter is a
    // reference.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [menu, grid](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    // Business contacts open through the ModuleDispatcher, the other three lists through
    // runChildEditor(); the handlers below split on this.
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
    // Reads the list again for the contract's present id. Settlements and contacts also have the
    // contract's sums recalculated, as after their editing; progress and changes leave the sums
    // alone.
    auto onRefresh = [this, list] {
        showList(list, m_editor->RecordId);
        if (list == ContractChildLists::Settlement || list == ContractChildLists::Business)
            m_editor->RecalcContractSums();
    };
    connect(add, &QToolButton::clicked, this, onNew);
    connect(newItem, &QAction::triggered, this, onNew);
    connect(edit, &QToolButton::clicked, this, onEdit);
    connect(editItem, &QAction::triggered, this, onEdit);
    // A double-click anywhere in the grid is "编辑": the current row, or a
    // new record when the list is empty.
    ClickWatcher::onDoubleClick(grid, ClickWatcher::Beside::KeepCurrent, [onEdit](const QModelIndex &) { onEdit(); });
    connect(refresh, &QAction::triggered, this, onRefresh);
    return tab;
}

// The switch has no default, so a compiler that checks enumerations can point at a list added
// later. Business leaves the switch and is answered by the return below it.
QTableWidget *ContractListTabs::listGrid(ContractChildLists::List list) const
{
    switch (list) {
    case ContractChildLists::Progress: return DBGrd_Progress;
    case ContractChildLists::Change: return DBGrd_Change;
    case ContractChildLists::Settlement: return DBGrd_PayCheck;
    case ContractChildLists::Business: break;
    }
    return DBGrd_Business;
}

// Id is the contract's, not a record's. All four grids must exist, so build() comes first.
void ContractListTabs::showList(ContractChildLists::List list, int id)
{
    // The grids are emptied before the read, the target included, so a failed read cannot leave
    // the rows of an earlier contract standing.
    for (QTableWidget *g : {DBGrd_Progress, DBGrd_Change, DBGrd_PayCheck, DBGrd_Business})
        g->setRowCount(0);
    QString error;
    // No value means that the read failed and is reported; a row set without rows is an ordinary
    // empty list. The contacts made before the first save are passed along, as no contract id can
    // find them yet.
    const std::optional<RowSet> rows = ContractChildLists::load(list, *m_editor->m_kind, id, m_editor->m_pendingContacts, &error);
    if (!rows) {
        Dialogs::info(QStringLiteral("读取数据错误！"));
        return;
    }
    QTableWidget *grid = listGrid(list);
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_editor->m_kind);
    grid->setRowCount(int(rows->size()));
    for (int r = 0; r < rows->size(); ++r) {
        for (int c = 0; c < s.columns.size(); ++c) {
            QString text = rows->text(r, s.columns[c]);
            // Columns whose name starts with a small d are taken for dates and cut to their first
            // ten characters: "2024-03-15 00:00:00" shows as "2024-03-15". Another column named
            // that way would be cut as well.
            if (s.columns[c].startsWith(QLatin1Char('d')))
                text = text.left(10);
            auto *item = new QTableWidgetItem(text);
            // The record's id rides on the item of the first column, where currentListId() looks
            // for it. The rows read must therefore carry iID, whether or not it is a shown column.
            if (c == 0)
                item->setData(Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
            grid->setItem(r, c, item);
        }
    }
    // The first row becomes current, so "编辑" has a record to open at once. After each reload the
    // choice is back on that row, not on the record last edited.
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

// Every list tells when it cannot be read, rather than showing an empty
// grid as if the contract had no records.
void ContractListTabs::LoadProgressList(int Id)
{
    showList(ContractChildLists::Progress, Id);
}

void ContractListTabs::LoadChangeList(int Id)
{
    showList(ContractChildLists::Change, Id);
}

void ContractListTabs::LoadSettlementList(int Id)
{
    showList(ContractChildLists::Settlement, Id);
}

void ContractListTabs::LoadBusinessList(int Id)
{
    showList(ContractChildLists::Business, Id);
}

// Gives 0 when no row is current, as in an empty grid. The callers turn that into their own sign
// for a new record: -1 for the child editors, 0 for the dispatcher.
int ContractListTabs::currentListId(ContractChildLists::List list) const
{
    const QTableWidget *g = listGrid(list);
    const int row = g->currentRow();
    const QTableWidgetItem *item = row >= 0 ? g->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Returns -1 when the module has no route or its editor is no ModuleForm, 0 when the window closes
// without reporting a save, and otherwise the value the modal run reported.
int ContractListTabs::runChildEditor(int childModule, int recordId, const QString &preset)
{
    const EditorRoute *route = WindowRegistry::instance().route(childModule);
    if (!route) {
        FormLauncher::tellNotAvailable(QStringLiteral("editor of module %1").arg(childModule));
        return -1;
    }
    QWidget *w = FormLauncher::createEditor(childModule, route->Editor);
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return -1;
    }
    // The form learns its module, rights, category, record and parent link before rolesApplied()
    // is called and the window runs; a value set later would miss both.
    f->ModuleNo = childModule;
    if (route->Requested)
        f->RequestedModuleNo = childModule;
    f->SortTypeNo = m_editor->SortTypeNo;
    f->RightsText = GroupRights::ofChildModule(childModule);
    f->PresetCategory = preset;
    f->RecordId = recordId;
    // The contract is the child's link of its kind; the other links stay
    // unset.
    FormLauncher::applyParent(f, *route, m_editor->RecordId, m_editor->m_kind->moduleNo);
    f->rolesApplied();
    int saved = 0;
    // The run also releases the window, so neither w nor f may be used after this line.
    FormLauncher::runModalAndRelease(w, &saved);
    return saved;
}

void ContractListTabs::OpenChildRecord(ContractChildLists::List list, bool edit)
{
    if (!edit && m_editor->RecordId <= 0) {
        Dialogs::info(kUnsavedContract);
        return;
    }
    const ContractChildLists::Spec s = ContractChildLists::spec(list, *m_editor->m_kind);
    // Editing with no current row gives 0, which is passed on below as -1 and so opens a new
    // record.
    const int id = edit ? currentListId(list) : 0;
    // The contract's own category as number and name with a bar between: "0102" and "年度" become
    // "0102|年度". A new record starts from it; for "编辑" an empty preset is passed.
    const QString preset = m_editor->Lbl_sSortNo->text() + QLatin1Char('|') + m_editor->Cbb_sSortName->currentText();
    runChildEditor(s.childModule, id > 0 ? id : -1, edit ? QString() : preset);
    // Read again whatever the editor returned, so the list matches the stored records even after a
    // cancelled edit.
    showList(list, m_editor->RecordId);
    if (list == ContractChildLists::Settlement)
        m_editor->RecalcContractSums();
}

void ContractListTabs::SBtn_BusinNewClick()
{
    // The highest contact id is noted before the window opens, but only for an unsaved contract.
    // Once open() returns, the unlinked contacts after that id are taken as made here: with 120
    // noted, the search starts behind 120.
    const int before = m_editor->RecordId > 0 ? 0 : ContractChildLists::lastContactId();
    // An unsaved contract is passed as parent 0, and record 0 asks for a new contact, whereas
    // runChildEditor() uses -1 for that.
    ModuleDispatcher().open({.ParentId = m_editor->RecordId > 0 ? m_editor->RecordId : 0,
                             .UserId = session().LoginUserId,
                             .UserName = session().CurrentUserName,
                             .ModuleNo = Module::BusinessContact,
                             .RecordId = 0,
                             .ParentModuleNo = m_editor->m_kind->moduleNo,
                             .ShowMode = 0});
    // A contact made for a contract not yet saved is linked by its save.
    if (m_editor->RecordId <= 0)
        m_editor->m_pendingContacts += ContractChildLists::unlinkedContactsAfter(*m_editor->m_kind, before);
    LoadBusinessList(m_editor->RecordId);
    m_editor->RecalcContractSums();
}

void ContractListTabs::SBtn_BusinEditClick()
{
    // With no contact listed, a saved contract's "编辑" opens a new contact
    // under it; an unsaved one's opens only a contact it lists.
    const int id = qMax(0, currentListId(ContractChildLists::Business));
    // Past this point an unsaved contract has a contact from its list, which is why nothing is
    // added to m_pendingContacts below.
    if (id == 0 && m_editor->RecordId <= 0)
        return;
    ModuleDispatcher().open({.ParentId = m_editor->RecordId > 0 ? m_editor->RecordId : 0,
                             .UserId = session().LoginUserId,
                             .UserName = session().CurrentUserName,
                             .ModuleNo = Module::BusinessContact,
                             .RecordId = id,
                             .ParentModuleNo = m_editor->m_kind->moduleNo,
                             .ShowMode = 0});
    LoadBusinessList(m_editor->RecordId);
    m_editor->RecalcContractSums();
}

