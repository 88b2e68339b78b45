// The rules of the records that pass between colleagues, without windows:
// who may change which part, how each party's save moves the record on,
// and the notes it files.
#include <QTest>
#include <approvalflow.h>

namespace {
const QDate Today(2026, 3, 9);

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

QStringList receivers(const QList<AfterSaveMessage> &notes)
{
    QStringList r;
    for (const AfterSaveMessage &n : notes)
        r << n.receivers;
    return r;
}
} // namespace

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
        const int S = ApprovalFlow::SubmitterPart, F = ApprovalFlow::FirstReviewPart, L = ApprovalFlow::FinalReviewPart;
        QTest::newRow("submitter before any review") << "张明" << "张明" << "" << "" << "待初审" << S << true;
        QTest::newRow("submitter after the first review") << "张明" << "张明" << "同意" << "" << "待终审" << 0 << true;
        QTest::newRow("first reviewer") << "王芳" << "张明" << "" << "" << "待初审" << F << true;
        QTest::newRow("first reviewer after his verdict") << "王芳" << "张明" << "不同意" << "" << "已初审" << 0 << true;
        QTest::newRow("reviewer") << "admin" << "张明" << "同意" << "" << "待终审" << L << true;
        QTest::newRow("reviewer of a closed document") << "admin" << "张明" << "同意" << "同意" << "已终审" << 0 << true;
        QTest::newRow("submitter who is the reviewer") << "admin" << "admin" << "" << "" << "待初审" << L << true;
        QTest::newRow("copy-to user reads") << "李静" << "张明" << "" << "" << "待初审" << 0 << false;
        QTest::newRow("anybody else reads") << "赵磊" << "张明" << "" << "" << "待初审" << 0 << false;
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
        QTest::newRow("new, first reviewer is the reviewer") << true << "张明" << " admin" << "" << "" << "待初审"
                                                             << "待终审" << "" << false << false
                                                             << QStringList{"admin", "李静"};
        QTest::newRow("new, without a first review") << true << "张明" << "" << "" << "" << "待初审" << "待终审" << ""
                                                     << false << false << QStringList{"admin", "李静"};
        QTest::newRow("first review agreed") << false << "王芳" << "王芳" << "同意" << "" << "待初审" << "待终审" << "王芳"
                                             << true << false << QStringList{"张明", "admin", "李静"};
        QTest::newRow("first review refused") << false << "王芳" << "王芳" << "不同意" << "" << "待初审" << "已初审"
                                              << "王芳" << true << false << QStringList{"张明", "admin", "李静"};
        QTest::newRow("first review after the final one") << false << "王芳" << "王芳" << "不同意" << "同意" << "已终审"
                                                          << "已终审" << "王芳" << true << false
                                                          << QStringList{"张明", "admin", "李静"};
        QTest::newRow("final review") << false << "admin" << "王芳" << "不同意" << "不同意" << "已初审" << "已终审"
                                      << "王芳" << false << true << QStringList{"张明", "王芳", "李静"};
        QTest::newRow("final review without a first one") << false << "admin" << "" << "" << "同意" << "待终审"
                                                          << "已终审" << "" << false << true
                                                          << QStringList{"张明", "李静"};
        QTest::newRow("submitter drops the first review") << false << "张明" << "" << "" << "" << "待初审" << "待终审"
                                                          << "" << false << false << QStringList{"李静"};
        QTest::newRow("submitter adds a first review") << false << "张明" << "王芳" << "" << "" << "待终审" << "待初审"
                                                       << "王芳" << false << false << QStringList{"李静"};
        QTest::newRow("submitter makes the reviewer first reviewer")
            << false << "张明" << "admin" << "" << "" << "待初审" << "待终审" << "" << false << false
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
        QVERIFY(ApprovalFlow::refusal(d, user, isNew).isEmpty());
        const ApprovalFlow::Outcome o = ApprovalFlow::save(d, user, isNew, false, Today);
        QCOMPARE(o.document.state, state);
        QCOMPARE(o.document.firstReviewer.trimmed(), firstAfter);
        QCOMPARE(o.document.firstReviewed, firstStamped ? Today : QDate());
        QCOMPARE(o.document.finalReviewed, finalStamped ? Today : QDate());
        QCOMPARE(receivers(o.notes), notesTo);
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
        QTest::newRow("new without reviewer") << true << "张明" << " " << "" << "" << "请您先选择[批阅人(终审人)]";
        QTest::newRow("first reviewer without verdict") << false << "王芳" << "admin" << "" << "" << "请您填写【初审结果】";
        QTest::newRow("reviewer without verdict") << false << "admin" << "admin" << "同意" << "" << "请您填写【终审结果】";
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
        QVERIFY(ApprovalFlow::amountQuestion(d, QStringLiteral("王芳"), false).isEmpty());
        if (!asks)
            return;
        QCOMPARE(q, QStringLiteral("批准金额为[0],是否改为[") + asked + QStringLiteral("]？是[Yes],否[No],取消[Cancle]放弃保存"));
        QCOMPARE(ApprovalFlow::save(d, QStringLiteral("admin"), false, true, Today).document.approved, asked);
        QCOMPARE(ApprovalFlow::save(d, QStringLiteral("admin"), false, false, Today).document.approved, approved);
    }

    // The eight note texts, with the document's date rather than the day
    // of the save, and the state as the save leaves it.
    void approvalNoteTexts()
    {
        ApprovalFlow::Document d = document();
        const auto texts = [](const ApprovalFlow::Outcome &o) {
            QStringList t;
            for (const AfterSaveMessage &n : o.notes)
                t << n.text;
            return t;
        };
        const QString m8 = QStringLiteral("2026-03-01 抄送呈批文件[出差申请] 呈批人:张明,终审人[admin] 抄送:李静");
        QCOMPARE(texts(ApprovalFlow::save(d, "张明", true, false, Today)),
                 QStringList({"2026-03-01[待初审]呈批文件CP-260301-000007 待您[初审],呈批人:张明 终审人:admin", m8}));
        d.firstReviewer.clear();
        QCOMPARE(texts(ApprovalFlow::save(d, "张明", true, false, Today)),
                 QStringList({"2026-03-01[待终审] 呈批文件CP-260301-000007 呈批人:张明 初审人: 终审人:admin", m8}));
        d = document();
        d.firstResult = QStringLiteral("同意");
        QCOMPARE(texts(ApprovalFlow::save(d, "王芳", false, false, Today)),
                 QStringList({"2026-03-01[待终审]呈批文件CP-260301-000007 初审人:王芳  [已初审]您呈批的文件,初审结果[同意]",
                              "2026-03-01[待终审]呈批文件CP-260301-000007 待您[终审] 初审人:王芳 初审结果[同意] 呈批人:张明",
                              m8}));
        d.firstResult = QStringLiteral("不同意");
        QCOMPARE(texts(ApprovalFlow::save(d, "王芳", false, false, Today)).at(1),
                 QStringLiteral("2026-03-01[已初审]呈批文件CP-260301-000007 初审结果[不同意] 呈批人:张明 初审人:王芳 终审人:admin"));
        d.finalResult = QStringLiteral("同意");
        QCOMPARE(texts(ApprovalFlow::save(d, "admin", false, false, Today)),
                 QStringList({"2026-03-01 终审人[admin]已终审您呈批的文件CP-260301-000007 终审结果[同意]",
                              "2026-03-01 终审人[admin] 已终审属您初审的呈批文件CP-260301-000007,终审结果[同意] 呈批人:张明",
                              m8}));
    }
};

QTEST_GUILESS_MAIN(TestOfficeFlowRules)
#include "tst_officeflowrules.moc"
