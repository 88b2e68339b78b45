// Every record picker an editor opens with a condition of its own, run
// against the database a first start makes: the picker's statement is the
// caller's condition put into the picker's query, so a condition that does
// not fit (a missing " AND ", a value it names but does not hand over)
// fails only there.
#include <shippedwindows.h>
#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>
#include <editortest.h>
#include <moduleform.h>
#include <recordpicker.h>
#include <testenv.h>
#include <editorroute.h>
#include <windowregistry.h>

class TestPickerConditions : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        QVERIFY(run.start());
        registerShippedWindows();
    }
    void cleanup() { run.stop(); }

    void pickersRunTheirConditions_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("where");   // the start of the condition handed over
        QTest::addColumn<bool>("someListed");   // the first start has records that fit
        QTest::newRow("certificate: own company") << 6094 << "Sbtn_sCustCom" << " (sName<>'') AND " << true;
        QTest::newRow("staff file: own company") << 6013 << "SBtn_sCompany" << " (sName<>'') AND " << true;
        QTest::newRow("invoice: sales bill") << 6073 << "Sbtn_SaleNo" << " (shabitus='进行中')" << false;
        QTest::newRow("invoice: own company") << 6073 << "SBtn_sWriCom" << " (sName<>'') AND " << false;
        QTest::newRow("receipt: sales bill") << 6079 << "SBtn_sNoSale" << " (shabitus='进行中')" << false;
        QTest::newRow("account: owner") << 6028 << "SBtn_sComOwner" << " (sName<>'') AND " << false;
        QTest::newRow("slip: stock-in bill") << 6031 << "SBtn_InportPro" << " (sAlPay='同意付款') AND " << false;
        QTest::newRow("transfer: source") << 6099 << "SBtn_sLegSour" << " (shabitus='使用中')" << false;
        QTest::newRow("transfer: target") << 6099 << "SBtn_sLegNow" << " (shabitus='使用中')" << false;
        QTest::newRow("transfer: cash") << 6099 << "SBtn_OutCash" << " (shabitus='使用中')" << false;
        QTest::newRow("sales bill: contract") << 6025 << "SBtn_sRelCont" << " (shabitus='进行中') AND " << false;
        QTest::newRow("business contact: quote") << 6019 << "Sbtn_RelSaleChanc" << " (shabitus='进行中')" << false;
        QTest::newRow("business contact: sales bill") << 6019 << "SBtn_sRelSales" << " (shabitus='进行中')" << false;
        QTest::newRow("quote: market clue") << 6017 << "SBtn_sMarktClue" << " (shabitus='进行中') AND " << false;
        QTest::newRow("work report: assignment") << 6051 << "SBtn_sArranwork" << " (shabitus='进行中') AND " << false;
        QTest::newRow("work evaluation: assignment") << 6052 << "SBtn_sArranwork" << " (shabitus='进行中') AND " << false;
    }
    void pickersRunTheirConditions()
    {
        QFETCH(int, module);
        QFETCH(QString, button);
        QFETCH(QString, where);
        QFETCH(bool, someListed);
        const std::unique_ptr<QWidget> w = EditorTest::openRegistered(module);
        QVERIFY(w);
        QString handed;
        int listed = -1;
        run.modal->then([&](QDialog *d) {
            if (auto *p = qobject_cast<RecordPicker *>(d)) {
                handed = p->WhereText;
                p->show();
                p->listSearch(QString());
                listed = p->findChild<QTreeWidget *>(QStringLiteral("lvSomeOne"))->topLevelItemCount();
            }
            return int(QDialog::Rejected);
        });
        auto *b = w->findChild<QAbstractButton *>(button);
        QVERIFY2(b, qPrintable(button));
        run.env->dialogs.clear();
        b->click();
        QVERIFY2(handed.startsWith(where), qPrintable(handed));
        // The statement ran: no database error was shown (and none logged,
        // which would fail the test by itself).
        QVERIFY2(!run.env->dialogs.texts().contains(QStringLiteral("访问数据库出现错误！")),
                 qPrintable(run.env->dialogs.texts().join(QLatin1Char('|'))));
        QVERIFY(listed >= 0);
        if (someListed)
            QVERIFY(listed > 0);
    }
};

QTEST_MAIN(TestPickerConditions)
#include "tst_pickerconditions.moc"
