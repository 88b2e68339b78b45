#pragma once
#include <QString>

// The voice call window "TFmMyQvPhone": a call asked for or ringing.
class VoiceCalls
{
public:
    // A waiting window takes the peer and the state; a ringing one shows
    // the caller and plays the ring. The window is shown either way.
    static void start(const QString &PeerName, const QString &State, int Ignored = 0);
};
