/*
 * Announces a message as a row of sounds played one after another. play has steps choose them from
 * the wav files in the folder, and next takes one step at a time, moved on by the player's signals
 * or by the time limit.
 */
#include "messagesoundchain.h"

#include <QDir>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {
const QString kGeneral = QStringLiteral("newmsg");
const QString kTo = QStringLiteral("To");
} // namespace

QList<MessageSoundChain::Step> MessageSoundChain::steps(const QStringList &known, const QString &sender,
                                                        const QString &recipients, const QString &body)
{
    const auto has = [&known](const QString &name) { return !name.isEmpty() && known.contains(name); };
    QList<Step> chain;
    const QString from = sender.trimmed();
    bool general = false;
    if (has(from)) {
        chain << Step{from};
    } else if (has(kGeneral)) {
        chain << Step{kGeneral};
        general = true;
    }
    // Follows a sender's own sound, not the general one. With "Ann", "To" and "Bob" known, a
    // message from Ann to Bob gives Ann, To, Bob and then the spoken text; if "newmsg" stands in
    // for Ann, "To" is left out.
    if (!general && has(kTo))
        chain << Step{kTo};
    if (has(recipients.trimmed()))
        chain << Step{recipients.trimmed()};
    chain << Step{QString(), true};
    if (has(body.trimmed()))
        chain << Step{body.trimmed()};
    return chain;
}

MessageSoundChain::MessageSoundChain(const QString &folder, std::function<void(const QString &)> speak, QObject *parent)
    : QObject(parent), m_folder(folder), m_speak(std::move(speak)), m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, &MessageSoundChain::next);
}

QStringList MessageSoundChain::known() const
{
    QStringList names;
    for (const QString &f : QDir(m_folder).entryList({QStringLiteral("*.wav")}, QDir::Files))
        names << f.chopped(4);
    return names;
}

void MessageSoundChain::play(const QString &sender, const QString &recipients, const QString &body)
{
    if (!m_player) {
        m_player = new QSoundEffect(this);
        connect(m_player, &QSoundEffect::statusChanged, this, [this] {
            // An error counts only while a step is being waited for.
            if (m_player->status() == QSoundEffect::Error && m_limit->isActive())
                next();
        });
        connect(m_player, &QSoundEffect::playingChanged, this, [this] {
            if (m_player->isPlaying())
                m_started = true;
            else if (std::exchange(m_started, false))
                next();
        });
    }
    // Cleared before the stop, or the end of the old sound would call next on the old chain.
    m_started = false;
    m_player->stop();
    m_pending = steps(known(), sender, recipients, body);
    m_body = body;
    next();
}

void MessageSoundChain::next()
{
    m_limit->stop();
    m_started = false;
    while (!m_pending.isEmpty()) {
        const Step s = m_pending.takeFirst();
        emit stepStarted(s.sound);
        if (s.speak) {
            // Read aloud without waiting; the next sound goes on meanwhile.
            if (m_speak)
                m_speak(m_body);
            continue;
        }
        // Started before the source is set, because the error handler ignores errors while the
        // limit is not running. It also moves on from a sound that never ends.
        m_limit->start(StepLimitMs);
        m_player->setSource(QUrl::fromLocalFile(m_folder + QLatin1Char('/') + s.sound + QStringLiteral(".wav")));
        m_player->play();
        return;
    }
    emit finished();
}
