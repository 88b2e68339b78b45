#pragma once

// Module numbers of sales and service.
namespace SalesModules {
constexpr int KnowledgeBase = 6054;
} // namespace SalesModules
