// The service knowledge base editor on its demonstration entries.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <shippedwindows.h>
#include <editortest.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <knowledgebaseeditor.h>
#include <windowregistry.h>
#include <moduledispatcher.h>

namespace {
// Record 1 opens a stored entry and 0 a new one. The returned pointer owns the editor, so a test's
// local editor is destroyed before cleanup() stops the run.
std::unique_ptr<KnowledgeBaseEditor> open(int recordId)
{
    return EditorTest::open<KnowledgeBaseEditor>(6054, 6046, recordId);
}
} // namespace

class TestKnowledgeBase : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;
    // Borrowed from run, which owns the object. init() takes it afresh for each test, so it must
    // not be used after run.stop().
    ModalScript *modal = nullptr;

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { SalesWindows::registerTraits(); }
    void init()
    {
        // A failed start leaves init() here, before env and modal are taken from run.
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
    }
    void cleanup() { run.stop(); }

    void loadEntry()
    {
        auto e = open(1);
        QCOMPARE(e->Cbb_sName->currentText(), QStringLiteral("上门维修"));
        QCOMPARE(e->Edt_fMoney->text(), QStringLiteral("80.00"));
        QCOMPARE(e->SEdt_iReadCou->value(), 12);
        QVERIFY(e->SEdt_iReadCou->isReadOnly());
        e->resize(660, 640);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("knowledge_base")));
    }

    // Saving never writes back the read counter it loaded, while readers
    // raise it meanwhile.
    void saveKeepsReadCounter()
    {
        auto e = open(1);
        // Raises the counter from 12 to 13 behind the open editor. A save that wrote back the
        // loaded value would give 12 again.
        SqlQuery::run("UPDATE tlservhelplib SET iReadCou=iReadCou + 1 WHERE iID=1");
        e->Edt_sKeyWord->setText(QStringLiteral("维修,上门"));
        QVERIFY(e->saveClicked());
        QCOMPARE(SqlQuery::scalar("SELECT iReadCou FROM tlservhelplib WHERE iID=1").toInt(), 13);
        // Shows that the save did write the entry, so the counter was not kept merely because
        // nothing was stored.
        QCOMPARE(SqlQuery::scalar("SELECT sKeyWord FROM tlservhelplib WHERE iID=1").toString(),
                 QStringLiteral("维修,上门"));
    }

    // New entries: the knowledge base's own counter and prefix; a fee that
    // is not a number is refused before anything is written.
    void newEntry_data()
    {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("saved");
        QTest::newRow("fee") << "80" << true;
        QTest::newRow("fee not a number") << "八十" << false;
    }
    void newEntry()
    {
        QFETCH(QString, fee);
        QFETCH(bool, saved);
        auto e = open(0);
        // The number is the prefix, today's date as yyMMdd and six digits. The stored counter is
        // 5, so 6 is proposed; opening the editor does not move the counter.
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sNo")->text(),
                 QStringLiteral("FZ-") + QDate::currentDate().toString("yyMMdd") + QStringLiteral("-000006"));
        QCOMPARE(e->Edt_fMoney->text(), QStringLiteral("0"));
        e->Cbb_sName->setEditText(QStringLiteral("电话回访"));
        e->Edt_fMoney->setText(fee);
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlservhelplib").toInt(), saved ? 6 : 5);
        // Row count and counter move together: both become 6 with the save and both stay 5 when
        // the fee is refused, so a refusal uses up no id.
        QCOMPARE(SqlQuery::scalar("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6054").toInt(), saved ? 6 : 5);
        if (saved)
            QCOMPARE(SqlQuery::scalar("SELECT fmoney FROM tlservhelplib WHERE iID=6").toDouble(), 80.0);
        else
            QVERIFY(env->dialogs.lastText().contains(QStringLiteral("[服务费用]")));
    }

    void openFromDispatcher()
    {
        // Both registrations come before open(), which needs an editor to be known for module
        // 6054.
        registerGenericWindows();
        SalesWindows::registerWindows();
        QString shown;
        // The step is queued before the dispatcher runs the dialog. It copies the name while the
        // dialog exists, and Rejected closes it without a save.
        modal->then([&shown](QDialog *d) {
            d->show();
            shown = d->findChild<QComboBox *>("Cbb_sName")->currentText();
            return int(QDialog::Rejected);
        });
        ModuleDispatcher().open({.UserId = session().CurrentUserId,
                                 .UserName = session().CurrentUserName,
                                 .ModuleNo = 6054,
                                 .RecordId = 3});
        QCOMPARE(modal->seen, QStringList{QStringLiteral("FmEdittlserhelib")});
        QCOMPARE(shown, QStringLiteral("设备安装"));
    }
};

QTEST_MAIN(TestKnowledgeBase)
#include "tst_knowledgebase.moc"
