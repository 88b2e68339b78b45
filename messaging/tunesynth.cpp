/*
 * Builds tunes and call tones as raw square-wave samples. Each sound is a list of pitch and length
 * pairs that render() joins by appending one tone() after another, with 0 Hz entries as gaps.
 */
#include "tunesynth.h"

#include "waveformat.h"

#include <initializer_list>
#include <utility>

namespace {
using Note = std::pair<int, int>; // Hz, ms

QByteArray render(std::initializer_list<Note> notes)
{
    QByteArray out;
    for (const Note &n : notes)
        out += TuneSynth::tone(n.first, n.second);
    return out;
}
} // namespace

QByteArray TuneSynth::tone(int hz, int ms)
{
    // At 8000 samples a second a millisecond is 8 samples, so 120 ms gives 960.
    const int samples = WaveFormat::SampleRate * ms / 1000;
    // 128 is the midpoint of unsigned 8-bit sound, that is silence; the wave swings 40 to either
    // side of it.
    QByteArray out(samples, char(128));
    if (hz <= 0)
        return out;
    // Length of half a wave in whole samples: 440 Hz gives 8000 / 880 = 9. The minimum of 1
    // prevents a division by zero below for tones above 4000 Hz.
    const int half = qMax(1, WaveFormat::SampleRate / (2 * hz));
    for (int i = 0; i < samples; ++i)
        out[i] = char((i / half) % 2 ? 128 - 40 : 128 + 40);
    return out;
}

QByteArray TuneSynth::tune(int index)
{
    switch (index) {
    case 0: return render({{880, 120}, {0, 60}, {880, 120}});
    case 1: return render({{523, 150}, {659, 150}, {784, 220}});
    case 2: return render({{784, 150}, {659, 150}, {523, 220}});
    case 3: return render({{1046, 80}, {0, 40}, {1046, 80}, {0, 40}, {1046, 80}});
    case 4: return render({{440, 300}, {0, 80}, {440, 300}});
    case 5: return render({{659, 120}, {784, 120}, {880, 120}, {1046, 240}});
    case 6: return render({{392, 200}, {523, 200}, {392, 200}});
    case 7: return render({{1318, 60}, {1046, 60}, {1318, 60}, {1046, 60}});
    case 8: return render({{587, 150}, {0, 50}, {698, 150}, {0, 50}, {880, 250}});
    case 9: return render({{988, 100}, {784, 100}, {659, 100}, {523, 200}});
    case 10: return render({{660, 140}, {0, 50}, {880, 140}, {0, 50}, {660, 140}, {0, 50}, {880, 220}});
    case 11: return render({{523, 100}, {587, 100}, {659, 100}, {698, 100}, {784, 300}});
    default: return QByteArray();
    }
}

QByteArray TuneSynth::callTone(const QString &name)
{
    // The silence at the end belongs to the sound: when the samples are repeated it is the pause
    // between two rings.
    if (name == QLatin1String("呼入音"))
        return render({{440, 400}, {480, 400}, {0, 1200}});
    if (name == QLatin1String("呼出音"))
        return render({{440, 1000}, {0, 2000}});
    if (name == QLatin1String("接通音"))
        return render({{880, 150}, {1046, 200}});
    if (name == QLatin1String("挂断音"))
        return render({{480, 150}, {0, 100}, {480, 150}, {0, 100}, {480, 150}});
    if (name == QLatin1String("故障音"))
        return render({{950, 330}, {1400, 330}, {1800, 330}});
    if (name == QLatin1String("对方忙"))
        return render({{480, 500}, {0, 500}});
    return QByteArray();
}
