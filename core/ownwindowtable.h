#pragma once
#include <QList>
#include <QString>

// Modules that have a list window of their own instead of the generic one.
// The windows belong to the subsystems above the core and are registered
// under the module number or under the window's form name.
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
};

class OwnWindowTable
{
public:
    static const OwnWindowEntry *find(int moduleNo);
    // The telephone-sales workbench, opened through its own opener.
    static constexpr int TelephoneSalesModule = 6122;
};
