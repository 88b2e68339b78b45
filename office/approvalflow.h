#pragma once
#include <aftersavemessage.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The way of a document for approval, without a window: who the user is on
// it, which parts he may change, what his save checks, which state and
// review dates it writes, and the memo notes it files for the next person.
// A document goes to an optional first reviewer and then to the reviewer,
// who gives the final verdict; names are compared trimmed and exactly.
class ApprovalFlow
{
public:
    static QString waitingFirst() { return QStringLiteral("待初审"); }
    static QString firstRejected() { return QStringLiteral("已初审"); }
    static QString waitingFinal() { return QStringLiteral("待终审"); }
    static QString closed() { return QStringLiteral("已终审"); }
    // The states in the order of the state box.
    static QStringList states();
    static QString agreed() { return QStringLiteral("同意"); }
    static QString disagreed() { return QStringLiteral("不同意"); }

    // The parts of a document, each filled in by one party: the submitter's
    // (the document and whom it goes to), the first and the final review.
    // The first reviewer's name sits in the first review and is chosen with
    // a new document only: no party opens it in a saved one.
    enum Part { SubmitterPart = 1, FirstReviewPart = 2, FinalReviewPart = 4, FirstReviewerPart = 8 };

    struct Document
    {
        QString number;
        QString subject;
        QDate date;
        QString submitter;
        QString firstReviewer;   // empty: no first review
        QString reviewer;        // gives the final verdict
        QString copyTo;          // names joined by ","
        QString state;
        QString firstResult;
        QString finalResult;
        QString asked;           // amounts as typed
        QString approved;
        QDate firstReviewed;     // invalid: not reviewed
        QDate finalReviewed;
    };

    // What user may do with a saved document: the parts left open and
    // whether he may save it at all (a copy-to user only reads). A user
    // with two parties takes the later one's locks: submitter, first
    // reviewer, reviewer.
    struct Access
    {
        int open = 0;
        bool mayWrite = true;
    };
    static Access accessOf(const Document &d, const QString &user);

    // Why user's save is refused (said as a notice); empty when it goes on.
    static QString refusal(const Document &d, const QString &user, bool isNew);
    // The question whether the approved amount of 0 becomes the amount
    // asked for (Yes, No, Cancel: the save stops); empty when not asked.
    static QString amountQuestion(const Document &d, const QString &user, bool isNew);

    struct Outcome
    {
        Document document;             // as the save writes it
        QList<AfterSaveMessage> notes; // filed once it is written
    };
    // What user's save makes of d on today; copyAsked is the Yes to the
    // amount question.
    static Outcome save(const Document &d, const QString &user, bool isNew, bool copyAsked, const QDate &today);
};
