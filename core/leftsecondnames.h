#pragma once
#include <QString>

// Second names that a removal of attached files leaves when the program is
// killed (see FilesAside): after the records were committed away and before
// the files went, or before the commit, while the records stay. Nothing else
// would ever remove them, nor the files they name, and every backup would
// carry them as copies: the next start does.
class LeftSecondNames
{
public:
    // For every second name in the attachment store under dataFolder: when
    // no record of the open database holds its file, the name goes with that
    // file; when one does, the file gets its own name back, or, holding it
    // still, the second name goes (it is the same file, or the same bytes).
    // How many second names went.
    static int settle(const QString &dataFolder);
};
