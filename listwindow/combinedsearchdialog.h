#pragma once
#include "combinedcondition.h"

#include <QDialog>
#include <QSet>
#include <combinedqueryform.h>
#include <moduleform.h>

class QComboBox;
class QDateEdit;
class QTableWidget;
class QToolButton;

// The combined-condition search: rows of a bracketed column, operator and
// value joined by "并且" or "或者". On OK it leaves the condition (with its
// values bound by name) and the saved rows.
class CombinedSearchDialog : public QDialog, public ModuleForm, public CombinedQueryForm
{
    Q_OBJECT
public:
    explicit CombinedSearchDialog(QWidget *parent = nullptr);
    ~CombinedSearchDialog() override;

    void FormShow();
    // Sets a grid up afresh: one empty condition row; the width of its seven
    // visible columns.
    int InitConditionGrid(QTableWidget *grid);
    void LoadSearchFields(int moduleNo);
    void FillValueList(QComboBox *combo, int typeId);
    // The condition of the grid's rows; false (after a message) when a row
    // cannot be built.
    bool BuildCondition(QTableWidget *grid, QTableWidget *workGrid, QString &where);
    void RestoreConditionText(const QString &text, QTableWidget *grid);

    // Commands, as the buttons run them.
    void SaveClick();
    void NewClick();
    void selectRow(int row);   // 0-based grid row
    void chooseColumn(int index);
    void chooseOperator(const QString &word);
    void typeValue(const QString &text);
    void chooseDate(const QDate &date);
    void chooseLogic(const QString &word);

    QList<CombinedRow> rows() const;

    QTableWidget *SG_Main = nullptr, *SG_Main2 = nullptr;
    QComboBox *CbB_ListTitleTextSet = nullptr, *CbB_ListTitleFieldSet = nullptr, *CBB_FormulaTxt = nullptr,
              *CbB_SearchTxt = nullptr, *CBB_LogicTxt = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QToolButton *SBtn_New = nullptr, *SBtn_Save = nullptr, *SBtn_Close = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void placeEditors();
    void setCell(int row, int col, const QString &text);
    QString cell(int row, int col) const;
    void refillOperators(const QString &field);
    void showDatePicker(bool on);
    QString rowLabel() const;
    void prompt(const QString &what);
    void setValueFilter(const QString &field);

    int m_row = -1;
    bool m_shown = false;
    bool m_filling = false;
    QSet<QString> m_allowed;
};
