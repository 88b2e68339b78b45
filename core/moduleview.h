#pragma once
#include <QString>
#include <QStringList>

// A personal view ("我的..." module): it opens its base module, limited to
// the records the current user owns or takes part in.
struct ModuleView
{
    int ViewNo = 0;
    int BaseNo = 0;
    QString Caption;
    QStringList EqualColumns;   // hold one user name
    QStringList ListColumns;    // hold user names separated by commas

    bool hasOwnerCondition() const { return !EqualColumns.isEmpty() || !ListColumns.isEmpty(); }
};
