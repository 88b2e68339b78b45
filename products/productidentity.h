#pragma once
#include <QString>

// Which row already holds a product number. In the classic line mode a
// number names one product over the whole table; in the extended mode one
// row per warehouse. The table's unique index on (number, warehouse) holds
// the extended rule; the classic rule gets its own index on the number.
class ProductIdentity
{
public:
    struct Match
    {
        bool failed = false;   // the look-up itself failed
        qint64 id = 0;         // 0: no row has the number
        QString description;   // empty when no row was found
    };

    // warehouse is used in the extended mode only.
    static Match find(const QString &number, const QString &warehouse, int lineMode);
    // Creates the classic mode's unique index on the number (nothing in the
    // extended mode). False when rows already share a number, which the
    // editor still refuses.
    static bool ensureModeIndex(int lineMode);
};
