/*
 * Builds the Qt audio format for voice calls from WaveFormat's constants.
 */
#include "waveformat.h"

QAudioFormat WaveFormat::audioFormat()
{
    QAudioFormat f;
    f.setSampleRate(SampleRate);
    f.setChannelCount(Channels);
    f.setSampleFormat(QAudioFormat::UInt8);
    return f;
}
