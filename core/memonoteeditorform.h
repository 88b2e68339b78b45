#pragma once
#include <QString>

// The memo-note editor ("TFmEditMemoNote", a window of the messaging
// subsystem) as the core's note openers drive it. The editor is also a
// ModuleForm for its common roles.
class MemoNoteEditorForm
{
public:
    virtual ~MemoNoteEditorForm() = default;

    QString ReceiverIds;        // receivers' user ids, joined by "," or ";"
    int CloseTargetTop = 0;     // where the window flies back to when it closes;
    int CloseTargetLeft = 0;    // 0 for no flight

    // Puts the receivers' names ("Edt_sEmRece") and the note's text
    // ("Cbb_sMemo") into the window.
    virtual void presetNote(const QString &receiverNames, const QString &text) = 0;
    // Ticks or clears "自动发消息给收件人" ("CHB_AutoMsgRmd").
    virtual void setAutoMessage(bool on) = 0;
    // Does what pressing "确定" ("SBtn_Save") does.
    virtual void pressSave() = 0;
};
