#pragma once

// Opens the program's one database: at the start (making a first start's
// database, bringing an earlier version's file up to date, refusing a file
// that is empty, gone or lacking tables) and again after a backup or
// restore closed it.
class DatabaseOpener
{
public:
    static constexpr const char *FileName = "UXDB.db";

    // Mode 0 opens the database file of the data folder (creating it with
    // its tables and demonstration data when it does not exist yet); other
    // modes reopen the file opened before. On failure shows the start-up
    // message (Mode 0) or the reopen message (Mode > 0), nothing for a
    // negative Mode, and returns false.
    static bool open(int Mode);
};
