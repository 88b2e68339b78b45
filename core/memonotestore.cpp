/*
 * Writes one note as several tMemos rows inside one transaction. fileNew proposes the shared
 * number, then calls insertCopy for the sender and for each numeric receiver id; the first copy
 * that fails ends the loop and everything is rolled back. The number and the written ids live in
 * members that fileNew resets before use, so one object files one note at a time.
 */
#include "memonotestore.h"

#include "coremodules.h"
#include "documentnumber.h"

#include <QDateTime>
#include <clock.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <modulecounter.h>

MemoNoteStore::MemoNoteStore(IdSource nextId)
    : m_nextId(std::move(nextId))
{
    if (!m_nextId)
        m_nextId = [] { return ModuleCounter::next(Module::MemoNote); };
}

bool MemoNoteStore::insertCopy(const QString &text, int receiverId, const QString &receiverName)
{
    // The default source raises the module counter under a savepoint of fileNew's transaction, so
    // a rollback takes the ids back too. With the counter at 41 and no other caller in between,
    // the sender's copy gets 42 and the first receiver's 43, while both carry the number proposed
    // for 42.
    const int id = m_nextId();
    // Without a proposed number the first copy's id numbers them all.
    if (m_no.trimmed().isEmpty() && id > 0)
        m_no = QString::number(id);
    SqlQuery q(QStringLiteral(
        "INSERT INTO tMemos (iID,sSortNo,sNo,sSortName,sUser,sEmRece,dDate,sMemo,sDate,iUserID,iIDEmRece,sName) "
        "VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asUser,:asEmRece,:adDate,:asMemo,:asDate,:aiUserID,:aiIDEmRece,:asName)"));
    // The two user ids decide which lists show the copy: on the sender's own copy iUserID equals
    // iIDEmRece, and MemoQuery tells it from received notes by that.
    q.bind(QStringLiteral("aiID"), id)
        .bind(QStringLiteral("asSortNo"), CategoryCode)
        .bind(QStringLiteral("asNo"), m_no.trimmed())
        .bind(QStringLiteral("asSortName"), CategoryName)
        .bind(QStringLiteral("asUser"), SenderName.trimmed())
        .bind(QStringLiteral("asEmRece"), receiverName)
        .bind(QStringLiteral("adDate"), Clock::now())
        .bind(QStringLiteral("asMemo"), text)
        .bind(QStringLiteral("asDate"), QVariant(QMetaType::fromType<QString>()))
        .bind(QStringLiteral("aiUserID"), SenderId)
        .bind(QStringLiteral("aiIDEmRece"), receiverId)
        .bind(QStringLiteral("asName"), text.section(QLatin1Char('\n'), 0, 0).trimmed());
    // An id below 1 means the source had none to give, so the statement must not run.
    if (id < 1 || !q.exec())
        return false;
    m_written << id;
    return true;
}

StoreResult MemoNoteStore::fileNew(const QStringList &ReceiverIds, const QStringList &ReceiverNames,
                                   const QString &Text)
{
    m_written.clear();
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return StoreResult::refused(QStringLiteral("请您录入内容"));
    m_no.clear();
    // Has to come before the first insertCopy raises the counter, or the number would be one ahead
    // of the first id. On a database error m_no stays empty and insertCopy fills it.
    ModuleCounter::documentNo(DocumentNumber::recordPrefix(Module::MemoNote), Module::MemoNote, 0, 0, m_no);
    // All copies of one note or none: a receiver who misses his copy must
    // not leave the others believing the note went out.
    TransactionGuard tx;
    bool ok = tx.active() && insertCopy(text, SenderId, SenderName);
    const bool paired = ReceiverIds.size() == ReceiverNames.size();
    for (qsizetype i = 0; ok && i < ReceiverIds.size(); ++i) {
        bool isNumber = false;
        const int rid = ReceiverIds.at(i).trimmed().toInt(&isNumber);
        // Entries that are not numbers, such as an empty one, are skipped without failing the
        // note. The index still advances, so the names stay paired.
        if (!isNumber)
            continue;
        QString name = paired ? ReceiverNames.at(i).trimmed() : QString();
        if (!paired) {
            name = SqlQuery::scalar(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=:i"),
                                       {{QStringLiteral("i"), rid}})
                       .toString();
        }
        ok = insertCopy(text, rid, name);
    }
    if (ok)
        ok = tx.commit();
    if (!ok) {
        tx.rollback();
        // The rows are gone after the rollback, so writtenIds must not report them.
        m_written.clear();
        return StoreResult::failed(QStringLiteral("访问数据出现错误！"));
    }
    return {};
}
