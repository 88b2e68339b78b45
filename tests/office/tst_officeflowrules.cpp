// The rules of the records that pass between colleagues, without windows:
// who may change which part, how each party's save moves the record on,
// and the notes it files.
#include <QTest>
#include <approvalflow.h>
#include <cooperationrules.h>
#include <frontdesknotes.h>
#include <workassignmentrules.h>
#include <workreportflow.h>

namespace {
const QDate Today(2026, 3, 9);

// Baseline for the approval tests: four different people in the four roles, waiting for the first
// review, with no verdicts and no review dates set. Tests overwrite just the fields they vary, so
// changing a name or date here changes expected receivers and texts further down.
ApprovalFlow::Document document()
{
    ApprovalFlow::Document d;
    d.number = QStringLiteral("CP-260301-000007");
    d.subject = QStringLiteral("出差申请");
    d.date = QDate(2026, 3, 1);
    d.submitter = QStringLiteral("张明");
    d.firstReviewer = QStringLiteral("王芳");
    d.reviewer = QStringLiteral("admin");
    d.copyTo = QStringLiteral("李静");
    d.state = ApprovalFlow::waitingFirst();
    d.asked = QStringLiteral("800");
    d.approved = QStringLiteral("0");
    return d;
}

// Gives one entry per note, in the order the notes were filed. A receivers string that holds
// several names stays one entry, so a comparison checks the number and order of notes as well as
// the names.
QStringList receiversOf(const QList<AfterSaveMessage> &notes)
{
    QStringList r;
    for (const AfterSaveMessage &n : notes)
        r << n.receivers;
    return r;
}
} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner, and QFETCH reads
// the columns back by name and type, so the two must be changed together. The tests share no
// state: each builds its own record and passes the acting user, and where needed the day, to the
// rule functions.
class TestOfficeFlowRules : public QObject
{
    Q_OBJECT

private slots:
    // ---- documents for approval ----

