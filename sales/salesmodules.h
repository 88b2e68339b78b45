#pragma once

// Module numbers of sales and service.
namespace SalesModules {
constexpr int KnowledgeBase = 6054;

// Quotes (the user's own quotes are the view 6103) and their lines.
constexpr int Quote = 6017;
constexpr int OwnQuotes = 6103;
constexpr int QuoteLines = 6018;

// Records a quote links to or opens.
constexpr int SalesBill = 6025;
constexpr int OwnSalesBills = 6102;
constexpr int BusinessContact = 6019;
constexpr int OwnBusinessContacts = 6108;
constexpr int MarketClue = 6087;
constexpr int PriceList = 6100;
constexpr int Account = 6028;
constexpr int OwnCompany = 6063;
constexpr int Customer = 6061;
constexpr int Dealer = 6066;

// Lookup lists of the quote: subjects, sales stages, quote methods.
constexpr int QuoteSubjects = 6257;
constexpr int SalesStages = 6258;
constexpr int QuoteMethods = 6576;

// The database structure version from which quotes show their follow-up
// business contacts.
constexpr int FollowUpContactsVersion = 1012;
} // namespace SalesModules
