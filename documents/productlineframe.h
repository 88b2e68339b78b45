#pragma once
#include "linesaveargs.h"
#include "productline.h"

#include <recordstore.h>

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class ProductLineModel;

// The panel of product lines that every document with products embeds: a
// grid over the line model, in-place editors for quantities and prices, the
// pick and delete buttons and the totals with the currency. The classic
// mode shows sixteen fixed columns (lines from grid row 4), the extended
// mode the columns of its column list (lines from grid row 1).
class ProductLineFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ProductLineFrame(QWidget *parent = nullptr);

    ProductLineModel *lines() const { return m_model; }
    // The grid the lines are shown in (the tick list copies it).
    QTableWidget *grid() const { return SG_Main; }

    // Set by the host before the operations.
    int ModuleNo = 0;
    int ShowCost = 0;
    QString RightsText;
    int CustomerId = 0;
    int CustomerModuleNo = 0;
    // State of the grid.
    int LastRow = 3;
    int CurrentRow = -1;
    int UnshippedEditable = -1;
    QString EditOldValue;

    // Classic mode.
    void InitClassicGrid(int Tag, int Kind);
    // False when the document's lines could not be read (the user has
    // been told).
    bool BindDocument(int DocumentId, int ModuleNo, const QString &LineTable);
    void LoadLines(int SourceId, int SourceModuleNo, int LoadMode, const QString &SourceTable);
    // False when nothing was written (the user has been told); the host
    // then does not go on.
    bool SaveLines(int DocumentId, int ModuleNo, const QString &Reserve2, const QDateTime &Date,
                   const QString &SortName, const QString &SortNo, const QString &SortInfo,
                   const QString &LineTable, int LineModuleNo);
    bool CanSaveLines() const { return true; }
    // The same without telling the user: what a document's save writes
    // inside its own transaction, the window telling the outcome after.
    StoreResult writeLines(const LineSaveArgs &args);
    int LayoutClassicGrid(int LayoutCode, int FixHeader);
    void SetPriceColumns(int Mode);
    void RecalcTotals(int Row);

    // The posted quantities of every line become 0 (a bill opened unposted
    // counts its lines in full at its first posting): classic Column 1,
    // extended Column 3; other columns change nothing.
    void ClearPostedQuantities(int Column);
    void ClearPostedQuantitiesExtended(int Column);
    // Sales bills: Action 1 lets the unshipped quantities be edited, -1
    // locks them again, 2 stores them (saved lines of a sales bill, up to
    // the first unsaved one, in one transaction) and locks.
    void EditUnshippedQuantities(int ModuleNo, int Action);

    // Both modes.
    void GetTotal(int Index, QString &Text) const;
    // Documents whose lines have no currency of their own hide the choice.
    void SetCurrencyVisible(bool Visible);
    void ConvertExchangeRate(int Direction, double Rate);
    void SBtn_AddProClick();
    void SBtn_DelClick();

    // Extended mode.
    void InitExtendedGrid(const QString &LineTable, int LineModuleNo, int Reset);
    void BuildColumnCatalogue(QTreeWidget *Columns);
    void LayoutExtendedGrid(QTableWidget *Grid, QTreeWidget *Columns);
    // False when the lines could not be read (the user has been told).
    bool LoadLinesExtended(int SourceId, int SourceModuleNo, int LoadMode, const QString &SourceTable);
    bool SaveLinesExtended(int DocumentId, int ModuleNo, const QString &Reserve2, int Flag, const QDateTime &Date,
                           const QString &SortName, const QString &SortNo, const QString &SortInfo,
                           const QString &LineTable, int LineModuleNo);
    // Grid, when it is this frame's grid, is read back first: the host has
    // written lines into it (the tick list).
    void RecalcTotalsExtended(QTableWidget *Grid, QTreeWidget *Columns, int Mode);
    void OpenQuickSearch();

    // Grid row of a line and the line of a grid row (-1 when none).
    int firstLineRow() const;
    int lineOfRow(int row) const;

signals:
    // A line cell was changed through the in-place editors (not by a pick,
    // a deletion, a load or a price conversion).
    void cellEdited();
    // The product picker handed back its lines.
    void productsPicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLines();
    // The title row (and the extended grid's hint in an empty document).
    void showTitles();
    void showTotals();
    void widenColumnsToTexts();
    // Money columns as wide as the widest amount.
    void fitMoneyColumns();
    void fillRow(int row);
    void takeLinesFromGrid();
    void placeEditor(QLineEdit *editor, int row, int column);
    void hideEditors();
    void SG_MainSelectCell(int row, int column);
    void commitEditor(QLineEdit *editor, bool refuseAloud);
    // Puts the edited line back as it was when the editor opened.
    void restoreEditedLine(QLineEdit *editor, int line, const QString &field);
    bool editorKey(QLineEdit *editor, int key);
    QString fieldOfColumn(int column) const;
    void syncModel();
    void fillCurrencies();

    ProductLineModel *m_model;
    QFrame *Pnl_ProLit;
    QTableWidget *SG_Main;
    QLineEdit *Edt_Input;
    QLineEdit *SpEdt_Number;
    QLineEdit *Edit_SZINPUt;
    QLineEdit *SpEdt_SZIn;
    QWidget *Pnl_BotEdit;
    QToolButton *SBtn_AddPro;
    QToolButton *SBtn_Del;
    QComboBox *CBB_MoneyType;
    QLabel *Label1;
    QLineEdit *Edt_fTotalNumber;
    QLabel *Lbl_Total;
    QLineEdit *Edt_fTotalMoney;
    QLabel *Lbl_DisTotal;
    QLineEdit *Edt_fRealTotalMoney;
    QWidget *Pnl_TitleSet;
    QTreeWidget *LV_ListTitleSet;
    bool m_showing = false;
    // The line under the in-place editor as it was when the editor opened.
    ProductLine m_lineBeforeEdit;
    bool m_moneyTotalsShown = true;
};
