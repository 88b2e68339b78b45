/*
 * Works out, from a plain request and the saving user's name, whether he may move the state and
 * which notes a save offers. Both answers rest on PartyName::is, so one name match decides who
 * counts as requester and who as undertaker.
 */
#include "cooperationrules.h"

#include "partyname.h"

bool CooperationRules::movesState(const Request &r, const QString &user)
{
    return PartyName::is(r.requester, user);
}

QList<AfterSaveMessage> CooperationRules::notes(const Request &r, const QString &user)
{
    QList<AfterSaveMessage> out;
    if (r.subject.trimmed().isEmpty())
        return out;
    const QString head = QStringLiteral("[") + r.state.trimmed() + QStringLiteral("]协作单:") + r.subject.trimmed()
                         + QStringLiteral(" ") + r.date.toString(QStringLiteral("yy-MM-dd hh:mm"));
    const auto note = [&r, &head](const QString &to, const QString &dept, const QString &who) {
        AfterSaveMessage m;
        m.receivers = PartyName::withCopies(to, r.copyTo);
        m.text = head + dept.trimmed() + QStringLiteral("-") + who.trimmed();
        m.kind = QStringLiteral("协作单");
        m.ask = true;
        return m;
    };
    // The two tests are independent: a user who is both requester and undertaker gets two notes,
    // one who is neither gets none.
    if (PartyName::is(r.requester, user) && !r.undertaker.trimmed().isEmpty())
        out << note(r.undertaker, r.requesterDept, r.requester);
    if (PartyName::is(r.undertaker, user) && !r.requester.trimmed().isEmpty())
        out << note(r.requester, r.undertakerDept, r.undertaker);
    return out;
}
