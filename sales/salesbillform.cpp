/*
 * Resolves the customer and dealer links to one buyer, the customer first, and sets both links
 * together.
 */
#include "salesbillform.h"

#include "salesmodules.h"

using namespace SalesModules;

int SalesBillForm::buyerModule() const
{
    if (parentId(Customer) >= 1)
        return Customer;
    return parentId(Dealer) > 0 ? Dealer : 0;
}

int SalesBillForm::buyerId() const
{
    const int m = buyerModule();
    return m ? parentId(m) : -1;
}

void SalesBillForm::setBuyer(int customerId, int dealerId)
{
    setParentId(Customer, customerId);
    setParentId(Dealer, dealerId);
}
