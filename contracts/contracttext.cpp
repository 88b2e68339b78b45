#include "contracttext.h"

#include <textscrambler.h>

int ContractText::gbkBytes(const QString &text)
{
    return int(TextScrambler::toGbk(text).size());
}

QString ContractText::centredName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return name;
    const int n = (50 - gbkBytes(trimmed)) / 2;
    return n > 1 ? QString(n, QLatin1Char(' ')) + trimmed : name;
}

QString ContractText::clauseTitle(const QString &clauseText)
{
    const QString first = clauseText.section(QLatin1Char('\n'), 0, 0).trimmed();
    QString title;
    int bytes = 0;
    // Whole characters only: a surrogate pair or a double-byte character
    // that would pass the 20th byte is left out with what follows.
    for (int i = 0; i < first.size();) {
        const int len = first.at(i).isHighSurrogate() && i + 1 < first.size() ? 2 : 1;
        const QString ch = first.mid(i, len);
        const int w = gbkBytes(ch);
        if (bytes + w > 20)
            break;
        title += ch;
        bytes += w;
        i += len;
    }
    return title;
}
