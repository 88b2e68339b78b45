/*
 * Works out from plain values who may change a work assignment, what a new one still lacks and
 * which notes a save offers. The functions are static and share no state; each gets an Assignment,
 * and where the person matters his name, which PartyName::is matches against the two parties.
 */
#include "workassignmentrules.h"

#include "partyname.h"

QString WorkAssignmentRules::openCondition()
{
    // Ends in AND, so the caller has to append a further condition for the SQL to be complete.
    return QStringLiteral(" (shabitus='") + inProgress() + QStringLiteral("') AND ");
}

WorkAssignmentRules::Access WorkAssignmentRules::accessOf(const Assignment &a, const QString &user)
{
    const bool assigner = PartyName::is(a.assigner, user);
    const bool executor = PartyName::is(a.executor, user);
    const bool evaluated = !a.evaluation.trimmed().isEmpty();
    Access x;
    x.open = StatePart;
    // Must come before the assigner test, or an executor who assigned the work himself would
    // regain all parts; mayWrite keeps its default of false.
    if (executor && evaluated)
        return x;
    // With StatePart as 4, the assigner ends with 4|1|2 = 7, the executor with 4|2 = 6 and anybody
    // else with 4.
    if (assigner)
        x.open |= AssignerPart | ExecutorPart;
    else if (executor)
        x.open |= ExecutorPart;
    x.mayWrite = assigner || executor;
    return x;
}

QString WorkAssignmentRules::refusal(const Assignment &a)
{
    if (a.subject.trimmed().isEmpty())
        return QStringLiteral("请您录入[工作主题]");
    if (a.executor.trimmed().isEmpty())
        return QStringLiteral("请您选择[执行人]");
    if (a.assigner.trimmed().isEmpty())
        return QStringLiteral("请您选择[分配人]");
    return {};
}

QList<AfterSaveMessage> WorkAssignmentRules::notes(const Assignment &a, const QString &user)
{
    QList<AfterSaveMessage> out;
    if (a.subject.trimmed().isEmpty())
        return out;
    const QString head = QStringLiteral("[") + a.state.trimmed() + QStringLiteral("]工作分配:") + a.subject.trimmed()
                         + QStringLiteral(" ") + a.date.toString(QStringLiteral("yy-MM-dd hh:mm"));
    const auto note = [&a](const QString &to, const QString &text) {
        AfterSaveMessage m;
        m.receivers = PartyName::withCopies(to, a.copyTo);
        m.text = text;
        m.kind = QStringLiteral("工作分配");
        m.ask = true;
        return m;
    };
    // Two separate tests, not an else: someone who is both assigner and executor gets both notes.
    if (PartyName::is(a.assigner, user) && !a.executor.trimmed().isEmpty())
        out << note(a.executor, head + QStringLiteral("分配人:") + a.assignerDept.trimmed() + QStringLiteral("-")
                                    + a.assigner.trimmed());
    if (PartyName::is(a.executor, user) && !a.assigner.trimmed().isEmpty())
        out << note(a.assigner, head + QStringLiteral("执行人:") + a.executorDept.trimmed() + QStringLiteral("-")
                                    + a.executor.trimmed());
    return out;
}
