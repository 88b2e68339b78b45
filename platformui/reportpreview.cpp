/*
 * Opens the preview window on a private copy of a report, which lives until the modal run returns,
 * and builds panel reports; a panel that is an item view has to outlive the use of its report.
 */
#include "reportpreview.h"

#include "formreport.h"
#include "modalrunner.h"
#include "reportpreviewdialog.h"

int ReportPreview::preview(const ReportDocument &original, Mode mode, QWidget *parent)
{
    ReportDocument doc = original;   // page setup changes this copy only
    ReportPreviewDialog dlg(doc, mode == Full, parent);
    return ModalRunner::run(&dlg);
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
