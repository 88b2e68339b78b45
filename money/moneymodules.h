/*
 * Collects the module numbers and fixed texts that the money editors, the booking and the window
 * registration share. The using lines bring the core module numbers into this namespace, so code
 * that imports it can write them without the Module prefix. The state and type texts are compared
 * with what database rows hold, so changing one here makes existing rows stop matching.
 */
#pragma once
#include <QString>
#include <coremodules.h>

// The module numbers, states and account types of the money documents.
namespace MoneyModules {

using Module::Account;          // 6028 tlledgermanage
using Module::AccountSlip;      // 6031 tlledmielit
using Module::Customer;
using Module::Dealer;
using Module::Invoice;          // 6073 tlExinvoice
using Module::OwnCompany;
using Module::PrepaymentWarning;
using Module::SalesBill;
using Module::SalesReceipt;     // 6079 tlsalgmoney
using Module::StockIn;
using Module::Transfer;         // 6099 tlledgerzz

// Category types of the record opener.
inline constexpr int AccountCategories = 6513;
// The routes of both the sales receipt and the invoice editor are registered with this number.
inline constexpr int SalesCategories = 6410;

// Lookup lists.
inline constexpr int PaymentMethods = 6539;
inline constexpr int Currencies = 7011;
inline constexpr int AccountTypes = 6416;
inline constexpr int SlipSummaries = 6478;
inline constexpr int InvoiceStates = 6652;
inline constexpr int InvoiceTypes = 6413;
inline constexpr int SendMethods = 6604;
inline constexpr int TransferSummaries = 6672;

// What a save answers to its opener.
inline constexpr int SavedResult = 10;

// Decides the sign of a receipt's account change and must equal the account's stored sType after
// trimming.
inline QString prepaymentType() { return QStringLiteral("业务单位预存货款"); }
inline QString cashType() { return QStringLiteral("本单位现金"); }
inline QString accountInUse() { return QStringLiteral("使用中"); }
// Shared by receipts and slips: in either kind of document this state makes the amount count.
inline QString receiptArrived() { return QStringLiteral("已到账"); }
inline QString receiptPending() { return QStringLiteral("未到账"); }
inline QString invoiceIssued() { return QStringLiteral("已开票"); }
inline QString invoicePending() { return QStringLiteral("未开票"); }
inline QString slipPending() { return QStringLiteral("待处理"); }
// A slip in this state is booked just like one that has arrived; income minus expense gives the
// direction.
inline QString slipPaid() { return QStringLiteral("已支出"); }
inline QString transferDone() { return QStringLiteral("已转账"); }
inline QString transferPending() { return QStringLiteral("待转账"); }
inline QString billOpen() { return QStringLiteral("进行中"); }
inline QString prepaymentMethod() { return QStringLiteral("扣预付款"); }

} // namespace MoneyModules
