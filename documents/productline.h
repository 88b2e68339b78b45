#pragma once
#include <QHash>
#include <QString>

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
    QString value(const QString &field) const { return m_values.value(field.toUpper()); }
    void setValue(const QString &field, const QString &text) { m_values.insert(field.toUpper(), text); }

    bool isLine() const { return !id.isEmpty(); }
    bool isSaved() const { return id.toLongLong() > 0; }
    bool operator==(const ProductLine &o) const = default;

private:
    QHash<QString, QString> m_values;
};
