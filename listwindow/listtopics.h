#pragma once
#include <QString>
#include <QStringList>

// The distinct values of a topic column ("主题"), each listed once.
class ListTopics
{
public:
    // The values in ascending order; a column holding empty or missing values
    // lists an empty value first. False after a database error.
    static bool load(const QString &table, const QString &column, QStringList &values);
};
