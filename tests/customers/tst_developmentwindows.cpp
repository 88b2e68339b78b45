// The shared pool and the customer development window as a user drives
// them: taking and releasing with a colleague in between, the handed-over
// customers, the stage pages, the contact entry, the team statistics and
// the allocation of customers to salesmen.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <allocationpage.h>
#include <categorycombobox.h>
#include <contactentrypanel.h>
#include <customerdevelopmentwindow.h>
#include <customergrid.h>
#include <coremodules.h>
#include <customermodules.h>
#include <customersummaryframe.h>
#include <customerpoolwindow.h>
#include <dbconnection.h>
#include <modalrunner.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <stageconversiondialog.h>
#include <teamstatisticspage.h>
#include <listgestures.h>
#include <logwatch.h>
#include <moduleform.h>
#include <testenv.h>
#include <usersettings.h>
#include <loginsession.h>

namespace {
// Tests add small offsets to this id, so 900002 is the second customer of a test. Contact rows
// (700001 and up) and bills (880100 and up) use number ranges of their own.
constexpr int FirstId = 900001;
using Page = DevelopmentLists::Page;

// Writes straight to the table, so a test starts from a known row without going through a window.
// The salesman is a QVariant because NULL and an empty string must both be possible; allocation()
// inserts one of each kind. QVERIFY returns from this helper only: after a refused insert the
// calling test is marked failed but runs on.
void addCustomer(int id, const QString &name, const QVariant &salesman, const QString &stage = QString(),
                 const QString &sortNo = QStringLiteral("0000"), const QVariant &next = QVariant())
{
    // sResponPeople is the salesman, sReserve1 the stage and dReserve1 the next contact date,
    // which stays NULL when the caller gives none. The category is fixed to 测试类, which
    // storedCategoryBeyondTheList() later expects to find unchanged.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sMainlm, sResponPeople, "
                                         "sReserve1, dDate, dReserve1) VALUES (:id, :no, :sort, '测试类', :name, '刘经理', :sales, "
                                         ":stage, '2026-01-01 00:00:00', :next)"),
                          {{"id", id}, {"no", QStringLiteral("T-%1").arg(id)}, {"sort", sortNo}, {"name", name},
                           {"sales", salesman}, {"stage", stage}, {"next", next}}));
}

// Asks the database and not the window, so a check with it proves what was written. NULL and an
// empty salesman both compare equal to QString(), which allocation() uses for customers nobody
// has.
QString salesmanOf(int id)
{
    return SqlQuery::scalar(QStringLiteral("SELECT sResponPeople FROM tlcustomercom WHERE iID=:id"), {{"id", id}}).toString();
}

// Looks at top-level rows only and compares column 0 exactly; with duplicate names the first one
// wins. The result is null when the name is not listed, so check it before use where that is
// possible.
QTreeWidgetItem *itemNamed(QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    return nullptr;
}

// Goes by the iID of the rows the grid has loaded, not by the database, so -1 means "not listed"
// and serves as a check in itself. Look the row up again after a page is reloaded, since positions
// can shift.
int gridRowOf(const CustomerGrid *grid, int id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->rows().integer(r, QStringLiteral("iID")) == id)
            return r;
    return -1;
}

// The text form in which dReserve1 is stored, so a customer inserted with it counts as due today.
QString today()
{
    return SqlQuery::dateText(QDate::currentDate());
}
} // namespace

