#pragma once
#include <QStringList>

// The provinces an address offers, in their order, and the cities of each
// (partners and business cards share the table).
class ProvinceCities
{
public:
    static QStringList provinces();
    // The cities of a province; empty for a text outside the list.
    static QStringList cities(const QString &province);
    // How many cities the table holds in all.
    static int cityCount();
};
