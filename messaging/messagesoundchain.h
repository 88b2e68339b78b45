#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QSoundEffect;
class QTimer;

// What the sound card plays for a received message, one after the other:
// the sender's own sound (the general "newmsg" when he has none), then,
// unless the general sound was played, "To", then the recipients' sound;
// then the text is spoken, and the sound named like the text follows.
// Sounds come only from the program's sound folder: a received name is used
// only when it is exactly the name of one of its files, so no text from the
// network ever becomes a path. A sound that cannot be played (no file, no
// sound device) is skipped at once; nothing waits longer than a sound lasts
// or, failing that, StepLimitMs.
class MessageSoundChain : public QObject
{
    Q_OBJECT
public:
    // One step: a sound of the folder (its name without ".wav"), or the
    // text read aloud.
    struct Step
    {
        QString sound;
        bool speak = false;
        bool operator==(const Step &o) const { return sound == o.sound && speak == o.speak; }
    };
    // The steps for a message, from the names of the folder's files.
    static QList<Step> steps(const QStringList &known, const QString &sender, const QString &recipients,
                             const QString &body);

    MessageSoundChain(const QString &folder, std::function<void(const QString &)> speak, QObject *parent = nullptr);
    // Plays the chain of a message, in place of what was still playing.
    void play(const QString &sender, const QString &recipients, const QString &body);
    // The names of the folder's sound files.
    QStringList known() const;

    int StepLimitMs = 8000;

signals:
    // A step began: the sound's name, or empty for the speech.
    void stepStarted(const QString &sound);
    void finished();

private:
    void next();

    QString m_folder;
    std::function<void(const QString &)> m_speak;
    QList<Step> m_pending;
    QString m_body;
    QSoundEffect *m_player = nullptr;
    QTimer *m_limit = nullptr;
    bool m_started = false;
};
