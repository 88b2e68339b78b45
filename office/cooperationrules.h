#pragma once
#include <aftersavemessage.h>

#include <QDateTime>
#include <QList>
#include <QString>

// A request for cooperation without a window: who moves its state, and the
// notes a save offers to send to the other side and the copy-to users.
class CooperationRules
{
public:
    static QString inProgress() { return QStringLiteral("进行中"); }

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

    // Only the requester moves the state (a new request's is its writer);
    // the rest of the request is open to whoever may edit it, the
    // undertaker answering with his evaluation included.
    static bool movesState(const Request &r, const QString &user);
    // The notes after a save by user (each asked about first); none
    // without a subject.
    static QList<AfterSaveMessage> notes(const Request &r, const QString &user);
};
