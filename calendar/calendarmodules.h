#pragma once

// Module numbers and fixed list types of the calendars, notes and
// announcements.
namespace CalendarModules {
constexpr int MemoNotes = 6075;          // "便签"
constexpr int Announcements = 6076;      // "内部公告"
constexpr int NoteListSortType = 6552;   // category type of the note list
constexpr int NoteCategoryType = 6549;   // note categories (hidden in the editor)
constexpr int AnnounceCategoryType = 6553;
constexpr int AnnounceTitleType = 6554;
constexpr int AnnounceStateType = 6555;
constexpr int DepartmentType = 6047;
} // namespace CalendarModules
