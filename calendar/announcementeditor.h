#pragma once
#include <recordeditor.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QToolButton;

// The announcement editor "编辑公告": one row of tlannounce. Its result
// towards the board is OK once a save was attempted, so that the board
// shows the change.
class AnnouncementEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit AnnouncementEditor(QWidget *parent = nullptr);

    // 1 after a save attempt that passed the checks, 0 after "新增".
    int saveTag() const { return m_saveTag; }
    // The text that "导为文本" hands to the text print window.
    QString exportText() const;
    void exportAsText();
    // Shown only to be read: no new, save, category or sending controls.
    void readOnly();

    QComboBox *Cbb_sPri = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QCheckBox *CHB_Top = nullptr;
    QComboBox *Cbb_stitle = nullptr;
    QToolButton *Sbtn_stitle = nullptr;
    QComboBox *Edt_sDeptann = nullptr;
    QComboBox *Edt_sEmAnn = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;

    void reject() override;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;

private:
    int m_saveTag = 0;
    bool m_published = false;   // the last save wrote the announcement for the first time
};
