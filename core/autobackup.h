#pragma once
#include <QTime>

// Today's automatic backup, as Settings.ini schedules it: armed once the
// user is in, run by the main window's clock when its time has come.
class AutoBackup
{
public:
    // 0 shows the database tool, 1 arms today's automatic backup, 2 runs it
    // when its time has come.
    static void step(int Step);
    // 2 while today's backup is armed for Time, 0 otherwise. Kept here on
    // purpose, not on the database tool's window: today's armed backup
    // survives closing that tool, as a scheduled backup that silently
    // stopped would be lost safety.
    static inline int State = 0;
    static inline QTime Time;
};
