#pragma once
#include "productmodules.h"
#include "productsearch.h"

#include <productline.h>

#include <QDialog>
#include <QList>
#include <QStringList>
#include <moduleform.h>
#include <productpickerform.h>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class CategoryComboBox;

// The product picker: finds products in the catalogue and collects them as
// lines of the calling document (its line grid, SG_Main, is a copy of the
// document's and goes back on "确定"). Opened with ModuleNo 7003 it only
// browses: the list, its commands and the stock analysis.
class ProductPicker : public QDialog, public ModuleForm, public ProductPickerForm
{
    Q_OBJECT
public:
    explicit ProductPicker(QWidget *parent = nullptr);
    ~ProductPicker() override;

    QTableWidget *lineGrid() override { return SG_Main; }

    // State of the window.
    QString ModuleRights;
    QString ProductRights;
    int CategoryModuleNo = 7003;
    int SearchKind = 1;
    int SelectedRow = -1;
    ProductSearch Search;

    // Operations.
    int SearchRecords(const QString &SearchText, const QString &OrderField, int SearchKind);
    void LoadCategoryCombo(int CategoryModuleNo, int TypeId);
    void LayoutColumns(int LayoutCode);
    void LayoutExtendedList();
    void AddSelectedRecord();
    void RecalcTotals(int Row);
    void RecalcTotalsExtended(int Mode);
    void LayoutHistoryColumns();
    bool LoadPriceHistory(const QString &ProductNo, int CustomerId, int ModuleNo, int CustomerModuleNo);
    void SBtn_DelClick();
    void SBtn_SearchClick();
    void SBtn_ProCJ_FxClick();
    void SBtn_AddProClick();
    void SBtn_EditProClick();
    void PMN_Top_CopyClick();
    void SBtn_SaveSetPoClick();
    // "确定": the saved clause lines taken off the grid are deleted (all or
    // none), then the window closes with the picked lines; a failed delete
    // is told and the window stays.
    void sBtn_OKClick();

    // The totals of the page "合计" as shown.
    QString totalText(int which) const;   // 0 quantity, 1 amount, 2 discounted
    int listRowCount() const;
    // The value of a field in a row of the product list.
    QString listValue(int row, const QString &field) const;
    void selectListRow(int row);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A line's amount: quantity times price, as the texts show them.
    static QString amountOf(const QString &quantity, const QString &price);
    // A picked line as the totals read it, and the totals of the lines.
    static ProductLine totalledLine(const QString &quantity, const QString &amount, const QString &discounted);
    void showTotals(const QList<ProductLine> &lines);
    void buildWindow();
    void formShow();
    bool extended() const;
    int firstLineRow() const { return extended() ? 1 : 4; }
    bool browsing() const { return ModuleNo == 7003; }
    bool clauses() const { return PickMode == ProductModules::PickClauses; }
    void showClauses();
    void layoutClauseColumns();
    void addClause(int listRow);
    // A new last row of the classic grid, numbered; its grid row.
    int appendClassicRow();
    void addClassic(int listRow);
    void addExtended(int listRow);
    int extendedColumn(const QString &field) const;
    // The list's columns in this order with their titles and widths (not
    // shown: width 0); the columns not named are hidden.
    struct ListColumn
    {
        const char *field;
        const char *title;
        int width;
        bool shown = true;
    };
    void placeListColumns(const QList<ListColumn> &columns);
    void hideEditors();
    void stretchNameColumns();
    void selectCell(int row, int column);
    void leaveEditor(bool write);
    void editorKey(int key);
    void openProductEditor(int recordId);
    void showPriceHistory();
    void fillRowColours();

    bool m_shown = false;
    QList<qint64> m_removedClauses;   // saved clause lines taken off the grid
    QStringList m_listFields;
    QString m_editOld;
    // Refuses typed text that takes the edited line beyond the limit of
    // stored amounts, telling the user: the editor gets back the cell's
    // value as it opened. False when the text is within it.
    bool refuseTooLarge(QLineEdit *editor, const QString &typed);

    QLineEdit *Edt_Search;
    QToolButton *SBtn_Search;
    QRadioButton *RBtn_Dark;
    QRadioButton *RBtn_Exact;
    QToolButton *SBtn_Refresh;
    QLabel *Lbl_Category;
    CategoryComboBox *CBB_sSortName;
    QCheckBox *ChB_RelWareh;
    QLabel *Lbl_sReserve1;
    QComboBox *Edit_sReserve1;
    QCheckBox *ChB_UnAutoshowList;
    QToolButton *SBtn_AddPro;
    QToolButton *SBtn_EditPro;
    QLabel *Lbl_CounPro;
    QLabel *Lbl_sSortNo;
    QTableWidget *DBGrid1;
    QMenu *PMN_Top;
    QAction *PMN_Top_Select;
    QAction *PMN_Top_AddPro;
    QAction *PMN_Top_EditPro;
    QFrame *Pnl_ExtraInfo;
    QLabel *Lbl_FxNo;
    QLabel *Lbl_FxNow;
    QLabel *Lbl_FxIn;
    QLabel *Lbl_FxOut;
    QLabel *Lbl_FxRest;
    QToolButton *SBtn_ProCJ_Fx;
    QWidget *Pnl_Lines;
    QTabWidget *PCtr_ProLit;
    QTableWidget *SG_Main;
    QWidget *Pnl_Del;
    QToolButton *SBtn_Del;
    QTableWidget *DBG_prolitHis;
    QTabWidget *PCtr_Set;
    QLabel *Lbl_TotalNumber;
    QLabel *Lbl_TotalMoney;
    QLabel *Lbl_RealTotalMoney;
    QLabel *Lbl_TotalMoneyCaption;
    QLabel *Lbl_RealTotalCaption;
    QComboBox *CBB_NumberMask;
    QComboBox *CBB_MoneyMask;
    QToolButton *SBtn_SaveSetPo;
    QLineEdit *Edt_Input;
    QLineEdit *SpEdt_SZIn;
    QLineEdit *Edit_SZINPUt;
    QWidget *StatusBar1;
    QLabel *Lbl_Hint;
    QToolButton *sBtn_OK;
    QToolButton *sBtn_Close;
    QTreeWidget *LV_ListTitleSet;
};