    // Which parts each party may change in a saved document, and whether
    // he may save it at all.
    void approvalAccess_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("submitter");
        QTest::addColumn<QString>("firstResult");
        QTest::addColumn<QString>("finalResult");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("mayWrite");
        // The parts are bit flags, and the test compares the whole mask: a part open by mistake
        // fails a row just as a closed one does, and 0 means nothing may be edited.
        const int S = ApprovalFlow::SubmitterPart, F = ApprovalFlow::FirstReviewPart, L = ApprovalFlow::FinalReviewPart;
        QTest::newRow("submitter before any review") << "张明" << "张明" << "" << "" << "待初审" << S << true;
        // Once the first verdict is in, the submitter's part closes, yet he may still save; open
        // and mayWrite are separate answers.
        QTest::newRow("submitter after the first review") << "张明" << "张明" << "同意" << "" << "待终审" << 0 << true;
        QTest::newRow("first reviewer") << "王芳" << "张明" << "" << "" << "待初审" << F << true;
        QTest::newRow("first reviewer after his verdict") << "王芳" << "张明" << "不同意" << "" << "已初审" << 0 << true;
        QTest::newRow("reviewer") << "admin" << "张明" << "同意" << "" << "待终审" << L << true;
        QTest::newRow("reviewer of a closed document") << "admin" << "张明" << "同意" << "同意" << "已终审" << 0 << true;
        // One person in two roles gets the reviewer's part alone, not S | L: being the reviewer
        // takes precedence over having submitted the document.
        QTest::newRow("submitter who is the reviewer") << "admin" << "admin" << "" << "" << "待初审" << L << true;
        QTest::newRow("copy-to user reads") << "李静" << "张明" << "" << "" << "待初审" << 0 << false;
        QTest::newRow("anybody else reads") << "赵磊" << "张明" << "" << "" << "待初审" << 0 << false;
        // Blanks around a stored name must not cost its owner his rights, so " 张明 " has to match
        // the user "张明".
        QTest::newRow("names kept with blanks") << "张明" << " 张明 " << "" << "" << "待初审" << S << true;
    }
    void approvalAccess()
    {
        QFETCH(QString, user);
        QFETCH(QString, submitter);
        QFETCH(QString, firstResult);
        QFETCH(QString, finalResult);
        QFETCH(QString, state);
        QFETCH(int, open);
        QFETCH(bool, mayWrite);
        // First reviewer 王芳, reviewer admin and copy-to user 李静 come from document() in each row;
        // the row's user is judged against those names.
        ApprovalFlow::Document d = document();
        d.submitter = submitter;
        d.firstResult = firstResult;
        d.finalResult = finalResult;
        d.state = state;
        const ApprovalFlow::Access a = ApprovalFlow::accessOf(d, user);
        QCOMPARE(a.open, open);
        QCOMPARE(a.mayWrite, mayWrite);
    }

    // Each party's save: the state it leaves, the review dates it stamps
    // and whom its notes go to (the copy-to users on every save).
    void approvalSave_data()
    {
        // firstReviewer is the name going into the save and firstAfter the name coming out. They
        // differ only in the row where a new document names its reviewer as first reviewer too.
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("firstReviewer");
        QTest::addColumn<QString>("firstResult");
        QTest::addColumn<QString>("finalResult");
        QTest::addColumn<QString>("stateBefore");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<bool>("firstStamped");
        QTest::addColumn<bool>("finalStamped");
        QTest::addColumn<QStringList>("notesTo");
        QTest::newRow("new, with a first review") << true << "张明" << "王芳" << "" << "" << "待初审" << "待初审" << "王芳"
                                                  << false << false << QStringList{"王芳", "李静"};
        // A new document whose first reviewer is also the reviewer skips the first review: the
        // name is cleared, the state goes straight to 待终审 and admin gets one note instead of two.
        // The leading blank in " admin" shows that names are compared trimmed.
        QTest::newRow("new, first reviewer is the reviewer") << true << "张明" << " admin" << "" << "" << "待初审"
                                                             << "待终审" << "" << false << false
                                                             << QStringList{"admin", "李静"};
        // The incoming state is 待初审 but there is nobody to do a first review, so the save itself
        // has to move a new document on to 待终审.
        QTest::newRow("new, without a first review") << true << "张明" << "" << "" << "" << "待初审" << "待终审" << ""
                                                     << false << false << QStringList{"admin", "李静"};
        QTest::newRow("first review agreed") << false << "王芳" << "王芳" << "同意" << "" << "待初审" << "待终审" << "王芳"
                                             << true << false << QStringList{"张明", "admin", "李静"};
        // A refusal does not end the process: the state becomes 已初审 rather than 待终审, and the
        // reviewer is still told, since the final verdict is his.
        QTest::newRow("first review refused") << false << "王芳" << "王芳" << "不同意" << "" << "待初审" << "已初审"
                                              << "王芳" << true << false << QStringList{"张明", "admin", "李静"};
        // A late first review gets its date stamped but must not pull a closed document back: 已终审
        // stays, where the same verdict on a waiting document would give 已初审.
        QTest::newRow("first review after the final one") << false << "王芳" << "王芳" << "不同意" << "同意" << "已终审"
                                                          << "已终审" << "王芳" << true << false
                                                          << QStringList{"张明", "admin", "李静"};
        QTest::newRow("final review") << false << "admin" << "王芳" << "不同意" << "不同意" << "已初审" << "已终审"
                                      << "王芳" << false << true << QStringList{"张明", "王芳", "李静"};
        // Without a first reviewer his note is left out altogether, so the list is 张明 and 李静 with
        // no empty receiver between them.
        QTest::newRow("final review without a first one") << false << "admin" << "" << "" << "同意" << "待终审"
                                                          << "已终审" << "" << false << true
                                                          << QStringList{"张明", "李静"};
        // The submitter's save passes straight on: state and first reviewer
        // stay as they are.
        QTest::newRow("submitter, waiting for the first review")
            << false << "张明" << "王芳" << "" << "" << "待初审" << "待初审" << "王芳" << false << false
            << QStringList{"李静"};
        QTest::newRow("submitter, waiting for the final review")
            << false << "张明" << "" << "" << "" << "待终审" << "待终审" << "" << false << false << QStringList{"李静"};
        // The merging of first reviewer and reviewer belongs to new documents. In a saved one the
        // submitter's edit leaves "admin" as first reviewer and the state at 待初审.
        QTest::newRow("submitter, the reviewer named first reviewer")
            << false << "张明" << "admin" << "" << "" << "待初审" << "待初审" << "admin" << false << false
            << QStringList{"李静"};
    }
    void approvalSave()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, user);
        QFETCH(QString, firstReviewer);
        QFETCH(QString, firstResult);
        QFETCH(QString, finalResult);
        QFETCH(QString, stateBefore);
        QFETCH(QString, state);
        QFETCH(QString, firstAfter);
        QFETCH(bool, firstStamped);
        QFETCH(bool, finalStamped);
        QFETCH(QStringList, notesTo);
        ApprovalFlow::Document d = document();
        d.firstReviewer = firstReviewer;
        d.firstResult = firstResult;
        d.finalResult = finalResult;
        d.state = stateBefore;
        // Shows that the row is a save the rules let through, since the outcome below only has
        // meaning for a save that is not refused. This is why the reviewers' rows carry a verdict.
        QVERIFY(ApprovalFlow::refusal(d, user, isNew).isEmpty());
        // The fourth argument is the answer to the amount question; false keeps the approved
        // amount as it stands.
        const ApprovalFlow::Outcome o = ApprovalFlow::save(d, user, isNew, false, Today);
        QCOMPARE(o.document.state, state);
        QCOMPARE(o.document.firstReviewer.trimmed(), firstAfter);
        // The baseline document has no review dates, so a null QDate afterwards means that this
        // save stamped nothing.
        QCOMPARE(o.document.firstReviewed, firstStamped ? Today : QDate());
        QCOMPARE(o.document.finalReviewed, finalStamped ? Today : QDate());
        QCOMPARE(receiversOf(o.notes), notesTo);
        // Approval notes are filed without asking the user, unlike those of cooperation requests,
        // which carry ask set to true.
        for (const AfterSaveMessage &n : o.notes)
            QVERIFY(!n.ask);
    }

    // What stops a save, before anything is written or noted.
    void approvalRefusal_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("reviewer");
        QTest::addColumn<QString>("firstResult");
        QTest::addColumn<QString>("finalResult");
        QTest::addColumn<QString>("message");
        // A reviewer of one blank counts as none, so the check has to trim before it tests for
        // emptiness.
        QTest::newRow("new without reviewer") << true << "张明" << " " << "" << "" << "请您先选择[批阅人(终审人)]";
        QTest::newRow("first reviewer without verdict") << false << "王芳" << "admin" << "" << "" << "请您填写【初审结果】";
        QTest::newRow("reviewer without verdict") << false << "admin" << "admin" << "同意" << "" << "请您填写【终审结果】";
        // An empty message means the save may go ahead. The submitter is not held up by verdicts
        // that are still open, because those are for the reviewers to give.
        QTest::newRow("submitter's edit") << false << "张明" << "admin" << "" << "" << "";
        QTest::newRow("first reviewer with verdict") << false << "王芳" << "admin" << "同意" << "" << "";
    }
    void approvalRefusal()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, user);
        QFETCH(QString, reviewer);
        QFETCH(QString, firstResult);
        QFETCH(QString, finalResult);
        QFETCH(QString, message);
        // The state stays 待初审 in all rows, also when the reviewer saves, so the refusals here
        // follow from who saves and which verdict is blank, not from the state.
        ApprovalFlow::Document d = document();
        d.reviewer = reviewer;
        d.firstResult = firstResult;
        d.finalResult = finalResult;
        QCOMPARE(ApprovalFlow::refusal(d, user, isNew), message);
    }

    // The reviewer who agrees without an approved amount is asked to take
    // the amount asked for; Yes takes it as typed.
    void approvalAmountQuestion_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("approved");
        QTest::addColumn<bool>("asks");
        // "0" and a blank both count as nothing approved, while an asked amount of "0" leaves
        // nothing to offer. The question therefore needs an agreeing verdict, an asked amount and
        // no approved one.
        QTest::newRow("agreed, nothing approved") << "同意" << "800" << "0" << true;
        QTest::newRow("agreed, approved blank") << "同意" << "800.00" << "" << true;
        QTest::newRow("refused") << "不同意" << "800" << "0" << false;
        QTest::newRow("an amount approved") << "同意" << "800" << "500" << false;
        QTest::newRow("nothing asked for") << "同意" << "0" << "0" << false;
    }
    void approvalAmountQuestion()
    {
        QFETCH(QString, result);
        QFETCH(QString, asked);
        QFETCH(QString, approved);
        QFETCH(bool, asks);
        ApprovalFlow::Document d = document();
        d.firstResult = QStringLiteral("同意");
        d.finalResult = result;
        d.asked = asked;
        d.approved = approved;
        const QString q = ApprovalFlow::amountQuestion(d, QStringLiteral("admin"), false);
        QCOMPARE(q.isEmpty(), !asks);
        // The same document saved by the first reviewer raises no question, even in the rows where
        // the reviewer is asked.
        QVERIFY(ApprovalFlow::amountQuestion(d, QStringLiteral("王芳"), false).isEmpty());
        if (!asks)
            return;
        // The question shows [0] also when the approved amount is blank, but quotes the asked
        // amount as text: for "800.00" it offers [800.00], not [800].
        QCOMPARE(q, QStringLiteral("批准金额为[0],是否改为[") + asked + QStringLiteral("]？是[Yes],否[No],取消[Cancle]放弃保存"));
        QCOMPARE(ApprovalFlow::save(d, QStringLiteral("admin"), false, true, Today).document.approved, asked);
        // Answering No keeps the approved text untouched, blank or "0". The check also relies on
        // save returning a changed copy: had the call before altered d, the approved amount would
        // now be the asked one.
        QCOMPARE(ApprovalFlow::save(d, QStringLiteral("admin"), false, false, Today).document.approved, approved);
    }

    // The eight note texts, with the document's date rather than the day
    // of the save, and the state as the save leaves it.
    void approvalNoteTexts()
    {
        ApprovalFlow::Document d = document();
        // Collects the texts in filing order, so the lists below also fix which note comes first.
        const auto texts = [](const ApprovalFlow::Outcome &o) {
            QStringList t;
            for (const AfterSaveMessage &n : o.notes)
                t << n.text;
            return t;
        };
        // The copy-to note carries neither state nor verdict, so the same text is expected as the
        // last note of each save compared in full below.
        const QString m8 = QStringLiteral("2026-03-01 抄送呈批文件[出差申请] 呈批人:张明,终审人[admin] 抄送:李静");
        QCOMPARE(texts(ApprovalFlow::save(d, "张明", true, false, Today)),
                 QStringList({"2026-03-01[待初审]呈批文件CP-260301-000007 待您[初审],呈批人:张明 终审人:admin", m8}));
        // With no first reviewer the note goes to the reviewer, and its label 初审人: stays in the
        // text with nothing after it.
        d.firstReviewer.clear();
        QCOMPARE(texts(ApprovalFlow::save(d, "张明", true, false, Today)),
                 QStringList({"2026-03-01[待终审] 呈批文件CP-260301-000007 呈批人:张明 初审人: 终审人:admin", m8}));
        // Starts afresh because the first reviewer was cleared above; the review notes below need
        // his name.
        d = document();
        d.firstResult = QStringLiteral("同意");
        // The document goes in as 待初审 and both review notes already say [待终审], so the texts must
        // be built after the state has moved. The [已初审] in the submitter's note is fixed wording,
        // not the state.
        QCOMPARE(texts(ApprovalFlow::save(d, "王芳", false, false, Today)),
                 QStringList({"2026-03-01[待终审]呈批文件CP-260301-000007 初审人:王芳  [已初审]您呈批的文件,初审结果[同意]",
                              "2026-03-01[待终审]呈批文件CP-260301-000007 待您[终审] 初审人:王芳 初审结果[同意] 呈批人:张明",
                              m8}));
        // d itself is still at 待初审, because the save above worked on a copy. Index 1 is the
        // reviewer's note, the one whose wording changes on a refusal: it reports the verdict and
        // no longer says 待您[终审].
        d.firstResult = QStringLiteral("不同意");
        QCOMPARE(texts(ApprovalFlow::save(d, "王芳", false, false, Today)).at(1),
                 QStringLiteral("2026-03-01[已初审]呈批文件CP-260301-000007 初审结果[不同意] 呈批人:张明 初审人:王芳 终审人:admin"));
        // The first verdict is still 不同意 here, and the reviewer may agree all the same. Both of
        // his notes quote the final verdict only.
        d.finalResult = QStringLiteral("同意");
        QCOMPARE(texts(ApprovalFlow::save(d, "admin", false, false, Today)),
                 QStringList({"2026-03-01 终审人[admin]已终审您呈批的文件CP-260301-000007 终审结果[同意]",
                              "2026-03-01 终审人[admin] 已终审属您初审的呈批文件CP-260301-000007,终审结果[同意] 呈批人:张明",
                              m8}));
    }

    // ---- cooperation requests ----

    // Only the requester moves the state, also when he asks himself.
    void cooperationState_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("undertaker");
        QTest::addColumn<bool>("moves");
        QTest::newRow("requester") << "张明" << "王芳" << true;
        QTest::newRow("undertaker") << "王芳" << "王芳" << false;
        // The requester's right must be tested first: as his own undertaker 张明 would otherwise be
        // shut out like 王芳 in the row above.
        QTest::newRow("requester asking himself") << "张明" << "张明" << true;
        QTest::newRow("somebody else") << "赵磊" << "王芳" << false;
    }
    void cooperationState()
    {
        QFETCH(QString, user);
        QFETCH(QString, undertaker);
        QFETCH(bool, moves);
        CooperationRules::Request r;
        r.requester = QStringLiteral("张明");
        r.undertaker = undertaker;
        QCOMPARE(CooperationRules::movesState(r, user), moves);
    }

    // Whom each side's save offers a note to, in which words; the copy-to
    // list follows the other side's name, after a "," even when empty.
    void cooperationNotes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("undertaker");
        QTest::addColumn<QString>("copyTo");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<QStringList>("texts");
        // A text is signed by the side that saves, c1 with the requester's department and name, c2
        // with the undertaker's. The date has a two-digit year and the signature follows the time
        // without a space.
        const QString c1 = QStringLiteral("[进行中]协作单:客户接待 26-03-02 00:00销售部-张明");
        const QString c2 = QStringLiteral("[进行中]协作单:客户接待 26-03-02 00:00行政人事部-王芳");
        QTest::newRow("requester") << "张明" << "王芳" << "李静" << "客户接待" << QStringList{"王芳,李静"} << QStringList{c1};
        // The receivers string is the other side's name, a comma and the copy-to list. An empty
        // list leaves "张明,", so code that splits the string has to cope with an empty last entry.
        QTest::newRow("undertaker, no copies") << "王芳" << "王芳" << "" << "客户接待" << QStringList{"张明,"} << QStringList{c2};
        // Somebody on both sides saves as both: two notes to the same name, the requester's first,
        // told apart by the department in the signature.
        QTest::newRow("both sides") << "张明" << "张明" << "" << "客户接待" << QStringList{"张明,", "张明,"}
                                    << QStringList{c1, QStringLiteral("[进行中]协作单:客户接待 26-03-02 00:00行政人事部-张明")};
        QTest::newRow("somebody else") << "赵磊" << "王芳" << "李静" << "客户接待" << QStringList{} << QStringList{};
        // A subject of blanks suppresses the notes even for the requester, who would otherwise
        // send one to "王芳,李静".
        QTest::newRow("no subject") << "张明" << "王芳" << "李静" << " " << QStringList{} << QStringList{};
    }
    void cooperationNotes()
    {
        QFETCH(QString, user);
        QFETCH(QString, undertaker);
        QFETCH(QString, copyTo);
        QFETCH(QString, subject);
        QFETCH(QStringList, receivers);
        QFETCH(QStringList, texts);
        CooperationRules::Request r;
        r.subject = subject;
        r.state = QStringLiteral("进行中");
        r.date = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        r.requester = QStringLiteral("张明");
        r.requesterDept = QStringLiteral("销售部");
        r.undertaker = undertaker;
        r.undertakerDept = QStringLiteral("行政人事部");
        r.copyTo = copyTo;
        const QList<AfterSaveMessage> notes = CooperationRules::notes(r, user);
        QStringList gotReceivers, gotTexts;
        for (const AfterSaveMessage &n : notes) {
            gotReceivers << n.receivers;
            gotTexts << n.text;
            // These notes are only offered: ask tells the caller to put the question to the user
            // before filing.
            QVERIFY(n.ask);
            QCOMPARE(n.kind, QStringLiteral("协作单"));
        }
        QCOMPARE(gotReceivers, receivers);
        QCOMPARE(gotTexts, texts);
    }

    // ---- work assignments ----

    // The assigner changes all of it for good; the executor all but what
    // was assigned until the work is evaluated, then nothing, also of work
    // he assigned himself; others nothing. The state and category above
    // the form stay open, but only a party saves.
    void assignmentAccess_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("executor");
        QTest::addColumn<QString>("evaluation");
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("mayWrite");
        // Flags again, combined with | and compared as one number. StatePart is set in all rows,
        // so it is mayWrite that tells a party from an onlooker.
        const int A = WorkAssignmentRules::AssignerPart, E = WorkAssignmentRules::ExecutorPart,
                  S = WorkAssignmentRules::StatePart;
        QTest::newRow("assigner") << "admin" << "张明" << "" << (A | E | S) << true;
        QTest::newRow("assigner after judging") << "admin" << "张明" << "很好" << (A | E | S) << true;
        QTest::newRow("executor") << "张明" << "张明" << "" << (E | S) << true;
        // Judged work leaves the executor the state field but no save. The blanks around 很好 do not
        // matter, because the evaluation still has text in it.
        QTest::newRow("executor of judged work") << "张明" << "张明" << " 很好 " << S << false;
        QTest::newRow("work of one's own") << "admin" << "admin" << "" << (A | E | S) << true;
        // The executor's lock outweighs the assigner's rights: admin keeps everything after
        // judging the work of 张明, but loses A and E and the save once his own work is judged.
        QTest::newRow("own work judged") << "admin" << "admin" << "很好" << S << false;
        QTest::newRow("somebody else") << "李静" << "张明" << "" << S << false;
    }
    void assignmentAccess()
    {
        QFETCH(QString, user);
        QFETCH(QString, executor);
        QFETCH(QString, evaluation);
        QFETCH(int, open);
        QFETCH(bool, mayWrite);
        WorkAssignmentRules::Assignment a;
        a.assigner = QStringLiteral("admin");
        a.executor = executor;
        a.evaluation = evaluation;
        const WorkAssignmentRules::Access x = WorkAssignmentRules::accessOf(a, user);
        QCOMPARE(x.open, open);
        QCOMPARE(x.mayWrite, mayWrite);
    }

    // A new assignment needs a subject, an executor and an assigner, in
    // that order; the notes go to the other side with the copy-to users.
    void assignmentChecksAndNotes()
    {
        // Starts with nothing filled in and adds one field at a time, so each message proves that
        // the check before it has passed and that only the first gap is reported.
        WorkAssignmentRules::Assignment a;
        QCOMPARE(WorkAssignmentRules::refusal(a), QStringLiteral("请您录入[工作主题]"));
        a.subject = QStringLiteral("客户回访");
        QCOMPARE(WorkAssignmentRules::refusal(a), QStringLiteral("请您选择[执行人]"));
        a.executor = QStringLiteral("张明");
        QCOMPARE(WorkAssignmentRules::refusal(a), QStringLiteral("请您选择[分配人]"));
        a.assigner = QStringLiteral("admin");
        QCOMPARE(WorkAssignmentRules::refusal(a), QString());
        a.state = QStringLiteral("未开始");
        a.date = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        a.assignerDept = QStringLiteral("总经理办公室");
        a.executorDept = QStringLiteral("销售部");
        a.copyTo = QStringLiteral("李静,王芳");
        QList<AfterSaveMessage> n = WorkAssignmentRules::notes(a, QStringLiteral("admin"));
        QCOMPARE(n.size(), 1);
        // One note serves all receivers: the executor's name, a comma, then the copy-to list as it
        // was entered.
        QCOMPARE(n[0].receivers, QStringLiteral("张明,李静,王芳"));
        QCOMPARE(n[0].text, QStringLiteral("[未开始]工作分配:客户回访 26-03-02 00:00分配人:总经理办公室-admin"));
        QCOMPARE(n[0].kind, QStringLiteral("工作分配"));
        // The same record saved by the executor turns the note round: it goes to the assigner, and
        // label, department and name in the text become the executor's.
        n = WorkAssignmentRules::notes(a, QStringLiteral("张明"));
        QCOMPARE(n.size(), 1);
        QCOMPARE(n[0].receivers, QStringLiteral("admin,李静,王芳"));
        QCOMPARE(n[0].text, QStringLiteral("[未开始]工作分配:客户回访 26-03-02 00:00执行人:销售部-张明"));
        // With admin on both sides each role files its own note, hence two. 李静 is on the copy-to
        // list, which makes her a receiver but not a party, so her save files none.
        a.executor = QStringLiteral("admin");
        QCOMPARE(WorkAssignmentRules::notes(a, QStringLiteral("admin")).size(), 2);
        QCOMPARE(WorkAssignmentRules::notes(a, QStringLiteral("李静")).size(), 0);
        // The assignments a report or evaluation may be tied to.
        QCOMPARE(WorkAssignmentRules::openCondition(), QStringLiteral(" (shabitus='进行中') AND "));
    }

    // ---- work reports ----

    // The reporter's part is his only while the report waits; the approver
    // answers at any time; others read.
    void reportAccess_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("mayWrite");
        const int R = WorkReportFlow::ReportPart, A = WorkReportFlow::ApproverPart, S = WorkReportFlow::StatePart,
                  I = WorkReportFlow::InstructionPart;
        // A new report opens the approver part along with the report part, while state and
        // instruction stay closed. Once saved, the reporter keeps only the report part, and only
        // while the state is 待批示.
        QTest::newRow("new report") << "张明" << "待批示" << true << (R | A) << true;
        QTest::newRow("reporter, waiting") << "张明" << "待批示" << false << R << true;
        // Nothing is open to the reporter any more, yet he may save; 李静 in the last row has the
        // same empty mask but no right to save.
        QTest::newRow("reporter, instructed") << "张明" << "已批示" << false << 0 << true;
        QTest::newRow("approver") << "admin" << "已批示" << false << (A | S | I) << true;
        // Roles add up here: whoever reports to himself gets the reporter's and the approver's
        // parts together, unlike approval documents, where one role wins.
        QTest::newRow("reporting to oneself") << "admin" << "待批示" << false << (R | A | S | I) << true;
        QTest::newRow("somebody else") << "李静" << "待批示" << false << 0 << false;
    }
    void reportAccess()
    {
        QFETCH(QString, user);
        QFETCH(QString, state);
        QFETCH(bool, isNew);
        QFETCH(int, open);
        QFETCH(bool, mayWrite);
        WorkReportFlow::Report r;
        // The reporter is worked out from the row: admin with 待批示 reports to himself, any other
        // row has 张明 as reporter. A new row for admin as plain approver of a waiting report would
        // therefore need a column of its own.
        r.reporter = user == QStringLiteral("admin") && state == QStringLiteral("待批示") ? QStringLiteral("admin")
                                                                                        : QStringLiteral("张明");
        r.approver = QStringLiteral("admin");
        r.state = state;
        const WorkReportFlow::Access a = WorkReportFlow::accessOf(r, user, isNew);
        QCOMPARE(a.open, open);
        QCOMPARE(a.mayWrite, mayWrite);
    }

    // The approver's save with an instruction asks to move the report on;
    // Yes stamps today unless a date was entered. The notes of each side.
    void reportInstruction()
    {
        WorkReportFlow::Report r;
        r.subject = QStringLiteral("客户回访进展");
        r.state = WorkReportFlow::waiting();
        r.date = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        r.reporter = QStringLiteral("张明");
        r.reporterDept = QStringLiteral("销售部");
        r.approver = QStringLiteral("admin");
        r.approverDept = QStringLiteral("总经理办公室");
        QVERIFY(!WorkReportFlow::asksToInstruct(r, QStringLiteral("admin"), false));   // no instruction yet
        r.instruction = QStringLiteral("继续跟进");
        QVERIFY(WorkReportFlow::asksToInstruct(r, QStringLiteral("admin"), false));
        // The question is for the approver of a saved report only: the reporter is not asked, nor
        // is anyone saving a new report, even with the instruction filled in.
        QVERIFY(!WorkReportFlow::asksToInstruct(r, QStringLiteral("张明"), false));
        QVERIFY(!WorkReportFlow::asksToInstruct(r, QStringLiteral("admin"), true));
        // The result is a changed copy; r stays at 待批示 and is used again below for the reporter's
        // note.
        WorkReportFlow::Report done = WorkReportFlow::instruct(r, Today);
        QCOMPARE(done.state, WorkReportFlow::instructed());
        QCOMPARE(done.approved, Today);
        // A date already entered wins over the day of the save: 2026-03-05 is kept although Today
        // is 2026-03-09.
        r.approved = QDate(2026, 3, 5);
        QCOMPARE(WorkReportFlow::instruct(r, Today).approved, QDate(2026, 3, 5));
        // Once the state is 已批示 there is nothing left to move, so later saves by the approver do
        // not ask again.
        QVERIFY(!WorkReportFlow::asksToInstruct(done, QStringLiteral("admin"), false));

        // An empty report lacks several things, and the reporter is the first to be named. The
        // approver's check further down only shows with a reporter in place.
        QCOMPARE(WorkReportFlow::refusal(WorkReportFlow::Report(), true), QStringLiteral("请您选择[报告人]"));
        QCOMPARE(WorkReportFlow::refusal(r, false), QString());
        WorkReportFlow::Report noApprover = r;
        noApprover.approver.clear();
        QCOMPARE(WorkReportFlow::refusal(noApprover, true), QStringLiteral("请您选择[批示人]"));

        QList<AfterSaveMessage> n = WorkReportFlow::notes(done, QStringLiteral("admin"));
        QCOMPARE(n.size(), 1);
        // Reports have no copy-to list, so the receiver is the bare name, without the trailing
        // comma of cooperation requests.
        QCOMPARE(n[0].receivers, QStringLiteral("张明"));
        QCOMPARE(n[0].text, QStringLiteral("[已批示]工作报告:客户回访进展 26-03-02 00:00批示人:总经理办公室-admin"));
        // Uses r rather than done, so the reporter's note shows [待批示]. The approval date set on r
        // above does not appear in the text.
        n = WorkReportFlow::notes(r, QStringLiteral("张明"));
        QCOMPARE(n.size(), 1);
        QCOMPARE(n[0].receivers, QStringLiteral("admin"));
        QCOMPARE(n[0].text, QStringLiteral("[待批示]工作报告:客户回访进展 26-03-02 00:00报告人:销售部-张明"));
    }

    // ---- the front desk ----

    // A letter's note keeps its labels' characters; a visit's note carries
    // the arrival as date and time; no receiver, no note.
    void frontDeskNotes()
    {
        // The fields are filled by position: addressee, sender, sender's company, date. Reordering
        // the struct would still compile here, as three of them are strings, and would only show
        // in the text.
        AfterSaveMessage m = FrontDeskNotes::letter({QStringLiteral(" 张明 "), QStringLiteral("陈经理"),
                                                     QStringLiteral("明达贸易"), QDate(2026, 3, 2)});
        QCOMPARE(m.receivers, QStringLiteral("张明"));
        QCOMPARE(m.kind, QStringLiteral("收到信函"));
        // The label [日期] is followed by a full-width colon and the others by a plain one; the
        // comparison is exact, so evening them out fails the test.
        QCOMPARE(m.text, QStringLiteral("收到[张明]信函 [寄信人]:陈经理 [寄信单位]:明达贸易 [日期]：2026-03-02"));
        // A message is returned even when the addressee is blank; its empty receivers are the sign
        // for the caller that there is nobody to note.
        QVERIFY(FrontDeskNotes::letter({QStringLiteral(" "), {}, {}, QDate(2026, 3, 2)}).receivers.isEmpty());
        m = FrontDeskNotes::visit({QStringLiteral("张明,李静"), QStringLiteral("进行中"), QStringLiteral("商务洽谈"),
                                   QStringLiteral("陈经理"), QStringLiteral("明达贸易"),
                                   QDateTime(QDate(2024, 6, 15), QTime(9, 5))});
        QCOMPARE(m.receivers, QStringLiteral("张明,李静"));
        QCOMPARE(m.kind, QStringLiteral("前台来访"));
        // Hour and minute are padded, so 9:05 becomes 09:05, and the year has four digits, unlike
        // the 26-03-02 in the notes on work and cooperation.
        QCOMPARE(m.text, QStringLiteral("[进行中]前台来访:商务洽谈 [来访人]:陈经理 [单位]:明达贸易 [来访时间]:2024-06-15 09:05"));
        QVERIFY(FrontDeskNotes::visit({}).receivers.isEmpty());
    }
};

// Runs with a QCoreApplication and needs no display, so the rules tested here must not come to
// depend on widgets.
QTEST_GUILESS_MAIN(TestOfficeFlowRules)
#include "tst_officeflowrules.moc"
