#pragma once
#include <QString>
#include <optional>

// Reads the records the marketing editors link to: the receiving partner
// of a gift, the promotion of a gift and the plan of a promotion. Each read
// gives nothing on a database error (the data layer logs it) and an empty
// value when the record is not there.
class MarketingLinks
{
public:
    struct Partner
    {
        QString name;
        QString mainContact;
    };
    // A customer (6061), dealer (6066) or supplier (7002); an other module
    // is no partner and gives an empty one.
    static std::optional<Partner> partner(int moduleNo, int id);
    // The current name of a promotion or a marketing plan.
    static std::optional<QString> promotionName(int id);
    static std::optional<QString> planName(int id);
};
