/*
 * Wires print and export commands into the list window and turns the view on screen into a report
 * document or an .xlsx workbook. Printing runs from PrintList through listReport, which picks the
 * source widget by display mode, to the preview, whose mode depends on the export right. Exporting
 * runs from ExportList either to the shared grid and list view exporters or to
 * ExportDatasetToExcel, which builds the table itself. Both paths read the same host window and
 * control pointers, and both load the model's remaining rows before using the DB grid. The related
 * grid and plain-text functions are static and work only on what they are passed.
 */
#include "listprintexport.h"

#include "listdisplaymodes.h"
#include "listprinttab.h"
#include "listrowsmodel.h"
#include "liststatisticspane.h"
#include "listwindowhost.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <clock.h>
#include <dialogs.h>
#include <filechooser.h>
#include <formreport.h>
#include <reportcommands.h>
#include <reportpreview.h>
#include <rightsstring.h>
#include <session.h>
#include <waitcursor.h>
#include <workbookwriter.h>
#include <rights.h>
#include <windowopeners.h>
#include <listexport.h>

namespace {
// Makes a tool button owned by parent. The caller still has to put it into a layout and connect
// its clicked signal.
QToolButton *flat(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}
} // namespace

// The host widget is the QObject parent, so this object dies with the window. The pointers in
// controls are copied, not owned, and most are used without a null check, so they must be set and
// must outlive this object.
ListPrintExport::ListPrintExport(ListWindowHost *window, const Controls &controls)
    : QObject(window->hostWidget()), w(window), m_ui(controls)
{
    // The "打印" tab takes the caption box's place in the settings panel.
    if (auto *v = qobject_cast<QBoxLayout *>(m_ui.Pnl_Right->layout())) {
        // The position has to be read before the tab is built: ListPrintTab reparents the caption
        // box, which takes it out of this layout, and indexOf would then give -1. If the box was
        // at 2, the tab goes in at 2; if it was not in the layout, the tab is appended.
        const int at = v->indexOf(m_ui.Mm_PrSetCapt);
        TabS_Print = new ListPrintTab(m_ui.Mm_PrSetCapt, m_ui.Pnl_Right);
        v->insertWidget(at < 0 ? v->count() : at, TabS_Print);
    } else {
        TabS_Print = new ListPrintTab(m_ui.Mm_PrSetCapt, m_ui.Pnl_Right);
    }
    connect(TabS_Print->SBtn_PrintDBList, &QToolButton::clicked, this, &ListPrintExport::PrintList);

    if (auto *h = qobject_cast<QBoxLayout *>(m_ui.Pnl_CenterTop->layout())) {
        QToolButton *print = flat(m_ui.Pnl_CenterTop, "SBtn_PrintList", QStringLiteral("打印"),
                                  QStringLiteral("直接打印当前列表内容并可导为Excel"));
        QToolButton *xls = flat(m_ui.Pnl_CenterTop, "SBtn_ExportListText", QStringLiteral("导出"),
                                QStringLiteral("导出Excel(当前列表中内容)"));
        h->addWidget(print);
        h->addWidget(xls);
        connect(print, &QToolButton::clicked, this, &ListPrintExport::PrintList);
        connect(xls, &QToolButton::clicked, this, &ListPrintExport::ExportList);
    }
    // A button without a menu simply gets no print commands; the remaining connections are still
    // made.
    if (QMenu *menu = m_ui.TBtn_Print->menu()) {
        QAction *print = menu->addAction(QStringLiteral("打印(并可另存Excel)"));
        print->setObjectName(QStringLiteral("MMN_PE_PrintList"));
        QAction *xls = menu->addAction(QStringLiteral("直接导出为Excel"));
        xls->setObjectName(QStringLiteral("MMN_PE_Export"));
        menu->addSeparator();
        QAction *set = menu->addAction(QStringLiteral("打印设置"));
        set->setObjectName(QStringLiteral("MMN_PE_PrintSET"));
        connect(print, &QAction::triggered, this, &ListPrintExport::PrintList);
        connect(xls, &QAction::triggered, this, &ListPrintExport::ExportList);
        // Printing settings have no dialog of their own: this entry toggles the panel that holds
        // the tab.
        connect(set, &QAction::triggered, this, [this] { m_ui.Pnl_Right->setVisible(!m_ui.Pnl_Right->isVisible()); });
    }
    connect(m_ui.TBtn_Export, &QToolButton::clicked, this, &ListPrintExport::ExportList);
    if (auto *a = m_ui.PMN_MainList->findChild<QAction *>(QStringLiteral("PMN_MainList_Print")))
        connect(a, &QAction::triggered, this, &ListPrintExport::PrintList);
}

