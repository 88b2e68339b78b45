#pragma once
#include <QString>

// Second names that a removal of attached files leaves when the program is
// killed after the records were committed away and before the files went
// (see FilesAside). Nothing else would ever remove them, nor the files they
// name: the next start does.
class LeftSecondNames
{
public:
    // Removes every second name in the attachment store under dataFolder
    // whose file no record of the open database holds, with that file; a
    // file that a record holds keeps its names. How many names went.
    static int removeOrphans(const QString &dataFolder);
};
