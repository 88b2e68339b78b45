#pragma once
#include <QString>
#include <QStringList>
#include <coremodules.h>

// Module numbers, lookup types and rights positions of the customers and
// contacts. The partner modules themselves are the core's Module constants.
namespace CustomerModules {
// Lookup lists of the partner editor.
inline constexpr int Attribution = 7068;   // "单位性质"
inline constexpr int Trade = 7069;         // "行业"
inline constexpr int Credit = 7070;        // "信誉"
inline constexpr int Importance = 7071;    // "重要"
inline constexpr int Bank = 7072;          // "开户银行"
inline constexpr int Source = 7073;        // "来源"
inline constexpr int Country = 7074;       // "国家"
inline constexpr int Region = 7075;        // "所在地区"
inline constexpr int Reputation = 6532;    // "业内名气"
inline constexpr int MainBusiness = 6531;  // "主营"
inline constexpr int InvoiceType = 6413;
inline constexpr int ContactDept = 6529;   // contact department
inline constexpr int ContactDuty = 6053;   // contact position
inline constexpr int BloodGroup = 6528;

// The rights handed to editors opened from inside a partner.
inline const char *const AllRights = "11111111111111111111";

// Lookup types of the development windows.
inline constexpr int CustomerCategories = 6511;         // customer category tree
inline constexpr int BusinessContactCategories = 6261;  // business-contact categories

// The salesman value of a customer in the shared customer pool.
inline const QString SharedPool = QStringLiteral("团队共享");

// The development stages of a customer (sReserve1), in the order the pages
// and the allocation's stage choice show them.
inline const QString StageReserve = QStringLiteral("储备客户");
inline const QString StageDeveloping = QStringLiteral("开发客户");
inline const QString StageWon = QStringLiteral("成交客户");
inline const QString StageGivenUp = QStringLiteral("放弃客户");
// The stages of the telephone-sales workbench that a stage conversion may
// write.
inline const QStringList WorkbenchStages = {QStringLiteral("筛选阶段"), QStringLiteral("跟单阶段"),
                                            QStringLiteral("商机阶段"), QStringLiteral("订单阶段"),
                                            QStringLiteral("放弃阶段")};
} // namespace CustomerModules
