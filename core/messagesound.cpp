/*
 * Picks the wave file for a message sound and hands it to a player. play asks fileFor first and
 * fetches a player only when there is a file, so a silent request creates none. Calls share one
 * player, so a new sound cuts off the one still running.
 */
#include "messagesound.h"

#include "mainwindowhost.h"
#include "session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>

QString MessageSound::fileFor(const QString &folder, const QString &SoundName, int Kind)
{
    auto existing = [&](const QString &base) {
        const QString path = folder + QLatin1Char('/') + base + QStringLiteral(".wav");
        return QFileInfo::exists(path) ? path : QString();
    };
    const QString name = SoundName.trimmed();
    switch (Kind) {
    case NewMessage: {
        // A blank name must not reach existing, which would then look for a file called just
        // ".wav".
        const QString named = name.isEmpty() ? QString() : existing(name);
        return named.isEmpty() ? existing(QStringLiteral("newmsg")) : named;
    }
    case Named:
    case MemoReminder:
        return name.isEmpty() ? QString() : existing(name);
    default:
        return QString();
    }
}

QSoundEffect *MessageSound::player()
{
    // The main window's player first: closing the main window stops it.
    if (MainWindowHost *main = session().MainHost) {
        if (QSoundEffect *own = main->messagePlayer())
            return own;
    }
    // The application owns this player and deletes it at its end. The QPointer then turns null
    // instead of dangling, and without an application no new player is made.
    static QPointer<QSoundEffect> effect;
    if (!effect && QCoreApplication::instance())
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

bool MessageSound::play(const QString &folder, const QString &SoundName, int Kind)
{
    const QString file = fileFor(folder, SoundName, Kind);
    QSoundEffect *effect = file.isEmpty() ? nullptr : player();
    if (!effect)
        return false;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
    // Says that the file was handed over, not that it was heard: loading and playing go on after
    // the return.
    return true;
}
