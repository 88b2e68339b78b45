#pragma once
#include <QString>

// The module numbers this program can open through the catalogue. A number
// is known only as a whole: 601 is not known because 6019 is.
class KnownModules
{
public:
    static bool contains(int moduleNo);
    // Every known number as "qv" + number, joined by commas.
    static QString listText();
};
