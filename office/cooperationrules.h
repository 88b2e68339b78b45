#pragma once
#include <aftersavemessage.h>

#include <QDateTime>
#include <QList>
#include <QString>

// A request for cooperation without a window: the requester's part (what
// is asked, of whom, its state and how the result was judged) and the
// undertaker's part (his department), and the notes a save offers to send
// to the other side and the copy-to users.
class CooperationRules
{
public:
    static QString inProgress() { return QStringLiteral("进行中"); }

    enum Part { RequestPart = 1, UndertakerPart = 2, StatePart = 4 };

    struct Request
    {
        QString subject;
        QString state;
        QDateTime date;
        QString requester;
        QString requesterDept;
        QString undertaker;
        QString undertakerDept;
        QString copyTo;
    };

    // The parts user may change: everything in a new request; in a saved
    // one the requester his part and the state, the undertaker his part;
    // somebody else everything but the state, which only the requester
    // moves.
    static int openParts(const Request &r, const QString &user, bool isNew);
    // The notes after a save by user (each asked about first); none
    // without a subject.
    static QList<AfterSaveMessage> notes(const Request &r, const QString &user);
};
