/*
 * Counts rows on the shared database connection within a time budget. The statement is prepared
 * and bound before the clock starts, so the budget covers only the run itself; a progress handler
 * then compares the clock with the budget while SQLite works.
 */
#include "timedcount.h"

#include <QElapsedTimer>
#include <bulkstatement.h>
#include <dbconnection.h>
#include <sqlite3.h>

namespace {
struct Deadline
{
    QElapsedTimer took;
    qint64 budgetNs = 0;
};

// A non-zero return makes SQLite interrupt the statement that is running.
int pastDeadline(void *data)
{
    const auto *deadline = static_cast<const Deadline *>(data);
    return deadline->took.nsecsElapsed() >= deadline->budgetNs ? 1 : 0;
}
} // namespace

TimedCount::Result TimedCount::run(const BuiltQuery &statement, qint64 budgetNs, qint64 *rows)
{
    sqlite3 *db = DbConnection::handle();
    if (!db || !statement.ok())
        return Result::Failed;
    BulkStatement count(statement.sql);
    if (!count.isValid())
        return Result::Failed;
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it) {
        if (const int at = count.placeholder(it.key()); at >= 0)
            count.bind(at, it.value());
    }
    count.setInterruptible(true);
    Deadline deadline;
    deadline.budgetNs = budgetNs;
    deadline.took.start();
    // A look at the clock every few hundred steps of SQLite's program: a
    // few microseconds of counting.
    sqlite3_progress_handler(db, 500, pastDeadline, &deadline);
    const bool counted = count.run();
    // The handler holds the address of a local variable, so it must be gone before this function
    // returns, whatever the outcome.
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (counted) {
        *rows = count.value(0).toLongLong();
        return Result::Counted;
    }
    return count.interrupted() ? Result::Cut : Result::Failed;
}
