#pragma once
#include "listquerybuilder.h"

#include <QtGlobal>

// A count at once given a time to take. Most lists are counted in less than
// one turn of the window's event loop, where counting them in slices costs
// more than the count itself: working out how to slice it, the slices'
// own statements and the pauses between turns. A count that takes longer
// is cut off once its time is spent (SQLite's progress handler interrupts
// it) and its work is lost: the caller counts it in slices from then on.
class TimedCount
{
public:
    enum class Result { Counted, Cut, Failed };

    // Runs statement (a count: the first column of its one row) for at most
    // about budgetNs nanoseconds; *rows holds the count when it is Counted.
    // A failure other than the cut is logged.
    static Result run(const BuiltQuery &statement, qint64 budgetNs, qint64 *rows);
};
