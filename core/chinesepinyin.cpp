#include "chinesepinyin.h"

#include "textscrambler.h"

namespace {
struct Range
{
    char letter;
    int from;
    int to;
};

// First-letter ranges of the first GB2312 level (ordered by pinyin).
constexpr Range kRanges[] = {
    {'A', 0xB0A1, 0xB0C4}, {'B', 0xB0C5, 0xB2C0}, {'C', 0xB2C1, 0xB4ED}, {'D', 0xB4EE, 0xB6E9},
    {'E', 0xB6EA, 0xB7A1}, {'F', 0xB7A2, 0xB8C0}, {'G', 0xB8C1, 0xB9FD}, {'H', 0xB9FE, 0xBBF6},
    {'J', 0xBBF7, 0xBFA5}, {'K', 0xBFA6, 0xC0AB}, {'L', 0xC0AC, 0xC2E7}, {'M', 0xC2E8, 0xC4C2},
    {'N', 0xC4C3, 0xC5B5}, {'O', 0xC5B6, 0xC5BD}, {'P', 0xC5BE, 0xC6D9}, {'Q', 0xC6DA, 0xC8BA},
    {'R', 0xC8BB, 0xC8F5}, {'S', 0xC8F6, 0xCBF9}, {'T', 0xCBFA, 0xCDD9}, {'W', 0xCDDA, 0xCEF3},
    {'X', 0xCEF4, 0xD1B8}, {'Y', 0xD1B9, 0xD4D0}, {'Z', 0xD4D1, 0xD7F9},
};
} // namespace

QChar ChinesePinyin::initialOfCode(int code)
{
    for (const Range &r : kRanges) {
        if (code >= r.from && code <= r.to)
            return QLatin1Char(r.letter);
    }
    return QLatin1Char(' ');
}

QChar ChinesePinyin::PinyinInitial(const QString &Character)
{
    const QByteArray gbk = TextScrambler::toGbk(Character);
    if (gbk.size() < 2)
        return QLatin1Char(' ');
    const QChar c = initialOfCode((quint8(gbk.at(0)) << 8) | quint8(gbk.at(1)));
    if (c != QLatin1Char(' '))
        return c;
    // Three common name characters of the second level, only as a whole text.
    if (Character == QStringLiteral("焱"))
        return QLatin1Char('Y');
    if (Character == QStringLiteral("淼"))
        return QLatin1Char('M');
    if (Character == QStringLiteral("鑫"))
        return QLatin1Char('X');
    return QLatin1Char(' ');
}

void ChinesePinyin::PinyinInitials(const QString &Text, QString &Initials)
{
    QString out;
    out.reserve(Text.size());
    // One character (code point) at a time; anything that is not plain
    // ASCII is a double-byte character in GBK or has no initial at all.
    for (qsizetype i = 0; i < Text.size(); ++i) {
        QString ch(Text.at(i));
        if (Text.at(i).isHighSurrogate() && i + 1 < Text.size())
            ch += Text.at(++i);
        const char16_t u = ch.at(0).unicode();
        if (ch.size() == 1 && u < 0x80)
            out += (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : ch.at(0);
        else
            out += PinyinInitial(ch);
    }
    Initials = out;
}

QString ChinesePinyin::PinyinInitials(const QString &Text)
{
    QString r;
    PinyinInitials(Text, r);
    return r;
}
