#pragma once
#include <QString>

// The start pages and pictures that ship inside the program: copied into
// the data folder, so that users may change them; a file already there is
// never overwritten. A start page copied by an earlier version gains, once,
// the links that version did not have, in place and keeping the user's own
// changes.
class StartPages
{
public:
    // Copies the files that are missing and adds the new links to an older
    // start page; false when a file could not be written.
    static bool install(const QString &dataFolder);

private:
    static bool addNewLinks(const QString &pageFile);
};
