#pragma once
#include <QtGlobal>

// The statements that failed on the program's connection, counted, with
// whether one failed because the disk was full. A failed save is told by the
// window that asked for it, often in words of its own; when the disk was
// full meanwhile, that is all the user needs to read, and the window asks
// here.
class DbFailures
{
public:
    // A statement failed with SQLite's (extended) result code.
    static void note(int code);
    // How many failed so far.
    static quint64 count();
    // Whether one that failed after count() was count failed for a full disk.
    static bool diskFullSince(quint64 count);
};
