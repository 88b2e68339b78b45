#pragma once
#include "relatedtabs.h"

#include <QDate>
#include <QList>
#include <QString>

// The record overview's activities: every related tab's rows of one record,
// split by date into future ones (from the given day on) and past ones.
class RecordActivities
{
public:
    struct Activity
    {
        int tab = 0;            // index in the tab table
        QString caption;        // the tab's caption
        int moduleNo = 0;
        int id = 0;
        QDate date;
        QString name;
    };
    enum Direction { Future = 0, Past = 1 };

    // Reads the tabs from 1 on with each tab's own link condition; a tab
    // whose rows cannot be read (no dDate column) ends the list there.
    static QList<Activity> load(const QList<RelatedTab> &tabs, int moduleNo, int requestedModuleNo, int id,
                                const QDate &day, Direction direction, int dataStructureVersion);
};
