#pragma once
#include <QString>
#include <sqlcondition.h>

// The combined-condition search: takes the saved condition rows and, after
// OK, gives the condition to add to a list's query with its values.
class CombinedQueryForm
{
public:
    virtual ~CombinedQueryForm() = default;
    QString ConditionText;         // the saved condition rows, read and written
    SqlCondition ResultCondition;  // the SQL condition built on OK
};
