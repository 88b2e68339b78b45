/*
 * Decides, from a document and a user name, what that user may change, whether his save goes on
 * and what it writes. No state is kept between calls. accessOf serves a loaded document; for a
 * save, refusal comes first, then amountQuestion, whose Yes goes into save as copyAsked. save does
 * not repeat those checks, so it relies on the caller having made them.
 */
#include "approvalflow.h"

#include "partyname.h"

#include <QLocale>

namespace {
bool is(const QString &name, const QString &user)
{
    return PartyName::is(name, user);
}

// The C locale reads a dot as the decimal point whatever the user's region and accepts group
// commas: "1,200.50" gives 1200.5. Text that is empty or no number gives 0, so a blank approved
// amount counts as 0 in amountQuestion.
double amount(const QString &text)
{
    return QLocale::c().toDouble(text.trimmed());
}

AfterSaveMessage note(const QString &receiver, const QString &text)
{
    AfterSaveMessage m;
    m.receivers = receiver.trimmed();
    m.text = text;
    return m;
}
} // namespace

QStringList ApprovalFlow::states()
{
    return {waitingFirst(), firstRejected(), waitingFinal(), closed()};
}

// Starts from 1 | 2 | 4 = 7 and masks it for each role the user holds. Without a verdict a mere
// submitter keeps 7 & ~6 = 1; once either verdict is there, 0. A user without a role gets no part
// and no right to save.
ApprovalFlow::Access ApprovalFlow::accessOf(const Document &d, const QString &user)
{
    // The parts are opened and locked party by party, the later party's
    // locks winning, as the reviews follow one another.
    int open = SubmitterPart | FirstReviewPart | FinalReviewPart;
    const bool reviewed = !d.firstResult.trimmed().isEmpty() || !d.finalResult.trimmed().isEmpty();
    bool party = false;
    if (is(d.submitter, user)) {
        party = true;
        open &= ~(FirstReviewPart | FinalReviewPart);
        if (reviewed)
            open &= ~SubmitterPart;
    }
    if (is(d.firstReviewer, user)) {
        party = true;
        open &= ~(SubmitterPart | FinalReviewPart);
        if (reviewed)
            open &= ~FirstReviewPart;
    }
    if (is(d.reviewer, user)) {
        party = true;
        open &= ~(SubmitterPart | FirstReviewPart);
        // The bit is set again because an earlier branch may have cleared it: a submitter who is
        // also the reviewer goes from 7 to 1 to 0 and ends with 4.
        open |= FinalReviewPart;
        if (!d.finalResult.trimmed().isEmpty() && d.state.trimmed() == closed())
            open &= ~FinalReviewPart;
    }
    if (!party)
        return {0, false};
    return {open, true};
}

// A new document needs only a reviewer. In a saved one each reviewer must give his own verdict; a
// person in both roles is asked for the final one alone.
QString ApprovalFlow::refusal(const Document &d, const QString &user, bool isNew)
{
    if (isNew)
        return d.reviewer.trimmed().isEmpty() ? QStringLiteral("请您先选择[批阅人(终审人)]") : QString();
    if (is(d.firstReviewer, user) && d.firstReviewer.trimmed() != d.reviewer.trimmed()
        && d.firstResult.trimmed().isEmpty())
        return QStringLiteral("请您填写【初审结果】");
    if (is(d.reviewer, user) && d.finalResult.trimmed().isEmpty())
        return QStringLiteral("请您填写【终审结果】");
    return {};
}

QString ApprovalFlow::amountQuestion(const Document &d, const QString &user, bool isNew)
{
    // Example: the reviewer of a saved document chooses 同意 with 500 asked and 0 or nothing
    // approved, and is asked. If one of these conditions fails, the text is empty.
    if (isNew || !is(d.reviewer, user) || d.finalResult.trimmed() != agreed() || amount(d.asked) <= 0
        || amount(d.approved) != 0)
        return {};
    return QStringLiteral("批准金额为[0],是否改为[") + d.asked.trimmed() + QStringLiteral("]？是[Yes],否[No],取消[Cancle]放弃保存");
}

