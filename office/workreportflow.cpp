/*
 * Decides over plain values only: each method works from the report, the user's name or the date
 * it is given, and nothing is kept between calls. asksToInstruct() tells whether the question is
 * due, and instruct() then returns a changed copy, leaving its argument as it was.
 */
#include "workreportflow.h"

#include "partyname.h"

QStringList WorkReportFlow::states()
{
    return {waiting(), instructed(), voided()};
}

WorkReportFlow::Access WorkReportFlow::accessOf(const Report &r, const QString &user, bool isNew)
{
    // The names are not compared for a new report; its state and instruction stay closed, so open
    // is 1 + 2 = 3.
    if (isNew)
        return {ReportPart | ApproverPart, true};
    const bool reporter = PartyName::is(r.reporter, user);
    const bool approver = PartyName::is(r.approver, user);
    Access a;
    if (reporter && r.state.trimmed() == waiting())
        a.open |= ReportPart;
    // The rights add up: the approver alone gets 2 + 4 + 8 = 14 in any state, and one who is also
    // the reporter of a waiting report gets 15.
    if (approver)
        a.open |= ApproverPart | StatePart | InstructionPart;
    a.mayWrite = reporter || approver;
    return a;
}

QString WorkReportFlow::refusal(const Report &r, bool isNew)
{
    if (!isNew)
        return {};
    // With both names missing only the reporter's notice appears; a name of blanks counts as
    // missing.
    if (r.reporter.trimmed().isEmpty())
        return QStringLiteral("请您选择[报告人]");
    if (r.approver.trimmed().isEmpty())
        return QStringLiteral("请您选择[批示人]");
    return {};
}

bool WorkReportFlow::asksToInstruct(const Report &r, const QString &user, bool isNew)
{
    return !isNew && PartyName::is(r.approver, user) && !r.instruction.trimmed().isEmpty()
           && r.state.trimmed() == waiting();
}

WorkReportFlow::Report WorkReportFlow::instruct(const Report &r, const QDate &today)
{
    Report out = r;
    out.state = instructed();
    // An approval date already entered is kept.
    if (!out.approved.isValid())
        out.approved = today;
    return out;
}

QList<AfterSaveMessage> WorkReportFlow::notes(const Report &r, const QString &user)
{
    QList<AfterSaveMessage> out;
    if (r.subject.trimmed().isEmpty())
        return out;
    const QString head = QStringLiteral("[") + r.state.trimmed() + QStringLiteral("]工作报告:") + r.subject.trimmed()
                         + QStringLiteral(" ") + r.date.toString(QStringLiteral("yy-MM-dd hh:mm"));
    const auto note = [](const QString &to, const QString &text) {
        AfterSaveMessage m;
        m.receivers = to.trimmed();
        m.text = text;
        m.kind = QStringLiteral("工作报告");
        m.ask = true;
        return m;
    };
    // The two tests are independent: a user who is both reporter and approver gets two notes.
    if (PartyName::is(r.approver, user) && !r.reporter.trimmed().isEmpty())
        out << note(r.reporter, head + QStringLiteral("批示人:") + r.approverDept.trimmed() + QStringLiteral("-")
                                    + r.approver.trimmed());
    if (PartyName::is(r.reporter, user) && !r.approver.trimmed().isEmpty())
        out << note(r.approver, head + QStringLiteral("报告人:") + r.reporterDept.trimmed() + QStringLiteral("-")
                                    + r.reporter.trimmed());
    return out;
}
