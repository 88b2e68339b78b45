/*
 * Files a note as several rows of tMemos inside one transaction: save fixes the id of the own
 * copy, writes that copy, then inserts a row under a fresh id for each receiver. The private write
 * handles a single row and reports failure back to save, which stops at the first one and rolls
 * everything back. load and markRead are static and share none of this state.
 */
#include "memonotewriter.h"
#include "calendarmodules.h"

#include <QSqlRecord>
#include <sqlquery.h>
#include <transactionguard.h>
#include <modulecounter.h>

MemoNoteWriter::MemoNoteWriter(IdSource nextId)
    : m_nextId(std::move(nextId))
{
    // An empty source falls back to the module counter; a caller's own function replaces it for
    // every id drawn in save.
    if (!m_nextId)
        m_nextId = [] { return ModuleCounter::next(CalendarModules::MemoNotes); };
}

// Relies on save having set m_recordId, because a blank number is replaced by it. The update
// leaves iEmRead alone, so editing a note does not change its read mark.
bool MemoNoteWriter::write(const MemoNoteDraft &d, int id, const MemoReceiver &to, bool insert)
{
    const QString text = d.text.trimmed();
    SqlQuery q(insert ? QStringLiteral(
                      "INSERT INTO tMemos (iID,sSortNo,sNo,sSortName,sUser,sEmRece,dDate,sMemo,sDate,iUserID,"
                      "iIDEmRece,sName) VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asUser,:asEmRece,:adDate,"
                      ":asMemo,:asDate,:aiUserID,:aiIDEmRece,:asName)")
                         : QStringLiteral(
                             "UPDATE tMemos SET sSortNo=:asSortNo,sNo=:asNo,sSortName=:asSortName,sUser=:asUser,"
                             "sEmRece=:asEmRece,dDate=:adDate,sMemo=:asMemo,sDate=:asDate,iUserID=:aiUserID,"
                             "iIDEmRece=:aiIDEmRece,sName=:asName WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id)
        .bind(QStringLiteral("asSortNo"), d.categoryCode)
        .bind(QStringLiteral("asNo"), d.number.trimmed().isEmpty() ? QString::number(m_recordId) : d.number.trimmed())
        .bind(QStringLiteral("asSortName"), d.categoryName)
        .bind(QStringLiteral("asUser"), d.senderName.trimmed())
        .bind(QStringLiteral("asEmRece"), to.name)
        .bind(QStringLiteral("adDate"), d.date)
        .bind(QStringLiteral("asMemo"), text)
        .bind(QStringLiteral("asDate"), QVariant(QMetaType::fromType<QString>()))
        .bind(QStringLiteral("aiUserID"), d.senderId)
        .bind(QStringLiteral("aiIDEmRece"), to.id)
        .bind(QStringLiteral("asName"), text.section(QLatin1Char('\n'), 0, 0).trimmed());
    // An UPDATE on a missing id succeeds in SQL but touches no row, so the row count is checked as
    // well; with no database error to report, the message says the note is gone.
    if (!q.exec() || q.numRowsAffected() != 1) {
        m_error = q.lastError().isEmpty() ? QStringLiteral("note %1 is gone").arg(id) : q.lastError();
        return false;
    }
    m_written << id;
    return true;
}

bool MemoNoteWriter::save(const MemoNoteDraft &draft)
{
    m_written.clear();
    m_error.clear();
    TransactionGuard tx;
    bool ok = tx.active();
    const bool isNew = draft.recordId < 1;
    int ownId = draft.recordId;
    if (ok && isNew) {
        ownId = m_nextId();
        ok = ownId > 0;
        if (!ok)
            m_error = QStringLiteral("the notes module has no record counter");
    }
    // Must come before the first write. A new note with id 50 and receiver copies 51 and 52 then
    // carries the number "50" in all three rows when none was typed.
    m_recordId = ownId;
    ok = ok && write(draft, ownId, draft.own, isNew);
    for (const MemoReceiver &r : draft.receivers) {
        if (!ok)
            break;
        const int id = m_nextId();
        ok = id > 0 && write(draft, id, r, true);
    }
    if (ok)
        ok = tx.commit();
    // Also reached when the commit fails. The ids are taken back so that recordId() and
    // writtenIds() do not name rows that were rolled back.
    if (!ok) {
        tx.rollback();
        m_written.clear();
        m_recordId = draft.recordId;
    }
    return ok;
}

std::optional<QVariantMap> MemoNoteWriter::load(int id)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tMemos WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return std::nullopt;
    QVariantMap row;
    if (!q.next())
        return row;
    // The keys are the column names of the table, since the query selects every column.
    const QSqlRecord rec = q.query().record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    return row;
}

bool MemoNoteWriter::markRead(int id, int readerId)
{
    return SqlQuery::run(QStringLiteral("UPDATE tMemos SET iEmRead=1 WHERE iID=:aiID AND iIDEmRece=:aiIDEmRece"),
                            {{QStringLiteral("aiID"), id}, {QStringLiteral("aiIDEmRece"), readerId}});
}
