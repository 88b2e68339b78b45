#pragma once

// Module numbers of sales and service, and of the records the sales
// windows link to.
namespace SalesModules {
constexpr int KnowledgeBase = 6054;

// Quotes (the user's own quotes are the view 6103) and their lines.
constexpr int Quote = 6017;
constexpr int OwnQuotes = 6103;
constexpr int QuoteLines = 6018;

// Sales bills (the user's own are the view 6102) and their lines.
constexpr int SalesBill = 6025;
constexpr int OwnSalesBills = 6102;
constexpr int SalesBillLines = 6026;

// Records quotes and sales bills link to or open.
constexpr int BusinessContact = 6019;
constexpr int OwnBusinessContacts = 6108;
constexpr int BusinessContactCategories = 6261;
constexpr int MarketClue = 6087;
constexpr int PriceList = 6100;
constexpr int Account = 6028;
constexpr int MarketingPlan = 6041;
constexpr int Customer = 6061;
constexpr int OwnCompany = 6063;
constexpr int Promotion = 6064;
constexpr int Gift = 6065;
constexpr int Dealer = 6066;
constexpr int CustomerContacts = 6067;
constexpr int DealerContacts = 6068;
constexpr int StockOut = 6072;
constexpr int Invoice = 6073;
constexpr int Receipt = 6079;
constexpr int SalesContract = 7001;
constexpr int StockOutLines = 7012;

// Category type and lookup lists of the quote: subjects, sales stages,
// quote methods.
constexpr int QuoteCategories = 6409;
constexpr int QuoteSubjects = 6257;
constexpr int SalesStages = 6258;
constexpr int QuoteMethods = 6576;

// Category types and lookup lists of the sales bill.
constexpr int SalesBillCategories = 6410;
constexpr int StockOutCategories = 6541;
constexpr int GiftCategories = 6514;
constexpr int InvoiceTypes = 6413;
constexpr int Currencies = 7011;

// The database structure version from which quotes and sales bills show
// their follow-up business contacts.
constexpr int FollowUpContactsVersion = 1012;

// The outbound flag of a sales bill: a new bill may still create its
// outbound bill; a bill shipped from this window or loaded may not.
constexpr int OutboundPossible = -1;
constexpr int OutboundDone = 1;
} // namespace SalesModules
