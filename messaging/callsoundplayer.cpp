/*
 * Plays a named call sound from a file in the given folder, or from samples made by TuneSynth when
 * no file is found. play() calls stop() first, which silences both players, so a new sound
 * replaces the running one.
 */
#include "callsoundplayer.h"

#include "tuneplayer.h"
#include "tunesynth.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

CallSoundPlayer::CallSoundPlayer(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
}

QString CallSoundPlayer::fileFor(const QString &name) const
{
    // Only the names of the call sounds: never a path made of other text.
    if (TuneSynth::callTone(name).isEmpty())
        return QString();
    // The order decides: with both files present, the .mp3 is taken.
    for (const char *ext : {".mp3", ".wav"}) {
        const QString path = m_folder + QLatin1Char('/') + name + QLatin1String(ext);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

void CallSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
    TunePlayer::instance()->stop();
}

bool CallSoundPlayer::play(const QString &name, int mode)
{
    stop();
    if (mode == Stop)
        return true;
    // Once and OnceToo both play a single time.
    const bool repeat = mode == Repeating;
    const QString file = fileFor(name);
    if (file.isEmpty())
        return TunePlayer::instance()->playSamples(TuneSynth::callTone(name), repeat);
    // The media player is made when the first file is played and then reused; stop() therefore has
    // to allow for a null pointer.
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
    }
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->setLoops(repeat ? QMediaPlayer::Infinite : 1);
    m_player->play();
    return true;
}
