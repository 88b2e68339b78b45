#pragma once
#include <QString>
#include <QVariantMap>

// What the module dispatcher is asked to do.
struct OpenModuleRequest
{
    int ParentId = -1;
    int UserId = 0;
    QString UserName;
    int ModuleNo = 0;
    int RecordId = -1;        // -1 the module's window, 0 new, above 0 a record
    QString PresetCategory;
    QString RightsShort;
    int ParentModuleNo = 0;
    int WorkFlowActId = 0;
    int UseCatalog = 1;       // 1 catalogue module, 0 ModuleNo is a window handle
    int ShowMode = 1;         // 1 maximised child, 0 plain window
};

// A request resolved against the personal views and the module's catalogue
// and rights rows: everything the dispatcher needs to pick and fill a window.
struct ModuleRoute
{
    int ModuleNo = 0;           // the base module after the view mapping
    int RequestedModuleNo = 0;  // the number as asked
    QString Variant;            // "ex" for a personal view
    bool HasRow = false;        // catalogue and rights rows were found
    QString RightsText;
    QString KeyColumn;
    QString TableName;
    QString SortNoField;
    QString Filter;
    QVariantMap FilterParams;
    int FilterMode = 0;
    QString Caption;
    int SortTypeNo = 0;
    int Kind = 0;               // iMysys: below 2 generic, 2 own windows, 3 library
    QString LibraryName;
    QString FunctionName;
    int ListFlag = 0;           // iExoFM
    QString TopicColumn;
    int Icon = 0;

    // Maps a personal view and, with UseCatalog 1, reads the catalogue row
    // of the base module with the current group's rights row of the number
    // as asked. False only when the query fails.
    bool resolve(const OpenModuleRequest &request);
};
