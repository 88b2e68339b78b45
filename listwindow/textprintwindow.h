#pragma once
#include <QWidget>
#include <moduleform.h>
#include <textprintform.h>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// The plain-text print window: shows a text that another window prepared
// (a list as text, envelope address blocks, a note), lets the user change
// the font size, edit, print, save it as .txt or copy it. One shared
// instance (SingleWindows "TFmLVDatePrint"), freed when closed.
class TextPrintWindow : public QWidget, public ModuleForm, public TextPrintForm
{
    Q_OBJECT
public:
    explicit TextPrintWindow(QWidget *parent = nullptr);

    QString printText() const override;
    void setPrintText(const QString &text) override;

    // Shows the extra tool panel of the module (RequestedModuleNo).
    void rolesApplied() override;

    void SetFontSize(const QString &text);
    void PrintText();
    // The chosen file name with ".txt" appended unless it ends exactly so.
    static QString TextFileName(const QString &chosen);
    bool SaveText();
    // The recipient line of every envelope block gets the name box's text.
    void ReplaceRecipients();

    QPlainTextEdit *REM_Date = nullptr;
    QSpinBox *SEdt_FontSize = nullptr;
    QToolButton *SBtn_Close = nullptr, *SBtn_Refresh = nullptr, *SBtn_Print = nullptr, *SBtn_Save = nullptr,
                *SBtn_Copy = nullptr, *SBtn_SelectAll = nullptr, *SBtn_Replace = nullptr, *SBtn_SaveSet = nullptr;
    QWidget *Pnl_Replace = nullptr, *Pnl_SaleBill = nullptr;
    QCheckBox *ChB_OnlyEmpty = nullptr;
    QLineEdit *Edt_Replace = nullptr, *Edt_SaleBillInfo = nullptr;

    static bool isPartnerModule(int moduleNo);
};
