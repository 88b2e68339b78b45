#pragma once
#include <QString>

// The folder that holds the database, Settings.ini, attachments and backups:
// $QUENDA_HOME when set, else the per-user application data folder.
class DataFolder
{
public:
    static QString path();
    // Full path of a file inside the data folder.
    static QString file(const QString &name);
    // Creates the folder when missing; false when it cannot be created.
    static bool ensure();
};
