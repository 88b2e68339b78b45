/*
 * Carries a call's sound between the default audio devices and the program. open() starts both
 * directions or neither, captured bytes are gathered in m_pending until whole blocks can be
 * emitted, and close() resets everything so that open() can run again.
 */
#include "deviceaudioport.h"

#include "messagelog.h"
#include "waveformat.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

DeviceAudioPort::~DeviceAudioPort()
{
    close();
}

bool DeviceAudioPort::open()
{
    if (isOpen())
        return true;
    const QAudioFormat format = WaveFormat::audioFormat();
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (input.isNull() || output.isNull() || !input.isFormatSupported(format) || !output.isFormatSupported(format)) {
        qCInfo(lcMessaging) << "no sound device for the call";
        return false;
    }
    m_sink = new QAudioSink(output, format, this);
    m_out = m_sink->start();
    m_source = new QAudioSource(input, format, this);
    m_source->setBufferSize(WaveFormat::BlockBytes * 3);
    m_in = m_source->start();
    // One direction may have started although the other failed; close() takes down both.
    if (!m_in || !m_out) {
        close();
        return false;
    }
    connect(m_in, &QIODevice::readyRead, this, [this] {
        m_pending += m_in->readAll();
        // Reads don't match block borders: two and a half blocks pending emit two, and the half
        // waits for the next read.
        while (m_pending.size() >= WaveFormat::BlockBytes) {
            emit captured(m_pending.left(WaveFormat::BlockBytes));
            m_pending.remove(0, WaveFormat::BlockBytes);
        }
    });
    return true;
}

void DeviceAudioPort::close()
{
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    if (m_source) {
        m_source->stop();
        delete m_source;
        m_source = nullptr;
    }
    // These devices belong to the source and sink deleted above, so the pointers are only cleared.
    m_in = nullptr;
    m_out = nullptr;
    m_pending.clear();
}

bool DeviceAudioPort::isOpen() const
{
    return m_source && m_sink;
}

void DeviceAudioPort::play(const QByteArray &block)
{
    if (m_out)
        m_out->write(block);
}
