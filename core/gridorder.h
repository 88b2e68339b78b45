#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The orders that grids and list views sort by, kept apart from the widgets
// so that they can be checked on plain texts.
class GridOrder
{
public:
    // Byte order of the texts' GBK bytes, case-sensitive ("B" before "a";
    // common Chinese characters by pinyin). Negative, 0 or positive.
    static int compareBytes(const QString &a, const QString &b);
    // As compareBytes, but ASCII letters compare without case.
    static int compareNoCase(const QString &a, const QString &b);
    // The order in which the texts must be placed: result[i] is the index
    // of the text that goes to position i. Equal texts keep their order.
    static QList<int> permutation(const QStringList &texts, bool ascending, bool numeric);
};
