/*
 * Cuts a stream of bytes into frames: a prefix, a command letter and a body, which has either a
 * fixed length or an end marker, with a trailer after it for some letters. Bytes come in through
 * append(), and next() hands out one frame per call until it returns false. m_pos separates used
 * bytes from unread ones; what fits no frame is skipped through drop() and noted as an error.
 */
#include "framereader.h"

#include "messageframe.h"

namespace {
// Keeps the error list short when a hostile peer sends only garbage; the
// count goes on.
constexpr int MaxKeptErrors = 100;
}

void FrameReader::append(const QByteArray &bytes)
{
    // Used bytes are removed here, once per append, so that next() only has to move m_pos.
    compact();
    m_buffer += bytes;
    // New bytes end the quiet, so a waiting trailer may still grow.
    m_flushing = false;
}

void FrameReader::clear()
{
    m_buffer.clear();
    m_pos = 0;
    m_trailerPending = false;
    m_flushing = false;
}

void FrameReader::compact()
{
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
}

void FrameReader::drop(qsizetype bytes, const QString &why)
{
    m_pos += bytes;
    ++m_errorCount;
    if (m_errors.size() < MaxKeptErrors)
        m_errors << why;
}

// Hands over the texts and makes room for new ones; m_errorCount is not reset.
QStringList FrameReader::takeErrors()
{
    QStringList e;
    e.swap(m_errors);
    return e;
}

bool FrameReader::next(Frame &frame)
{
    const QByteArray &prefix = MessageFrame::Prefix;
    const QByteArray &end = MessageFrame::EndMarker;
    m_trailerPending = false;
    for (;;) {
        const qsizetype size = m_buffer.size();
        if (m_pos >= size)
            return false;
        const qsizetype start = m_buffer.indexOf(prefix, m_pos);
        if (start < 0) {
            // Keep a tail that may be the beginning of the next prefix.
            qsizetype keep = 0;
            // Tries the longest tail first. With a prefix ABCD and a buffer ending in xAB, the
            // three bytes xAB fail, then AB matches, so two bytes are kept.
            for (qsizetype k = qMin<qsizetype>(prefix.size() - 1, size - m_pos); k > 0; --k) {
                if (QByteArrayView(m_buffer).sliced(size - k).startsWith(QByteArrayView(prefix).first(k))) {
                    keep = k;
                    break;
                }
            }
            if (size - m_pos - keep > 0)
                drop(size - m_pos - keep, QStringLiteral("%1 bytes without a frame prefix").arg(size - m_pos - keep));
            if (keep > 0 && m_flushing)
                drop(keep, QStringLiteral("%1 bytes without a frame prefix").arg(keep));
            return false;
        }
        if (start > m_pos) {
            drop(start - m_pos, QStringLiteral("%1 bytes without a frame prefix").arg(start - m_pos));
            continue;
        }
        if (size - start < prefix.size() + 1)
            return false;
        const char letter = m_buffer.at(start + prefix.size());
        const qsizetype bodyStart = start + prefix.size() + 1;

        // Only the length counts here, so the body may contain the bytes of the prefix or end
        // marker.
        if (m_fixed.contains(letter)) {
            const qsizetype need = m_fixed.value(letter);
            if (size - bodyStart < need)
                return false;
            frame.command = letter;
            frame.body = m_buffer.mid(bodyStart, need);
            frame.trailer.clear();
            m_pos = bodyStart + need;
            return true;
        }
        if (!m_markerLetters.contains(letter)) {
            // Only the prefix is skipped: the search resumes at the letter, where a real prefix
            // may begin.
            drop(prefix.size(), QStringLiteral("unknown command %1").arg(int(uchar(letter))));
            continue;
        }
        const qsizetype stop = m_buffer.indexOf(end, bodyStart);
        const qsizetype nextStart = m_buffer.indexOf(prefix, bodyStart);
        // A prefix ahead of the end marker means this frame was never finished, so reading
        // restarts there.
        if (nextStart >= 0 && (stop < 0 || nextStart < stop)) {
            drop(nextStart - start, QStringLiteral("frame %1 cut off by the next frame").arg(QLatin1Char(letter)));
            continue;
        }
        if (stop < 0) {
            // Without this limit a frame whose end marker never comes would let the buffer grow on
            // and on.
            if (size - start > m_limit)
                drop(size - start, QStringLiteral("frame %1 longer than %2 bytes").arg(QLatin1Char(letter)).arg(m_limit));
            return false;
        }
        if (stop - start > m_limit) {
            drop(stop + end.size() - start, QStringLiteral("frame %1 longer than %2 bytes").arg(QLatin1Char(letter)).arg(m_limit));
            continue;
        }
        const qsizetype after = stop + end.size();
        qsizetype trailerEnd = after;
        const bool trailer = m_trailerLetters.contains(letter);
        const qsizetype following = m_buffer.indexOf(prefix, after);
        // A trailer has no length or end marker of its own: it runs to the next prefix, or to the
        // end of the buffer when flushing or past the limit. While it waits, m_pos stays put and
        // the next call parses the same frame again.
        if (trailer) {
            if (following >= 0) {
                trailerEnd = following;
            } else if (m_flushing || size - after > m_limit) {
                trailerEnd = size;
            } else {
                // A trailer cut by the read: wait for the next frame or for quiet.
                m_trailerPending = true;
                return false;
            }
        }
        frame.command = letter;
        frame.body = m_buffer.mid(bodyStart, stop - bodyStart);
        frame.trailer = trailer ? m_buffer.mid(after, trailerEnd - after) : QByteArray();
        m_pos = trailerEnd;
        return true;
    }
}
