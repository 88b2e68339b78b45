#pragma once
#include "reportdocument.h"

#include <QString>
#include <functional>

class QWidget;

// The print preview of a report: zoom, page turning, page setup and
// printing; in full mode also saving the report as a PDF and exporting its
// table to a workbook. The restricted preview (no export right) offers no
// saving and no export. Dialogs run through ModalRunner.
class ReportPreview
{
public:
    enum Mode { Full, Restricted };

    // The page-setup dialog on the document's page layout; false when
    // cancelled (the layout is then unchanged).
    static bool pageSetup(ReportDocument &doc, QWidget *parent);
    // Shows the preview (modal); returns the dialog's result.
    static int preview(const ReportDocument &doc, Mode mode, QWidget *parent);

    // The panel print of an editor: a form report of the panel's content
    // with the report title "打印", no page header, and the footer
    // FooterPrefix + " 第N页" centred in 宋体 9.
    static ReportDocument panelReport(QWidget *panel, const QString &footerPrefix);

    // Saves the report as a PDF after asking for the file; false when
    // cancelled or failed (a failure is shown).
    static bool savePdf(const ReportDocument &doc, QWidget *parent);
    // Writes the report's table to a workbook after asking for the file.
    static bool exportWorkbook(const ReportDocument &doc, QWidget *parent);

    // Object names of the preview's own actions, for tests and styling.
    static constexpr const char *SaveActionName = "RM_Save";
    static constexpr const char *ExportActionName = "RM_SaveToExcel";
    static constexpr const char *PageSetupActionName = "RM_PageSetup";
};
