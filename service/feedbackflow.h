#pragma once
#include <QString>
#include <QStringList>

// The life of a customer feedback without a window: the handler and the
// revisitor move its status on when they save it, each after recording
// a result, and the save tells the other people of the feedback.
class FeedbackFlow
{
public:
    static QString accepted() { return QStringLiteral("已受理待处理"); }
    static QString handledToRevisit() { return QStringLiteral("已处理待回访"); }
    static QString handledDone() { return QStringLiteral("已处理已完成"); }
    static QString revisitedOpen() { return QStringLiteral("已回访未完成"); }
    static QString revisitedDone() { return QStringLiteral("已回访已完成"); }

    enum Step { Handling, Revisit };
    enum Answer { Yes, No, Cancel };

    // The people of a feedback and what the save is about to write.
    struct Facts
    {
        QString status;
        QString subject;
        QString acceptor;
        QString handler;
        QString revisitor;
        QString concerned;       // the person concerned
        QString handlingResult;
        QString revisitResult;
        QString acceptedAt;      // the times as the window shows them
        QString handledAt;
        QString revisitedAt;
        QString partner;
        QString person;          // who gave the feedback
    };

    // The steps user takes in this save, in order: handling when user is
    // the handler, then the revisit when user is the revisitor.
    static QList<Step> stepsOf(const Facts &f, const QString &user);
    // The notice when the step's result is blank (nothing may be saved);
    // empty when it is there.
    static QString missingResult(Step step, const Facts &f);
    // The Yes/No/Cancel question the step asks in status; empty when the
    // status is not one the step moves on.
    static QString question(Step step, const QString &status);
    // The status after the answer to the step's question.
    static QString next(Step step, const QString &status, Answer answer);

    // The memo note after a save by user: receivers joined by "," and the
    // text; no receivers when none applies.
    struct Note
    {
        QString receivers;
        QString text;
    };
    static Note note(const Facts &f, const QString &user);
};
