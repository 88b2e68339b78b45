/*
 * Puts a toolbar above the page view and ties the two together: buttons and boxes call the view,
 * and the view's signals write page, page count and zoom back into the boxes. The view holds the
 * current page and zoom, so the dialog keeps no copy of either. Page setup, saving and exporting
 * go to ReportCommands with the shared document, while printing uses a renderer of its own. m_doc
 * is a reference, so a new page setup reaches the caller's document.
 */
#include "reportpreviewdialog.h"

#include "dialogs.h"
#include "modalrunner.h"
#include "reportcommands.h"
#include "reportpreviewview.h"
#include "reportrenderer.h"
#include "waitcursor.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include "pdftextrepair.h"
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreviewDialog::ReportPreviewDialog(ReportDocument &doc, bool full, QWidget *parent)
    : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc.ReportTitle);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    TB_Preview = new QToolBar(this);
    TB_Preview->setObjectName(QStringLiteral("TB_Preview"));
    TB_Preview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    box->addWidget(TB_Preview);
    {
        // Laying the pages out reads every row once; nothing is painted yet.
        WaitCursor wait;
        m_view = new ReportPreviewView(doc, this);
    }
    box->addWidget(m_view, 1);
    buildToolBar(full);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Three quarters of the screen's width and nine tenths of its height, at least 800 by 600
        // but no larger than the screen: 1920 x 1040 gives 1440 x 936, and a width of 700 gives
        // 700.
        resize(std::min(room.width(), std::max(800, room.width() * 3 / 4)),
               std::min(room.height(), std::max(600, room.height() * 9 / 10)));
    }
    // The view was laid out before its signals were connected, so the first values are fetched
    // here.
    showPageCount(m_view->pageCount());
    showZoom(m_view->zoomFactor());
    connect(m_view, &ReportPreviewView::pageCountChanged, this, &ReportPreviewDialog::showPageCount);
    connect(m_view, &ReportPreviewView::zoomChanged, this, &ReportPreviewDialog::showZoom);
    connect(m_view, &ReportPreviewView::currentPageChanged, this, [this](int page) {
        // Without the blocker the box would call setCurrentPage(), which jumps to the page's top
        // while the user is scrolling through its middle.
        const QSignalBlocker block(SEdt_Page);
        SEdt_Page->setValue(page);
    });
}

QAction *ReportPreviewDialog::addAction(const QString &text, const char *name, const QString &tip)
{
    QAction *a = TB_Preview->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        a->setToolTip(tip);
    return a;
}

void ReportPreviewDialog::buildToolBar(bool full)
{
    connect(addAction(QStringLiteral("适合宽度"), "RM_FitWidth"), &QAction::triggered, this,
            [this] { m_view->setZoomMode(ReportPreviewView::FitWidth); });
    connect(addAction(QStringLiteral("整页"), "RM_FitPage", QStringLiteral("显示整页")), &QAction::triggered, this,
            [this] { m_view->setZoomMode(ReportPreviewView::FitPage); });
    // The view clamps the result, so repeated steps stop at its limits.
    connect(addAction(QStringLiteral("放大"), "RM_ZoomIn"), &QAction::triggered, this,
            [this] { m_view->setZoomFactor(m_view->zoomFactor() * ReportPreviewView::ZoomStep); });
    connect(addAction(QStringLiteral("缩小"), "RM_ZoomOut"), &QAction::triggered, this,
            [this] { m_view->setZoomFactor(m_view->zoomFactor() / ReportPreviewView::ZoomStep); });
    CbB_Zoom = new QComboBox(TB_Preview);
    CbB_Zoom->setObjectName(QStringLiteral("CbB_Zoom"));
    CbB_Zoom->setEditable(true);
    CbB_Zoom->setInsertPolicy(QComboBox::NoInsert);
    for (int percent : {25, 50, 75, 100, 125, 150, 200, 300, 400})
        CbB_Zoom->addItem(QStringLiteral("%1%").arg(percent));
    TB_Preview->addWidget(CbB_Zoom);
    connect(CbB_Zoom, &QComboBox::textActivated, this, &ReportPreviewDialog::zoomEntered);
    TB_Preview->addSeparator();

    connect(addAction(QStringLiteral("首页"), "RM_FirstPage"), &QAction::triggered, this,
            [this] { m_view->setCurrentPage(1); });
    // On page 1 this asks for page 0, which the view clamps to 1.
    connect(addAction(QStringLiteral("上一页"), "RM_PriorPage"), &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    SEdt_Page = new QSpinBox(TB_Preview);
    SEdt_Page->setObjectName(QStringLiteral("SEdt_Page"));
    // Typing 12 must not go to page 1 on the way: the value is reported only once the entry is
    // finished.
    SEdt_Page->setKeyboardTracking(false);
    SEdt_Page->setButtonSymbols(QAbstractSpinBox::NoButtons);
    SEdt_Page->setAlignment(Qt::AlignRight);
    TB_Preview->addWidget(SEdt_Page);
    Lbl_Pages = new QLabel(TB_Preview);
    Lbl_Pages->setObjectName(QStringLiteral("Lbl_Pages"));
    TB_Preview->addWidget(Lbl_Pages);
    connect(SEdt_Page, &QSpinBox::valueChanged, this, [this](int page) { m_view->setCurrentPage(page); });
    connect(addAction(QStringLiteral("下一页"), "RM_NextPage"), &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    connect(addAction(QStringLiteral("末页"), "RM_LastPage"), &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->pageCount()); });
    TB_Preview->addSeparator();

    connect(addAction(QStringLiteral("页面设置"), PageSetupActionName), &QAction::triggered, this,
            &ReportPreviewDialog::pageSetup);
    connect(addAction(QStringLiteral("打印"), PrintActionName), &QAction::triggered, this, &ReportPreviewDialog::print);
    if (full) {
        TB_Preview->addSeparator();
        connect(addAction(QStringLiteral("保存"), SaveActionName, QStringLiteral("保存为PDF文件")),
                &QAction::triggered, this, [this] { ReportCommands::savePdf(m_doc, this); });
        if (m_doc.hasTable())
            connect(addAction(QStringLiteral("导出Excel"), ExportActionName,
                              QStringLiteral("把报表内容保存为Excel文件")),
                    &QAction::triggered, this, [this] { ReportCommands::exportWorkbook(m_doc, this); });
    }
    TB_Preview->addSeparator();
    connect(addAction(QStringLiteral("关闭"), "RM_Close"), &QAction::triggered, this, &QDialog::reject);
}

