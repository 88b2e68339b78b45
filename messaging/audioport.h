#pragma once
#include <QByteArray>
#include <QObject>

// Where the sound of a call is captured and played. The voice tool uses
// the machine's devices; tests put a fake in their place.
class AudioPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens capture and playback; false when no device could be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues one received block for playing.
    virtual void play(const QByteArray &block) = 0;

signals:
    // One captured block of WaveFormat::BlockBytes bytes.
    void captured(const QByteArray &block);
};
