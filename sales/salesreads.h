#pragma once
#include <QString>
#include <optional>
#include <rowset.h>

// What the quote and sales-bill windows read to fill their fields:
// business contacts, gifts, a partner's contact by name.
// Each returns nothing when the statement fails (the data layer logs it)
// and an empty set when there is no such row.
class SalesReads
{
public:
    // The business contacts filed under a quote or a sales bill, newest first.
    static std::optional<RowSet> businessContacts(int module, int id);
    // The gifts of a buyer: by its customer or dealer link when it has one
    // (above 0), and by its name.
    static std::optional<RowSet> gifts(const QString &buyer, int customerId, int dealerId);
    static bool deleteGift(int giftId);
    // The contact of that name of a customer or dealer.
    static std::optional<RowSet> partnerContact(const QString &name, int partnerId, int partnerModule);
};
