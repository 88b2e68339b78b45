#pragma once
#include <QString>

// The program's hold on its data folder while it runs. A second program on
// the same folder finds it taken before it looks at, finishes or throws
// away anything there, also in the moments a restore or compaction has the
// database closed. The folder itself is locked (no file is made for it);
// the lock goes with the process.
class FolderLock
{
public:
    // Takes the folder (true at once when this program holds it). False when
    // another program holds it; the folder held before is let go only once
    // the new one is taken. A file system without such locks is not refused.
    static bool take(const QString &folder);
    static bool holds(const QString &folder);
    static void release();
};
