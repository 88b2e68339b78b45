#pragma once
#include <recordstore.h>

#include <QList>
#include <QMap>
#include <QString>

// The product fields that document lines carry, one switch per field for the
// whole database, kept in the column catalogue; without widgets.
class IndustryLayout
{
public:
    struct Field
    {
        const char *name;   // field name in the catalogue
        int switchNo;       // the session's switch (1-based)
        bool lineModules;   // also shown or hidden in the line lists
    };
    // The fourteen fields in the order they are written.
    static const QList<Field> &fields();
    // The line lists whose columns follow the switches.
    static const QList<int> &lineModules();

    // The stored switches, field name -> on; false (*ok) on a failed read.
    static QMap<QString, bool> read(bool *ok);
    // Writes every switch in one transaction: the product catalogue's flag
    // and the line lists' column visibility. On success the session's
    // switches follow (the second discount-price switch keeps its value);
    // on failure nothing is written and Failed carries the user's message.
    static StoreResult save(const QMap<QString, bool> &on);
};
