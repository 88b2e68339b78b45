#pragma once
#include <QString>
#include <QVariantMap>

// A condition to add to a statement, together with the values it names:
// the text alone would run with those values unbound.
struct SqlCondition
{
    QString sql;
    QVariantMap params;
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    void clear()
    {
        sql.clear();
        params.clear();
    }
};
