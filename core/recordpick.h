#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

// What a caller asks of the record picker (RecordPicker::choose).
struct RecordPick
{
    int moduleNo = 0;         // module whose records are listed
    QString titles;           // column titles, separated by ","
    QString fields;           // columns, separated by ","
    QString caption;
    QString where;            // fixed condition (code, not typed text)
    QString widths;
    int linkModule = 0;       // an editor's parentLink() slot that gets the id (0: moduleNo)
    QString nameColumns = QStringLiteral("0");   // the columns whose texts are handed back
    QVariantMap params;       // values that the condition names
    bool cancelClears = false;   // a cancelled pick empties the edit and unlinks (-1)
    int maxCount = 1;         // records that may be chosen; 0 for any number

    // What the record picker handed back: the texts of the name columns
    // joined by "," (empty when cancelled), the chosen ids in order, the
    // first of them (0 when cancelled) and the module whose records were
    // listed (a customer picker may list dealers).
    struct Picked
    {
        QString names;
        int id = 0;
        int moduleNo = 0;
        QList<int> ids;
    };
};
