#pragma once
#include "reportdocument.h"

#include <QString>

class QWidget;

// The print preview of a report: zoom, page turning, page setup and
// printing; in full mode also saving the report as a PDF and exporting its
// table to a workbook. The restricted preview (no export right) offers no
// saving and no export. Dialogs run through ModalRunner.
class ReportPreview
{
public:
    enum Mode { Full, Restricted };

    // Shows the preview (modal); returns the dialog's result.
    static int preview(const ReportDocument &doc, Mode mode, QWidget *parent);

    // The panel print of an editor: a form report of the panel's content
    // with the report title "打印", no page header, and the footer
    // FooterPrefix + " 第N页" centred in 宋体 9.
    static ReportDocument panelReport(QWidget *panel, const QString &footerPrefix);
};
