#pragma once
#include "reportdocument.h"

class QWidget;

// What the preview of a report does with it beyond showing it, each behind
// a dialog of its own: the page setup, saving as a PDF and writing the
// table to a workbook. Dialogs run through ModalRunner.
class ReportCommands
{
public:
    // The page-setup dialog on the document's page layout; false when
    // cancelled (the layout is then unchanged).
    static bool pageSetup(ReportDocument &doc, QWidget *parent);
    // Saves the report as a PDF after asking for the file; false when
    // cancelled or failed (a failure is shown).
    static bool savePdf(const ReportDocument &doc, QWidget *parent);
    // Writes the report's table to a workbook after asking for the file.
    static bool exportWorkbook(const ReportDocument &doc, QWidget *parent);
};
