#pragma once

// Lookup lists, category types and fixed lists of the marketing editors and
// the sales funnel (module numbers are the core's Module constants).
namespace MarketingLists {
// Category types.
constexpr int PlanCategories = 6041;
constexpr int GiftCategories = 6514;
constexpr int PromotionCategories = 6517;
constexpr int ClueCategories = 6637;

// User-maintained lists.
constexpr int Departments = 6047;
constexpr int SalesStages = 6258;
constexpr int PromotionSubjects = 6515;
constexpr int PromotionMethods = 6516;
constexpr int GiftNames = 6519;
constexpr int GiftStates = 6520;
constexpr int PromotionPlaces = 6521;
constexpr int PromotionEffects = 6522;
constexpr int PlanNames = 6575;
constexpr int PlanPurposes = 6577;
constexpr int ClueSources = 6636;
constexpr int ClueValues = 6638;
constexpr int ClueInstructions = 6639;

// Fixed lists: state, importance, urgency.
constexpr int States = -3001;
constexpr int Importance = -3002;
constexpr int Urgency = -3003;
} // namespace MarketingLists
