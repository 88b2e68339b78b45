#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Cuts the byte stream of a channel into frames. Every frame starts with
// "QV%@" and a command letter; the letter says how it ends: at the end
// marker "$&%@" (with, for some letters, a trailer that runs up to the next
// frame), or after a fixed number of raw bytes. Bytes may arrive split or
// glued at any position: a frame is handed out only when it is whole.
// Anything else (text before a prefix, an unknown letter, a frame longer
// than the limit, a frame cut off by the next prefix) is dropped and
// reported, and reading goes on at the next prefix. Memory stays bounded
// by the limit whatever arrives.
class FrameReader
{
public:
    struct Frame
    {
        char command = 0;
        QByteArray body;     // after the letter, up to the end marker; or the raw payload
        QByteArray trailer;  // after the end marker, for letters with a trailer
    };

    static constexpr qsizetype DefaultLimit = 64 * 1024;

    // Letters whose frame ends at the end marker.
    void endAtMarker(const QByteArray &letters) { m_markerLetters = letters; }
    // Of those, the letters followed by a trailer.
    void withTrailer(const QByteArray &letters) { m_trailerLetters = letters; }
    // A letter followed by exactly Size raw bytes.
    void fixedSize(char letter, qsizetype size) { m_fixed.insert(letter, size); }
    void setLimit(qsizetype bytes) { m_limit = bytes; }

    void append(const QByteArray &bytes);
    // The next whole frame; false when none is ready.
    bool next(Frame &frame);
    // A trailer is whole only when the next frame begins or the stream goes
    // quiet: true while the last frame waits for that.
    bool waitsForTrailer() const { return m_trailerPending; }
    // The stream went quiet: a frame waiting for its trailer is whole.
    void flush() { m_flushing = true; }
    // What was dropped since the last call, one line per drop.
    QStringList takeErrors();
    int errorCount() const { return m_errorCount; }
    qsizetype buffered() const { return m_buffer.size() - m_pos; }
    void clear();

private:
    void drop(qsizetype bytes, const QString &why);
    void compact();
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    QByteArray m_markerLetters;
    QByteArray m_trailerLetters;
    QHash<char, qsizetype> m_fixed;
    qsizetype m_limit = DefaultLimit;
    bool m_trailerPending = false;
    bool m_flushing = false;
    QStringList m_errors;
    int m_errorCount = 0;
};
