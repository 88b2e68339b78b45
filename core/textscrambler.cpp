#include "textscrambler.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

const QString TextScrambler::PasswordKey = QStringLiteral("KeXoTan");
const QString TextScrambler::CatalogueKey = QStringLiteral("vennostra");
const QString TextScrambler::MessageKey = QStringLiteral("palqu");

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

// Two hex digits, strictly: no signs, blanks or prefixes.
int hexPair(const QString &text, qsizetype pos)
{
    int v = 0;
    for (qsizetype i = pos; i < pos + 2; ++i) {
        const int d = QChar(text.at(i)).isDigit() ? text.at(i).unicode() - '0'
                      : (text.at(i).toUpper() >= QLatin1Char('A') && text.at(i).toUpper() <= QLatin1Char('F'))
                          ? text.at(i).toUpper().unicode() - 'A' + 10 : -1;
        if (d < 0 || text.at(i).unicode() > 127)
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
    if (text.trimmed().isEmpty())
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
    if (text.size() < 4)
        return std::nullopt;
    int p = hexPair(text, 0);
    if (p < 0)
        return std::nullopt;
    KeyCycle k(key);
    QByteArray bytes;
    for (qsizetype pos = 2; pos + 2 <= text.size(); pos += 2) {
        const int q = hexPair(text, pos);
        if (q < 0)
            return std::nullopt;
        const int a = q ^ k.next();
        bytes += char(a > p ? a - p : a + 255 - p);
        p = q;
    }
    return fromGbk(bytes);
}

QString TextScrambler::unscrambleOrEmpty(const QString &text, const QString &key)
{
    return unscramble(text, key).value_or(QString());
}
