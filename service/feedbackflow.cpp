/*
 * Holds the rules of a feedback's status as functions of the texts passed in, without a window or
 * stored state. A caller gets the user's steps from stepsOf(), then for each step checks
 * missingResult(), shows question() and passes the answer to next().
 */
#include "feedbackflow.h"

// The user name must equal the trimmed field as a whole, so a field reading "A,B" matches neither
// A nor B. The check for an empty user keeps a blank field from counting as a match.
QList<FeedbackFlow::Step> FeedbackFlow::stepsOf(const Facts &f, const QString &user)
{
    QList<Step> steps;
    if (!user.isEmpty() && f.handler.trimmed() == user)
        steps << Handling;
    if (!user.isEmpty() && f.revisitor.trimmed() == user)
        steps << Revisit;
    return steps;
}

QString FeedbackFlow::missingResult(Step step, const Facts &f)
{
    if (step == Handling)
        return f.handlingResult.trimmed().isEmpty() ? QStringLiteral("请您先录入处理结果") : QString();
    return f.revisitResult.trimmed().isEmpty() ? QStringLiteral("请您先录入回访结果") : QString();
}

QString FeedbackFlow::question(Step step, const QString &status)
{
    const QString s = status.trimmed();
    if (step == Handling && s == accepted()) {
        return QStringLiteral("您是否需要将状态置为[已处理待回访]?\n  1)选择 [Yes]:已处理待回访\n"
                              "  2)选择  [No]:已处理已完成\n  3)选择[Cancel]:不改动状态");
    }
    // revisitedOpen() asks again, so an unfinished case can be revisited until it is closed.
    if (step == Revisit && (s == handledToRevisit() || s == revisitedOpen())) {
        return QStringLiteral("您是否需要将状态置为[已回访已完成]?\n  1)选择 [Yes]:已回访已完成\n"
                              "  2)选择  [No]:已回访未完成\n  3)选择[Cancel]:不改动状态");
    }
    return QString();
}

QString FeedbackFlow::next(Step step, const QString &status, Answer answer)
{
    // Asking question() here keeps both methods on the same conditions: a status that raises no
    // question is never changed.
    if (question(step, status).isEmpty() || answer == Cancel)
        return status;
    if (step == Handling)
        return answer == Yes ? handledToRevisit() : handledDone();
    return answer == Yes ? revisitedDone() : revisitedOpen();
}

FeedbackFlow::Note FeedbackFlow::note(const Facts &f, const QString &user)
{
    QString receivers;
    QString time = QStringLiteral(" 时间:");
    const auto add = [&receivers](const QString &person) {
        const QString p = person.trimmed();
        if (p.isEmpty())
            return;
        receivers = receivers.isEmpty() ? p : receivers + QLatin1Char(',') + p;
    };
    // Starts the note afresh, so the last matching role wins: revisitor over handler over
    // acceptor. If A accepted and handled, B revisits and C is concerned, a save by A goes to
    // "C,A,B" with the handling time.
    const auto start = [&](const QString &when, const QString &first, const QString &second) {
        time = when;
        receivers.clear();
        add(f.concerned);
        add(first);
        add(second);
    };
    if (!user.isEmpty() && f.acceptor.trimmed() == user)
        start(QStringLiteral(" 受理时间:") + f.acceptedAt, f.handler, f.revisitor);
    if (!user.isEmpty() && f.handler.trimmed() == user)
        start(QStringLiteral(" 处理时间:") + f.handledAt, f.acceptor, f.revisitor);
    if (!user.isEmpty() && f.revisitor.trimmed() == user)
        start(QStringLiteral(" 回访时间:") + f.revisitedAt, f.acceptor, f.handler);
    if (f.subject.trimmed().isEmpty() || receivers.isEmpty())
        return {};
    return {receivers, QLatin1Char('[') + f.status.trimmed() + QStringLiteral("]用户反馈单:") + f.subject.trimmed() + time
                           + QStringLiteral(" 反馈人:") + f.partner + QLatin1Char('-') + f.person};
}
