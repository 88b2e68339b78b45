#pragma once

// The program's start-up steps up to the main window: the constants and
// start values of the session, the settings of Settings.ini, the database,
// and the date formats and version values that hold once the database is
// open.
class ProgramEntry
{
public:
    // False when the database cannot be opened; the message has been shown
    // and the database is closed again.
    static bool start();
    // Forgets the open windows and closes the database.
    static void stop();

private:
    // The session's client id, switches and display formats, and the
    // program's path in the per-user settings.
    static void startSession();
};
