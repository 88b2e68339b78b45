// Office goods and their issues: an issue moves its item's stock in the
// transaction of its save or delete, gives an item it is switched away from
// its quantities back, refuses to take the stock below zero, and a goods
// record's own save changes the stock only by what was typed into it.
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <dbsnapshot.h>
#include <editortest.h>
#include <goodsissueeditor.h>
#include <goodsstock.h>
#include <listrecordops.h>
#include <logwatch.h>
#include <officegoodseditor.h>
#include <officewindows.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
qint64 stock(int item)
{
    return GoodsStock::count(item);
}

// An issue of item (opened from it) of issued, returned.
std::unique_ptr<GoodsIssueEditor> newIssue(int item, int issued, int returned = 0)
{
    auto e = EditorTest::openFrom<GoodsIssueEditor>(6033, 6513, 0, 6032, item);
    e->SEdt_icount->setValue(issued);
    e->SEdt_iCret->setValue(returned);
    return e;
}

std::unique_ptr<GoodsIssueEditor> openIssue(int id)
{
    return EditorTest::open<GoodsIssueEditor>(6033, 6513, id);
}

// The opening stock of the demonstration goods: what they hold now plus
// what their issues took.
const QMap<int, qint64> Opening{{1, 20}, {2, 10}};

// Whether every item holds its opening stock less what its issues keep.
QString stockMismatch()
{
    for (auto it = Opening.cbegin(); it != Opening.cend(); ++it) {
        const qint64 kept = SqlQuery::scalar(QStringLiteral("SELECT COALESCE(SUM(icount-iCret),0) FROM tlcommoshoin"
                                                            " WHERE iFK6032=:i"),
                                             {{"i", it.key()}})
                                .toLongLong();
        if (stock(it.key()) != it.value() - kept)
            return QStringLiteral("item %1: stock %2, opening %3, kept by issues %4")
                .arg(it.key())
                .arg(stock(it.key()))
                .arg(it.value())
                .arg(kept);
    }
    return QString();
}
} // namespace

