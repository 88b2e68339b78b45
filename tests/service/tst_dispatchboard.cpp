// The dispatch board as a user works it: the month's staff rows and the
// orders to assign, the automatic choice on a click, assigning with
// "确定分配" (and losing to a colleague who was quicker), the day's cards,
// and the windows of after-sales service looked at as pictures.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <clock.h>
#include <dbsnapshot.h>
#include <dispatchboard.h>
#include <editortest.h>
#include <feedbackeditor.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modulelistwindow.h>
#include <session.h>
#include <revisiteditor.h>
#include <serviceordereditor.h>
#include <shippedwindows.h>
#include <sqlquery.h>

#include "../listwindow/listwindowfixture.h"

namespace {
// November 2026: 张明 is booked three times (twice on the 12th), 王芳
// once (on the 10th); two accepted orders wait, booked for the 10th and
// the 12th in the afternoon.
void novemberFixture()
{
    dbcheck::exec(QStringLiteral("DELETE FROM tlserforcust"));
    const QList<std::tuple<int, QString, QString, QString>> rows{
        {1, QStringLiteral("张明"), QStringLiteral("2026-11-12 09:00:00"), QStringLiteral("受理中")},
        {2, QStringLiteral("张明"), QStringLiteral("2026-11-12 13:00:00"), QStringLiteral("已完成")},
        {3, QStringLiteral("张明"), QStringLiteral("2026-11-20 09:00:00"), QStringLiteral("受理中")},
        {4, QStringLiteral("王芳"), QStringLiteral("2026-11-10 10:00:00"), QStringLiteral("受理中")},
        {5, QString(), QStringLiteral("2026-11-10 15:30:00"), QStringLiteral("受理中")},
        {6, QString(), QStringLiteral("2026-11-12 16:00:00"), QStringLiteral("受理中")},
    };
    for (const auto &[id, staff, booked, state] : rows) {
        dbcheck::exec(QStringLiteral("INSERT INTO tlserforcust (iID, sNo, sSerLM, dBook, sHabitus, sName, sCompanyCus, sLmCus, "
                                     "sBookType, sMemo) VALUES (:i, :n, :s, :d, :h, '设备维修', :c, '刘工', '电话', '带备件')"),
                      {{"i", id}, {"n", QStringLiteral("FW-TEST-%1").arg(id)}, {"s", staff}, {"d", booked}, {"h", state},
                       {"c", QStringLiteral("客户%1").arg(id)}});
    }
}

QStringList staffColumn(const DispatchBoard &b)
{
    QStringList names;
    for (int r = 0; r < b.SG_EmServiceList->rowCount(); ++r)
        names << b.SG_EmServiceList->item(r, 1)->text();
    return names;
}
} // namespace

