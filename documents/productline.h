#pragma once
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// A field's name as a line matches it: by its upper-case form. Kept as
// given: a save reads every field of every line, and an upper-case copy
// made for each read took more than the reading.
class LineField
{
public:
    LineField(const QString &name) : m_name(name) {}

    friend bool operator==(const LineField &a, const LineField &b)
    {
        if (isAscii(a.m_name) && isAscii(b.m_name))
            return a.m_name.size() == b.m_name.size() && a.m_name.compare(b.m_name, Qt::CaseInsensitive) == 0;
        return a.m_name.toUpper() == b.m_name.toUpper();
    }
    friend size_t qHash(const LineField &f, size_t seed = 0)
    {
        if (!isAscii(f.m_name))
            return qHash(QStringView(f.m_name.toUpper()), seed);
        QVarLengthArray<char16_t, 64> upper(f.m_name.size());
        for (qsizetype i = 0; i < f.m_name.size(); ++i) {
            const char16_t c = f.m_name.at(i).unicode();
            upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        }
        return qHash(QStringView(upper.data(), upper.size()), seed);
    }

private:
    static bool isAscii(const QString &s)
    {
        for (const QChar c : s) {
            if (c.unicode() > 0x7f)
                return false;
        }
        return true;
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
    void setValue(const QString &field, const QString &text) { m_values.insert(LineField(field), text); }

    bool isLine() const { return !id.isEmpty(); }
    bool isSaved() const { return id.toLongLong() > 0; }
    bool operator==(const ProductLine &o) const = default;

private:
    QHash<LineField, QString> m_values;
};
