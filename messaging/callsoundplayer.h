#pragma once
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

// The call sounds of the voice tool: the file NAME + ".mp3" (or ".wav") of
// the folder "sound/phone" under the data folder when there is one, else
// the program's own made tone of that name. Once, repeating until stopped,
// or stopped.
class CallSoundPlayer : public QObject
{
    Q_OBJECT
public:
    enum Mode { Once = 0, OnceToo = 1, Repeating = 2, Stop = 3 };

    explicit CallSoundPlayer(const QString &folder, QObject *parent = nullptr);

    // The file that plays for Name, or empty when the made tone plays.
    QString fileFor(const QString &name) const;
    // False when nothing could be played.
    bool play(const QString &name, int mode);
    void stop();

private:
    QString m_folder;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};
