#pragma once
#include "contractchildlists.h"

#include <QObject>

class ContractForm;
class QLabel;
class QTableWidget;
class QWidget;

// The contract editor's tabs of the records kept under the contract:
// progress, changes, settlements and business contacts, one list shown at
// a time, each record edited in its own window.
class ContractListTabs : public QObject
{
    Q_OBJECT
public:
    explicit ContractListTabs(ContractForm *editor);

    // The four tabs, after the products.
    void build();

    void LoadProgressList(int Id);
    void LoadChangeList(int Id);
    void LoadSettlementList(int Id);
    void LoadBusinessList(int Id);
    // "增加" (edit false) and "编辑" of the progress, change and settlement
    // tabs: the child editor of the current row or of a new record.
    void OpenChildRecord(ContractChildLists::List list, bool edit);
    void SBtn_BusinNewClick();
    void SBtn_BusinEditClick();
    // Runs the editor of a record kept under the contract (recordId -1: a
    // new one); what its save reported.
    int runChildEditor(int childModule, int recordId, const QString &preset);

    QWidget *TaS_Progress = nullptr;
    QWidget *TbS_ConChange = nullptr;
    QWidget *Tas_Pay = nullptr;
    QWidget *Pnl_Pay = nullptr;
    QLabel *Lbl_PayNotAllowed = nullptr;
    QWidget *TaS_Business = nullptr;
    QTableWidget *DBGrd_Progress = nullptr;
    QTableWidget *DBGrd_Change = nullptr;
    QTableWidget *DBGrd_PayCheck = nullptr;
    QTableWidget *DBGrd_Business = nullptr;

private:
    QWidget *buildListTab(ContractChildLists::List list, const char *tabName, QTableWidget *&grid,
                          const char *gridName);
    QTableWidget *listGrid(ContractChildLists::List list) const;
    // Fills the list's grid and empties the other lists' grids: one list
    // is shown at a time.
    void showList(ContractChildLists::List list, int id);
    int currentListId(ContractChildLists::List list) const;

    ContractForm *m_editor;
};
