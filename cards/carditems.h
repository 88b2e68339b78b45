#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// The free label:value items of a card ("电话:" + "021-..."), stored by
// position in sDef1..sDef15 and sValue1..sValue15.
struct CardItem
{
    QString label;
    QString value;
    bool operator==(const CardItem &o) const { return label == o.label && value == o.value; }
};

class CardItems
{
public:
    // The items of a stored row whose value is not empty, in position
    // order (an item with an empty value is neither shown nor edited).
    static QList<CardItem> fromRow(const QVariantMap &row);
    // The 30 columns a save writes for the editor's rows: row n goes to
    // position n; a row whose value is blank keeps no label, and every
    // position after the last row is emptied. Rows loaded from a card with
    // gaps thus come back packed from position 1.
    static QVariantMap columns(const QList<CardItem> &rows);
    static QString valueColumn(int position) { return QStringLiteral("sValue") + QString::number(position); }
    static QString labelColumn(int position) { return QStringLiteral("sDef") + QString::number(position); }
};
