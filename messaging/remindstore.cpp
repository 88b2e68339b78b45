/*
 * Reads and writes the Remind table, one row per reminder. Readers return no value after a
 * database error, which callers must tell apart from an empty result. The designer loads and saves
 * single rows, and the alarm clock takes its shortened copies from active. A change here does not
 * reach a running ReminderClock until that loads its list again.
 */
#include "remindstore.h"

#include <modulecounter.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <transactionguard.h>

namespace {
// The notes' counter numbers the reminders too.
constexpr int ReminderCounterModule = 6075;

// The query must already stand on a row. Columns are read by name, so their order in the table
// does not matter.
RemindStore::Row readRow(SqlQuery &q)
{
    RemindStore::Row r;
    r.RemindID = q.integer(QStringLiteral("RemindID"));
    r.RemindDate = q.value(QStringLiteral("RemindDate")).toLongLong();
    r.RemindTime = q.integer(QStringLiteral("RemindTime"));
    r.RecycRemindType = q.integer(QStringLiteral("RecycRemindType"));
    r.RecycRemind = q.integer(QStringLiteral("RecycRemind"));
    r.RemindEvent = q.integer(QStringLiteral("RemindEvent"));
    r.RemindFile = q.str(QStringLiteral("RemindFile"));
    r.RemindContent = q.str(QStringLiteral("RemindContent"));
    return r;
}
} // namespace

