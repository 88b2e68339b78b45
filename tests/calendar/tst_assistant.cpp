// The personal assistant: the user's contacts of the day, their pictures,
// and a list that follows reopening and the contacts edited from it.
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyleHints>
#include <QTabWidget>
#include <QTreeWidget>
#include <assistantwindow.h>
#include <businesscontacteditor.h>
#include <coremodules.h>
#include <editortest.h>
#include <listgestures.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <pictureprobe.h>
#include <smallimages.h>
#include <sqlquery.h>
#include <todaycontacts.h>
#include <usersettings.h>
#include <moduledispatcher.h>

namespace {
QStringList subjects(const QTreeWidget *list)
{
    QStringList s;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        s << list->topLevelItem(i)->text(2);
    return s;
}

AssistantWindow *openAssistant()
{
    ModuleDispatcher().open({.ParentId = 0,
                             .UserId = session().LoginUserId,
                             .UserName = session().CurrentUserName,
                             .ModuleNo = Module::Assistant,
                             .ShowMode = 0});
    return qobject_cast<AssistantWindow *>(SingleWindows::find(QStringLiteral("TFmMysupperasis_f")));
}
} // namespace

class TestAssistant : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
    }
    void cleanup()
    {
        SingleWindows::clear();
        run.stop();
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("minutesFromNow");
        QTest::addColumn<int>("image");
        QTest::newRow("not started, past") << "未开始" << -10 << 45;
        QTest::newRow("not started, to come") << "未开始" << 10 << 40;
        QTest::newRow("done") << "已完成" << -10 << 24;
        QTest::newRow("cancelled") << "已取消" << -10 << 25;
        QTest::newRow("going on") << "进行中" << -10 << 40;
    }
    void pictures()
    {
        QFETCH(QString, state);
        QFETCH(int, minutesFromNow);
        QFETCH(int, image);
        const QDateTime now(QDate(2011, 3, 7), QTime(12, 0));
        TodayContacts::Contact c;
        c.state = state;
        c.begins = now.addSecs(minutesFromNow * 60);
        QCOMPARE(TodayContacts::imageOf(c, now), image);
    }

    // The demonstration day of admin: two contacts, the later first; others'
    // contacts and other days stay out.
    void todaysContacts()
    {
        AssistantWindow *w = openAssistant();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->LV_HelloBoss->columnCount(), 6);
        QCOMPARE(w->LV_HelloBoss->headerItem()->text(2), QStringLiteral("商务联系主题"));
        QCOMPARE(subjects(w->LV_HelloBoss), (QStringList{QStringLiteral("售后回访"), QStringLiteral("报价跟进")}));
        QVERIFY(w->PageControl1->tabText(0).endsWith(QStringLiteral("]您好!")));
        for (int i = 0; i < w->LV_HelloBoss->topLevelItemCount(); ++i)
            QVERIFY(PictureProbe::drawsAPicture(w->LV_HelloBoss->topLevelItem(i)->icon(0)));

        // A click on a column head sorts by it and marks it with an arrow:
        // the first click sorts descending (the later contact first), each
        // further click turns the order and the arrow.
        QHeaderView *head = w->LV_HelloBoss->header();
        const QPoint start(head->sectionViewportPosition(1) + 10, head->height() / 2);
        const QStringList laterFirst{QStringLiteral("售后回访"), QStringLiteral("报价跟进")};
        const QStringList earlierFirst{QStringLiteral("报价跟进"), QStringLiteral("售后回访")};
        // Late enough not to make a double click of two clicks.
        const int later = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
        const QList<QStringList> orders{laterFirst, earlierFirst, laterFirst};
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, start, click ? later : -1);
            QCOMPARE(subjects(w->LV_HelloBoss), orders.at(click));
            const QIcon arrow = w->LV_HelloBoss->headerItem()->icon(1);
            QVERIFY(PictureProbe::drawsAPicture(arrow));
            QCOMPARE(arrow.cacheKey(), SmallImages::icon(click % 2 == 0 ? 0 : 1).cacheKey());
            QVERIFY(w->LV_HelloBoss->headerItem()->icon(2).isNull());
            if (click == 0)
                QVERIFY(TestEnv::lookAt(w, QStringLiteral("assistant")));
        }
        // Another column's head goes on turning the same flag: ascending now.
        const QPoint subject(head->sectionViewportPosition(2) + 10, head->height() / 2);
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, subject, later);
        QVERIFY(w->LV_HelloBoss->headerItem()->icon(1).isNull());
        QCOMPARE(w->LV_HelloBoss->headerItem()->icon(2).cacheKey(), SmallImages::icon(1).cacheKey());

        // A day without own contacts: the titles and no item.
        session().CurrentUserName = QStringLiteral("赵磊");
        w->LoadTodayContacts();
        QCOMPARE(w->LV_HelloBoss->topLevelItemCount(), 0);
        QCOMPARE(w->LV_HelloBoss->headerItem()->text(0), QStringLiteral("状态"));
    }

    // Opened again, and after a contact was edited from it, the list is
    // that of the day as it now stands: a list kept from its first fill
    // would show a moved contact on the wrong day and miss new ones.
    void followsTheDay()
    {
        AssistantWindow *w = openAssistant();
        QVERIFY(w);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, sSortNo, sSortName, sName, performer, dBegDate, sHabitus) "
                                             "VALUES (500, '0001', '电话联系', '新的联系', 'admin', :d, '进行中')"),
                              {{"d", SqlQuery::dateText(QDateTime(QDate::currentDate(), QTime(23, 0)))}}));
        QCOMPARE(openAssistant(), w);
        QCOMPARE(subjects(w->LV_HelloBoss).first(), QStringLiteral("新的联系"));

        // The editor moves the contact to tomorrow.
        run.modal->then([](QDialog *d) {
            auto *e = qobject_cast<BusinessContactEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->setStartsAt(QDateTime(QDate::currentDate().addDays(1), QTime(9, 0)));
            return e->saveAndClose() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        ListGestures::doubleClickRow(w->LV_HelloBoss, w->LV_HelloBoss->topLevelItem(0));
        QCOMPARE(run.modal->seen, QStringList{QStringLiteral("TFmEdittlsalebusin")});
        QVERIFY(run.env->dialogs.calls().isEmpty());
        QVERIFY(!subjects(w->LV_HelloBoss).contains(QStringLiteral("新的联系")));
        QCOMPARE(w->listDate(), QDate::currentDate());
    }

    // A double click on a contact opens it in the business-contact editor;
    // beside the contacts none stays chosen and nothing opens, also on an
    // empty list.
    void doubleClicksOpenTheContactUnderThePointer_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a contact") << "row" << true;
        QTest::newRow("beside the contacts, one chosen before") << "beside" << false;
        QTest::newRow("an empty list") << "empty" << false;
    }
    void doubleClicksOpenTheContactUnderThePointer()
    {
        QFETCH(QString, place);
        QFETCH(bool, opens);
        if (place == "empty")
            session().CurrentUserName = QStringLiteral("赵磊");   // no contacts today
        AssistantWindow *w = openAssistant();
        QVERIFY(w);
        QTreeWidget *list = w->LV_HelloBoss;
        QCOMPARE(list->topLevelItemCount() == 0, place == "empty");
        const QList<int> expected = opens ? QList<int>{list->topLevelItem(1)->data(0, Qt::UserRole).toInt()} : QList<int>{};
        QList<int> records;
        run.modal->then(EditorTest::noteRecord(&records));
        if (place == "row") {
            ListGestures::doubleClickRow(list, list->topLevelItem(1));
        } else {
            if (place == "beside")
                ListGestures::clickRow(list, list->topLevelItem(1));
            QVERIFY(ListGestures::doubleClickEmpty(list));
            QVERIFY(!list->currentItem());
        }
        run.modal->steps.clear();
        QCOMPARE(records, expected);
        QCOMPARE(run.modal->seen, opens ? QStringList{QStringLiteral("TFmEdittlsalebusin")} : QStringList{});
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    void autoOpenSwitch()
    {
        AssistantWindow *w = openAssistant();
        QVERIFY(w);
        QVERIFY(!w->chk_AutoRemind->isChecked());
        w->chk_AutoRemind->click();
        QCOMPARE(UserSettings::read(QStringLiteral("myasisremind")), QStringLiteral("1"));
        w->chk_AutoRemind->click();
        QCOMPARE(UserSettings::read(QStringLiteral("myasisremind")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
