#pragma once
#include <QByteArray>
#include <QObject>

class QAudioSink;
class QBuffer;

// Plays made sound (the speaker tunes and call tones) on the default sound
// device. Playing never blocks; on a machine without a sound device
// nothing plays, and that is told once through unavailable().
class TunePlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int TuneCount = 12;
    // The tune the message window starts with ("声音11").
    static constexpr int DefaultTune = 10;

    static TunePlayer *instance();

    // Plays tune 0..11 once; false when nothing was played.
    bool play(int index);
    // Plays samples once, or again and again until stop().
    bool playSamples(const QByteArray &samples, bool repeat = false);
    void stop();
    bool hasDevice() const;

signals:
    void unavailable(const QString &text);

private:
    explicit TunePlayer(QObject *parent = nullptr);
    QAudioSink *m_sink = nullptr;
    QBuffer *m_buffer = nullptr;
    QByteArray m_samples;
    bool m_repeat = false;
    bool m_told = false;
};