class TestDispatchBoard : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void initTestCase() { registerShippedWindows(); }
    void init()
    {
        QVERIFY(run.start());
        Clock::set(QDateTime(QDate(2026, 11, 9), QTime(8, 0)));
        novemberFixture();
    }
    void cleanup()
    {
        Clock::set({});
        run.stop();
    }

    // The least booked come first, then the users without bookings; an
    // order for a day both are free goes to the less booked, a day the
    // less booked has taken goes to the other.
    void automaticChoiceAndAssigning()
    {
        DispatchBoard b;
        b.show();
        QCOMPARE(b.SEdt_Month->value(), 11);
        QCOMPARE(staffColumn(b).mid(0, 2), (QStringList{"王芳", "张明"}));
        QCOMPARE(b.SG_EmServiceList->item(0, 0)->text(), QStringLiteral("001"));
        QCOMPARE(b.SG_EmServiceList->item(1, 4)->text(), QStringLiteral("3"));
        QCOMPARE(b.SG_EmServiceList->item(1, 5 + 11)->text(), QStringLiteral("**"));
        QCOMPARE(b.SG_EmServiceList->item(2, 0)->text(), QStringLiteral("3"));
        QCOMPARE(b.LV_ServiceList->topLevelItemCount(), 2);
        QCOMPARE(b.LV_ServiceList->topLevelItem(0)->text(0), QStringLiteral("11-10"));

        // The 10th: 王芳 has one booking there, 张明 none.
        b.chooseFor(0);
        QCOMPARE(b.Lbl_EmService->text(), QStringLiteral("张明"));
        QCOMPARE(b.Lbl_selectSerDateText->text(), QStringLiteral("11月10日"));
        QVERIFY(b.SBtn_SerFP->isEnabled());
        QVERIFY(TestEnv::lookAt(&b, QStringLiteral("dispatch_board_choice")));
        QVERIFY(b.assignPending());
        QVERIFY(b.Lbl_SaveInfo->isVisible());
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sSerLM || '|' || dBook || '|' || sHabitus FROM tlserforcust WHERE iID=5")),
                 QStringLiteral("张明|2026-11-10 15:30:00|受理中"));
        QCOMPARE(b.SG_EmServiceList->item(1, 5 + 9)->text(), QStringLiteral("*"));
        QCOMPARE(b.SG_EmServiceList->item(1, 4)->text(), QStringLiteral("4"));
        QCOMPARE(b.LV_ServiceList->topLevelItemCount(), 1);
        // The day's cards of 张明 on the 10th.
        QVERIFY(b.Pnl_Bottom->isVisible());
        QCOMPARE(b.lbDays->count(), 1);
        QVERIFY(b.lbDays->item(0)->text().startsWith(QStringLiteral("1天后：设备维修")));
        QVERIFY(TestEnv::lookAt(&b, QStringLiteral("dispatch_board_assigned")));

        // The 12th: 王芳 is free. A colleague assigns the order first: this
        // user is told and the board shows what is now so.
        b.chooseFor(0);
        QCOMPARE(b.Lbl_EmService->text(), QStringLiteral("王芳"));
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET sSerLM='李静' WHERE iID=6"));
        run.env->dialogs.clear();
        QVERIFY(!b.assignPending());
        QCOMPARE(run.env->dialogs.calls().size(), 1);
        QCOMPARE(b.LV_ServiceList->topLevelItemCount(), 0);
        QVERIFY(staffColumn(b).contains(QStringLiteral("李静")));
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sSerLM FROM tlserforcust WHERE iID=6")), QStringLiteral("李静"));
    }

    // The orders' list and the staff grid answer the user's clicks wherever
    // they land. Before each gesture the first order (booked for the 10th,
    // chosen for 张明) may be clicked to be pending; "beside" is below the
    // rows; the grid's row is 王芳 on the 12th.
    void clicksOnTheBoard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("pendingAfter");   // the pending order's customer
        QTest::addColumn<QString>("opened");         // "order staff day" or empty
        QTest::addColumn<QString>("message");

        const QString p5 = QStringLiteral("客户5");
        QTest::newRow("click on an order") << "list" << false << "row 1" << false << "客户6" << "" << "";
        QTest::newRow("click beside the orders") << "list" << false << "beside" << true << "" << "" << "";
        QTest::newRow("click on an empty list") << "list" << false << "empty" << false << "" << "" << "";
        QTest::newRow("double-click on an order") << "list" << true << "row 1" << false << "客户6" << "6 - -" << "";
        QTest::newRow("double-click beside the orders") << "list" << true << "beside" << true << "" << "" << "";
        QTest::newRow("double-click on a day of the grid") << "grid" << true << "row 0" << true << p5
                                                           << "5 王芳 2026-11-12" << "";
        QTest::newRow("double-click below the staff") << "grid" << true << "beside" << true << p5
                                                      << "5 张明 2026-11-10" << "";
        QTest::newRow("double-click below the staff, none pending")
            << "grid" << true << "beside" << false << "" << "" << "请先在左面未分配服务表中选择";
    }
    void clicksOnTheBoard()
    {
        QFETCH(QString, control);
        QFETCH(bool, twice);
        QFETCH(QString, where);
        QFETCH(bool, pending);
        QFETCH(QString, pendingAfter);
        QFETCH(QString, opened);
        QFETCH(QString, message);

        if (where == QLatin1String("empty"))
            dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET sSerLM='张明'"));
        DispatchBoard b;
        b.resize(1200, 800);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTreeWidget *list = b.LV_ServiceList;
        QTableWidget *grid = b.SG_EmServiceList;
        if (pending) {
            ListGestures::clickRow(list, list->topLevelItem(0));
            QCOMPARE(b.Lbl_Cust->text(), QStringLiteral("客户5"));
            QCOMPARE(b.Lbl_EmService->text(), QStringLiteral("张明"));
        }
        QString seen;
        run.modal->then([&](QDialog *d) {
            if (auto *e = qobject_cast<ServiceOrderEditor *>(d)) {
                seen = QStringLiteral("%1 %2 %3").arg(e->RecordId).arg(e->KeepBooking ? e->PresetStaff : QStringLiteral("-"))
                           .arg(e->KeepBooking ? e->PresetBooking.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                               .replace(QStringLiteral(" 00:00"), QString())
                                             : QStringLiteral("-"));
            }
            return int(QDialog::Rejected);
        });
        run.env->dialogs.clear();

        QAbstractItemView *view = control == QLatin1String("list") ? static_cast<QAbstractItemView *>(list) : grid;
        QPoint at;
        if (where == QLatin1String("row 1")) {
            at = list->visualItemRect(list->topLevelItem(1)).center();
        } else if (where == QLatin1String("row 0")) {
            at = grid->visualRect(grid->model()->index(0, 5 + 11)).center();
        } else {
            QCOMPARE(view->model()->rowCount() == 0, where == QLatin1String("empty"));
            QVERIFY(ListGestures::hasEmptyPoint(view));
            at = ListGestures::emptyPoint(view);
        }
        if (twice)
            ListGestures::doubleClickAt(view->viewport(), at);
        else
            ListGestures::clickAt(view->viewport(), at);

        QCOMPARE(seen, opened);
        QCOMPARE(b.Lbl_Cust->text(), pendingAfter);
        QCOMPARE(b.SBtn_SerFP->isEnabled(), !pendingAfter.isEmpty());
        QCOMPARE(b.SBtn_NewServiceBook->isEnabled(), !pendingAfter.isEmpty());
        QCOMPARE(run.env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (control == QLatin1String("list") && where != QLatin1String("row 1"))
            QVERIFY(list->selectedItems().isEmpty() && !list->currentItem());
        // Below the staff the grid keeps its current cell.
        if (control == QLatin1String("grid") && pending && where == QLatin1String("beside"))
            QCOMPARE(grid->currentColumn(), 5 + 9);
    }

    // An order pressed and released beside the orders is marked by the list,
    // as Qt's lists do, and chosen by the board: the two agree.
    void dragFromAnOrderToBeside()
    {
        DispatchBoard b;
        b.resize(1200, 800);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTreeWidget *list = b.LV_ServiceList;
        ListGestures::clickRow(list, list->topLevelItem(0));
        QCOMPARE(b.Lbl_Cust->text(), QStringLiteral("客户5"));
        QVERIFY(ListGestures::hasEmptyPoint(list));
        ListGestures::dragAt(list->viewport(), list->visualItemRect(list->topLevelItem(1)).center(),
                             ListGestures::emptyPoint(list));
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QVERIFY(list->topLevelItem(1)->isSelected());
        QCOMPARE(b.Lbl_Cust->text(), QStringLiteral("客户6"));
        QVERIFY(b.SBtn_SerFP->isEnabled());
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // Only day cells become current: a click on a name cell, or the keys
    // towards the names, leave the day cell current. "确定分配" assigns the
    // pending order (客户5, chosen for 张明 on the 10th) to the current day
    // cell's staff and day, and its star and the staff's count show at once;
    // "编辑服务单" and a double-click open it on that cell.
    void currentDayCell_data()
    {
        QTest::addColumn<QString>("steps");     // "click R,C", "dclick R,C", "home", "left", "right", "down"
        QTest::addColumn<QString>("command");   // "assign", "edit" or ""
        QTest::addColumn<QString>("cell");      // the current cell after the steps
        QTest::addColumn<QString>("opened");    // "order staff day" of the editor

        QTest::newRow("a click on a name cell") << "click 0,1" << "" << "1,14" << "";
        QTest::newRow("Home goes to the first day") << "home" << "" << "1,5" << "";
        QTest::newRow("Left stops at the first day") << "click 0,5;left" << "" << "0,5" << "";
        QTest::newRow("assigned to a clicked day cell") << "click 0,16" << "assign" << "0,16" << "";
        QTest::newRow("assigned to a cell reached by keys") << "down" << "assign" << "2,14" << "";
        QTest::newRow("assigned after a click on a name") << "click 0,1" << "assign" << "1,14" << "";
        QTest::newRow("edited on a cell reached by keys") << "right" << "edit" << "1,15" << "5 张明 2026-11-11";
        QTest::newRow("double-click on a name cell") << "dclick 0,1" << "" << "1,14" << "5 张明 2026-11-10";
    }
    void currentDayCell()
    {
        QFETCH(QString, steps);
        QFETCH(QString, command);
        QFETCH(QString, cell);
        QFETCH(QString, opened);
        DispatchBoard b;
        b.resize(1400, 800);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTableWidget *grid = b.SG_EmServiceList;
        ListGestures::clickRow(b.LV_ServiceList, b.LV_ServiceList->topLevelItem(0));
        QCOMPARE(b.Lbl_Cust->text(), QStringLiteral("客户5"));
        QCOMPARE(QPoint(grid->currentRow(), grid->currentColumn()), QPoint(1, 14));
        QString seen;
        run.modal->then([&](QDialog *d) {
            if (auto *e = qobject_cast<ServiceOrderEditor *>(d))
                seen = QStringLiteral("%1 %2 %3").arg(e->RecordId).arg(e->PresetStaff, e->PresetBooking.toString(QStringLiteral("yyyy-MM-dd")));
            return int(QDialog::Rejected);
        });
        run.env->dialogs.clear();
        const auto at = [grid](const QString &rc) {
            const QStringList p = rc.split(QLatin1Char(','));
            return grid->visualRect(grid->model()->index(p.at(0).toInt(), p.at(1).toInt())).center();
        };
        for (const QString &step : steps.split(QLatin1Char(';'))) {
            const QStringList parts = step.split(QLatin1Char(' '));
            if (parts.at(0) == QLatin1String("click"))
                ListGestures::clickAt(grid->viewport(), at(parts.at(1)));
            else if (parts.at(0) == QLatin1String("dclick"))
                ListGestures::doubleClickAt(grid->viewport(), at(parts.at(1)));
            else
                QTest::keyClick(grid, parts.at(0) == QLatin1String("home")    ? Qt::Key_Home
                                      : parts.at(0) == QLatin1String("left")  ? Qt::Key_Left
                                      : parts.at(0) == QLatin1String("right") ? Qt::Key_Right
                                                                              : Qt::Key_Down);
        }
        const QStringList rc = cell.split(QLatin1Char(','));
        const int row = rc.at(0).toInt(), column = rc.at(1).toInt();
        QCOMPARE(QPoint(grid->currentRow(), grid->currentColumn()), QPoint(row, column));
        const QString staff = grid->item(row, 1)->text();
        const QString day = QStringLiteral("%1").arg(column - 4, 2, 10, QLatin1Char('0'));
        // The pending day and staff are those of the current cell.
        QCOMPARE(b.Lbl_EmService->text(), staff);
        QCOMPARE(b.Lbl_selectSerDate->text(), QStringLiteral("11-") + day);
        if (command == QLatin1String("assign")) {
            const QString stars = grid->item(row, column)->text();
            const int count = grid->item(row, 4)->text().toInt();
            QTest::mouseClick(b.SBtn_SerFP, Qt::LeftButton);
            QVERIFY(b.Lbl_SaveInfo->isVisible());
            QCOMPARE(dbcheck::text(QStringLiteral("SELECT sSerLM || '|' || dBook FROM tlserforcust WHERE iID=5")),
                     staff + QStringLiteral("|2026-11-") + day + QStringLiteral(" 15:30:00"));
            QCOMPARE(grid->item(row, column)->text(), stars + QLatin1Char('*'));
            QCOMPARE(grid->item(row, 4)->text(), QString::number(count + 1));
        } else if (command == QLatin1String("edit")) {
            QTest::mouseClick(b.SBtn_NewServiceBook, Qt::LeftButton);
        }
        QCOMPARE(seen, opened);
        QCOMPARE(run.env->dialogs.texts(), QStringList());
    }

    // Months move by the buttons across the year's end; a month without
    // bookings lists every user plainly numbered.
    void monthsAndEmptyMonth()
    {
        DispatchBoard b;
        b.show();
        b.SEdt_Month->setValue(12);
        b.nextMonth();
        QCOMPARE(b.SEdt_Year->value(), 2027);
        QCOMPARE(b.SEdt_Month->value(), 1);
        QCOMPARE(b.SG_EmServiceList->columnCount(), 5 + 31);
        QCOMPARE(b.SG_EmServiceList->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(b.LV_ServiceList->topLevelItemCount(), 0);
        b.previousMonth();
        QCOMPARE(b.SEdt_Year->value(), 2026);
        QCOMPARE(b.SEdt_Month->value(), 12);
        // Without a chosen order "编辑服务单" asks for one.
        run.env->dialogs.clear();
        b.editOnCell();
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请先在左面未分配服务表中选择"));
    }

    // Docked in the service orders' list the board works as it does in its
    // own window, and its "退出" gives the list back.
    void dockedInTheServiceOrdersList()
    {
        session().CurrentUserGroupNo = 1;
        std::unique_ptr<ModuleListWindow> w(ListWindowFixture::openModule(6012, 6012));
        w->show();
        QAction *dock = w->findChild<QAction *>(QStringLiteral("PMN_T_ConBuy_EmServiceBoard"));
        QVERIFY(dock && dock->isVisible());
        dock->trigger();
        auto *b = w->findChild<DispatchBoard *>();
        QVERIFY(b && b->isVisible() && !b->isWindow());
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Splitter_Main"))->isVisible());
        QCOMPARE(b->LV_ServiceList->topLevelItemCount(), 2);
        b->chooseFor(0);
        QCOMPARE(b->Lbl_EmService->text(), QStringLiteral("张明"));
        QVERIFY(b->assignPending());
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT sSerLM FROM tlserforcust WHERE iID=5")), QStringLiteral("张明"));
        QTest::qWait(50);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("dispatch_board_docked")));
        b->Sbtn_Close->click();
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("Splitter_Main"))->isVisible());
        QVERIFY(!dock->isChecked());
        QTRY_VERIFY(!w->findChild<DispatchBoard *>());
    }

    // The windows of after-sales service as a new user sees them.
    void pictures()
    {
        auto order = EditorTest::open<ServiceOrderEditor>(6012, 6046, 4);
        QVERIFY(TestEnv::lookAt(order.get(), QStringLiteral("service_order")));
        auto feedback = EditorTest::open<FeedbackEditor>(6022, 6046, 2);
        QVERIFY(TestEnv::lookAt(feedback.get(), QStringLiteral("service_feedback")));
        auto revisit = EditorTest::open<RevisitEditor>(6056, 6046, 1);
        QVERIFY(TestEnv::lookAt(revisit.get(), QStringLiteral("service_revisit")));
        // The recipients box on the revisit's tool row shows its whole hint.
        auto *to = revisit->findChild<QLineEdit *>(QStringLiteral("Edt_RemdSenPro"));
        QVERIFY(to && to->isVisible());
        QVERIFY(to->width() > to->fontMetrics().horizontalAdvance(to->placeholderText()));
    }
};

QTEST_MAIN(TestDispatchBoard)
#include "tst_dispatchboard.moc"
