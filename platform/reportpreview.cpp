/*
 * Shows a report in Qt's modal print preview and adds page setup, PDF saving and workbook export
 * to its toolbar. The preview keeps its own copy of the report, and the toolbar actions and the
 * painting share that copy by reference, so a changed page layout also reaches a PDF saved
 * afterwards. Painting goes through ReportRenderer, which reads the page layout from the printer,
 * so each layout change must be set on the printer before the preview is refreshed. Printing a
 * panel first turns it into such a report.
 */
#include "reportpreview.h"

#include "dialogs.h"
#include "filechooser.h"
#include "formreport.h"
#include "modalrunner.h"
#include "reportpagesetup.h"
#include "reportrenderer.h"
#include "waitcursor.h"
#include "workbookwriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

// The dialog starts from the current layout, and doc is written only after it was accepted, so
// callers can leave everything as it is on false.
bool ReportPreview::pageSetup(ReportDocument &doc, QWidget *parent)
{
    ReportPageSetup dlg(doc.Layout, parent);
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return false;
    doc.Layout = dlg.pageLayout();
    return true;
}

int ReportPreview::preview(const ReportDocument &original, Mode mode, QWidget *parent)
{
    ReportDocument doc = original;   // page setup changes this copy only
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(doc.Layout);
    printer.setDocName(doc.ReportTitle);
    // Black and white, as every report of the program.
    printer.setColorMode(QPrinter::GrayScale);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("ReportPreview"));
    dlg.setWindowTitle(doc.ReportTitle);
    // Each paint request gets a new ReportRenderer, which measures the report again and so follows
    // the printer's latest layout. Without a chosen range both page numbers are 0, which render
    // takes as first to last page.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&doc](QPrinter *p) {
        ReportRenderer r(doc);
        r.render(p, p->fromPage(), p->toPage());
    });
    QToolBar *bar = dlg.findChild<QToolBar *>();
    if (bar) {
        // The page setup of the reports works without a printer installed.
        const QString builtIn = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
        // The built-in action is found by its translated text, looked up in the dialog's own
        // translation context, so the match works in whatever language Qt's texts are shown.
        for (QAction *a : bar->actions())
            if (a->text() == builtIn)
                a->setVisible(false);
        QAction *setup = bar->addAction(QStringLiteral("页面设置"));
        setup->setObjectName(QLatin1String(PageSetupActionName));
        QObject::connect(setup, &QAction::triggered, &dlg, [&doc, &dlg, &printer] {
            if (!pageSetup(doc, &dlg))
                return;
            // updatePreview asks for a new paint, and that paint measures with the printer's
            // layout; in the other order the old page breaks would be shown again.
            printer.setPageLayout(doc.Layout);
            if (auto *w = dlg.findChild<QPrintPreviewWidget *>())
                w->updatePreview();
        });
    }
    if (mode == Full) {
        if (bar) {
            bar->addSeparator();
            QAction *save = bar->addAction(QStringLiteral("保存"));
            save->setObjectName(QLatin1String(SaveActionName));
            save->setToolTip(QStringLiteral("保存为PDF文件"));
            QObject::connect(save, &QAction::triggered, &dlg, [&doc, &dlg] { savePdf(doc, &dlg); });
            if (doc.hasTable()) {
                QAction *xls = bar->addAction(QStringLiteral("导出Excel"));
                xls->setObjectName(QLatin1String(ExportActionName));
                xls->setToolTip(QStringLiteral("把报表内容保存为Excel文件"));
                QObject::connect(xls, &QAction::triggered, &dlg, [&doc, &dlg] { exportWorkbook(doc, &dlg); });
            }
        }
    }
    // Lives on the heap because its end is an event: this handler is connected after the painting
    // one and so runs once the first paint is done. Later paints delete a null pointer, which does
    // nothing, and the delete after the dialog covers a run without a paint.
    WaitCursor *wait = new WaitCursor;
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&wait] {
        delete wait;
        wait = nullptr;
    });
    const int result = ModalRunner::run(&dlg);
    delete wait;
    return result;
}

ReportDocument ReportPreview::panelReport(QWidget *panel, const QString &footerPrefix)
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.PageFooter.text = footerPrefix;
    doc.PageFooter.place = ReportDocument::Centre;
    doc.PageFooter.font = ReportDocument::songFont(9);
    doc.PageNumbers = true;
    FormReport::fill(doc, panel);
    return doc;
}

int ReportPreview::printPanel(QWidget *panel, const QString &footerPrefix, Mode mode, QWidget *parent)
{
    const ReportDocument doc = panelReport(panel, footerPrefix);
    return preview(doc, mode, parent);
}

namespace {
// The file to save to, with the suffix ("pdf") added when missing; empty
// when the dialog was cancelled.
QString chooseTarget(QWidget *parent, const char *dialogName, const QString &filter, const QString &base,
                     const QString &suffix)
{
    // The check ignores case: "a.PDF" stays, while "a" becomes "a.pdf" and "a.v2" becomes
    // "a.v2.pdf". A cancelled choice stays empty, which the callers test for.
    const QString dot = QLatin1Char('.') + suffix;
    QString path = FileChooser::choose(parent, QLatin1String(dialogName), filter, base + dot, true, suffix);
    if (!path.isEmpty() && !path.endsWith(dot, Qt::CaseInsensitive))
        path += dot;
    return path;
}
} // namespace

bool ReportPreview::savePdf(const ReportDocument &doc, QWidget *parent)
{
    const QString path = chooseTarget(parent, "ReportSavePdf", QStringLiteral("PDF文件|*.pdf"), doc.ReportTitle,
                                      QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    QString error;
    bool ok;
    {
        // The inner block ends the wait cursor before an error dialog can open.
        WaitCursor wait;
        ok = ReportRenderer::writePdf(doc, path, &error);
    }
    if (!ok)
        Dialogs::error(error, QStringLiteral("错误提示"));
    return ok;
}

bool ReportPreview::exportWorkbook(const ReportDocument &doc, QWidget *parent)
{
    const QString path = chooseTarget(parent, "ReportSaveXlsx", QStringLiteral("Excel文件|*.xlsx"), doc.ReportTitle,
                                      QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    // Shift between workbook and report columns. With a row-number column it is 1: workbook column
    // 0 holds r + 1, so row 0 shows 1, and workbook column 3 reads report column 2. Without one,
    // the columns match.
    const int c0 = doc.RowNumberTitle.isEmpty() ? 0 : 1;
    table.headers = doc.Headers;
    if (c0)
        table.headers.prepend(doc.RowNumberTitle);
    table.rowCount = doc.rowCount();
    // Cells are fetched while writeTable runs, so a large report is not copied first; doc is held
    // by reference and must last through that call.
    table.cell = [&doc, c0](int r, int c) -> QVariant {
        if (c0 && c == 0)
            return r + 1;
        return doc.cell(r, c - c0);
    };
    if (c0)
        table.kinds = {WorkbookWriter::Number};
    QString error;
    bool ok;
    {
        WaitCursor wait;
        ok = WorkbookWriter::writeTable(path, table, &error);
    }
    if (!ok)
        Dialogs::error(error, QStringLiteral("错误提示"));
    return ok;
}
