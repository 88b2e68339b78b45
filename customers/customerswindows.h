#pragma once

// Registers the windows and editors of the customers and contacts.
namespace CustomersWindows {
void registerWindows();
// What the shared parts know of partners and their contacts (partner
// family, module, list, import and rights traits), without the windows,
// seeds and upgrades: for programs that show only the generic windows.
void registerTraits();
// Opens the customer development window from a customer list: from the
// whole customer list on its allocation page.
void openDevelopment(int requestedModuleNo);
}
