#pragma once
#include <QWidget>
#include <reportdocument.h>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The "打印" tab of the list window's settings panel: the report title
// (Mm_PrSetCapt, one or more lines), page header and footer texts, and
// where each is placed.
class ListPrintTab : public QWidget
{
    Q_OBJECT
public:
    // Takes the window's caption box into the tab.
    ListPrintTab(QPlainTextEdit *caption, QWidget *parent);

    ReportDocument::Place titlePlace() const;
    ReportDocument::Place headPlace() const;
    ReportDocument::Place footPlace() const;
    void setPlaces(ReportDocument::Place title, ReportDocument::Place head, ReportDocument::Place foot);

    QPlainTextEdit *Mm_PrSetCapt = nullptr;
    QLineEdit *Edt_PrintSet_PageHead = nullptr, *Edt_PrintSet_PageFoot = nullptr;
    QButtonGroup *RGp_PrSetTitle = nullptr, *RGp_PrSetHead = nullptr, *RGp_PrSetFoot = nullptr;
    QToolButton *SBtn_PrintDBList = nullptr;
};
