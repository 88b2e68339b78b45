#pragma once
#include <QString>

// Texts of contracts that are measured in GBK bytes, as the stored text and
// the printed contract count them (a Chinese character takes two).
class ContractText
{
public:
    // The contract name centred in a line of 50 bytes: blanks in front,
    // half of what is left, when that is more than one.
    static QString centredName(const QString &name);
    // A clause's title from its text: the first line, trimmed, cut to at
    // most 20 bytes without splitting a character; empty when that line is
    // blank.
    static QString clauseTitle(const QString &clauseText);
    static int gbkBytes(const QString &text);
};
