#pragma once

// Module numbers of the office records.
namespace OfficeModules {
constexpr int Cars = 6035;
constexpr int OwnCompany = 6063;
} // namespace OfficeModules
