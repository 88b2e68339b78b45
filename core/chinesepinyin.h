#pragma once
#include <QChar>
#include <QString>

// Upper-case pinyin initials of Chinese text, worked on the GBK code of each
// character so that searches by initials match what users type.
class ChinesePinyin
{
public:
    // The initial of the first character of Character (two GBK bytes), or a
    // blank when it lies outside the first-level ranges and is not one of
    // the handled second-level characters.
    static QChar PinyinInitial(const QString &Character);
    // ASCII letters upper-cased, every double-byte character replaced by its
    // initial, other single-byte characters kept.
    static void PinyinInitials(const QString &Text, QString &Initials);
    static QString PinyinInitials(const QString &Text);
    // The initial of one GBK code b1 * 256 + b2 (blank when none).
    static QChar initialOfCode(int code);
};
