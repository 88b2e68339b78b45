#pragma once

// Registers the editor routes of the contracts and the accounts; their
// module numbers are the core's Module constants.
namespace ContractsWindows {
void registerWindows();
}
