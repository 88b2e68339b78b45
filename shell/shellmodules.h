#pragma once

// Numbers the shell owns itself: its built-in windows, and the codes its home
// pages carry in "VAREX:N" links to windows that are no module list (some
// codes are the numbers of the modules whose window they open).
namespace ShellModules {
inline constexpr int SystemUserList = -1004;     // the user window as a read-only list
inline constexpr int DataInitialisation = -1006; // "数据初始化"

inline constexpr int WorkbenchLink = 4970;
inline constexpr int CustomerSearchLink = 4973;
inline constexpr int StartHereLink = 4975;
inline constexpr int VoiceCallLink = 4999;
inline constexpr int InstantMessageLink = 5000;
inline constexpr int NewNoteLink = -6075;
} // namespace ShellModules
