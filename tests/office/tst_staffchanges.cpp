// Staff change records: one member's record, and the batch that gives each
// of several members picked at once a record of its own, in one
// transaction.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <dbsnapshot.h>
#include <editortest.h>
#include <logwatch.h>
#include <pdftext.h>
#include <session.h>
#include <recordpicker.h>
#include <sqlquery.h>
#include <staffchangeeditor.h>
#include <testenv.h>
#include <officewindows.h>

namespace {
// Three members: two in departments of the company tree, one in a
// department the category list does not have.
void addStaff()
{
    QVERIFY(SqlQuery::run(QStringLiteral(
        "INSERT INTO tlhumaninfo (iID, sSortNo, sNo, sSortName, sName) VALUES"
        " (1, '0001', 'RY-0001', '总部', '陈晓'), (2, '0002', 'RY-0002', '分公司', '刘洋'),"
        " (3, '0009', 'RY-0003', '外包', '周杰')")));
}

// Answers the staff picker with the members ids.
ModalScript::Step pickMembers(const QString &names, const QString &ids)
{
    return [names, ids](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->PickNames = names;
        p->PickIds = ids;
        return int(QDialog::Accepted);
    };
}

std::unique_ptr<StaffChangeEditor> newRecord()
{
    auto e = EditorTest::open<StaffChangeEditor>(6095, 6513, 0);
    e->Cbb_sType->setEditText(QStringLiteral("奖励"));
    e->Edt_fmoney->setText(QStringLiteral("500"));
    return e;
}

int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}
} // namespace

