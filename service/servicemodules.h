#pragma once

// Lookup lists, category types and fixed values of after-sales service
// (module numbers are the core's Module constants).
namespace ServiceLists {
// The category type of service orders, feedback and revisits.
constexpr int Categories = 6046;

// User-maintained lists.
constexpr int Ratings = 6043;            // customer rating of a service
constexpr int Ways = 6044;               // how a request came in, booking and service ways
constexpr int Subjects = 6045;           // service order subjects
constexpr int Departments = 6047;
constexpr int FeedbackSubjects = 6398;
constexpr int FeedbackChannels = 6399;
constexpr int FeedbackStates = 6400;
constexpr int FeedbackResults = 6403;
constexpr int FeedbackRevisitResults = 6404;
constexpr int RevisitQuestions = 6572;
constexpr int RevisitWays = 6586;
constexpr int RevisitEffects = 6587;

// Fixed lists: state, importance, urgency.
constexpr int States = -3001;
constexpr int Importance = -3002;
constexpr int Urgency = -3003;
} // namespace ServiceLists

