#pragma once
#include "relatedpickerpages.h"
#include "listpager.h"
#include "relatedpickerquery.h"

#include <QDialog>
#include <QStringList>
#include <moduleform.h>
#include <relatedpickersetup.h>
#include <relatedrecordpicker.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QTreeWidget;

// "信息选择": picks one record of a module that the edited module refers
// to, for a linked field of the generic edit window. The records are
// listed under the source module's category tree, searched by a chosen
// column, in three display modes (quick view with all rows, a paged grid
// with fixed columns, a paged list with tips); the quick view chooses.
// The search text is bound, the rows are limited to the category subtree
// granted to the user's group, and the colour scheme follows the list
// window's "qvfListColor" without writing it.
class RelatedPickerDialog : public QDialog, public ModuleForm, public RelatedRecordPicker
{
    Q_OBJECT
public:
    explicit RelatedPickerDialog(QWidget *parent = nullptr);
    ~RelatedPickerDialog() override;

    enum Style { QuickView = 0, FixedColumns = 1, TipList = 2 };

    void setup(const RelatedPickerSetup &setup) override;
    QString chosenText() const override { return m_chosenText; }
    int chosenId() const override { return m_chosenId; }
    int sourceModule() const override { return m_setup.SourceModuleNo; }

    // Entry points of the window, also driven by tests.
    void ShowRecordsOfNode(int nodeIndex);       // a click on a tree node
    void Search(const QString &text, bool fuzzy); // "查询"
    void NextPage();
    void PreviousPage();
    void SetStyle(int style);
    void ChangeSourceModule(int comboIndex);
    // Makes row (of the quick view) the choice; Accept closes with OK.
    void ChooseRow(int row, bool accept);

    int MatchingRows = 0;
    int ShownRows = 0;
    QString StatusText;

    QComboBox *CBB_TableNameAli = nullptr;
    QComboBox *Cbb_Field = nullptr;
    QLineEdit *Edt_Find = nullptr;
    QRadioButton *RB_Fuzzy = nullptr;
    QTreeWidget *TV_Left = nullptr;
    QTableView *DBG_Main = nullptr;
    QTableWidget *SG_Main = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QSpinBox *SEdt_PageSize = nullptr;
    QSpinBox *SEdt_FixedCols = nullptr;
    QToolButton *SBtn_Prior = nullptr;
    QToolButton *SBtn_Next = nullptr;
    QWidget *Pnl_Find = nullptr;
    QToolButton *SBtn_CloseFind = nullptr;   // hint "关闭查询"
    QToolButton *SBtn_CloseTree = nullptr;   // hint "关闭导航树"

    // The scheme's fixed colour for a "qvfListColor" value.
    static QColor schemeColour(const QString &value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void loadSource();
    void buildTree();
    void buildColumns();
    void runQuery();
    void fillPage();
    void readSpins();
    void showCategorised();
    // Sets the last query's condition again for a page turn; false (after
    // the refusal) when a category page has no node.
    bool repeatCondition();
    QStringList codes() const { return m_codes; }

    RelatedPickerSetup m_setup;
    RelatedPickerQuery m_query;
    ListPager m_pager;
    QSqlQueryModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_status[4] = {nullptr, nullptr, nullptr, nullptr};
    QStringList m_codes;
    QStringList m_columns;   // display column, then sSortName
    QStringList m_titles;
    int m_style = QuickView;
    RelatedPickerPages m_pages;
    QString m_chosenText;
    int m_chosenId = 0;
    bool m_shown = false;
    int m_node = -1;             // the node of the last category query
    bool m_lastWasSearch = false;
};