ApprovalFlow::Outcome ApprovalFlow::save(const Document &before, const QString &user, bool isNew, bool copyAsked,
                                         const QDate &today)
{
    Outcome out;
    Document &d = out.document;
    d = before;
    QList<AfterSaveMessage> &notes = out.notes;
    const QString date = d.date.toString(QStringLiteral("yyyy-MM-dd"));
    // The lambda holds d by reference and reads the state when called, so each head() must come
    // after the state is set; called earlier, it would put the old state into the note.
    const auto head = [&d, &date] { return date + QStringLiteral("[") + d.state + QStringLiteral("]呈批文件") + d.number; };
    const QString submitter = d.submitter.trimmed();
    const QString reviewer = d.reviewer.trimmed();
    const bool firstReviewing = !isNew && is(d.firstReviewer, user) && d.firstReviewer.trimmed() != reviewer;
    const bool finalReviewing = !isNew && is(d.reviewer, user);

    // A new document takes its state from its reviewers; a later save by
    // anybody but a reviewer (the submitter's before a review) keeps the
    // state and the first reviewer, both fixed once the document is sent.
    if (isNew) {
        // One person in both roles reviews once: the first review is dropped and the document goes
        // straight to 待终审.
        if (d.firstReviewer.trimmed() == reviewer)
            d.firstReviewer = QStringLiteral("");
        d.state = d.firstReviewer.trimmed().isEmpty() ? waitingFinal() : waitingFirst();
        const QString first = d.firstReviewer.trimmed();
        if (!first.isEmpty())
            notes << note(first, head() + QStringLiteral(" 待您[初审],呈批人:") + submitter + QStringLiteral(" 终审人:")
                                     + reviewer);
        else if (!reviewer.isEmpty())
            notes << note(reviewer, date + QStringLiteral("[") + d.state + QStringLiteral("] 呈批文件") + d.number
                                        + QStringLiteral(" 呈批人:") + submitter + QStringLiteral(" 初审人:") + first
                                        + QStringLiteral(" 终审人:") + reviewer);
    }
    if (firstReviewing) {
        const QString result = d.firstResult.trimmed();
        if (result == agreed() || result == disagreed()) {
            d.firstReviewed = today;
            // A first review saved after the final one still gets its date and notes but does not
            // reopen a closed document.
            if (d.state.trimmed() != closed())
                d.state = result == agreed() ? waitingFinal() : firstRejected();
        }
        const QString first = d.firstReviewer.trimmed();
        if (!submitter.isEmpty())
            notes << note(submitter, head() + QStringLiteral(" 初审人:") + first + QStringLiteral(" ")
                                         + QStringLiteral(" [已初审]您呈批的文件,初审结果[") + result + QStringLiteral("]"));
        if (!reviewer.isEmpty()) {
            if (result == agreed())
                notes << note(reviewer, head() + QStringLiteral(" 待您[终审]") + QStringLiteral(" 初审人:") + first
                                            + QStringLiteral(" 初审结果[") + result + QStringLiteral("]")
                                            + QStringLiteral(" 呈批人:") + submitter);
            else
                notes << note(reviewer, head() + QStringLiteral(" 初审结果[") + result + QStringLiteral("]")
                                            + QStringLiteral(" 呈批人:") + submitter + QStringLiteral(" 初审人:") + first
                                            + QStringLiteral(" 终审人:") + reviewer);
        }
    }
    if (finalReviewing) {
        if (copyAsked)
            d.approved = d.asked.trimmed();
        d.finalReviewed = today;
        // Either verdict closes the document; a 不同意 shows in finalResult, not in the state.
        d.state = closed();
        const QString result = d.finalResult.trimmed();
        if (!submitter.isEmpty())
            notes << note(submitter, date + QStringLiteral(" 终审人[") + reviewer + QStringLiteral("]")
                                         + QStringLiteral("已终审您呈批的文件") + d.number + QStringLiteral(" 终审结果[")
                                         + result + QStringLiteral("]"));
        const QString first = d.firstReviewer.trimmed();
        if (!first.isEmpty())
            notes << note(first, date + QStringLiteral(" 终审人[") + reviewer
                                     + QStringLiteral("] 已终审属您初审的呈批文件") + d.number + QStringLiteral(",终审结果[")
                                     + result + QStringLiteral("]") + QStringLiteral(" 呈批人:") + submitter);
    }
    // This stands outside the branches above, so the copy-to users are told at every save, whoever
    // makes it.
    if (!d.copyTo.trimmed().isEmpty())
        notes << note(d.copyTo, date + QStringLiteral(" 抄送呈批文件[") + d.subject.trimmed() + QStringLiteral("] 呈批人:")
                                    + submitter + QStringLiteral(",终审人[") + reviewer + QStringLiteral("]")
                                    + QStringLiteral(" 抄送:") + d.copyTo.trimmed());
    return out;
}
