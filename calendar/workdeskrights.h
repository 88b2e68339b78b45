#pragma once
#include <functional>

// Which modules the work desk may count and open for the current user: a
// module is usable when the user's module tree holds it. The business
// areas resolve to their full module or the user's own view, as the main
// window's area buttons do. No widgets.
class WorkDeskRights
{
public:
    explicit WorkDeskRights(std::function<bool(int)> inTree = {});
    // Rights from the logged-in user's module tree.
    static WorkDeskRights ofCurrentUser();

    bool may(int module) const;
    // first when usable, else second when usable, else 0.
    int firstUsable(int first, int second) const;

    // The module of a business area, 0 when the user reaches none.
    int customers() const;          // 6061, else 6104
    int businessContacts() const;   // 6019, else 6108
    int quotes() const;             // 6017, else 6103
    int salesBills() const;         // 6025, else 6102
    int salesContracts() const;     // 7001
    int purchaseContracts() const;  // 7015

private:
    std::function<bool(int)> m_inTree;
};
