#pragma once
#include "framereader.h"

#include <QObject>
#include <QString>

class AudioPort;
class QTcpSocket;
class QTimer;

// The voice channel and the state of one call, without a window: the
// control frames that set a call up and end it, the sound frames while it
// is up, the call clock and what the tool has to show and play. The tool
// puts its buttons and labels on top of it.
class VoiceCall : public QObject
{
    Q_OBJECT
public:
    // How a call sound plays.
    enum SoundMode { PlayOnce = 0, PlayRepeating = 2, StopSound = 3 };

    static const QString Idle;            // "SDBY"
    static const QString NoPeer;          // "对方名称"

    explicit VoiceCall(QObject *parent = nullptr);
    ~VoiceCall() override;

    QString Host;
    QString PortText;
    QString OwnName;
    QString PeerName = NoPeer;
    QString State = Idle;
    int Elapsed = 0;

    void setAudio(AudioPort *audio);
    void setClockInterval(int ms);

    // What the tool does when it is shown: places the call it was opened
    // for.
    void startState();
    void call();     // "呼叫"
    void answer();   // "接听"
    void hangUp();   // "挂断"
    // "关闭": hangs up and closes the connection.
    void closeCall();
    // "打开声音" (true) / "关闭声音".
    bool switchAudio(bool open);
    bool audioOpen() const;
    // Starts the call clock (also from the invitation).
    void startClock();
    bool clockRunning() const;
    bool isConnected() const;

    // "1分5秒": the minutes and seconds of a call; whole minutes are
    // counted in seconds ("60秒", "120秒").
    static QString durationText(int seconds);

    // Handles bytes as if they had been read from the socket.
    void receive(const QByteArray &bytes);

signals:
    void statusChanged(const QString &text);
    void sound(const QString &name, int mode);
    void buttonsChanged(bool callEnabled, bool answerEnabled);
    void clockChanged(const QString &text, bool visible);
    void audioSwitched(bool open);
    // A memo note to the peer about the call.
    void noteToPeer(const QString &peer, const QString &text);
    void badFrame(const QString &why);
    // A sound frame was written (tests count them).
    void audioSent();

private:
    void sendControl(const QString &a, const QString &command, const QString &b);
    void placeCall();
    void onConnected();
    void onCaptured(const QByteArray &block);
    void handleControl(const QString &a, const QString &command, const QString &b);
    void endCall(bool tellPeer, bool playHangUp);
    void tick();

    QTcpSocket *m_socket = nullptr;
    QTimer *m_clock = nullptr;
    AudioPort *m_audio = nullptr;
    FrameReader m_reader;
};