bool ListPrintExport::exportRight() const
{
    return RightsString::granted(w->rightsText(), RightsString::Export);
}

// The kind comes from the column's date flag first, then from the first letter of its field name
// in either case. A name starting with "f" gives Money, one starting with "i" gives Number unless
// the column is a topic, and anything else gives Text. An empty name yields a null character,
// matches neither letter and ends as Text.
int ListPrintExport::workbookKind(const ListColumn &c)
{
    if (c.isDate())
        return WorkbookWriter::Date;
    const QChar t = c.sFieldName.isEmpty() ? QChar() : c.sFieldName.at(0).toUpper();
    if (t == QLatin1Char('F'))
        return WorkbookWriter::Money;
    if (t == QLatin1Char('I') && !c.isTopic())
        return WorkbookWriter::Number;
    return WorkbookWriter::Text;
}

// Kinds are matched to workbook columns by position, so the list must follow the exported widget's
// column order. With a leading number, a checked date column and a checked "F" column give Number,
// Date, Money.
QList<int> ListPrintExport::columnKinds(bool leadingNumber) const
{
    QList<int> kinds;
    if (leadingNumber)
        kinds << WorkbookWriter::Number;
    for (const ListColumn &c : w->checkedColumns())
        kinds << workbookKind(c);
    return kinds;
}

// Tests the statistics page before the display mode, because the mode says nothing about which tab
// is in front. A mode other than the fixed grid or the list view falls through to the DB grid.
ReportDocument ListPrintExport::listReport()
{
    const Session &s = session();
    ReportDocument doc;
    const int style = w->displayMode();
    if (m_ui.TabC_ListOrChart->currentIndex() != 0) {
        // The statistics page: its caption, the chart drawn and the table,
        // all of them text.
        doc.ReportTitle = QStringLiteral("打印");
        QWidget *page = m_ui.Nb_Main->currentWidget();
        const auto *pane = page->findChild<ListStatisticsPane *>();
        auto *table = page->findChild<QTreeWidget *>(QStringLiteral("LV_Report"));
        if (!pane || !table) {
            // Without both the pane and its table there is no known structure to read, so the page
            // as a whole is turned into the report.
            FormReport::fill(doc, page);
            return doc;
        }
        FormReport::fill(doc, table, QString());
        const ReportDocument chart = pane->chartReport();
        // Only the picture parts are taken over from the chart report; the rows filled from the
        // table stay in doc.
        doc.FormImage = chart.FormImage;
        doc.FormDrawing = chart.FormDrawing;
        if (const auto *caption = page->findChild<QLabel *>(QStringLiteral("Lbl_ChartTitle")))
            doc.Lead.text = caption->text();
        return doc;
    }
    if (style == ListDisplay::StringGrid || style == ListDisplay::ListView) {
        doc.ReportTitle = QStringLiteral("打印");
        doc.PageHeader.text = w->printCaption();
        doc.PageHeader.place = ReportDocument::Centre;
        doc.PageFooter.text = s.ReportFooterText;
        doc.PageFooter.place = ReportDocument::Centre;
        doc.PageNumbers = true;
        if (style == ListDisplay::StringGrid) {
            // The grid numbers its rows itself in its first column "No".
            FormReport::fill(doc, m_ui.SG_Main, QString());
            // Column 0 holds the row number, so column 1 is the first data cell. A single row with
            // no item there is treated as the placeholder and dropped, otherwise an empty list
            // would print one blank line.
            if (m_ui.SG_Main->rowCount() == 1 && !m_ui.SG_Main->item(0, 1))
                doc.setRows({});   // the empty line of an empty list
        } else {
            FormReport::fill(doc, m_ui.LV_Main, QStringLiteral("No"));
        }
        return doc;
    }
    // The DB grid prints every row of the list.
    ListRowsModel *model = w->rowsModel();
    // The model loads rows in portions, so without this loop the report would hold only those
    // fetched so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    doc.ReportTitle = w->moduleCaption() + QStringLiteral("-[打印]");
    doc.Title.text = w->printCaption();
    doc.Title.place = TabS_Print->titlePlace();
    doc.PageHeader.text = TabS_Print->Edt_PrintSet_PageHead->text();
    doc.PageHeader.place = TabS_Print->headPlace();
    doc.PageFooter.text = TabS_Print->Edt_PrintSet_PageFoot->text() + QStringLiteral("  ") + s.ReportFooterText;
    doc.PageFooter.place = TabS_Print->footPlace();
    FormReport::fill(doc, m_ui.DB_Main, QStringLiteral("序号"));
    return doc;
}

