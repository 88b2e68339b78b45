#pragma once
#include "audioport.h"

class QAudioSink;
class QAudioSource;
class QIODevice;

// The machine's microphone and loudspeaker for a call, in WaveFormat's
// format; captured sound comes out in whole blocks.
class DeviceAudioPort : public AudioPort
{
    Q_OBJECT
public:
    using AudioPort::AudioPort;
    ~DeviceAudioPort() override;

    bool open() override;
    void close() override;
    bool isOpen() const override;
    void play(const QByteArray &block) override;

private:
    QAudioSource *m_source = nullptr;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_in = nullptr;
    QIODevice *m_out = nullptr;
    QByteArray m_pending;
};
