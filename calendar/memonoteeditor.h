#pragma once
#include <QDialog>
#include <QVariantMap>
#include <memonoteeditorform.h>
#include <moduleform.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The memo note editor "便签": writes a note to oneself or to other users.
// Opened for a new note (RecordId 0 or -1) or an existing one; the core's
// message sender drives it hidden to file the system's messages as notes.
class MemoNoteEditor : public QDialog, public ModuleForm, public MemoNoteEditorForm
{
    Q_OBJECT
public:
    explicit MemoNoteEditor(QWidget *parent = nullptr);

    // ReceiverIds, CloseTargetTop and CloseTargetLeft come with the editor's
    // interface to the note openers.
    void presetNote(const QString &receiverNames, const QString &text) override;
    void setAutoMessage(bool on) override;
    void pressSave() override;

    void rolesApplied() override;

    // The steps of the window (the buttons call them; tests may too).
    void FormShow();
    void InitNewRecord();
    bool LoadRecord(int id);
    // "确定": true when the note and its copies were written.
    bool SBtn_SaveClick();
    void SBtn_NewClick();
    void SBtn_ViewAllListClick();
    bool isNewNote() const;
    int noteId() const;

    // Controls named as the users and the core know them.
    QWidget *Pnl_Topc = nullptr;
    QToolButton *SBtn_ViewAllList = nullptr;
    QToolButton *Sbtn_SendUSer = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SBtn_Save = nullptr;
    QWidget *Pnl_sendUser = nullptr;
    QComboBox *Edt_sEmRece = nullptr;
    QToolButton *Sbtn_sUser = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLabel *Lbl_ID = nullptr;
    QLabel *Lbl_sSortNo = nullptr;
    QLineEdit *Edt_sNo = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sUser = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sSortName = nullptr;
    QCheckBox *CHB_AutoMsgRmd = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void pickUsers();
    void updateCaption();
    // Fills the window from a note's row.
    void showNote(const QVariantMap &row);
    void setReceiverText(const QString &text);
    void flyBack();

    bool m_shown = false;
    bool m_receiversTyped = false;
    int m_senderId = 0;
    int m_loadedReceiverId = 0;
    QString m_loadedReceiverName;
};