// Display mode and tab are read once at the start, so the panel changes below cannot alter which
// branch is taken later.
void ListPrintExport::PrintList()
{
    if (!Rights::check(w->rightsText(), RightsString::Print, false))
        return;
    const ReportPreview::Mode mode = exportRight() ? ReportPreview::Full : ReportPreview::Restricted;
    const int style = w->displayMode();
    const bool statistics = m_ui.TabC_ListOrChart->currentIndex() != 0;
    // The DB grid takes its title, header and footer from the tab, so the panel is brought up with
    // that tab in front. The column list is rebuilt before listReport reads the grid.
    if (!statistics && style == ListDisplay::DbGrid) {
        m_ui.Pnl_Right->show();
        TabS_Print->show();
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent. If the tab sits directly in a plain panel, the cast gives null and nothing
        // is switched.
        if (auto *tabs = qobject_cast<QTabWidget *>(TabS_Print->parentWidget() ? TabS_Print->parentWidget()->parentWidget()
                                                                               : nullptr))
            tabs->setCurrentWidget(TabS_Print);
        m_ui.Pnl_CenterTop->hide();
        w->BuildColumnList();
    }
    ReportDocument doc = listReport();
    if (!statistics && style != ListDisplay::DbGrid)
        ReportCommands::pageSetup(doc, w->hostWidget());
    ReportPreview::preview(doc, mode, w->hostWidget());
}

// The current tree node's first column names the file; with no current node the module caption
// plus a fixed suffix is used.
QString ListPrintExport::exportName() const
{
    if (QTreeWidgetItem *node = m_ui.TV_Left->currentItem())
        return node->text(0);
    return w->moduleCaption() + QStringLiteral("未命名");
}

void ListPrintExport::ExportList()
{
    if (!Rights::check(w->rightsText(), RightsString::Export, false))
        return;
    if (m_ui.TabC_ListOrChart->currentIndex() != 0)
        return;   // the statistics table has its own export
    const QString name = exportName();
    switch (w->displayMode()) {
    case ListDisplay::DbGrid: ExportDatasetToExcel(name); break;
    case ListDisplay::StringGrid:
        // The fixed grid carries its own number column, so a leading Number keeps the other kinds
        // from shifting by one. The list view has none and passes false.
        ListExport::gridToExcel(m_ui.SG_Main, name, columnKinds(true));
        break;
    case ListDisplay::ListView:
        ListExport::listViewToExcel(m_ui.LV_Main, name, columnKinds(false));
        break;
    default: break;
    }
}

