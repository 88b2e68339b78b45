#pragma once
#include <QObject>
#include <QString>

class QTextToSpeech;

// Reads a received message aloud with the machine's speech voice, without
// waiting for it; where there is no speech engine or voice it stays silent.
class MessageSpeaker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void speak(const QString &text);

private:
    QTextToSpeech *m_speech = nullptr;
    bool m_tried = false;
};
