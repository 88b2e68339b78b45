#pragma once
#include <QString>

// The combined-condition search: takes the saved condition rows and, after
// OK, gives the condition to add to a list's query.
class CombinedQueryForm
{
public:
    virtual ~CombinedQueryForm() = default;
    QString ConditionText;    // the saved condition rows, read and written
    QString ResultCondition;  // the SQL condition built on OK
};
