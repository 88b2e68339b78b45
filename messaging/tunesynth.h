#pragma once
#include <QByteArray>
#include <QString>

// The twelve short tunes of the speaker ("声音1" to "声音12") and the call
// tones, made as sound: a square wave at 8000 samples a second, 8-bit
// unsigned, one channel (WaveFormat's format).
class TuneSynth
{
public:
    static constexpr int TuneCount = 12;
    // The tune's samples; empty for an index outside 0..11.
    static QByteArray tune(int index);
    // The made sound of a call sound ("呼入音", "接通音"...); empty for a
    // name that is none of them.
    static QByteArray callTone(const QString &name);
    // A tone of Hz for Ms milliseconds (0 Hz is a pause).
    static QByteArray tone(int hz, int ms);
};
