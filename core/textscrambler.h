#pragma once
#include <QString>
#include <optional>

// Reversible scrambling of short texts into upper-case hex digits, worked on
// the GBK bytes of the text. Stored passwords of old databases, catalogue
// texts and message bodies use it; message bodies are also read by the
// outside message server, so the byte rules must not change.
class TextScrambler
{
public:
    // Keys of this installation.
    static const QString PasswordKey;   // also the default key
    static const QString CatalogueKey;
    static const QString MessageKey;

    // Empty for a text of blanks only; otherwise 2 + 2 per GBK byte digits.
    static QString scramble(const QString &text, const QString &key);
    // nullopt for a text that is not scrambled hex (a non-hex pair, or only
    // the start value); empty for a blank text.
    static std::optional<QString> unscramble(const QString &text, const QString &key);
    // Callers that read stored texts: a bad text reads as empty.
    static QString unscrambleOrEmpty(const QString &text, const QString &key);

    static QByteArray toGbk(const QString &text);
    static QString fromGbk(const QByteArray &bytes);
};
