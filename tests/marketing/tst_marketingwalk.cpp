// What is entered in the marketing editors is what the pickers of other
// windows offer: a new clue in the quote's clue picker, a new plan in the
// sales bill's plan picker and a new promotion in the gift's; each window
// looked at as a picture on the way, as a new user meets them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <gifteditor.h>
#include <marketclueeditor.h>
#include <marketingplaneditor.h>
#include <marketingwindows.h>
#include <promotioneditor.h>
#include <quoteeditor.h>
#include <recordpicker.h>
#include <salesbilleditor.h>

namespace {
// Answers a record picker with the candidate named name, after noting the
// names it offered.
ModalScript::Step choose(const QString &name, QStringList *offered)
{
    return [name, offered](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->show();
        auto *list = p->findChild<QTreeWidget *>(QStringLiteral("lvSomeOne"));
        if (list && list->topLevelItemCount() == 0) {
            // A picker without a condition lists what the user looks for.
            p->findChild<QLineEdit *>(QStringLiteral("edtFind"))->setText(name);
            p->findChild<QPushButton *>(QStringLiteral("btnFind"))->click();
        }
        int id = -1;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = list->topLevelItem(i);
            for (int c = 0; c < list->columnCount(); ++c) {
                if (it->text(c) == name)
                    id = it->data(0, Qt::UserRole).toInt();
            }
            *offered << it->text(0) + QLatin1Char('|') + it->text(1);
        }
        TestEnv::lookAt(p, QStringLiteral("walk_picker_") + name);
        p->PickNames = name;
        p->PickIds = QString::number(id);
        return int(id > 0 ? QDialog::Accepted : QDialog::Rejected);
    };
}
} // namespace

class TestMarketingWalk : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        QVERIFY(run.start());
        MarketingWindows::registerWindows();
    }
    void cleanup() { run.stop(); }

    void clueToQuote()
    {
        auto clue = EditorTest::open<MarketClueEditor>(6087, 6637, 0);
        clue->Edt_sName->setText(QStringLiteral("医院打印设备招标"));
        clue->Edt_fMoney->setText(QStringLiteral("260000"));
        QVERIFY(clue->saveClicked());
        QVERIFY(TestEnv::lookAt(clue.get(), QStringLiteral("walk_clue")));
        // The clue that ended is no longer offered.
        dbcheck::exec(QStringLiteral("UPDATE tlmarketclue SET sHabitus='已完成' WHERE iID=1"));

        auto quote = EditorTest::open<QuoteEditor>(6017, 6409, 0);
        QStringList offered;
        run.modal->then(choose(QStringLiteral("医院打印设备招标"), &offered));
        quote->findChild<QToolButton *>(QStringLiteral("SBtn_sMarktClue"))->click();
        QVERIFY(offered.join(',').contains(QStringLiteral("医院打印设备招标")));
        QVERIFY(!offered.join(',').contains(QStringLiteral("连锁门店打印设备更新")));
        QCOMPARE(quote->Edt_sMarktClue->text(), QStringLiteral("医院打印设备招标"));
        QCOMPARE(quote->marketClueId(), clue->RecordId);
    }

    void planToBillAndGift()
    {
        auto plan = EditorTest::open<MarketingPlanEditor>(6041, 6041, 0);
        plan->Cbb_sName->setEditText(QStringLiteral("教育行业推广"));
        // A new plan has no state; set in progress, the bills offer it.
        const int running = plan->Cbb_sHabitus->findText(QStringLiteral("进行中"));
        QVERIFY(running >= 0);
        plan->Cbb_sHabitus->setCurrentIndex(running);
        QVERIFY(plan->saveClicked());
        QVERIFY(TestEnv::lookAt(plan.get(), QStringLiteral("walk_plan")));
        auto promotion = EditorTest::open<PromotionEditor>(6064, 6517, 0, EditorTest::AllRights, 6041, plan->RecordId);
        promotion->Cbb_sName->setEditText(QStringLiteral("开学季打印机特惠"));
        QVERIFY(promotion->saveClicked());
        QCOMPARE(promotion->CBB_sRemrkmiss->text(), QStringLiteral("教育行业推广"));
        QVERIFY(TestEnv::lookAt(promotion.get(), QStringLiteral("walk_promotion")));

        auto bill = EditorTest::open<SalesBillEditor>(6025, 6410, 0);
        QStringList offered;
        run.modal->then(choose(QStringLiteral("教育行业推广"), &offered));
        bill->findChild<QToolButton *>(QStringLiteral("Sbtn_stitle"))->click();
        QVERIFY(offered.join(',').contains(QStringLiteral("教育行业推广")));
        QCOMPARE(bill->parentId(6041), plan->RecordId);

        auto gift = EditorTest::open<GiftEditor>(6065, 6514, 0);
        offered.clear();
        run.modal->then(choose(QStringLiteral("开学季打印机特惠"), &offered));
        gift->SBtn_sRepromang->click();
        QCOMPARE(gift->Edt_sRepromang->text(), QStringLiteral("开学季打印机特惠"));
        QCOMPARE(gift->parentId(6064), promotion->RecordId);
        QVERIFY(TestEnv::lookAt(gift.get(), QStringLiteral("walk_gift")));
    }
};

QTEST_MAIN(TestMarketingWalk)
#include "tst_marketingwalk.moc"
