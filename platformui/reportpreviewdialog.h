#pragma once
#include "reportdocument.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QToolBar;
class ReportPreviewView;

// The preview window of a report: its pages (painted as they come into
// view), zoom, page turning, our page setup and printing; in full mode also
// saving as PDF and exporting the table to a workbook.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // Page setup changes doc's page layout; doc must outlive the dialog.
    // Only the full preview saves and exports.
    ReportPreviewDialog(ReportDocument &doc, bool full, QWidget *parent = nullptr);

    ReportPreviewView *view() const { return m_view; }
    const ReportDocument &document() const { return m_doc; }
    // Prints the pages the printer's range asks for (all, a range or the
    // page shown); false, with a message shown, when the printer failed.
    bool printTo(QPrinter *printer);

    QToolBar *TB_Preview = nullptr;
    QComboBox *CbB_Zoom = nullptr;
    QSpinBox *SEdt_Page = nullptr;
    QLabel *Lbl_Pages = nullptr;

    // Object names of the preview's own actions, for tests and styling.
    static constexpr const char *PrintActionName = "RM_Print";
    static constexpr const char *SaveActionName = "RM_Save";
    static constexpr const char *ExportActionName = "RM_SaveToExcel";
    static constexpr const char *PageSetupActionName = "RM_PageSetup";

private:
    QAction *addAction(const QString &text, const char *name, const QString &tip = QString());
    void buildToolBar(bool full);
    void print();
    void pageSetup();
    void showZoom(double factor);
    void zoomEntered();
    void showPageCount(int pages);

    ReportDocument &m_doc;
    ReportPreviewView *m_view = nullptr;
};
