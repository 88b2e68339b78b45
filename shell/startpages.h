#pragma once
#include <QString>

// The start pages and pictures that ship inside the program: copied into
// the data folder, so that users may change them; a file already there is
// never overwritten.
class StartPages
{
public:
    // Copies the files that are missing; false when one could not be written.
    static bool install(const QString &dataFolder);
};
