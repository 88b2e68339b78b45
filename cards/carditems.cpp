/*
 * Converts between the numbered item columns of a tComs row and a packed list of items, for
 * loading and saving a card.
 */
#include "carditems.h"

#include "cardcodes.h"

QList<CardItem> CardItems::fromRow(const QVariantMap &row)
{
    // Keys are lowercased on both sides, so a column spelled SVALUE1 still matches sValue1.
    QHash<QString, QVariant> lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    QList<CardItem> items;
    for (int n = 1; n <= CardCodes::ItemPositions; ++n) {
        const QString value = lower.value(valueColumn(n).toLower()).toString();
        if (!value.isEmpty())
            items << CardItem{lower.value(labelColumn(n).toLower()).toString(), value};
    }
    return items;
}

QVariantMap CardItems::columns(const QList<CardItem> &rows)
{
    QVariantMap c;
    for (int n = 1; n <= CardCodes::ItemPositions; ++n) {
        const CardItem item = n <= rows.size() ? rows.at(n - 1) : CardItem{};
        // Trimming only decides whether the value is blank; a kept value goes out with its spaces.
        const bool kept = !item.value.trimmed().isEmpty();
        c.insert(valueColumn(n), kept ? item.value : QString());
        c.insert(labelColumn(n), kept ? item.label : QString());
    }
    return c;
}
