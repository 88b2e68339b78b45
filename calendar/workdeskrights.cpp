/*
 * Answers which modules the current user may count and open by asking a predicate about a module
 * number. The business area methods all go through may and come down to one module number, or 0
 * for none. The predicate is handed to the constructor, so the same rules run with or without a
 * logged-in session.
 */
#include "workdeskrights.h"

#include <coremodules.h>
#include <rights.h>

WorkDeskRights::WorkDeskRights(std::function<bool(int)> inTree) : m_inTree(std::move(inTree)) {}

WorkDeskRights WorkDeskRights::ofCurrentUser()
{
    return WorkDeskRights([](int module) { return Rights::inTree(module, 0); });
}

bool WorkDeskRights::may(int module) const
{
    // Module 0 stands for none, and an empty predicate grants nothing; calling it would throw
    // std::bad_function_call.
    return module != 0 && m_inTree && m_inTree(module);
}

int WorkDeskRights::firstUsable(int first, int second) const
{
    if (may(first))
        return first;
    return may(second) ? second : 0;
}

int WorkDeskRights::customers() const
{
    return firstUsable(Module::Customer, Module::MyCustomer);
}

int WorkDeskRights::businessContacts() const
{
    return firstUsable(Module::BusinessContact, Module::MyBusinessContact);
}

int WorkDeskRights::quotes() const
{
    return firstUsable(Module::Quote, Module::MyQuote);
}

int WorkDeskRights::salesBills() const
{
    return firstUsable(Module::SalesBill, Module::MySalesBill);
}

int WorkDeskRights::salesContracts() const
{
    return may(Module::SalesContract) ? int(Module::SalesContract) : 0;
}

int WorkDeskRights::purchaseContracts() const
{
    return may(Module::PurchaseContract) ? int(Module::PurchaseContract) : 0;
}
