#pragma once

// The groups of the module tree whose pages the home page's help holds.
namespace ModuleGroups {
inline constexpr int Sales = -6097;              // 销售管理
inline constexpr int PurchaseContracts = -6093;  // 采购合同管理
inline constexpr int Partners = -6070;           // 客户与经销商
inline constexpr int Office = -6050;             // 行政办公
inline constexpr int OwnCompany = -6049;         // 本单位管理
inline constexpr int Stock = -6048;              // 产品进存管理
inline constexpr int Marketing = -6047;          // 市场营销管理
inline constexpr int MyWork = -6020;             // 我的工作安排
inline constexpr int Service = -6046;            // 服务管理
inline constexpr int MyPartners = -6045;        // 我的客户与经销商
inline constexpr int SalesContracts = -6044;     // 销售合同管理
inline constexpr int Circulation = -6042;        // 流转管理
inline constexpr int FrontDesk = -6039;          // 前台工作
inline constexpr int Accounts = -6027;           // 账务管理
inline constexpr int StockBills = -6021;         // 进出库单据
inline constexpr int Auxiliary = -1009;          // 辅助系统
} // namespace ModuleGroups
