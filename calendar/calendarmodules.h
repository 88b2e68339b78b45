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
constexpr int Schedule = 5005;           // "日程安排": entries, participants, colours
constexpr int ScheduleTitleType = 6550;  // subjects offered by the entry editor
constexpr int SchedulePlaceType = 6551;  // places offered by the entry editor
constexpr int BusinessContacts = 6019;   // "商务联系", the whole branch
constexpr int MyBusinessContacts = 6108; // "我的商务联系", the user's own
constexpr int AllQuotes = 6017;          // "所有商机报价"
constexpr int MyQuotes = 6103;           // "我的商机报价"
constexpr int BusinessContactSortType = 6261;
} // namespace CalendarModules
