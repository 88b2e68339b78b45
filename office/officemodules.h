#pragma once

// Module numbers and list types of the office records.
namespace OfficeModules {
constexpr int Cars = 6035;
constexpr int Staff = 6013;             // "人员档案"
constexpr int OwnCompany = 6063;        // own companies (tlselfcompany)
constexpr int StaffSortType = 6513;     // departments as the staff categories
constexpr int StaffCustomList = 6673;   // values of the ten custom fields
} // namespace OfficeModules
