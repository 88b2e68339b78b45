#pragma once
#include <recordeditor.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "文档管理": one document of the company's register (table tlmanagedoc):
// title, keywords, confidentiality, source, authors, state, dates and the
// document's text, which prints inside the form.
class ManagedDocumentEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ManagedDocumentEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sTitle = nullptr;
    QComboBox *Cbb_sRank = nullptr;
    QToolButton *Sbtn_sRank = nullptr;
    QComboBox *Cbb_sComeFrom = nullptr;
    QToolButton *Sbtn_sComeFrom = nullptr;
    QLineEdit *Edt_sAuthor = nullptr;
    QToolButton *Sbtn_sAuthor = nullptr;
    OptionalDateEdit *DTP_donfile = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_sHabitus = nullptr;
    OptionalDateEdit *DTP_dlastedit = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    // The document's text as it prints inside the form (shown only then).
    QLabel *LV_Print = nullptr;

protected:
    ReportDocument panelReport() override;
};
