#pragma once
#include <QString>

// The database tool as the automatic backup drives it.
class BackupToolForm
{
public:
    virtual ~BackupToolForm() = default;
    // Mode 1 is the automatic daily copy; true when a copy was made.
    virtual bool BackupDatabase(int Mode) = 0;
    // Shows the text in the tool's "Lbl_AutoDb" (the last automatic copy).
    virtual void showAutomaticBackupDone(const QString &text) = 0;
    // Set to 1 when the backup runs unattended (BBT_Repaire's mark).
    int AutomaticRun = 0;
};