// Returns true only once the workbook is written. False covers an empty list, a cancelled file
// choice and a failed write, and only the failed write shows a message here.
bool ListPrintExport::ExportDatasetToExcel(const QString &name)
{
    ListRowsModel *model = w->rowsModel();
    if (model->rowCount() == 0)
        return false;
    QString path = FileChooser::choose(w->hostWidget(), QStringLiteral("SaveDialog1"), QStringLiteral("Excel文件|*.xlsx"),
                                       name + QStringLiteral(".xlsx"), true, QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    // The test ignores case, so "stock.XLSX" is kept while "stock" becomes "stock.xlsx".
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    WaitCursor wait;
    // Must come before rowCount is stored in the table, or the workbook would end at the last row
    // already loaded.
    while (model->canFetchMore({}))
        model->fetchMore({});
    WorkbookWriter::Table table;
    QList<int> columns;   // the grid's visible columns in their order
    const QHeaderView *header = m_ui.DB_Main->horizontalHeader();
    const QList<ListColumn> checked = w->checkedColumns();
    for (int v = 0; v < header->count(); ++v) {
        // Walks the columns as they appear on screen and maps each back to its model column. If
        // model column 2 was dragged to the front of three, columns becomes 2, 0, 1.
        const int c = header->logicalIndex(v);
        if (header->isSectionHidden(c))
            continue;
        columns << c;
        table.headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Text stands unless a checked column has the same field name, compared without case.
        int kind = WorkbookWriter::Text;
        for (const ListColumn &lc : checked)
            if (lc.sFieldName.compare(model->columnName(c), Qt::CaseInsensitive) == 0)
                kind = workbookKind(lc);
        table.kinds << kind;
    }
    table.rowCount = model->rowCount();
    // The writer asks by workbook column, and columns translates that to the model column: with 2,
    // 0, 1, workbook column 0 reads model column 2. The list is captured by value, the model by
    // pointer, so the model must live until writing ends.
    table.cell = [model, columns](int r, int c) { return model->index(r, columns[c]).data(); };
    table.titleRowHeight = 30;
    table.columnWidth = 15;
    table.moneyFormat = session().MoneyFormat;
    table.quantityFormat = session().QuantityFormat;
    QString error;
    if (!WorkbookWriter::writeTable(path, table, &error)) {
        Dialogs::info(error);
        return false;
    }
    // The user learns where the workbook went and may look at it at once.
    ListExport::offerWrittenFile(path);
    return true;
}

ReportDocument ListPrintExport::relatedGridReport(QAbstractItemView *grid, const QString &tabCaption)
{
    const Session &s = session();
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("-[打印]");
    doc.Title.text = tabCaption;
    doc.Title.place = ReportDocument::Centre;
    // Footer text, print date and the current user's name are joined into one line; the labels
    // remain even if a value is empty.
    doc.PageFooter.text = QStringLiteral("  ") + s.ReportFooterText + QStringLiteral("  打印日期：")
                          + Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 制表人:")
                          + s.CurrentUserDbName;
    doc.PageFooter.place = ReportDocument::Centre;
    FormReport::fill(doc, grid, QStringLiteral("序号"));
    return doc;
}

void ListPrintExport::PrintRelatedGrid(QAbstractItemView *grid, const QString &tabCaption, int iPrint, int iExport,
                                       QWidget *parent)
{
    // Any positive iPrint allows printing, whereas the full preview needs iExport to be exactly 1:
    // an iExport of 2 still gives the restricted one.
    if (iPrint <= 0) {
        Dialogs::info(QStringLiteral("您没有被授予打印此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"));
        return;
    }
    const ReportDocument doc = relatedGridReport(grid, tabCaption);
    ReportPreview::preview(doc, iExport == 1 ? ReportPreview::Full : ReportPreview::Restricted, parent);
}

// Titles and rows skip hidden columns by the same test, which keeps the cells under their titles.
// Only top-level items are read, not their children. An empty list gives just the title line, and
// no line break follows the last row.
QString ListPrintExport::listText(const QTreeWidget *view)
{
    QStringList lines, cells;
    for (int c = 0; c < view->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            cells << view->headerItem()->text(c);
    lines << cells.join(QLatin1Char('\t'));
    for (int r = 0; r < view->topLevelItemCount(); ++r) {
        cells.clear();
        const QTreeWidgetItem *it = view->topLevelItem(r);
        for (int c = 0; c < view->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                cells << it->text(c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void ListPrintExport::ExportListText(const QTreeWidget *view)
{
    WindowOpeners::showTextPrint(QString(), 0, listText(view));
}