class TestStaffChanges : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { OfficeWindows::registerTraits(); }
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
        addStaff();
    }
    void cleanup() { run.stop(); }

    // Opened from a member, a new record shows the member at once and is
    // linked to it.
    void newFromMember()
    {
        auto e = EditorTest::openFrom<StaffChangeEditor>(6095, 6513, 0, 6013, 2);
        QCOMPARE(e->Edt_sEmName->text(), QStringLiteral("刘洋"));
        QCOMPARE(e->Edt_sEmNo->text(), QStringLiteral("RY-0002"));
        QCOMPARE(e->findChild<QComboBox *>("Cbb_sSortName")->currentText(), QStringLiteral("0002|分公司"));
        QCOMPARE(e->Edt_sEmAgent->text(), QStringLiteral("admin"));
        e->Cbb_sType->setEditText(QStringLiteral("培训"));
        QVERIFY(e->saveClicked());
        SqlQuery q(QStringLiteral("SELECT * FROM tlhrextra WHERE iID=:i"));
        q.bind(QStringLiteral("i"), e->RecordId);
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.integer("iFK6013"), 2);
        QCOMPARE(q.str("sEmName"), QStringLiteral("刘洋"));
        QCOMPARE(q.str("sSortName"), QStringLiteral("分公司"));
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("staff_change")));
    }

    // A cancelled staff pick empties the name and links no member; the
    // number box keeps its text.
    void cancelledPickUnlinks()
    {
        auto e = EditorTest::openFrom<StaffChangeEditor>(6095, 6513, 0, 6013, 2);
        QCOMPARE(e->parentId(6013), 2);
        run.modal->answer(QDialog::Rejected);
        e->Sbtn_sEmNo->click();
        QCOMPARE(e->Edt_sEmName->text(), QString());
        QCOMPARE(e->Edt_sEmNo->text(), QStringLiteral("RY-0002"));
        QCOMPARE(e->parentId(6013), -1);
    }

    // The change record prints its fields with no footer line and no page
    // number, whatever the reports' footer says.
    void printHasNoFooter()
    {
        session().ReportFooterText = QStringLiteral("上海瑞丰科技");
        auto e = EditorTest::openFrom<StaffChangeEditor>(6095, 6513, 0, 6013, 2);
        e->Cbb_sType->setEditText(QStringLiteral("培训"));
        e->Cbb_sName->setEditText(QStringLiteral("年度培训考核"));
        QVERIFY(e->saveClicked());
        const QString pdf = env->root() + QStringLiteral("/变动.pdf");
        QVERIFY(e->printPanelToPdf(pdf));
        const QString text = PdfText::read(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("年度培训考核")) && text.contains(QStringLiteral("刘洋")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("上海瑞丰科技")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("第1页")), qPrintable(text));
    }

    // What a save asks for first, and amounts that are not numbers (blank
    // ones included) are refused before anything is written.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("message");
        QTest::newRow("no type") << "" << "1" << "0" << "请您先选类型";
        QTest::newRow("blank amount") << "奖励" << "" << "0" << "[金额]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("minus alone") << "奖励" << "-" << "0" << "[金额]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("dot alone") << "奖励" << "." << "0" << "[金额]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("blank points") << "奖励" << "1" << " " << "[积分]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("numbers") << "奖励" << "-12.5" << "3" << "信息已经保存！";
    }
    void saveChecks()
    {
        QFETCH(QString, type);
        QFETCH(QString, money);
        QFETCH(QString, points);
        QFETCH(QString, message);
        auto e = EditorTest::openFrom<StaffChangeEditor>(6095, 6513, 0, 6013, 1);
        e->Cbb_sType->setEditText(type);
        e->Edt_fmoney->setText(money);
        e->Edt_fReserve1->setText(points);
        const bool saved = message == QStringLiteral("信息已经保存！");
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra"), saved ? 2 : 1);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6095"), saved ? 2 : 1);
    }

    // Three members picked for a new record: after Yes each has a record of
    // its own with the form's number, its department where the list has it
    // (else none), its link and the form's values; the window closes
    // without a word.
    void batch()
    {
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋,周杰"), QStringLiteral("1,2,3")));
        e->Sbtn_sEmNo->click();
        QCOMPARE(e->Edt_sEmName->text(), QStringLiteral("陈晓,刘洋,周杰"));
        QCOMPARE(e->Edt_sEmNo->text(), QStringLiteral("RY-0001,RY-0002,RY-0003"));
        const QString number = e->findChild<QLineEdit *>("Edt_sNo")->text();
        const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(number, QStringLiteral("RZ-") + day + QStringLiteral("-000002"));
        env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您真的要批量增加记录吗?是[Yes],否[No]")});
        QCOMPARE(e->result(), int(QDialog::Accepted));
        SqlQuery q(QStringLiteral("SELECT * FROM tlhrextra WHERE iID>1 ORDER BY iID"));
        QVERIFY(q.open());
        const QList<QStringList> expected{{"2", number, "0001", "总部", "陈晓", "RY-0001", "1"},
                                          {"3", number, "0002", "分公司", "刘洋", "RY-0002", "2"},
                                          {"4", number, "", "", "周杰", "RY-0003", "3"}};
        for (const QStringList &row : expected) {
            QVERIFY(q.next());
            QCOMPARE((QStringList{q.str("iID"), q.str("sNo"), q.str("sSortNo"), q.str("sSortName"), q.str("sEmName"),
                                  q.str("sEmNo"), q.str("iFK6013")}),
                     row);
            QCOMPARE(q.str("sType"), QStringLiteral("奖励"));
            QCOMPARE(q.real("fmoney"), 500.0);
        }
        QVERIFY(!q.next());
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra WHERE sSortNo IS NULL OR sSortName IS NULL"), 0);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6095"), 4);
    }

    // The batch is asked about before the amounts are read: Yes with an
    // amount that is not a number adds nothing and keeps the window open.
    void batchAskedBeforeAmounts()
    {
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋"), QStringLiteral("1,2")));
        e->Sbtn_sEmNo->click();
        e->Edt_fmoney->setText(QStringLiteral("-"));
        env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.texts(), (QStringList{QStringLiteral("您真的要批量增加记录吗?是[Yes],否[No]"),
                                                    QStringLiteral("[金额]不是有效的数值或日期，请改正后再保存！")}));
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra"), 1);
        QCOMPARE(e->result(), int(QDialog::Rejected));
    }

    // A number left blank becomes the first record's id, and the others
    // of the batch share it.
    void batchSharesBlankNumber()
    {
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋"), QStringLiteral("1,2")));
        e->Sbtn_sEmNo->click();
        e->findChild<QLineEdit *>("Edt_sNo")->clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra WHERE iID>1 AND sNo='2'"), 2);
    }

    // No to the question saves nothing and asks again at the next save; a
    // second pick of several adds its numbers to those shown; a single
    // pick after it saves one record for that member only.
    void batchFollowsWhatIsShown()
    {
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋"), QStringLiteral("1,2")))
            .then(pickMembers(QStringLiteral("刘洋,周杰"), QStringLiteral("2,3")))
            .then(pickMembers(QStringLiteral("周杰"), QStringLiteral("3")));
        e->Sbtn_sEmNo->click();
        env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra"), 1);
        e->Sbtn_sEmNo->click();
        QCOMPARE(e->Edt_sEmNo->text(), QStringLiteral("RY-0001,RY-0002,RY-0002,RY-0003"));
        QCOMPARE(e->Edt_sEmName->text(), QStringLiteral("刘洋,周杰"));
        QCOMPARE(e->multiStaffIds(), (QList<int>{2, 3}));
        e->Sbtn_sEmNo->click();
        QVERIFY(e->multiStaffIds().isEmpty());
        QCOMPARE(e->Edt_sEmNo->text(), QStringLiteral("RY-0003"));
        e->findChild<QComboBox *>("Cbb_sSortName")->setCurrentIndex(0);
        env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("信息已经保存！")});
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra"), 2);
        QCOMPARE(count("SELECT iFK6013 FROM tlhrextra WHERE iID=2"), 3);
    }

    // A member deleted between the pick and the save is left out; with
    // every member gone nothing is added and the window closes all the same.
    void deletedMemberSkipped_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<int>("records");
        QTest::newRow("one of two") << "1" << 2;
        QTest::newRow("both") << "1,2" << 1;
    }
    void deletedMemberSkipped()
    {
        QFETCH(QString, deleted);
        QFETCH(int, records);
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋"), QStringLiteral("1,2")));
        e->Sbtn_sEmNo->click();
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlhumaninfo WHERE iID IN (%1)").arg(deleted)));
        env->dialogs.clear();
        e->saveClicked();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您真的要批量增加记录吗?是[Yes],否[No]")});
        QCOMPARE(e->result(), int(QDialog::Accepted));
        QCOMPARE(count("SELECT COUNT(*) FROM tlhrextra"), records);
        if (records > 1)
            QCOMPARE(count("SELECT iFK6013 FROM tlhrextra WHERE iID=2"), 2);
    }

    // A failure at any write of the batch adds no record at all and leaves
    // the window open.
    void failedWriteAddsNone_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("first record") << "INSERT ON tlhrextra WHEN NEW.sEmName='陈晓'";
        QTest::newRow("last record") << "INSERT ON tlhrextra WHEN NEW.sEmName='周杰'";
        QTest::newRow("a counter") << "UPDATE ON TllMyTable_f WHEN NEW.iSerNo=6095 AND NEW.iValue=3";
    }
    void failedWriteAddsNone()
    {
        QFETCH(QString, event);
        LogWatch::Expect deliberate(QStringLiteral("refused|record counter"), LogWatch::MayAppear);
        const QStringList tables{"tlhrextra", "tlhumaninfo", "TllMyTable_f"};
        auto e = newRecord();
        run.modal->then(pickMembers(QStringLiteral("陈晓,刘洋,周杰"), QStringLiteral("1,2,3")));
        e->Sbtn_sEmNo->click();
        dbcheck::exec(dbcheck::refusing(event));
        const QStringList before = dbcheck::snapshot(tables);
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(dbcheck::snapshot(tables), before);
        QCOMPARE(e->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestStaffChanges)
#include "tst_staffchanges.moc"
