#pragma once
#include <QString>

// The voice window ("TFmMyQvPhone", a window of the messaging subsystem) as
// the call service drives it.
class VoiceCallForm
{
public:
    virtual ~VoiceCallForm() = default;
    // Plays one of the window's sounds (kind 2: a ring).
    virtual void playSound(const QString &name, int kind) = 0;
    // The call state ("Lbl_statinfo": "SDBY" idle, "REPC" ringing, ...).
    virtual QString callState() const = 0;
    virtual void setCallState(const QString &state) = 0;
    // The other party's name ("Lbl_YouInfo").
    virtual QString peerName() const = 0;
    virtual void setPeerName(const QString &name) = 0;
    // The line under the call ("Lbl_LBinfo").
    virtual void setCallInfo(const QString &text) = 0;
    // Starts the clock that waits for the connection ("TimerCon").
    virtual void startConnectionClock() = 0;
};