// The range is set before the value, which would otherwise be held to the old limits. Changing the
// range can itself move the value, for instance from 9 to 6 when ten pages shrink to six; the
// blocker keeps that from scrolling the view.
void ReportPreviewDialog::showPageCount(int pages)
{
    const QSignalBlocker block(SEdt_Page);
    SEdt_Page->setRange(1, pages);
    SEdt_Page->setValue(m_view->currentPage());
    Lbl_Pages->setText(QStringLiteral(" / %1 ").arg(pages));
}

// Writes the edit text rather than choosing an entry, since a fitted zoom such as 0.873 shows as
// 87% and is not in the list.
void ReportPreviewDialog::showZoom(double factor)
{
    const QSignalBlocker block(CbB_Zoom);
    CbB_Zoom->setEditText(QStringLiteral("%1%").arg(std::lround(factor * 100)));
}

// Reads the text with or without the percent sign: "125%" sets the factor 1.25. Anything that is
// not a positive number is replaced by the zoom in force.
void ReportPreviewDialog::zoomEntered()
{
    QString text = CbB_Zoom->currentText().trimmed();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const double percent = text.toDouble(&ok);
    if (ok && percent > 0)
        m_view->setZoomFactor(percent / 100.0);
    else
        showZoom(m_view->zoomFactor());
}

void ReportPreviewDialog::pageSetup()
{
    // A cancelled setup leaves the pages as they are; an accepted one can move the page breaks, so
    // the report is laid out again.
    if (ReportCommands::pageSetup(m_doc, this)) {
        WaitCursor wait;
        m_view->relayout();
    }
}

void ReportPreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the report's own paper and margins.
    printer.setPageLayout(m_doc.Layout);
    printer.setDocName(m_doc.ReportTitle);
    // Black and white, as every report of the program.
    printer.setColorMode(QPrinter::GrayScale);
    QPrintDialog dlg(&printer, this);
    dlg.setObjectName(QStringLiteral("ReportPrint"));
    dlg.setMinMax(1, m_view->pageCount());
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (ModalRunner::run(&dlg) == QDialog::Accepted)
        printTo(&printer);
}

// Translates the printer's range into page numbers: 0 and 0 stand for all pages, a chosen range 3
// to 5 gives 3 and 5, and the current page 4 gives 4 and 4. The current page comes from the view,
// since the printer does not know it.
bool ReportPreviewDialog::printTo(QPrinter *printer)
{
    int from = 0, to = 0;
    if (printer->printRange() == QPrinter::PageRange) {
        from = printer->fromPage();
        to = printer->toPage();
    } else if (printer->printRange() == QPrinter::CurrentPage) {
        from = to = m_view->currentPage();
    }
    bool ok;
    {
        WaitCursor wait;
        ReportRenderer r(m_doc);
        QStringList drawn;
        // The list is handed over before rendering and read after it, for the repair of the PDF.
        r.collectOutsidePlane(&drawn);
        ok = r.render(printer, from, to);
        // Printed to a PDF file: its rare characters made searchable too.
        if (ok && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
            PdfTextRepair::repairFile(printer->outputFileName(), drawn);
    }
    // Without an output file name the message names the report and the printer instead of a file.
    if (!ok)
        Dialogs::error(printer->outputFileName().isEmpty()
                           ? QStringLiteral("不能打印“%1”：打印机不能使用。").arg(m_doc.ReportTitle)
                           : QStringLiteral("不能写入文件 \"%1\"。").arg(printer->outputFileName()),
                       QStringLiteral("错误提示"));
    return ok;
}
