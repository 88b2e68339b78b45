// The contract editor's clause tab: the grid of the contract's clauses
// with the memo of the chosen one, and its commands.
#include "contractclausetab.h"

#include "clausegrid.h"
#include "contractclauses.h"
#include "contractform.h"
#include "contractlisttabs.h"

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
#include <formlauncher.h>
#include <grouprights.h>
#include <moduleform.h>
#include <productmodules.h>
#include <session.h>
#include <waitcursor.h>
#include <windowregistry.h>
#include <rights.h>
#include <productlinepicker.h>

namespace {
// Right numbers checked against the editor's RightsText: 12 for storing and importing clauses, 13
// for deleting them.
const int ClauseEditRight = 12;
const int DeleteRight = 13;
// The amount handed to growRows() by the + and - buttons, and once after each load or import.
const int RowStep = 18;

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

// The editor is the QObject parent and so deletes this object. The widgets exist only after
// build(), which must run before any method that touches the grid or the buttons.
ContractClauseTab::ContractClauseTab(ContractForm *editor) : QObject(editor), m_editor(editor)
{
}

// Needs the editor's PageContract_Edit to exist already, as the new page is created in it. The +
// and - buttons get no member because nothing enables or disables them later.
void ContractClauseTab::build()
{
    // The clauses: grid, memo of the selected clause, commands.
    TaSPayInfo = new QWidget(m_editor->PageContract_Edit);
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
    // Index 0 puts the clauses first, whatever pages were added before.
    m_editor->PageContract_Edit->insertTab(0, TaSPayInfo, QStringLiteral("条款"));

    connect(SBtn_ItemsAdd, &QToolButton::clicked, this, &ContractClauseTab::SBtn_ItemsAddClick);
    connect(SBtn_NewItemTK, &QToolButton::clicked, this, &ContractClauseTab::SBtn_NewItemTKClick);
    connect(SBtn_EditItemTK, &QToolButton::clicked, this, &ContractClauseTab::SBtn_EditItemTKClick);
    connect(SBtn_ItemsDel, &QToolButton::clicked, this, &ContractClauseTab::SBtn_ItemsDelClick);
    connect(SBtn_MovUp, &QToolButton::clicked, this, [this] { MoveClause(0); });
    connect(SBtn_MovDown, &QToolButton::clicked, this, [this] { MoveClause(1); });
    connect(SBtn_ItemsSav, &QToolButton::clicked, this, &ContractClauseTab::SBtn_ItemsSavClick);
    connect(grow, &QToolButton::clicked, this, &ContractClauseTab::Sbnt_zTkRhClick);
    connect(shrink, &QToolButton::clicked, this, &ContractClauseTab::Sbnt_jTkRhClick);
    // The signal also carries the previous cell; the lambda takes just the new row and column.
    connect(SG_Main, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        SG_MainSelectCell(row, column);
    });
    // A double-click anywhere in the grid is "编辑" on the selected clause;
    // below the clauses the selection stays as it was.
    ClickWatcher::onDoubleClick(SG_Main, ClickWatcher::Beside::KeepCurrent,
                                [this](const QModelIndex &) { SBtn_EditItemTKClick(); });
}

void ContractClauseTab::LoadClauses(int Id)
{
    // Only the id cells change: with 0 in each, the next save inserts every clause as a new record
    // under the new contract instead of updating those of the old one. Returning before setUp()
    // leaves the shown rows in place.
    if (Id == -2) {
        for (int r = ContractClauses::FirstRow; r <= SG_Main->lastRow(); ++r)
            SG_Main->setCell(r, ContractClauses::IdCell, QStringLiteral("0"));
        return;
    }
    SG_Main->setUp();
    // The remembered cell belonged to the rows just replaced. With -1, edit and delete ask for a
    // choice and MoveClause() does nothing until a clause is selected again.
    ClauseRow = -1;
    ClauseCol = -1;
    SBtn_MovUp->setEnabled(false);
    SBtn_MovDown->setEnabled(false);
    SBtn_ItemsSav->setEnabled(true);
    if (Id > 0) {
        const std::optional<QList<ContractClauses::Row>> rows = ContractClauses::load(*m_editor->m_kind, Id);
        if (!rows) {
            Dialogs::dbError(QStringLiteral("访问数据库出现错误"));
            return;
        }
        SG_Main->setClauses(*rows);
    }
    SG_Main->growRows(RowStep);
}

// Checks neither lock nor rights; SBtn_ItemsSavClick() does that before calling it. Id must be the
// saved contract's, because every clause row is linked to it.
bool ContractClauseTab::SaveClauses(int Id)
{
    QList<ContractClauses::Row> rows = SG_Main->clauses();
    const StoreResult r = ContractClauses::save(*m_editor->m_kind, Id, m_editor->Edt_sNo->text(), rows);
    if (!r.ok()) {
        Dialogs::error(r.text, QStringLiteral("错误"));
        return false;
    }
    // Hands the written rows back to the grid with their new ids; without them a second save would
    // insert the same clauses again.
    SG_Main->takeSaved(rows);
    return true;
}

// True means the command must stop. The lock is asked first, and the check for an unsaved contract
// runs only when the lock does not refuse.
bool ContractClauseTab::clauseCommandRefused()
{
    return m_editor->refuseWhenLocked() || m_editor->refuseUnsaved();
}

void ContractClauseTab::SBtn_ItemsSavClick()
{
    if (clauseCommandRefused() || !Rights::check(m_editor->RightsText, ClauseEditRight, false))
        return;
    WaitCursor wait;
    if (SaveClauses(m_editor->RecordId)) {
        m_editor->Lbl_SaveHit->setText(QStringLiteral("合同条款已保存"));
        m_editor->Lbl_SaveHit->show();
    }
}

