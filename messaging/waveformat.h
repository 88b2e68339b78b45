#pragma once
#include <QAudioFormat>

// The sound of a voice call as both ends capture and play it: 8000 samples
// a second, 8-bit unsigned, one channel, sent in blocks of 1625 bytes (the
// size the format record's average-bytes field gives the capture buffers),
// about a fifth of a second each. Both ends must use the same values.
class WaveFormat
{
public:
    static constexpr int SampleRate = 8000;
    static constexpr int Channels = 1;
    static constexpr int BitsPerSample = 8;
    static constexpr int BlockBytes = 1625;

    static QAudioFormat audioFormat();
};
