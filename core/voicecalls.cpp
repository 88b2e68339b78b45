/*
 * Hands a requested or ringing call to the single voice window and brings that window to the
 * front.
 */
#include "voicecalls.h"

#include "singlewindows.h"
#include "voicecallform.h"

#include <QWidget>

void VoiceCalls::start(const QString &PeerName, const QString &State, int)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyQvPhone"), nullptr);
    auto *voice = dynamic_cast<VoiceCallForm *>(w);
    if (!voice)
        return;
    if (voice->callState() == QLatin1String("SDBY")) {
        voice->setPeerName(PeerName);
        voice->setCallState(State);
    }
    // The state is read again, so an idle window just given "REPC" rings in this same call.
    if (voice->callState() == QLatin1String("REPC")) {
        voice->setCallInfo(QLatin1Char('[') + voice->peerName() + QStringLiteral("]呼叫通话，等待中！"));
        voice->startConnectionClock();
        voice->playSound(QStringLiteral("呼入音"), 2);
    }
    w->show();
    w->raise();
}
