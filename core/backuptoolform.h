#pragma once

// The database tool as the automatic backup drives it; its label
// Lbl_AutoDb is found by object name.
class BackupToolForm
{
public:
    virtual ~BackupToolForm() = default;
    // Mode 1 is the automatic daily copy; true when a copy was made.
    virtual bool BackupDatabase(int Mode) = 0;
    // Set to 1 when the backup runs unattended (BBT_Repaire's mark).
    int AutomaticRun = 0;
};
