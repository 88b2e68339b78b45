#pragma once
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// A field's name as a line matches it: by its upper-case form. Kept as
// given: a save reads every field of every line, and an upper-case copy
// made for each read took more than the reading. Names are ASCII but for
// rare ones, so the hash and the comparison fold ASCII letters in place and
// only a name beyond ASCII is compared and hashed by its toUpper() form.
class LineField
{
public:
    LineField(const QString &name) : m_name(name) {}

    friend bool operator==(const LineField &a, const LineField &b)
    {
        const qsizetype n = a.m_name.size();
        if (n == b.m_name.size()) {
            const QChar *x = a.m_name.constData();
            const QChar *y = b.m_name.constData();
            qsizetype i = 0;
            for (; i < n && x[i].unicode() <= 0x7f && y[i].unicode() <= 0x7f; ++i) {
                // Two ASCII prefixes of the same length that differ stay
                // different in upper case, whatever follows them.
                if (x[i] != y[i] && upper(x[i].unicode()) != upper(y[i].unicode()))
                    return false;
            }
            if (i == n)
                return true;
        } else if (isAscii(a.m_name) && isAscii(b.m_name)) {
            return false;
        }
        return a.m_name.toUpper() == b.m_name.toUpper();
    }
    friend size_t qHash(const LineField &f, size_t seed = 0)
    {
        return isAscii(f.m_name) ? hashUpper(f.m_name, seed) : hashUpper(f.m_name.toUpper(), seed);
    }

private:
    static char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }
    static bool isAscii(const QString &s)
    {
        for (const QChar c : s) {
            if (c.unicode() > 0x7f)
                return false;
        }
        return true;
    }
    // FNV-1a over the characters with ASCII letters in upper case: the same
    // for a name and its upper-case form.
    static size_t hashUpper(const QString &s, size_t seed)
    {
        size_t h = seed ^ size_t(14695981039346656037ULL);
        for (const QChar c : s) {
            h ^= upper(c.unicode());
            h *= size_t(1099511628211ULL);
        }
        return h;
    }
    QString m_name;
};

// One line of a document as the line frame holds it: the hidden values
// beside the product fields, all as the text the grid shows.
struct ProductLine
{
    QString id;      // empty: no line; "0": not saved yet; above 0: saved
    QString posted;  // quantity already counted by stock and shipment posting
    QString link;    // stock-out lines: the sales line they ship
    QString stock;   // current stock, written by posting
    QString rowNo;   // line number
    // Quantity the sales line's unshipped count was last based on (the
    // posted quantity as loaded, then the quantity of each save).
    QString savedQuantity;

    // Field texts by column name; names are matched in upper case.
    QString value(const QString &field) const { return m_values.value(LineField(field)); }
    // A text equal to the one there (null or not alike) is left as it is:
    // the hash, shared with the copies a save keeps, is not copied for it.
    void setValue(const QString &field, const QString &text)
    {
        const LineField key(field);
        const auto at = m_values.constFind(key);
        if (at != m_values.cend() && at->isNull() == text.isNull() && *at == text)
            return;
        m_values.insert(key, text);
    }

    bool isLine() const { return !id.isEmpty(); }
    bool isSaved() const { return id.toLongLong() > 0; }
    bool operator==(const ProductLine &o) const = default;

private:
    QHash<LineField, QString> m_values;
};
