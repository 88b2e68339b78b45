#include "textscrambler.h"

#include <algorithm>

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

const QString TextScrambler::PasswordKey = QStringLiteral("KeXoTan");
const QString TextScrambler::CatalogueKey = QStringLiteral("vennostra");
const QString TextScrambler::MessageKey = QStringLiteral("pewdo");

QByteArray TextScrambler::toGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

QString TextScrambler::fromGbk(const QByteArray &bytes)
{
    QStringDecoder dec("GBK");
    return dec.decode(bytes);
}

namespace {

// The key cycles 1..length before each byte; an empty key is the default key.
class KeyCycle
{
public:
    explicit KeyCycle(const QString &key)
        : m_key((key.isEmpty() ? TextScrambler::PasswordKey : key).toLatin1())
    {
    }
    int next()
    {
        m_i = (m_i >= m_key.size()) ? 1 : m_i + 1;
        return quint8(m_key.at(m_i - 1));
    }

private:
    QByteArray m_key;
    qsizetype m_i = 0;
};

// One or two hex digits, strictly: no signs, blanks or prefixes; -1 otherwise.
int hexValue(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 2)
        return -1;
    int v = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const int d = (u >= '0' && u <= '9') ? u - '0'
                      : (u >= 'A' && u <= 'F') ? u - 'A' + 10
                      : (u >= 'a' && u <= 'f') ? u - 'a' + 10 : -1;
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

QString hex2(int v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString TextScrambler::scramble(const QString &text, const QString &key)
{
    // Blank means blanks and control characters only: a text of
    // ideographic spaces is kept.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; }))
        return QString();
    const QByteArray bytes = toGbk(text);
    KeyCycle k(key);
    int a = int(QRandomGenerator::global()->bounded(256));
    QString out = hex2(a);
    out.reserve(2 + bytes.size() * 2);
    for (const char c : bytes) {
        const int b = quint8(c);
        a = ((a + b) % 255) ^ k.next();
        out += hex2(a);
    }
    return out;
}

std::optional<QString> TextScrambler::unscramble(const QString &text, const QString &key)
{
    if (text.trimmed().isEmpty())
        return QString();
    // The first byte is always read, so a text needs more than its start
    // value; a lone digit after the start value is that byte's value.
    if (text.size() < 3)
        return std::nullopt;
    int p = hexValue(QStringView(text).left(2));
    if (p < 0)
        return std::nullopt;
    KeyCycle k(key);
    QByteArray bytes;
    qsizetype pos = 2;
    do {
        const int q = hexValue(QStringView(text).mid(pos, 2));
        if (q < 0)
            return std::nullopt;
        const int a = q ^ k.next();
        bytes += char(a > p ? a - p : a + 255 - p);
        p = q;
        pos += 2;
    } while (pos + 2 <= text.size()); // a single digit left at the end is ignored
    return fromGbk(bytes);
}

QString TextScrambler::unscrambleOrEmpty(const QString &text, const QString &key)
{
    return unscramble(text, key).value_or(QString());
}
