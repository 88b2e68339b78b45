#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <reportdocument.h>

class QAbstractItemView;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class ListPrintTab;
class ListWindowHost;
struct ListColumn;

// Printing and exporting what the module list window shows, in each of its
// display styles: the DB grid as a grid report (title, page header and
// footer from the "打印" tab), the fixed-column grid and the list view as
// form reports (the print caption as page header, page numbers in the
// footer), the statistics page as its chart and table; exports go to .xlsx.
// The preview is restricted (no saving, no export) without the export right.
class ListPrintExport : public QObject
{
    Q_OBJECT
public:
    // The window's controls that printing reads or adds to.
    struct Controls
    {
        QWidget *Pnl_Right;              // the settings panel, gets the "打印" tab
        QPlainTextEdit *Mm_PrSetCapt;    // the print caption
        QWidget *Pnl_CenterTop;          // gets the print and export buttons
        QToolButton *TBtn_Print;         // its menu gets the print commands
        QToolButton *TBtn_Export;
        QMenu *PMN_MainList;
        QTabWidget *TabC_ListOrChart;    // the list or the statistics page
        QStackedWidget *Nb_Main;         // the page of the display style shown
        QTableView *DB_Main;
        QTableWidget *SG_Main;
        QTreeWidget *LV_Main;
        QTreeWidget *TV_Left;            // the category tree names the export
    };

    // Adds the print and export commands and the "打印" tab to the window.
    ListPrintExport(ListWindowHost *window, const Controls &controls);

    void PrintList();
    void ExportList();
    // The DB grid's rows to a workbook; nothing when the list is empty.
    bool ExportDatasetToExcel(const QString &name);
    // The report PrintList previews for the current display style.
    ReportDocument listReport();
    QString exportName() const;

    // "打印" of the related grid below the list: needs iPrint, previews the
    // grid with the tab caption as title; restricted unless iExport is 1.
    static void PrintRelatedGrid(QAbstractItemView *grid, const QString &tabCaption, int iPrint, int iExport,
                                 QWidget *parent);
    static ReportDocument relatedGridReport(QAbstractItemView *grid, const QString &tabCaption);

    // "导出文本" of a list: its titles and rows as tab-separated lines,
    // shown in the plain-text print window (to print, save or copy).
    static QString listText(const class QTreeWidget *view);
    static void ExportListText(const QTreeWidget *view);

    // How a list column is written to a workbook (WorkbookWriter::Kind).
    static int workbookKind(const ListColumn &c);

    ListPrintTab *TabS_Print = nullptr;

private:
    bool exportRight() const;
    QList<int> columnKinds(bool leadingNumber) const;

    ListWindowHost *w;
    Controls m_ui;
};
