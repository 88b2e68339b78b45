#pragma once
#include <QString>

// The voice window as the call service drives it; its labels
// Lbl_statinfo, Lbl_YouInfo, Lbl_LBinfo and its timer TimerCon are found by
// object name.
class VoiceCallForm
{
public:
    virtual ~VoiceCallForm() = default;
    // Plays one of the window's sounds (kind 2: a ring).
    virtual void playSound(const QString &name, int kind) = 0;
};
