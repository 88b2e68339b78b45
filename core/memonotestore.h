#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "storeresult.h"

// Files a new memo note as rows of tMemos: the sender's own copy first, then
// one copy per receiver, all with the same number, text and date. Used for
// the system's automatic notes while no note editor is registered.
class MemoNoteStore
{
public:
    // The next record id of the notes module; the module counter by default.
    using IdSource = std::function<int()>;
    explicit MemoNoteStore(IdSource nextId = {});

    int SenderId = 0;
    QString SenderName;
    QString CategoryCode = QStringLiteral("0001");
    QString CategoryName = QStringLiteral("所有便签");

    // ReceiverIds and ReceiverNames are paired by position; when the two
    // lists differ in length each receiver's name is read from the user
    // table instead, so no copy goes out under another user's name. All
    // copies are written in one transaction: when one cannot be written,
    // none is kept. Refused when the text is blank, failed when the note
    // could not be written, each with the user's message.
    StoreResult fileNew(const QStringList &ReceiverIds, const QStringList &ReceiverNames, const QString &Text);
    // The rows written by the last fileNew.
    QList<int> writtenIds() const { return m_written; }

private:
    bool insertCopy(const QString &text, int receiverId, const QString &receiverName);
    IdSource m_nextId;
    QList<int> m_written;
    QString m_no;
};
