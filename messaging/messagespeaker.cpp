/*
 * Speaks text through Qt's speech engine, created on first use and kept afterwards; without speech
 * support compiled in, a call does nothing.
 */
#include "messagespeaker.h"

#ifdef QUENDA_HAVE_SPEECH
#include <QTextToSpeech>
#endif

void MessageSpeaker::speak(const QString &text)
{
#ifdef QUENDA_HAVE_SPEECH
    if (!m_tried) {
        // Set before the attempt, so a failure is not retried.
        m_tried = true;
        m_speech = new QTextToSpeech(this);
        if (m_speech->state() == QTextToSpeech::Error || m_speech->availableVoices().isEmpty()) {
            delete m_speech;
            m_speech = nullptr;
        }
    }
    if (m_speech && !text.trimmed().isEmpty())
        m_speech->say(text);
#else
    Q_UNUSED(text);
#endif
}
