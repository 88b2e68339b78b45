/*
 * Carries out what the preview's buttons ask for: each command first shows its dialog and stops
 * with false when it is cancelled. Both writers then work under a wait cursor and show a failure
 * in a message; they only read the document, while the page setup changes its layout.
 */
#include "reportcommands.h"

#include "dialogs.h"
#include "filechooser.h"
#include "modalrunner.h"
#include "reportpagesetup.h"
#include "reportrenderer.h"
#include "waitcursor.h"
#include "workbookwriter.h"

bool ReportCommands::pageSetup(ReportDocument &doc, QWidget *parent)
{
    ReportPageSetup dlg(doc.Layout, parent);
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return false;
    doc.Layout = dlg.pageLayout();
    return true;
}

namespace {
// The file to save to, with the suffix ("pdf") added when missing; empty
// when the dialog was cancelled.
QString chooseTarget(QWidget *parent, const char *dialogName, const QString &filter, const QString &base,
                     const QString &suffix)
{
    const QString dot = QLatin1Char('.') + suffix;
    QString path = FileChooser::choose(parent, QLatin1String(dialogName), filter, base + dot, true, suffix);
    // "plan.v2" already has a suffix for Qt, so ".pdf" is added here; "A.PDF" is left as it is.
    if (!path.isEmpty() && !path.endsWith(dot, Qt::CaseInsensitive))
        path += dot;
    return path;
}
} // namespace

bool ReportCommands::savePdf(const ReportDocument &doc, QWidget *parent)
{
    const QString path = chooseTarget(parent, "ReportSavePdf", QStringLiteral("PDF文件|*.pdf"), doc.ReportTitle,
                                      QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    QString error;
    bool ok;
    {
        // The block ends the wait cursor before an error message opens.
        WaitCursor wait;
        ok = ReportRenderer::writePdf(doc, path, &error);
    }
    if (!ok)
        Dialogs::error(error, QStringLiteral("错误提示"));
    return ok;
}

bool ReportCommands::exportWorkbook(const ReportDocument &doc, QWidget *parent)
{
    const QString path = chooseTarget(parent, "ReportSaveXlsx", QStringLiteral("Excel文件|*.xlsx"), doc.ReportTitle,
                                      QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    // With a row-number column the table is one column wider than the document: column 0 gives r +
    // 1 and column 3 reads the document's column 2.
    const int c0 = doc.RowNumberTitle.isEmpty() ? 0 : 1;
    table.headers = doc.Headers;
    if (c0)
        table.headers.prepend(doc.RowNumberTitle);
    table.rowCount = doc.rowCount();
    table.cell = [&doc, c0](int r, int c) -> QVariant {
        if (c0 && c == 0)
            return r + 1;
        return doc.cell(r, c - c0);
    };
    // The one kind given belongs to the row-number column, which stands first.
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
