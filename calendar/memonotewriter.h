#pragma once
#include "memoreceivers.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// What one press of "确定" in the note editor writes.
struct MemoNoteDraft
{
    int recordId = -1;        // below 1: a new note
    QString number;           // sNo, the same for every copy
    QString categoryCode = QStringLiteral("0001");
    QString categoryName = QStringLiteral("所有便签");
    QString senderName;
    int senderId = 0;
    QDateTime date;
    QString text;             // trimmed before it is written
    // The copy the editor holds: the sender himself for a new note, the
    // opened row's own receiver for an existing one.
    MemoReceiver own;
    // One more copy, always inserted, per receiver.
    QList<MemoReceiver> receivers;
};

// Writes the rows of tMemos for the note editor: the note's own copy
// (inserted or updated) and one copy per receiver, all in one transaction,
// so that either every copy is filed or none. New ids come from the notes
// module's counter inside the same transaction.
class MemoNoteWriter
{
public:
    using IdSource = std::function<int()>;
    explicit MemoNoteWriter(IdSource nextId = {});

    bool save(const MemoNoteDraft &draft);
    // The id of the note's own copy after a successful save.
    int recordId() const { return m_recordId; }
    QList<int> writtenIds() const { return m_written; }
    QString error() const { return m_error; }

    // The row of a note, empty when there is none; nothing when it could
    // not be read (the data layer has logged why).
    static std::optional<QVariantMap> load(int id);
    // Marks the reader's own copy read; another user's copy stays as it is.
    static bool markRead(int id, int readerId);

private:
    bool write(const MemoNoteDraft &d, int id, const MemoReceiver &to, bool insert);

    IdSource m_nextId;
    int m_recordId = -1;
    QList<int> m_written;
    QString m_error;
};