bool RemindStore::ensureTable()
{
    // Both statements leave alone what is already there, so this can run at any start. The index
    // is made only once the table statement has succeeded; it fits the filter and the order that
    // list uses.
    return SqlQuery::run(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS Remind (RemindID INTEGER PRIMARY KEY, UserID INTEGER, "
               "RemindDate INTEGER, RemindTime INTEGER, RecycRemindType INTEGER, RecycRemind INTEGER, "
               "RemindEvent INTEGER, RemindFile TEXT, RemindContent TEXT)"))
           && SqlQuery::run(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Remind_user ON Remind (UserID, RemindDate)"));
}

std::optional<QList<RemindStore::Row>> RemindStore::list(int userId, const QString &search)
{
    QString sql = QStringLiteral("SELECT * FROM Remind WHERE UserID = :user");
    // Search text is matched as a pattern with a backslash as escape character. The placeholder
    // exists only in this case, so the binding below has to repeat the same test.
    if (!search.isEmpty())
        sql += QStringLiteral(" AND RemindContent LIKE :text ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY RemindDate DESC");
    SqlQuery q(sql);
    q.bind(QStringLiteral("user"), userId);
    if (!search.isEmpty())
        q.bind(QStringLiteral("text"), SubstringSearch::containsPattern(search));
    if (!q.open())
        return std::nullopt;
    QList<Row> rows;
    while (q.next())
        rows << readRow(q);
    return rows;
}

std::optional<RemindStore::Row> RemindStore::load(int remindId)
{
    SqlQuery q(QStringLiteral("SELECT * FROM Remind WHERE RemindID = :id"));
    q.bind(QStringLiteral("id"), remindId);
    if (!q.open())
        return std::nullopt;
    // No such reminder is not an error: the caller gets a default Row, and the designer recognises
    // it by its RemindID.
    if (!q.next())
        return Row{};
    return readRow(q);
}

std::optional<QList<ActiveReminder>> RemindStore::active(int userId, qint64 nowMinutes)
{
    // Single reminders (RecycRemind 0) count only while their start is not past; repeating ones
    // count whatever their start.
    SqlQuery q(QStringLiteral("SELECT * FROM Remind WHERE UserID = :user AND "
                              "((RemindDate + RemindTime > :past) OR (RecycRemind <> 0))"));
    q.bind(QStringLiteral("user"), userId);
    // One minute less, so that the running minute still counts: at 3450 the bound is 3449, and a
    // reminder set for 3450 is loaded.
    q.bind(QStringLiteral("past"), nowMinutes - 1);
    if (!q.open())
        return std::nullopt;
    QList<ActiveReminder> list;
    while (q.next()) {
        const Row row = readRow(q);
        // LastFiredMinute stays 0 here; ReminderClock::setReminders fills it from its previous
        // list.
        ActiveReminder a;
        a.RemindID = row.RemindID;
        a.RemindDate = row.RemindDate;
        a.RemindTime = row.RemindTime;
        a.RecycRemindType = row.RecycRemindType;
        a.RecycRemind = row.RecycRemind;
        a.RemindEvent = row.RemindEvent;
        // Only the copies in memory are cut, to 50 and 80 characters; the table keeps the full
        // texts.
        a.RemindFile = row.RemindFile.left(50);
        a.RemindContent = row.RemindContent.left(80);
        list << a;
    }
    return list;
}

int RemindStore::save(int userId, const Row &row)
{
    // Returns the reminder's id, or 0 when nothing was saved. An existing row keeps its owner,
    // since userId is used only for a new one.
    if (row.RemindID > 0) {
        SqlQuery q(QStringLiteral(
            "UPDATE Remind SET RemindDate = :date, RemindTime = :time, RecycRemindType = :type, "
            "RecycRemind = :cycle, RemindEvent = :event, RemindFile = :file, RemindContent = :content "
            "WHERE RemindID = :id"));
        q.bind(QStringLiteral("date"), row.RemindDate).bind(QStringLiteral("time"), row.RemindTime);
        q.bind(QStringLiteral("type"), row.RecycRemindType).bind(QStringLiteral("cycle"), row.RecycRemind);
        q.bind(QStringLiteral("event"), row.RemindEvent).bind(QStringLiteral("file"), row.RemindFile);
        q.bind(QStringLiteral("content"), row.RemindContent).bind(QStringLiteral("id"), row.RemindID);
        // A statement that ran but met no row, as for a reminder deleted meanwhile, counts as a
        // failure and gives 0.
        return q.exec() && q.numRowsAffected() > 0 ? row.RemindID : 0;
    }
    // Drawing the number and inserting the row belong to one transaction, so the guard must stand
    // before the counter is asked.
    TransactionGuard guard;
    if (!guard.active())
        return 0;
    const int id = ModuleCounter::next(ReminderCounterModule);
    if (id <= 0)
        return 0;
    SqlQuery q(QStringLiteral(
        "INSERT INTO Remind (UserID, RemindDate, RemindTime, RecycRemindType, RecycRemind, RemindEvent, "
        "RemindFile, RemindContent, RemindID) VALUES (:user, :date, :time, :type, :cycle, :event, :file, "
        ":content, :id)"));
    q.bind(QStringLiteral("user"), userId);
    q.bind(QStringLiteral("date"), row.RemindDate).bind(QStringLiteral("time"), row.RemindTime);
    q.bind(QStringLiteral("type"), row.RecycRemindType).bind(QStringLiteral("cycle"), row.RecycRemind);
    q.bind(QStringLiteral("event"), row.RemindEvent).bind(QStringLiteral("file"), row.RemindFile);
    q.bind(QStringLiteral("content"), row.RemindContent).bind(QStringLiteral("id"), id);
    // The commit is tried only after the insert has worked, and the id is returned only after the
    // commit, so a caller never gets the id of a row that was not stored.
    if (!q.exec() || !guard.commit())
        return 0;
    return id;
}

bool RemindStore::remove(int remindId)
{
    return SqlQuery::run(QStringLiteral("DELETE FROM Remind WHERE RemindID = :id"), {{QStringLiteral("id"), remindId}});
}

bool RemindStore::clear(int userId)
{
    // Takes all reminders of this user, past and repeating alike; those of other users stay.
    return SqlQuery::run(QStringLiteral("DELETE FROM Remind WHERE UserID = :user"), {{QStringLiteral("user"), userId}});
}
