#pragma once

// Registers the windows and editors of the customers and contacts.
namespace CustomersWindows {
void registerWindows();
}
