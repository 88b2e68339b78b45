#pragma once
#include "popupwindow.h"

#include <voicecallform.h>

class CallSoundPlayer;
class DeviceAudioPort;
class QLabel;
class QToolButton;
class VoiceCall;

// The voice tool "Varnello语音通V1.0" ("TFmMyQvPhone"): a small window on
// top with the peer, the call buttons, the state of the call and its time.
// The call itself is a VoiceCall; the tool shows it and plays its sounds.
class VoiceTool : public PopupWindow, public VoiceCallForm
{
    Q_OBJECT
public:
    explicit VoiceTool(QWidget *parent = nullptr);
    ~VoiceTool() override;

    void playSound(const QString &name, int kind) override;
    QString callState() const override;
    void setCallState(const QString &state) override;
    QString peerName() const override;
    void setPeerName(const QString &name) override;
    void setCallInfo(const QString &text) override;
    void startConnectionClock() override;

    VoiceCall *call() const { return m_call; }
    void pickPeer();

    QToolButton *Img_You = nullptr;   // the peer's picture
    QLabel *Lbl_YouInfo = nullptr;
    QToolButton *SBtn_Peer = nullptr;
    QLabel *Lbl_LBinfo = nullptr;
    QLabel *Lbl_Time = nullptr;
    QToolButton *SBtn_Call = nullptr;
    QToolButton *SBtn_Answer = nullptr;
    QToolButton *SBtn_HangUp = nullptr;
    QToolButton *SBtn_SoundOn = nullptr;
    QToolButton *SBtn_SoundOff = nullptr;
    QToolButton *SBtn_Close = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VoiceCall *m_call = nullptr;
    DeviceAudioPort *m_audio = nullptr;
    CallSoundPlayer *m_sounds = nullptr;
};
