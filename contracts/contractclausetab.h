#pragma once
#include <QObject>

class ClauseGrid;
class ContractForm;
class QCheckBox;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The contract editor's clause tab: the contract's clauses in their grid,
// the text of the chosen one below, and the commands that import, edit,
// delete, move and store them. Only an unlocked, saved contract takes
// changes.
class ContractClauseTab : public QObject
{
    Q_OBJECT
public:
    explicit ContractClauseTab(ContractForm *editor);

    // The tab, first of the editor's pages.
    void build();

    // Id -2 keeps the clauses shown as new ones (a new contract keeping
    // them); otherwise the grid is set up and, for a saved contract, loaded.
    void LoadClauses(int Id);
    // Writes every clause row (all or nothing); false, told, when it fails.
    bool SaveClauses(int Id);
    void SBtn_ItemsSavClick();
    void SBtn_ItemsAddClick();
    void SBtn_NewItemTKClick();
    void SBtn_EditItemTKClick();
    void SBtn_ItemsDelClick();
    void MoveClause(int Direction);
    void Sbnt_zTkRhClick();
    void Sbnt_jTkRhClick();
    void SG_MainSelectCell(int row, int column);

    QWidget *TaSPayInfo = nullptr;
    ClauseGrid *SG_Main = nullptr;
    QPlainTextEdit *Mm_sItems = nullptr;
    QToolButton *SBtn_ItemsSav = nullptr;
    QCheckBox *CHB_NewAndConlit = nullptr;
    QToolButton *SBtn_ItemsAdd = nullptr;
    QToolButton *SBtn_NewItemTK = nullptr;
    QToolButton *SBtn_EditItemTK = nullptr;
    QToolButton *SBtn_ItemsDel = nullptr;
    QToolButton *SBtn_MovUp = nullptr;
    QToolButton *SBtn_MovDown = nullptr;
    int ClauseRow = -1;
    int ClauseCol = -1;

private:
    bool clauseCommandRefused();
    void clausesChanged();

    ContractForm *m_editor;
};
