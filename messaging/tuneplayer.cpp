/*
 * Sends samples to the default audio output through a sink made anew for each sound, which reads
 * from one shared buffer. When the sink falls idle the buffer is rewound for a repeating sound;
 * otherwise stop() releases the sink.
 */
#include "tuneplayer.h"

#include "messagelog.h"
#include "tunesynth.h"
#include "waveformat.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

TunePlayer::TunePlayer(QObject *parent)
    : QObject(parent)
    , m_buffer(new QBuffer(this))
{
}

TunePlayer *TunePlayer::instance()
{
    // The application owns the player; QPointer turns null when it is deleted, so no dangling
    // pointer is returned.
    static QPointer<TunePlayer> player;
    if (!player)
        player = new TunePlayer(QCoreApplication::instance());
    return player;
}

bool TunePlayer::hasDevice() const
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool TunePlayer::play(int index)
{
    return playSamples(TuneSynth::tune(index));
}

bool TunePlayer::playSamples(const QByteArray &samples, bool repeat)
{
    if (samples.isEmpty())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(WaveFormat::audioFormat())) {
        if (!m_told) {
            m_told = true;
            qCInfo(lcMessaging) << "no sound device for the tunes";
            emit unavailable(QStringLiteral("没有可用的声音设备，不能播放声音"));
        }
        return false;
    }
    // QBuffer ignores setData() while open, so stop() has to close it before the new samples go
    // in.
    stop();
    m_samples = samples;
    m_repeat = repeat;
    m_buffer->setData(m_samples);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, WaveFormat::audioFormat(), this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state != QAudio::IdleState || !m_sink)
            return;
        if (m_repeat) {
            m_buffer->seek(0);
            return;
        }
        stop();
    });
    m_sink->start(m_buffer);
    return true;
}

void TunePlayer::stop()
{
    if (m_sink) {
        // Disconnected first, so that stopping does not re-enter the state handler. The sink may
        // be the sender of the running signal, hence deleteLater().
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    m_buffer->close();
}
