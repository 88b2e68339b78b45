#pragma once

// Registers the windows and editors of the customers and contacts.
namespace CustomersWindows {
void registerWindows();
// Opens the customer development window from a customer list: from the
// whole customer list on its allocation page.
void openDevelopment(int requestedModuleNo);
}
