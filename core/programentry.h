#pragma once

// The program's start-up steps up to the main window: the constants, the two
// service objects (SharedServices first, then ModuleServices), the database, and the date
// formats and version values that hold once the database is open.
class ProgramEntry
{
public:
    // False when the database cannot be opened; the message has been shown
    // and the services are gone again.
    static bool start();
    // Frees the two service objects (the database closes with them).
    static void stop();
};
