#pragma once
#include <QString>

// The catalogue and rights rows of the follow-up views of open business:
// each view is a module of its own that opens the receivables manager, and
// each user group may use it as it may use the records the view lists.
class ReceivablesSchema
{
public:
    static bool ensure(QString *error);
};
