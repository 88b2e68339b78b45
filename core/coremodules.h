#pragma once

// Module numbers of the catalogue and the dispatcher, and the values of the
// module-opening request. Code names a module by these constants, never by
// its bare number; the catalogue, the route rows the folders register and the
// known-module list keep the numbers as data.
namespace Module {
// Built-in windows, counters and module groups (negative numbers).
inline constexpr int NavigationHome = -1;          // "导航首页"
inline constexpr int LookupListSettings = -1001;   // "常用信息设置"
inline constexpr int LookupEntryCounter = -1002;   // lookup-list entries and category nodes
inline constexpr int HiddenGroup1003 = -1003;
inline constexpr int UserRights = -1005;           // "用户授权"
inline constexpr int HiddenGroup1100 = -1100;
inline constexpr int Assistant = -1800;            // "我的助理提醒工具"

// Windows of their own.
inline constexpr int Workbench = 4970;             // "我的工作台"
inline constexpr int CustomerDevelopment = 4980;   // "前期客户开发"
inline constexpr int MyFolder = 4990;              // "我的文件夹"
inline constexpr int CardFolder = 5001;            // "我的名片夹"
inline constexpr int CardContact = 5002;
inline constexpr int CardFee = 5003;
inline constexpr int CardContactLog = 5004;
inline constexpr int Schedule = 5005;              // "日程安排"

// Business modules.
inline constexpr int ServiceOrder = 6012;          // "服务单"
inline constexpr int Staff = 6013;                 // "人员档案"
inline constexpr int ApprovalDocument = 6015;      // "呈批文件"
inline constexpr int DocumentManagement = 6016;    // "文档管理"
inline constexpr int Quote = 6017;                 // "报价单(商机)"
inline constexpr int QuoteLines = 6018;
inline constexpr int BusinessContact = 6019;       // "商务联系"
inline constexpr int Feedback = 6022;              // "用户反馈单"
inline constexpr int GoodsReturn = 6023;           // "退货服务"
inline constexpr int GoodsReturnLines = 6024;
inline constexpr int SalesBill = 6025;             // "销售单"
inline constexpr int SalesBillLines = 6026;
inline constexpr int Account = 6028;               // "账户"
inline constexpr int AccountSlip = 6031;           // "账户其它收支记录"
inline constexpr int Goods = 6032;                 // "物品管理"
inline constexpr int GoodsIssue = 6033;            // "用品领用记录"
inline constexpr int Letter = 6034;                // "往来信函"
inline constexpr int Vehicle = 6035;               // "车辆管理"
inline constexpr int VehicleUse = 6036;            // "车辆使用管理记录"
inline constexpr int StaffOuting = 6037;           // "人员外出登记"
inline constexpr int Visitor = 6038;               // "人员来访登记"
inline constexpr int WorkAssignment = 6040;        // "工作分配"
inline constexpr int MarketingPlan = 6041;         // "营销计划"
inline constexpr int Meeting = 6043;               // "会议管理"
inline constexpr int WorkReport = 6051;            // "工作报告"
inline constexpr int WorkEvaluation = 6052;        // "工作评估"
inline constexpr int ServiceKnowledge = 6054;      // "服务知识库"
inline constexpr int Revisit = 6056;               // "回访管理"
inline constexpr int Cooperation = 6057;           // "协作单"
inline constexpr int Customer = 6061;              // "客户单位"
inline constexpr int OwnCompany = 6063;            // "本单位信息"
inline constexpr int Promotion = 6064;             // "促销活动"
inline constexpr int Gift = 6065;                  // "赠品记录"
inline constexpr int Dealer = 6066;                // "经销商"
inline constexpr int CustomerContact = 6067;       // "客户联系人"
inline constexpr int DealerContact = 6068;         // "经销商联系人"
inline constexpr int SupplierContact = 6069;       // "供应商联系人"
inline constexpr int StockIn = 6071;               // 入库单
inline constexpr int StockOut = 6072;              // 出库单
inline constexpr int Invoice = 6073;               // "开票记录"
inline constexpr int MemoNote = 6075;              // "便签"
inline constexpr int Announcement = 6076;          // "内部公告"
inline constexpr int SalesReceipt = 6079;          // "销售收款"
inline constexpr int VehicleCare = 6082;           // "车辆护养"
inline constexpr int SalesReceivable = 6083;       // "销售应收与开票"
inline constexpr int PriceChange = 6085;           // "产品调价"
inline constexpr int SalesToDeliver = 6086;        // "销售应发货"
inline constexpr int MarketLead = 6087;            // "市场线索"
inline constexpr int StatisticsReport = 6088;      // "统计报告"
inline constexpr int BusinessJournal = 6089;       // "业务日志"
inline constexpr int StockWarning = 6092;          // "产品库存警戒"
inline constexpr int Certificate = 6094;           // 荣誉证书 of the own company
inline constexpr int StaffExtra = 6095;            // staff's extra records
inline constexpr int PurchaseRequest = 6096;       // 请购单
inline constexpr int WarehouseTransfer = 6098;     // "仓库产品调拨"
inline constexpr int Transfer = 6099;              // "转账"
inline constexpr int PriceList = 6100;             // 产品价格表
inline constexpr int PriceListLines = 6101;
inline constexpr int SalesContractSettlement = 6110;     // "销售合同应结算"
inline constexpr int PurchaseContractSettlement = 6111;  // "采购合同应结算"
inline constexpr int StockInPayable = 6112;        // "入库应支付"
inline constexpr int PrepaymentWarning = 6113;     // "预存货款透支警戒"
inline constexpr int CallNote = 6114;              // 来电速记
inline constexpr int PhoneSalesDesk = 6122;        // "我的客户电话销售工作台"
inline constexpr int SalesContract = 7001;         // "销售合同"
inline constexpr int Supplier = 7002;              // "供应商"
inline constexpr int Product = 7003;               // "产品库存"
inline constexpr int SalesContractSettlementRecord = 7005;
inline constexpr int SalesContractChange = 7006;
inline constexpr int SalesContractProgress = 7007;
inline constexpr int SalesContractLines = 7010;
inline constexpr int StockInLines = 7011;
inline constexpr int StockOutLines = 7012;
inline constexpr int ContractClause = 7013;        // "合同常用条款"
inline constexpr int SalesContractClause = 7014;
inline constexpr int PurchaseContract = 7015;      // "采购合同"
inline constexpr int PurchaseContractLines = 7016;
inline constexpr int PurchaseContractSettlementRecord = 7017;
inline constexpr int PurchaseContractProgress = 7018;
inline constexpr int PurchaseContractChange = 7019;
inline constexpr int PurchaseContractClause = 7020;

// Personal views ("我的..."): the base module with the user's owner condition.
inline constexpr int StatisticsView = 6053;        // "统计报表分析" of 6088
inline constexpr int MyCooperation = 6058;         // of 6057
inline constexpr int MyApprovalDocument = 6059;    // of 6015
inline constexpr int MyWorkAssignment = 6060;      // of 6040
inline constexpr int MyWorkReport = 6081;          // of 6051
inline constexpr int MyBusinessJournal = 6090;     // of 6089
inline constexpr int MySalesBill = 6102;           // of 6025
inline constexpr int MyQuote = 6103;               // of 6017
inline constexpr int MyCustomer = 6104;            // of 6061
inline constexpr int MyDealer = 6105;              // of 6066
inline constexpr int MySupplier = 6106;            // of 7002
inline constexpr int MyBusinessContact = 6108;     // of 6019
inline constexpr int MyServiceOrder = 6109;        // of 6012
} // namespace Module