void ContractClauseTab::SBtn_ItemsAddClick()
{
    if (clauseCommandRefused() || !Rights::check(m_editor->RightsText, ClauseEditRight, false))
        return;
    // Only a purchase contract passes its supplier; a sales contract, or a negative parent id,
    // gives 0.
    const int partner = m_editor->m_kind->sales ? 0 : qMax(0, m_editor->parentId(Module::Supplier));
    const int last = ProductLinePicker::pick(partner, m_editor->m_kind->moduleNo, m_editor->m_kind->moduleNo, ProductModules::PickClauses, 0,
                                          QStringLiteral("tjConBaseItems"), m_editor->m_kind->clauseTable, SG_Main, 0);
    // A negative result ends the import with the grid and the stored clauses untouched.
    if (last < 0)
        return;
    // Fits each row to its text first, so that growRows() adds its step to the fitted height.
    for (int r = ContractClauses::FirstRow; r < SG_Main->rowCount(); ++r)
        SG_Main->resizeRowToContents(r);
    SG_Main->growRows(RowStep);
    // Imported clauses are stored at once, through the save command, which repeats the lock and
    // rights checks.
    if (SG_Main->clauseCount() > 0)
        SBtn_ItemsSavClick();
}

// Reads the clauses back from the database, since the child editor works on the stored records.
// This drops the selection and replaces whatever the grid held unsaved, so store such cells first
// if they must survive.
void ContractClauseTab::clausesChanged()
{
    LoadClauses(m_editor->RecordId);
}

void ContractClauseTab::SBtn_NewItemTKClick()
{
    if (clauseCommandRefused())
        return;
    // The id -1 asks for a new clause. The reload follows however the editor was closed.
    m_editor->lists()->runChildEditor(m_editor->m_kind->clauseModule, -1, QString());
    clausesChanged();
}

void ContractClauseTab::SBtn_EditItemTKClick()
{
    if (clauseCommandRefused())
        return;
    if (ClauseRow < ContractClauses::FirstRow) {
        Dialogs::info(QStringLiteral("请选择要编辑的条款!"));
        return;
    }
    const int id = SG_Main->cell(ClauseRow, ContractClauses::IdCell).trimmed().toInt();
    // A grid row not yet stored has an id of 0 or blank, so the editor opens for a new clause
    // instead.
    m_editor->lists()->runChildEditor(m_editor->m_kind->clauseModule, id > 0 ? id : -1, QString());
    clausesChanged();
}

void ContractClauseTab::SBtn_ItemsDelClick()
{
    // Only the lock is tested here, not whether the contract is saved, so clauses that exist just
    // in the grid can be removed too.
    if (m_editor->refuseWhenLocked())
        return;
    // The selection may also lie below the last clause, as SG_MainSelectCell() records any row,
    // hence the upper bound.
    if (ClauseRow < ContractClauses::FirstRow || ClauseRow > SG_Main->lastRow()) {
        Dialogs::info(QStringLiteral("请选择要删除的条款!"));
        return;
    }
    if (!Rights::check(m_editor->RightsText, DeleteRight, false))
        return;
    if (!Dialogs::okOrCancel(QStringLiteral("你确定要删除吗?删除后不可恢复!\"是\"-删除,\"否\"-取消"),
                             QStringLiteral("提示"), true))
        return;
    const int id = SG_Main->cell(ClauseRow, ContractClauses::IdCell).trimmed().toInt();
    // The stored record goes first: if that fails, the row stays in the grid and still matches the
    // table. A row without an id has nothing to delete there.
    if (id > 0) {
        const StoreResult r = ContractClauses::remove(*m_editor->m_kind, id);
        if (!r.ok()) {
            Dialogs::info(r.text);
            return;
        }
    }
    SG_Main->removeClause(ClauseRow);
    // The index now points at the clause that moved up, unless the last one was removed. With
    // clauses in rows 4 to 6, removing row 6 selects row 5; removing the only clause leaves -1.
    if (ClauseRow > SG_Main->lastRow())
        ClauseRow = SG_Main->lastRow() >= ContractClauses::FirstRow ? SG_Main->lastRow() : -1;
    SG_Main->setFocus();
}

// Direction is 0 for up and 1 for down, as the two buttons pass it.
void ContractClauseTab::MoveClause(int Direction)
{
    if (ClauseRow < ContractClauses::FirstRow)
        return;
    const int moved = SG_Main->moveClause(ClauseRow, Direction);
    // No column chosen yet means the text cell.
    const int column = ClauseCol >= 0 ? ClauseCol : ContractClauses::TextCell;
    SG_Main->setCurrentCell(moved, column);
    // Qt emits currentCellChanged only when the current cell really changes, so this direct call
    // brings the memo and the move buttons up to date in either case.
    SG_MainSelectCell(moved, column);
}

void ContractClauseTab::Sbnt_zTkRhClick()
{
    SG_Main->growRows(RowStep);
}

void ContractClauseTab::Sbnt_jTkRhClick()
{
    // A negative step takes back what one press of + adds.
    SG_Main->growRows(-RowStep);
}

void ContractClauseTab::SG_MainSelectCell(int row, int column)
{
    // The row is recorded even above the first clause, so that the commands' own checks refuse it;
    // the memo and the buttons then stay as they were.
    ClauseRow = row;
    ClauseCol = column;
    if (row < ContractClauses::FirstRow)
        return;
    Mm_sItems->setPlainText(SG_Main->cell(row, ContractClauses::TextCell));
    // With clauses in rows 4 to 6, row 4 can only move down, row 6 only up, and row 5 both ways.
    SBtn_MovDown->setEnabled(row < SG_Main->lastRow());
    SBtn_MovUp->setEnabled(row > ContractClauses::FirstRow);
}
