#pragma once

// Fixed codes and limits of the business-card folder.
namespace CardCodes {
// The category code of the recycle bin: a card is in the bin while its
// category code is exactly this.
inline constexpr const char *RecycleBin = "98";
// The tree node of the last search's result.
inline constexpr const char *SearchResult = "ooppp";
// Owner kind of the folder's attachment rows.
inline constexpr const char *AttachmentKind = "addr";
// Free label:value positions a card holds, and rows the editor offers.
inline constexpr int ItemPositions = 15;
inline constexpr int EditorItemRows = 10;
} // namespace CardCodes
