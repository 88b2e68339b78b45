#pragma once
#include <QList>
#include <QString>
#include <functional>

// A module that has a list window of its own instead of the generic one.
// The folder that owns the window registers the entry with the window
// registry; the window itself is registered under the module number or
// under its form name.
struct OwnWindowEntry
{
    QList<int> Modules;
    QString Window;             // form name, also its registry name
    QString ComponentPrefix;    // object name = prefix + the number as asked
    bool Roles = false;         // takes ModuleNo and RequestedModuleNo
    bool RequestedAsModule = false; // ModuleNo is the number as asked too
    bool SortType = false;
    bool CaptionAndFilter = false;
    bool Rights = false;
    bool Single = false;        // one instance, shared with the window's own opener
    // A window with an opener of its own is opened through it, for a list
    // and for a record alike, and Window is not used.
    std::function<void()> Opener;
};
