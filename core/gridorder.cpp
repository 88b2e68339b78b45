#include "gridorder.h"

#include "textscrambler.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

QByteArray upperAscii(QByteArray bytes)
{
    // GBK trail bytes may fall in the ASCII letter range: only fold lead
    // positions that are plain ASCII.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c >= 0x80) {
            ++i; // skip the trail byte of a double-byte character
            continue;
        }
        if (c >= 'a' && c <= 'z')
            bytes[i] = char(c - 'a' + 'A');
    }
    return bytes;
}

std::optional<double> number(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || std::isnan(v))
        return std::nullopt;
    return v;
}

} // namespace

int GridOrder::compareBytes(const QString &a, const QString &b)
{
    return sign(TextScrambler::toGbk(a).compare(TextScrambler::toGbk(b)));
}

int GridOrder::compareNoCase(const QString &a, const QString &b)
{
    return sign(upperAscii(TextScrambler::toGbk(a)).compare(upperAscii(TextScrambler::toGbk(b))));
}

QList<int> GridOrder::permutation(const QStringList &texts, bool ascending, bool numeric)
{
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    if (numeric) {
        // Convert once; the comparison stays a strict weak order whatever
        // the cells hold, so the sort always finishes.
        QList<std::optional<double>> keys;
        keys.reserve(texts.size());
        for (const QString &t : texts)
            keys << number(t);
        std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
            const auto &x = ascending ? keys[i] : keys[j];
            const auto &y = ascending ? keys[j] : keys[i];
            if (!x || !y)
                return !x && y;
            return *x < *y;
        });
    } else {
        QList<QByteArray> keys;
        keys.reserve(texts.size());
        for (const QString &t : texts)
            keys << TextScrambler::toGbk(t);
        std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
            return ascending ? keys[i] < keys[j] : keys[j] < keys[i];
        });
    }
    return order;
}