// The test functions do not depend on each other: init() gives each one, and each data row, a new
// environment with the administrator logged in, and cleanup() takes it down again. The windows are
// locals of the test functions, so they are gone before the environment is deleted. Messages to
// the user are read back from env->dialogs; modal dialogs go through ModalRunner, where a test can
// put a function that answers in the user's place.
class TestDevelopmentWindows : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    // The program's windows and start-up steps: among them the tables of
    // the business journal and of the service orders that the figures read.
    void initTestCase() { registerShippedWindows(); }
    // Tests reuse the ids from FirstId, so they count on a new environment here. If the start
    // fails, QVERIFY returns before the login and Qt Test does not run the test body.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanup()
    {
        // The runners set by the tests capture local variables by reference, and those are gone
        // once the test function has returned. This also runs after a test that failed half-way,
        // so no runner reaches the next one.
        ModalRunner::setRunner({});
        delete env;
        env = nullptr;
    }

    // A colleague takes one of two ticked customers meanwhile: ours is
    // taken, his stays his, and the user is told which one he lost.
    void poolTakeWithColleague()
    {
        addCustomer(FirstId, QStringLiteral("池甲公司"), CustomerModules::SharedPool);
        addCustomer(FirstId + 1, QStringLiteral("池乙公司"), CustomerModules::SharedPool);
        CustomerPoolWindow w;
        w.rolesApplied();
        // Nothing was handed over here, so the window opens on the pool page, 0.
        // handedOverCustomers() fills SelectedIds first and lands on page 1.
        QCOMPARE(w.PCtrl_Main->currentIndex(), 0);
        QTreeWidgetItem *a = itemNamed(w.LV_CustShare, QStringLiteral("池甲公司"));
        QTreeWidgetItem *b = itemNamed(w.LV_CustShare, QStringLiteral("池乙公司"));
        QVERIFY(a && b);
        a->setCheckState(0, Qt::Checked);
        b->setCheckState(0, Qt::Checked);
        // Done behind the window's back, after the list was loaded and ticked: the row of 池乙公司
        // still says shared pool while the database already says 李四. The take must therefore be
        // decided by the database, not by what the list shows.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='李四' WHERE iID=:id"), {{"id", FirstId + 1}}));
        env->dialogs.clear();
        w.Sbtn_CustShare_lock->click();
        QCOMPARE(salesmanOf(FirstId), QStringLiteral("admin"));
        QCOMPARE(salesmanOf(FirstId + 1), QStringLiteral("李四"));
        QCOMPARE(a->text(2), QStringLiteral("admin"));
        // The lost row is left as it was loaded, naming the pool although 李四 has the customer by
        // now, and it carries no icon. Column 2 is the salesman.
        QCOMPARE(b->text(2), CustomerModules::SharedPool);
        QVERIFY(b->icon(0).isNull());
        // Two customers were ticked, yet there is one message, and it is about the lost one; the
        // successful take is not announced.
        QCOMPARE(env->dialogs.texts().size(), 1);
        QVERIFY(env->dialogs.lastText().contains(QStringLiteral("池乙公司")));
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("customer-pool")));
    }

    // Customers handed over from the customer list are ticked on the alert
    // page and go back to the pool; "现在就联系" with nothing ticked does
    // nothing.
    void handedOverCustomers()
    {
        for (int i = 0; i < 3; ++i)
            addCustomer(FirstId + i, QStringLiteral("交来%1").arg(i), QStringLiteral("admin"));
        CustomerPoolWindow w;
        // Both lists are comma-separated and in the same order: 900001,900002,900003 goes with
        // 交来0,交来1,交来2. They have to be set before rolesApplied(), after which the alert page must
        // already show the three rows.
        w.SelectedIds = QStringLiteral("%1,%2,%3").arg(FirstId).arg(FirstId + 1).arg(FirstId + 2);
        w.SelectedNames = QStringLiteral("交来0,交来1,交来2");
        w.rolesApplied();
        QCOMPARE(w.PCtrl_Main->currentIndex(), 1);
        QCOMPARE(w.LV_KS_CustList->topLevelItemCount(), 3);
        // The test ticks nothing itself, so that all three reach the pool shows that the window
        // ticked them while filling the page.
        w.SBtn_SF_MyCust->click();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(salesmanOf(FirstId + i), CustomerModules::SharedPool);
            QCOMPARE(w.LV_KS_CustList->topLevelItem(i)->text(2), CustomerModules::SharedPool);
        }
        // The three rows are still in the list after the release, so the ticks must be cleared to
        // get the "nothing ticked" case.
        w.SBtn_UnSelectAllTitle_SF->click();
        env->dialogs.clear();
        w.SBtn_TXLX_JT_MyCust->click();
        // 0 is QDialog::Rejected, so the click has not accepted the window; the next line checks
        // that it raised no message either.
        QCOMPARE(w.result(), 0);
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // A stored category choice beyond the list ticks the box but selects
    // nothing: the take then writes only the salesman.
    void storedCategoryBeyondTheList()
    {
        // Written before the window is built, so the window finds it when it restores its choices.
        QVERIFY(UserSettings::write(QStringLiteral("gxkhc_izysort"), QStringLiteral("99")));
        addCustomer(FirstId, QStringLiteral("池甲公司"), CustomerModules::SharedPool);
        CustomerPoolWindow w;
        w.rolesApplied();
        QVERIFY(w.CHB_ZY_sSortName->isChecked());
        // A combo box reports -1 when nothing is selected. The box is ticked all the same, so the
        // take has to cope with "category wanted, none chosen".
        QCOMPARE(w.Cbb_sSortName_CustShare->currentIndex(), -1);
        itemNamed(w.LV_CustShare, QStringLiteral("池甲公司"))->setCheckState(0, Qt::Checked);
        w.Sbtn_CustShare_lock->click();
        QCOMPARE(salesmanOf(FirstId), QStringLiteral("admin"));
        // Still the category addCustomer() gave it: the missing choice has not blanked the column.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sSortName FROM tlcustomercom WHERE iID=:id"), {{"id", FirstId}}).toString(),
                 QStringLiteral("测试类"));
    }

    // The developing page opens on today's customers; a given-up customer
    // of a colleague is taken, one that changed hands meanwhile is not.
    void stagePagesAndTake()
    {
        const QString me = session().CurrentUserDbName;
        // These two customers differ in their next contact date alone, today against tomorrow, so
        // that date decides which of them the page shows when it opens.
        addCustomer(FirstId, QStringLiteral("今日开发"), me, CustomerModules::StageDeveloping, "0000", today());
        addCustomer(FirstId + 1, QStringLiteral("明日开发"), me, CustomerModules::StageDeveloping, "0000",
                    SqlQuery::dateText(QDate::currentDate().addDays(1)));
        addCustomer(FirstId + 2, QStringLiteral("放弃甲"), QStringLiteral("李四"), CustomerModules::StageGivenUp);
        addCustomer(FirstId + 3, QStringLiteral("放弃乙"), QStringLiteral("李四"), CustomerModules::StageGivenUp);
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        CustomerGrid *developing = w.stage(Page::Developing).grid;
        QVERIFY(gridRowOf(developing, FirstId) >= 0);
        QCOMPARE(gridRowOf(developing, FirstId + 1), -1);

        w.loadPage(Page::GivenUp);
        CustomerGrid *givenUp = w.stage(Page::GivenUp).grid;
        const int row = gridRowOf(givenUp, FirstId + 2);
        QVERIFY(row >= 0);
        givenUp->setCurrentRowIndex(row);
        w.takeCurrent(Page::GivenUp);
        QCOMPARE(salesmanOf(FirstId + 2), me);
        // The current row moves one down after a successful take, so a user can go through the
        // list without choosing again. This needs a row below the taken one.
        QCOMPARE(givenUp->currentRowIndex(), row + 1);

        const int other = gridRowOf(givenUp, FirstId + 3);
        givenUp->setCurrentRowIndex(other);
        // As in the pool test, the change comes after the grid was loaded, so the grid still holds
        // 李四 as the salesman while the database says 王五.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='王五' WHERE iID=:id"), {{"id", FirstId + 3}}));
        env->dialogs.clear();
        w.takeCurrent(Page::GivenUp);
        QCOMPARE(salesmanOf(FirstId + 3), QStringLiteral("王五"));
        // A refused take does not move on: the user stays on the customer the message names.
        QCOMPARE(givenUp->currentRowIndex(), other);
        QVERIFY(env->dialogs.lastText().contains(QStringLiteral("放弃乙")));

        // Released customers keep their stage and leave the user's list.
        w.loadPage(Page::Developing);
        // The row is looked up after the reload because the customer taken above has joined the
        // user's own and can shift the rows.
        developing->setCurrentRowIndex(gridRowOf(developing, FirstId));
        // On a customer the user already has, taking is disabled and releasing enabled.
        QVERIFY(!w.SBtn_Select->isEnabled() && w.SBtn_FreeCust_KFKH->isEnabled());
        w.releaseCurrent(Page::Developing);
        QCOMPARE(salesmanOf(FirstId), CustomerModules::SharedPool);
        QCOMPARE(gridRowOf(developing, FirstId), -1);
        // Choosing whose developing customers to see lists them at once.
        w.TabC_MyKHKF_FL->setCurrentIndex(1);
        // Tab 1 includes the customer that has just gone to the pool. 明日开发 is missing from it,
        // being the user's own and due only tomorrow. Back on tab 0 the released customer is gone
        // again.
        QVERIFY(gridRowOf(developing, FirstId) >= 0);
        QCOMPARE(gridRowOf(developing, FirstId + 1), -1);
        w.TabC_MyKHKF_FL->setCurrentIndex(0);
        QCOMPARE(gridRowOf(developing, FirstId), -1);
        w.PCtrl_MyCustDev->setCurrentIndex(Page::Developing);
        w.resize(1280, 760);
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("customer-development")));
    }

    // A saved contact moves on to the next customer; a contact the
    // database refuses leaves the entry and the customer as they were.
    void contactEntry()
    {
        const QString me = session().CurrentUserDbName;
        addCustomer(FirstId, QStringLiteral("联系甲"), me, CustomerModules::StageDeveloping, "0000", today());
        // The second customer, also due today, belongs to the same list as the first and can be
        // moved on to after a save.
        addCustomer(FirstId + 1, QStringLiteral("联系乙"), me, CustomerModules::StageDeveloping, "0000", today());
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        CustomerGrid *grid = w.stage(Page::Developing).grid;
        const int row = gridRowOf(grid, FirstId);
        QVERIFY(row >= 0);
        grid->setCurrentRowIndex(row);
        QCOMPARE(w.Entry->customerId(), FirstId);
        // A customer without any contact starts with the subject 初次. After the save at the end of
        // this test the same customer starts with 跟单.
        QCOMPARE(w.Entry->subjects->checkedButton()->text(), QStringLiteral("初次"));

        // Spaces alone count as no content, so the save stops with a message.
        w.Entry->Cbb_sMemo->setPlainText(QStringLiteral("   "));
        env->dialogs.clear();
        w.Entry->BitBtn_SaveBusiness->click();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请录入联系内容"));

        w.Entry->Cbb_sMemo->setPlainText(QStringLiteral("客户有购买意向"));
        w.Entry->CHb_NextBus->setChecked(true);
        // Longer than a full second because the dates are compared in whole seconds: an entry
        // cleared at 10:00:00.950 is saved at 10:00:02.050 or later, so the two cannot fall into
        // the same second.
        QTest::qWait(1100);   // the entry was cleared a second before
        {
        // The expectation lives as long as this block, which holds the one write that is meant to
        // be refused.
        LogWatch::Expect refused(QStringLiteral("readonly database"));
        // No check stands between switching the refusal on and off again. A failing QVERIFY would
        // return at once and leave writes refused.
        QVERIFY(DbConnection::refuseWrites(true));
        w.Entry->BitBtn_SaveBusiness->click();
        QVERIFY(DbConnection::refuseWrites(false));
        }
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("保存联系记录出现错误！"));
        // After the refused save the grid has not moved on and the text is still there, so the
        // second save below works without typing anything again.
        QCOMPARE(grid->currentId(), FirstId);
        QCOMPARE(w.Entry->Cbb_sMemo->toPlainText(), QStringLiteral("客户有购买意向"));

        // Dated by the save that wrote it, not by the clearing nor by the
        // refused attempt.
        QTest::qWait(1100);
        QDateTime saving = QDateTime::currentDateTime();
        // Cut to whole seconds, as the stored dates carry no fraction. Without this, a save at
        // 10:00:05.700 stored as 10:00:05 would count as earlier than its own start.
        saving.setTime(QTime(saving.time().hour(), saving.time().minute(), saving.time().second()));
        w.Entry->BitBtn_SaveBusiness->click();
        // Exactly one row: the refused attempt left nothing behind, and the second save wrote
        // once, with the subject 初次.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iFK6061=:c AND sName='初次'"), {{"c", FirstId}}).toInt(), 1);
        // Both dates must come from this save. The column name is passed as the failure text, so
        // the log says which of the two was too early.
        for (const char *column : {"dBegDate", "dEndDate"})
            QVERIFY2(SqlQuery::parseDate(SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tlsalebusin WHERE iFK6061=:c")
                                                              .arg(QLatin1String(column)), {{"c", FirstId}}))
                         >= saving,
                     column);
        // No date was entered, so three days ahead is what the panel supplies: a contact saved on
        // 30 January 2026 sets 2 February. Before the save the column held today.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT dReserve1 FROM tlcustomercom WHERE iID=:id"), {{"id", FirstId}}).toString(),
                 SqlQuery::dateText(QDate::currentDate().addDays(3)));
        // The reverse of the refused save: the next customer is current and the text is cleared
        // for him.
        QCOMPARE(grid->currentRowIndex(), row + 1);
        QVERIFY(w.Entry->Cbb_sMemo->toPlainText().isEmpty());
        // Back to the first: it now starts as a follow-up.
        grid->setCurrentRowIndex(row);
        QCOMPARE(w.Entry->subjects->checkedButton()->text(), QStringLiteral("跟单"));
        // The list shows the saved contact and the tab's caption carries the same count.
        QCOMPARE(w.LV_Business->topLevelItemCount(), 1);
        QCOMPARE(w.Pctl_KHKF->tabText(1), QStringLiteral("联系记录(1)"));
    }

    // Every click on a cell of the developing grid shows its customer anew,
    // on the current row too, and the entry starts empty again; the keys
    // show the row they reach; a click beside the rows changes nothing. The
    // reserve grid shows its row in the frame the same way.
    void stageGridClicks_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("steps");   // "click<R>", "click<R>@<C>", "dclick<R>", "down", "beside"; "type" fills the entry
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<bool>("entryKept");
        const int developing = Page::Developing, reserve = Page::Reserve;
        QTest::newRow("another row") << developing << "click0 type click1" << 1 << false;
        QTest::newRow("the current row again") << developing << "click0 type click0" << 0 << false;
        QTest::newRow("another cell of the current row") << developing << "click0 type click0@2" << 0 << false;
        QTest::newRow("a double-click on the current row") << developing << "click0 type dclick0" << 0 << false;
        QTest::newRow("keys") << developing << "click0 type down" << 1 << false;
        QTest::newRow("beside the rows") << developing << "click0 type beside" << 0 << true;
        // The entry is checked on the developing page only, so entryKept has no effect in the
        // reserve rows.
        QTest::newRow("reserve, a row") << reserve << "click1" << 1 << true;
        QTest::newRow("reserve, another cell of a row") << reserve << "click0 click1@3" << 1 << true;
        QTest::newRow("reserve, keys") << reserve << "click0 down" << 1 << true;
    }
    void stageGridClicks()
    {
        QFETCH(int, page);
        QFETCH(QString, steps);
        QFETCH(int, shownRow);
        QFETCH(bool, entryKept);
        const QString me = session().CurrentUserDbName;
        const QString stage = page == Page::Reserve ? CustomerModules::StageReserve : CustomerModules::StageDeveloping;
        // Clears the logged-in user's own customers, so that the grid holds exactly the two added
        // below and the row numbers in the steps mean something.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE sResponPeople=:me"), {{"me", me}}));
        addCustomer(FirstId, QStringLiteral("客户甲"), me, stage, "0000", today());
        addCustomer(FirstId + 1, QStringLiteral("客户乙"), me, stage, "0000", today());
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        w.resize(1280, 760);
        // Real mouse clicks need a visible window with its layout done, because the click
        // positions are taken from the rows' rectangles on the screen. Hence the wait for exposure
        // before the first step.
        w.show();
        w.loadPage(Page(page));
        w.PCtrl_MyCustDev->setCurrentIndex(page);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CustomerGrid *grid = w.stage(Page(page)).grid;
        QCOMPARE(grid->rowCount(), 2);
        QStringList opened;
        // Answers any dialog with Rejected so the test cannot hang on one, and notes its name. The
        // list must be empty at the end: clicks on these grids, double ones included, open
        // nothing.
        ModalRunner::setRunner([&opened](QDialog *d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        // "click0 type down" reads: click row 0, which shows its customer; write a half-finished
        // text into the entry; press the down key, which reaches row 1 and must empty the entry.
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("type")) {
                w.Entry->Cbb_sMemo->setPlainText(QStringLiteral("写了一半"));
            } else if (step == QLatin1String("down")) {
                QTest::keyClick(grid, Qt::Key_Down);
            } else if (step == QLatin1String("beside")) {
                QVERIFY(ListGestures::clickEmpty(grid));
            } else {
                // The prefix is cut off by its length, six letters for "dclick" and five for
                // "click". "click0@2" leaves "0@2", which splits into row 0 and column 2;
                // "dclick0" leaves "0", a row without a column.
                const bool twice = step.startsWith(QLatin1String("dclick"));
                const QStringList rc = step.mid(twice ? 6 : 5).split(QLatin1Char('@'));
                // With a column given, the centre of that cell is clicked, otherwise the point
                // ListGestures picks for the row. visualRect() is in viewport coordinates, which
                // is why the clicks go to the viewport and not to the grid.
                const QPoint at = rc.size() > 1
                                      ? grid->visualRect(grid->model()->index(rc.at(0).toInt(), rc.at(1).toInt())).center()
                                      : ListGestures::rowPoint(grid, rc.at(0).toInt());
                if (twice)
                    ListGestures::doubleClickAt(grid->viewport(), at);
                else
                    ListGestures::clickAt(grid->viewport(), at);
            }
        }
        // Read from the grid, so the test does not depend on which of the two customers is sorted
        // first.
        const int shownId = grid->rows().integer(shownRow, QStringLiteral("iID"));
        QCOMPARE(grid->currentId(), shownId);
        CustomerSummaryFrame *frame = page == Page::Reserve ? w.FrameReserve : w.FrameDeveloping;
        QCOMPARE(frame->valueText(QStringLiteral("sName")), grid->rows().text(shownRow, QStringLiteral("sName")));
        if (page == Page::Developing) {
            QCOMPARE(w.Entry->customerId(), shownId);
            QCOMPARE(w.Entry->Cbb_sMemo->toPlainText(), entryKept ? QStringLiteral("写了一半") : QString());
        }
        QCOMPARE(opened, QStringList());
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // A double-click in a won customer's contact records opens the contact
    // under the pointer; anywhere else in the list, with nothing left
    // marked, it opens a new contact of that customer.
    void wonContactRecords_data()
    {
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("onRow");
        // The id of the contact the form must open with; 0 stands for a new contact.
        QTest::addColumn<int>("opened");
        QTest::newRow("on a contact") << 2 << true << 700002;
        QTest::newRow("beside the contacts") << 2 << false << 0;
        QTest::newRow("no contacts yet") << 0 << false << 0;
    }
    void wonContactRecords()
    {
        QFETCH(int, contacts);
        QFETCH(bool, onRow);
        QFETCH(int, opened);
        addCustomer(FirstId, QStringLiteral("成交甲"), session().CurrentUserDbName, CustomerModules::StageWon);
        // Counts from 1, so the ids are 700001, 700002 and the dates 2026-01-01, 2026-01-02. The
        // date pattern has room for one digit, so it holds for up to nine contacts.
        for (int i = 1; i <= contacts; ++i)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, iFK6061, sHabitus, sName, sMemo, dBegDate) "
                                                 "VALUES (:id, :c, '已结束', '跟单', :memo, '2026-01-0%1 00:00:00')").arg(i),
                                  {{"id", 700000 + i}, {"c", FirstId}, {"memo", QStringLiteral("内容%1").arg(i)}}));
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        w.loadPage(Page::Won);
        w.PCtrl_MyCustDev->setCurrentIndex(Page::Won);
        w.resize(1280, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CustomerGrid *grid = w.stage(Page::Won).grid;
        const int row = gridRowOf(grid, FirstId);
        QVERIFY(row >= 0);
        // Making the won customer current by a click is what fills his contact list.
        ListGestures::clickRow(grid, row);
        QTreeWidget *list = w.LV_CJKH_Busin;
        QCOMPARE(list->topLevelItemCount(), contacts);
        // Stays null when a new contact is expected, as no row has the id 0. Below, a contact
        // other than the target is made current first, so code that opened the current contact
        // instead of the one under the pointer would fail.
        QTreeWidgetItem *target = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == opened)
                target = list->topLevelItem(i);
        }
        // Another contact was chosen before.
        if (contacts)
            list->setCurrentItem(list->topLevelItem(0) == target ? list->topLevelItem(1) : list->topLevelItem(0));

        QStringList shown;
        // -2 is none of the expected values. If no ModuleForm opens, the checks fail, and it
        // cannot be mistaken for a new contact, whose record is 0.
        int record = -2, parent = -2, parentModule = -2;
        // The form's numbers are copied out while it exists, as the test keeps no pointer to it.
        // Some other dialog would leave them at -2 and show up by its name in the list.
        ModalRunner::setRunner([&](QDialog *d) {
            shown << d->objectName();
            if (auto *f = dynamic_cast<ModuleForm *>(d)) {
                record = f->RecordId;
                parent = f->ParentId;
                parentModule = f->ParentModuleNo;
            }
            return int(QDialog::Rejected);
        });
        if (onRow)
            ListGestures::doubleClickRow(list, target);
        else
            QVERIFY(ListGestures::doubleClickEmpty(list));
        QCOMPARE(shown, QStringList{QStringLiteral("TFmEdittlsalebusin")});
        QCOMPARE(record, opened);
        QCOMPARE(parent, FirstId);
        QCOMPARE(parentModule, int(Module::Customer));
        // With a null target this says that the double-click beside the contacts has cleared the
        // current row, and the content field below must then be empty. Otherwise the field shows
        // column 6 of the contact.
        QCOMPARE(list->currentItem(), target);
        QCOMPARE(w.Memo_CJKH_Busin->toPlainText(), target ? target->text(6) : QString());
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // On a 1366x768 screen (less the main window's bars) every page fits:
    // the contact entry's radios show whole and its "保存" can be reached.
    void fitsALowScreen()
    {
        const QSize area(1366, 560);
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        // Checked before the resize because a window does not get smaller than its layout's
        // minimum: one that needed 600 in height would quietly stay at 600 and the low screen
        // would not be tested.
        QVERIFY(w.minimumSizeHint().width() <= area.width());
        QVERIFY(w.minimumSizeHint().height() <= area.height());
        w.resize(area);
        w.PCtrl_MyCustDev->setCurrentIndex(Page::Developing);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // sizeHint() is the room a radio button needs for its whole text; less than that would cut
        // it. The text is reported on failure to tell which button it was.
        for (QRadioButton *b : w.Entry->findChildren<QRadioButton *>()) {
            QVERIFY2(b->height() >= b->sizeHint().height() && b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        // A scroll area puts its content into a viewport, so the area is two parents above the
        // entry. If the entry is ever wrapped in another widget, this cast gives null and the test
        // stops here.
        auto *scroll = qobject_cast<QScrollArea *>(w.Entry->parentWidget()->parentWidget());
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(w.Entry->BitBtn_SaveBusiness);
        // The button's rectangle in window coordinates, taken after scrolling; it must lie fully
        // inside the window.
        const QRect save(w.Entry->BitBtn_SaveBusiness->mapTo(&w, QPoint(0, 0)), w.Entry->BitBtn_SaveBusiness->size());
        QVERIFY(w.rect().contains(save));
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("customer-development-1366")));
    }

    // The stage conversion asks for a stage and moves the customer to the
    // workbench's stages, out of every development page.
    void stageConversion()
    {
        const QString me = session().CurrentUserDbName;
        addCustomer(FirstId, QStringLiteral("转换甲"), me, CustomerModules::StageDeveloping, "0000", today());
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        CustomerGrid *grid = w.stage(Page::Developing).grid;
        grid->setCurrentRowIndex(gridRowOf(grid, FirstId));
        // Plays the user: saves without a stage, expects to be asked for one, chooses it and saves
        // again. QVERIFY cannot be used in a function that returns a value, so anything unexpected
        // answers Rejected and shows in the checks after the call.
        ModalRunner::setRunner([this](QDialog *d) {
            auto *dialog = qobject_cast<StageConversionDialog *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->findChild<QPushButton *>(QStringLiteral("SBtn_Save"))->click();
            if (env->dialogs.lastText() != QStringLiteral("请选择客户阶段！"))
                return int(QDialog::Rejected);
            dialog->CBB_sReserve1->setCurrentText(QStringLiteral("跟单阶段"));
            dialog->findChild<QPushButton *>(QStringLiteral("SBtn_Save"))->click();
            // Hands on the dialog's own outcome instead of claiming success, so a second save that
            // was refused is not taken for a conversion.
            return dialog->result();
        });
        w.convertCurrentStage();
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sReserve1 FROM tlcustomercom WHERE iID=:id"), {{"id", FirstId}}).toString(),
                 QStringLiteral("跟单阶段"));
        QCOMPARE(gridRowOf(grid, FirstId), -1);
    }

    // The team's figures of a chosen period, and bars in the list's order.
    void teamStatistics()
    {
        // Inserted with the smaller amount first, so the expected order cannot come from the order
        // of the rows. Sorted as text, 900 would also stand above 1000.5, so the check covers the
        // comparison as numbers too.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill (iID, sEmSale, fRealTotalMoney, dDate) VALUES "
                                             "(880100, '张明', 900, '2009-12-06 00:00:00'), (880101, '李静', 1000.5, '2009-12-07 00:00:00')")));
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        TeamStatisticsPage *page = w.TeamPage;
        // Button 3 frees the date fields for a period of the user's own, so it is clicked before
        // they are set.
        page->RadGrop_TeamWorkDay->button(3)->click();
        QVERIFY(page->DTP_beginTDGL->isEnabled());
        page->DTP_beginTDGL->setDate(QDate(2009, 12, 1));
        page->DTP_ENDTDGL->setDate(QDate(2009, 12, 31));
        page->SBtn_TeamWord_TJB->click();
        QCOMPARE(page->chartTitle(), QStringLiteral("2009-12-01至2009-12-31业务员销售金额排行"));
        page->sortBy(TeamStatistics::BillAmount);  // descending first
        const auto bars = page->bars();
        QVERIFY(bars.size() >= 2);
        QCOMPARE(bars.at(0).first, QStringLiteral("李静"));
        // Amounts are shown with two decimals, so 1000.5 becomes 1000.50.
        QCOMPARE(MoneyAmount::text(bars.at(0).second), QStringLiteral("1000.50"));
        QCOMPARE(bars.at(1).first, QStringLiteral("张明"));
        QCOMPARE(MoneyAmount::text(bars.at(1).second), QStringLiteral("900.00"));
        w.PCtrl_Main->setCurrentIndex(1);
        w.resize(1280, 760);
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("team-statistics")));
    }

    // Customers without a salesman collected and handed to a salesman in
    // one write; a drag needs two selected; a refused write keeps them.
    void allocation()
    {
        // The first customer gets NULL as salesman and the other three an empty string. Both must
        // count as not allocated, hence four rows in the grid.
        for (int i = 0; i < 4; ++i)
            addCustomer(FirstId + i, QStringLiteral("待分%1").arg(i), i == 0 ? QVariant() : QVariant(QString()),
                        CustomerModules::StageReserve);
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        AllocationPage *page = w.AllocationTab;
        page->CBB_CustFp_ZTJD->setCurrentIndex(0);
        page->SpeedButton20->click();
        QCOMPARE(page->Lbl_CustFP_tit01->text(), QStringLiteral("未分配的储备客户"));
        QCOMPARE(page->DBGrid_CustFP->rowCount(), 4);
        page->SBtn_CustFP_QBXZ->click();
        QCOMPARE(page->LV_CustFP_DXZ->topLevelItemCount(), 4);
        page->DBGrid_CustFP->setCurrentRowIndex(0);
        page->SBtn_CustFP_DGXZ->click();  // already there: only moves on
        QCOMPARE(page->LV_CustFP_DXZ->topLevelItemCount(), 4);
        QCOMPARE(page->DBGrid_CustFP->currentRowIndex(), 1);

        // Brings the selection to a known state: one selected customer is refused as a drag, and
        // with rows 1 and 2 added there are three, which is accepted.
        page->LV_CustFP_DXZ->clearSelection();
        page->LV_CustFP_DXZ->topLevelItem(0)->setSelected(true);
        QVERIFY(!page->LV_CustFP_User->acceptsDragFrom(page->LV_CustFP_DXZ));
        for (int i = 1; i < 3; ++i)
            page->LV_CustFP_DXZ->topLevelItem(i)->setSelected(true);
        QVERIFY(page->LV_CustFP_User->acceptsDragFrom(page->LV_CustFP_DXZ));

        QListWidgetItem *target = nullptr;
        for (int i = 0; i < page->LV_CustFP_User->count(); ++i)
            if (page->LV_CustFP_User->item(i)->text() == QStringLiteral("李静"))
                target = page->LV_CustFP_User->item(i);
        QVERIFY(target);
        // The shared pool is the first target. walkSalesmanAndManager() depends on this when it
        // gives a customer back by choosing row 0.
        QCOMPARE(page->LV_CustFP_User->item(0)->text(), CustomerModules::SharedPool);

        {
        LogWatch::Expect refused(QStringLiteral("readonly database"));
        QVERIFY(DbConnection::refuseWrites(true));
        // Calls the drop's handler directly in place of a drag with the mouse. As before, no check
        // runs while writes are refused.
        page->dropOnTarget(target);
        QVERIFY(DbConnection::refuseWrites(false));
        }
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据出现错误09121003！"));
        // A refused write takes nothing out of the collected list, and the first customer still
        // has no salesman.
        QCOMPARE(page->LV_CustFP_DXZ->topLevelItemCount(), 4);
        QCOMPARE(salesmanOf(FirstId), QString());

        // The same three customers are still selected, so the second drop needs no preparation.
        // They go to 李静 and leave the list; the fourth was not selected and stays, 4 - 3 = 1.
        page->dropOnTarget(target);
        QCOMPARE(page->LBl_SelDFPUSer->text(), QStringLiteral("分配给:李静"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(salesmanOf(FirstId + i), QStringLiteral("李静"));
        QCOMPARE(salesmanOf(FirstId + 3), QString());
        QCOMPARE(page->LV_CustFP_DXZ->topLevelItemCount(), 1);
        w.PCtrl_Main->setCurrentIndex(2);
        w.resize(1280, 760);
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("customer-allocation")));
    }
    // A double-click on the allocation grid does what "选择>>" does, wherever
    // it lands: the row under the pointer, or below the rows the current
    // one, is collected and the grid moves on; on an empty grid nothing.
    void allocationGridDoubleClicks_data()
    {
        QTest::addColumn<int>("customers");
        QTest::addColumn<int>("row");        // the row double-clicked; -1 below the rows
        QTest::addColumn<int>("collected");  // the row collected; -1 none
        QTest::newRow("on a row") << 4 << 2 << 2;
        // The test makes row 1 current beforehand, so row 1 is what a double-click below the rows
        // must collect. In the case above, row 2 is clicked while row 1 is current, so the pointer
        // has to win.
        QTest::newRow("below the rows") << 4 << -1 << 1;
        QTest::newRow("on an empty grid") << 0 << -1 << -1;
    }
    void allocationGridDoubleClicks()
    {
        QFETCH(int, customers);
        QFETCH(int, row);
        QFETCH(int, collected);
        for (int i = 0; i < customers; ++i)
            addCustomer(FirstId + i, QStringLiteral("待分%1").arg(i), QVariant(), CustomerModules::StageReserve);
        CustomerDevelopmentWindow w;
        w.rolesApplied();
        w.PCtrl_Main->setCurrentIndex(2);
        w.resize(1280, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        AllocationPage *page = w.AllocationTab;
        page->CBB_CustFp_ZTJD->setCurrentIndex(0);
        page->SpeedButton20->click();
        CustomerGrid *grid = page->DBGrid_CustFP;
        QCOMPARE(grid->rowCount(), customers);
        if (customers)
            grid->setCurrentRowIndex(1);
        // Read before the double-click, because the grid moves on with it. The 0 for "nothing
        // collected" is not compared with anything.
        const int id = collected >= 0 ? grid->rows().integer(collected, QStringLiteral("iID")) : 0;
        if (row >= 0)
            ListGestures::doubleClickRow(grid, row);
        else
            QVERIFY(ListGestures::doubleClickEmpty(grid));
        QCOMPARE(page->LV_CustFP_DXZ->topLevelItemCount(), collected >= 0 ? 1 : 0);
        if (collected >= 0) {
            QCOMPARE(page->LV_CustFP_DXZ->topLevelItem(0)->data(0, Qt::UserRole).toInt(), id);
            // One row further: from 2 to 3, the last of the four, or from 1 to 2.
            QCOMPARE(grid->currentRowIndex(), collected + 1);
        }
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // A salesman's day and his manager's look at it, as a new user of the
    // demonstration data would go: 张明 takes a customer from the pool,
    // takes a given-up customer into development, records a call and gives
    // another customer back; the administrator then sees the call in the
    // day's figures and hands the customer 张明 took back to the pool.
    void walkSalesmanAndManager()
    {
        // Changes the user in the shared session directly, before any window of his is built.
        // loadUser() then has to supply CurrentUserDbName, the name that the customer table
        // carries as salesman.
        Session &s = session();
        s.CurrentUserName = QStringLiteral("张明");
        s.LoginUserId = 4;
        LoginSession::loadUser(4);
        QCOMPARE(s.CurrentUserDbName, QStringLiteral("张明"));

        CustomerPoolWindow pool;
        pool.rolesApplied();
        // Takes whichever customer the pool lists first, so the walk does not depend on a certain
        // name. His id is kept with the row, in column 0.
        QTreeWidgetItem *first = pool.LV_CustShare->topLevelItem(0);
        QVERIFY(first);
        const int taken = first->data(0, Qt::UserRole).toInt();
        first->setCheckState(0, Qt::Checked);
        pool.Sbtn_CustShare_lock->click();
        QCOMPARE(salesmanOf(taken), QStringLiteral("张明"));
        QVERIFY(TestEnv::lookAt(&pool, QStringLiteral("walk-1-pool")));

        CustomerDevelopmentWindow w;
        w.resize(1280, 760);
        w.rolesApplied();
        w.PCtrl_MyCustDev->setCurrentIndex(Page::GivenUp);
        w.loadPage(Page::GivenUp);
        CustomerGrid *givenUp = w.stage(Page::GivenUp).grid;
        QVERIFY(givenUp->rowCount() > 0);
        // Noted before the take, since the current row moves on afterwards. No row is chosen here:
        // loading the page has left one current.
        const int developed = givenUp->currentId();
        w.takeCurrent(Page::GivenUp);
        QCOMPARE(salesmanOf(developed), QStringLiteral("张明"));
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("walk-2-given-up")));

        w.PCtrl_MyCustDev->setCurrentIndex(Page::Developing);
        w.loadPage(Page::Developing, DevelopmentLists::DueToday);
        CustomerGrid *developing = w.stage(Page::Developing).grid;
        // A given-up customer that is taken must turn up in the developing list for today, so the
        // take has changed more than the salesman.
        const int row = gridRowOf(developing, developed);
        QVERIFY(row >= 0);
        developing->setCurrentRowIndex(row);
        w.Entry->CBB_LXCYYJ->setCurrentIndex(5);
        // setCurrentIndex() does not send activated(), which a combo box sends only when a user
        // chooses, so the test sends it itself. That choice supplies the content: nothing is typed
        // here, yet the saved contact reads 客户有购买意向.
        emit w.Entry->CBB_LXCYYJ->activated(5);
        w.Entry->ways->button(0)->setChecked(true);
        w.Entry->BitBtn_SaveBusiness->click();
        // Takes the newest contact by 张明, since a customer of the demonstration data may have
        // older ones.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMemo FROM tlsalebusin WHERE iFK6061=:c AND performer='张明' "
                                                 "ORDER BY iID DESC LIMIT 1"), {{"c", developed}}).toString(),
                 QStringLiteral("客户有购买意向"));
        // Contacted today: it leaves today's list and shows under its own.
        w.loadPage(Page::Developing, DevelopmentLists::ContactedToday);
        developing->setCurrentRowIndex(gridRowOf(developing, developed));
        // Also catches a customer missing from the list, as gridRowOf() then gave -1 and no row
        // with his id can be current.
        QVERIFY(developing->currentId() == developed);
        w.Pctl_KHKF->setCurrentIndex(1);
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("walk-3-contacted")));
        w.releaseCurrent(Page::Developing);
        QCOMPARE(salesmanOf(developed), CustomerModules::SharedPool);
        // Releasing changes the salesman but not the stage, so the customer waits in the pool as
        // one being developed.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sReserve1 FROM tlcustomercom WHERE iID=:id"), {{"id", developed}}).toString(),
                 CustomerModules::StageDeveloping);

        // The manager.
        env->loginAdmin();
        // A new window, built after the administrator has logged in, so it works with his session
        // and not with that of 张明.
        CustomerDevelopmentWindow m;
        m.resize(1280, 760);
        m.rolesApplied();
        m.PCtrl_Main->setCurrentIndex(1);
        m.TeamPage->SBtn_TeamWord_TJB->click();
        QTreeWidgetItem *zhang = itemNamed(m.TeamPage->LV_TDGL_GZYL, QStringLiteral("张明"));
        QVERIFY(zhang);
        // At least one, not exactly one: other contacts of 张明 may fall into the same period. No
        // period is chosen here, so the one the page starts with has to include today.
        QVERIFY(zhang->text(2).toInt() >= 1);
        QVERIFY(TestEnv::lookAt(&m, QStringLiteral("walk-4-team")));
        m.PCtrl_Main->setCurrentIndex(2);
        AllocationPage *page = m.AllocationTab;
        page->TabCtl_CustFp->setCurrentIndex(1);
        // On this tab customers are found by their salesman's name, so the search lists those 张明
        // has. The one he released is back in the pool, which leaves the one he took first.
        page->Edit_seacrhFPKH->setText(QStringLiteral("张明"));
        page->SBtn_seacrhFPKH->click();
        const int r = gridRowOf(page->DBGrid_CustFP, taken);
        QVERIFY(r >= 0);
        page->DBGrid_CustFP->setCurrentRowIndex(r);
        page->SBtn_CustFP_DGXZ->click();
        page->LV_CustFP_User->setCurrentRow(0);
        // The button carries out the allocation for a single collected customer, whereas a drag
        // needs two selected.
        page->SBtn_CustFP_ZXFP->click();
        QCOMPARE(salesmanOf(taken), CustomerModules::SharedPool);
        QVERIFY(TestEnv::lookAt(&m, QStringLiteral("walk-5-allocation")));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDevelopmentWindows)
#include "tst_developmentwindows.moc"