class TestOfficeGoods : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
        OfficeWindows::registerWindows();
    }
    void cleanup() { run.stop(); }

    void demonstrationStockAddsUp() { QCOMPARE(stockMismatch(), QString()); }

    // An issue takes what it issues and gives back what is returned, by
    // the change since it was stored; Save waits for New after a save.
    void issueMovesStock()
    {
        auto e = newIssue(1, 5);
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("复印纸"));
        QCOMPARE(e->Edt_sEmAgent->text(), QStringLiteral("admin"));
        QVERIFY(e->saveClicked());
        QCOMPARE(stock(1), 12);
        auto *save = e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"));
        QVERIFY(!save->isEnabled());
        const int id = e->RecordId;

        auto edit = openIssue(id);
        QCOMPARE(edit->SEdt_icount->value(), 5);
        edit->SEdt_icount->setValue(7);
        edit->SEdt_iCret->setValue(2);
        QVERIFY(edit->saveClicked());
        QCOMPARE(stock(1), 12);
        edit = openIssue(id);
        edit->SEdt_icount->setValue(4);
        QVERIFY(edit->saveClicked());
        QCOMPARE(stock(1), 15);

        e->newClicked();
        QVERIFY(save->isEnabled());
        QCOMPARE(e->parentId(6032), -1);
        QCOMPARE(stockMismatch(), QString());
        QVERIFY(TestEnv::lookAt(edit.get(), QStringLiteral("goods_issue")));
    }

    // Switched to another item, an issue gives the old item all it had
    // taken and takes from the new one.
    void switchItem()
    {
        auto e = openIssue(1);
        QCOMPARE(e->parentId(6032), 1);
        run.modal->then(EditorTest::pick(QStringLiteral("签字笔"), 2));
        e->Sbtn_SelesName->click();
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("签字笔"));
        QVERIFY(e->saveClicked());
        QCOMPARE(stock(1), 20);
        QCOMPARE(stock(2), 5);
        QCOMPARE(stockMismatch(), QString());
    }

    // Nothing checks the stock: an issue larger than it is saved without a
    // word and leaves the stock negative.
    void belowZeroAllowed_data()
    {
        QTest::addColumn<int>("issue");   // 0: a new issue of item 1
        QTest::addColumn<int>("issued");
        QTest::addColumn<int>("returned");
        QTest::addColumn<int>("left");
        QTest::newRow("new, more than the stock") << 0 << 30 << 0 << -13;
        QTest::newRow("new, all of it") << 0 << 17 << 0 << 0;
        QTest::newRow("new, more but returned") << 0 << 30 << 14 << 1;
        QTest::newRow("raised past the stock") << 1 << 21 << 0 << -1;
        QTest::newRow("raised to the stock") << 1 << 20 << 0 << 0;
    }
    void belowZeroAllowed()
    {
        QFETCH(int, issue);
        QFETCH(int, issued);
        QFETCH(int, returned);
        QFETCH(int, left);
        auto e = issue ? openIssue(issue) : newIssue(1, 0);
        e->SEdt_icount->setValue(issued);
        e->SEdt_iCret->setValue(returned);
        env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(stock(1), qint64(left));
        QCOMPARE(stockMismatch(), QString());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("信息已经保存！"));
    }

    // A failure at any write of an issue's save leaves every table as it
    // was.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<int>("issue");
        QTest::addColumn<QString>("event");
        QTest::newRow("new: row") << 0 << "INSERT ON tlcommoshoin";
        QTest::newRow("new: counter") << 0 << "UPDATE ON TllMyTable_f WHEN NEW.iSerNo=6033";
        QTest::newRow("new: stock") << 0 << "UPDATE ON tlcommomanag";
        QTest::newRow("edit: row") << 1 << "UPDATE ON tlcommoshoin";
        QTest::newRow("edit: stock") << 1 << "UPDATE ON tlcommomanag";
    }
    void failedWriteChangesNothing()
    {
        QFETCH(int, issue);
        QFETCH(QString, event);
        LogWatch::Expect deliberate(QStringLiteral("refused|record counter"), LogWatch::MayAppear);
        const QStringList tables{"tlcommomanag", "tlcommoshoin", "TllMyTable_f"};
        auto e = issue ? openIssue(issue) : newIssue(1, 4);
        e->SEdt_icount->setValue(6);
        dbcheck::exec(dbcheck::refusing(event));
        const QStringList before = dbcheck::snapshot(tables);
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(dbcheck::snapshot(tables), before);
        QVERIFY(e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
    }

    // A goods record saved while issues moved its stock keeps their moves
    // and adds only the change typed into it.
    void goodsSaveKeepsIssuedStock()
    {
        auto goods = EditorTest::open<OfficeGoodsEditor>(6032, 6513, 1);
        QCOMPARE(goods->SEdt_icount->value(), 17);
        QCOMPARE(goods->Edt_fReserve1->text(), QStringLiteral("125.0"));
        QVERIFY(newIssue(1, 5)->saveClicked());
        QVERIFY(goods->saveClicked());
        QCOMPARE(stock(1), 12);
        QCOMPARE(goods->SEdt_icount->value(), 12);
        QVERIFY(newIssue(1, 2)->saveClicked());
        goods->SEdt_icount->setValue(15);
        QVERIFY(goods->saveClicked());
        QCOMPARE(stock(1), 13);
        QCOMPARE(goods->SEdt_icount->value(), 13);
    }

    // A new goods item starts with its typed stock; a blank price is 0.
    void newGoodsItem()
    {
        auto goods = EditorTest::open<OfficeGoodsEditor>(6032, 6513, 0);
        QCOMPARE(goods->Edt_fReserve1->text(), QStringLiteral("0"));
        goods->Cbb_sName->setEditText(QStringLiteral("订书机"));
        goods->SEdt_icount->setValue(6);
        goods->Edt_fReserve1->clear();
        QVERIFY(goods->saveClicked());
        QCOMPARE(stock(goods->RecordId), 6);
        QCOMPARE(SqlQuery::scalar("SELECT fReserve1 FROM tlcommomanag WHERE iID=:i", {{"i", goods->RecordId}}).toDouble(),
                 0.0);
        QVERIFY(TestEnv::lookAt(goods.get(), QStringLiteral("office_goods")));
    }

    // After any sequence of new issues, edits, item switches and deletes
    // each item holds its opening stock less what its issues keep.
    void randomSequenceKeepsStock()
    {
        QRandomGenerator random(20261213);
        QList<int> issues{1, 2};
        for (int step = 0; step < 60; ++step) {
            const int what = issues.isEmpty() ? 0 : int(random.bounded(4));
            const int item = 1 + int(random.bounded(2));
            const int issued = int(random.bounded(6));
            const int returned = int(random.bounded(issued + 1));
            if (what == 0) {
                auto e = newIssue(item, issued, returned);
                if (e->saveClicked())
                    issues << e->RecordId;
            } else if (what == 3) {
                const int id = issues.takeAt(int(random.bounded(issues.size())));
                QVERIFY(ListRecordOps::deleteRecords(QStringLiteral("tlcommoshoin"), QStringLiteral("iID"), 6033, {id}));
            } else {
                auto e = openIssue(issues.at(int(random.bounded(issues.size()))));
                if (what == 2)
                    e->setParentId(6032, item);
                e->SEdt_icount->setValue(issued);
                e->SEdt_iCret->setValue(returned);
                e->saveClicked();
            }
            QVERIFY2(stockMismatch().isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + stockMismatch()));
            QVERIFY(stock(1) >= 0 && stock(2) >= 0);
        }
    }
};

QTEST_MAIN(TestOfficeGoods)
#include "tst_officegoods.moc"
