#pragma once

// Module numbers and list types of the office records.
namespace OfficeModules {
constexpr int Cars = 6035;
constexpr int Staff = 6013;             // "人员档案"
constexpr int OwnCompany = 6063;        // own companies (tlselfcompany)
constexpr int StaffSortType = 6513;     // departments as the staff categories
constexpr int StaffCustomList = 6673;   // values of the ten custom fields
constexpr int PurchaseRequisitions = 6096;
constexpr int ManagedDocuments = 6016;
constexpr int StaffChanges = 6095;
constexpr int Certificates = 6094;
constexpr int Meetings = 6043;
constexpr int CarTrips = 6036;
constexpr int CarUpkeep = 6082;
constexpr int OfficeGoods = 6032;
constexpr int GoodsIssues = 6033;
} // namespace OfficeModules
