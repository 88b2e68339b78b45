#pragma once
#include <QString>

// The business journal's table (tlSalejournal), which the team statistics
// count before the journal window exists: made at start when the database
// lacks it, with the indexes its readers filter by.
class BusinessJournalTable
{
public:
    static bool ensure(QString *error);
};