// Values of the module-opening request (OpenModuleRequest).
namespace OpenRecord {
inline constexpr int ModuleWindow = -1;   // RecordId: the module's window, no record
inline constexpr int New = 0;             // RecordId: a new record
} // namespace OpenRecord

namespace OpenShow {
inline constexpr int Plain = 0;           // ShowMode: a plain window
inline constexpr int Maximised = 1;       // ShowMode: a maximised child of the main window
} // namespace OpenShow

namespace OpenCatalog {
inline constexpr int WindowHandle = 0;    // UseCatalog: ModuleNo is an open window's handle
inline constexpr int Catalogue = 1;       // UseCatalog: ModuleNo is a catalogue module
} // namespace OpenCatalog

namespace OpenParent {
inline constexpr int None = -1;           // ParentId: no parent record
} // namespace OpenParent

// Modes of LookupLists::loadMemos: which of the current user's notes it lists.
namespace MemoList {
inline constexpr int Own = 10;             // notes to himself
inline constexpr int Sent = 11;            // notes he wrote
inline constexpr int Received = 20;        // notes from others
inline constexpr int Unread = 21;          // unread notes from others
inline constexpr int UnreadCount = -21;    // the same, only counted (the main window's panel)
inline constexpr int Read = 22;            // read notes from others
inline constexpr int UnreadOrToday = 23;   // unread, or written today
} // namespace MemoList

// Modes of LookupLists::fillUserList.
namespace UserList {
inline constexpr int Online = 0;
inline constexpr int All = 1;
inline constexpr int Offline = 2;
inline constexpr int AllWithPresence = 11;   // all, with their online state
} // namespace UserList

// Modes of LookupComboFill::fill: how a lookup list fills a combo box.
namespace LookupFill {
inline constexpr int GroupCategoriesOrAll = -7;   // as GroupCategories; a group without a rights row gets all
inline constexpr int GroupCategories = -6;        // the categories the user's group may use, "code|name" by code
inline constexpr int AllNames = -3;               // every entry, names only
inline constexpr int Fill = 0;                    // every entry; categories as "code|name"
inline constexpr int PickName = 2;                // pick in the lookup-list window, then fill names
inline constexpr int PickCategory = 3;            // pick a category (its code handed back), then fill
inline constexpr int PickOnly = 4;                // only pick
} // namespace LookupFill

// Kinds (iflag) of the user's own inisys rows; an attachment row's kind is
// the module number of the record it belongs to.
namespace InisysKind {
inline constexpr int MailSite = 21;   // a web mail address; one may be the user's default
inline constexpr int Bookmark = 80;   // a web bookmark (its list shows the mail sites too)
} // namespace InisysKind

// Commands of Attachments::command on an attachment list.
namespace AttachCommand {
inline constexpr int Add = 1;
inline constexpr int Open = 2;
inline constexpr int SaveAs = 3;
inline constexpr int Delete = 4;           // asks first
inline constexpr int DeleteUnasked = -4;
inline constexpr int Unlink = 5;           // removes only the row
inline constexpr int ChoosePhoto = 101;    // a contact's photo
} // namespace AttachCommand

// Modes of Attachments::list.
namespace AttachList {
inline constexpr int Plain = 0;
inline constexpr int HiddenWhenEmpty = -1;
} // namespace AttachList
