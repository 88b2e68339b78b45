#pragma once

// Unread memo notes that other users left for a user, at most 20 (the main
// window announces them at login). 0 when the note table does not exist.
class UnreadNotes
{
public:
    static constexpr int Limit = 20;
    static int count(int userId);
};
