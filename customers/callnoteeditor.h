#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class OptionalDateEdit;

// "来电速记": a quick note of an incoming telephone call (table tlcalllist):
// who called from which number, what about, for whom, and how and when it
// was dealt with. Its title is the first line of the note.
class CallNoteEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CallNoteEditor(QWidget *parent = nullptr);

    // The two states of a note.
    static inline const QString Open = QStringLiteral("未处理");
    static inline const QString Done = QStringLiteral("已处理");
    // The title a note gets: the first line of its content.
    static QString titleOf(const QString &content);

    QPlainTextEdit *Memo_sMemo = nullptr;
    QLineEdit *Edt_sPhoneNo = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QLineEdit *Edt_sEmSer = nullptr;
    QLineEdit *Edt_sEmSale = nullptr;
    QToolButton *SBtn_sEmSale = nullptr;
    QLineEdit *Edt_sEmClr = nullptr;
    QToolButton *SBtn_sEmClr = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *Cbb_sResultCl = nullptr;
    QToolButton *Sbtn_sResultCl = nullptr;
    OptionalDateEdit *DTP_dDateCl = nullptr;
    QTimeEdit *DTP_tDateCl = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QToolButton *SBtn_viewLDSJ = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeCategory() override;
    bool checkBeforeSave() override;
    void saveFailed(const StoreResult &r) override;

private:
    void viewCallList();
};
