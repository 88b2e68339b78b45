// The business-contact calendar: the user's own contacts (6108) and those
// of a category branch (6019) by day, week and month, the hit bands of the
// month grid, ending a contact by dragging, the salesman filter, the open
// quotes, what a double click does wherever it lands and a refresh that
// fails.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <businesscalendarwindow.h>
#include <businesscontacteditor.h>
#include <clock.h>
#include <editortest.h>
#include <grouprights.h>
#include <groupmoduletree.h>
#include <logwatch.h>
#include <loginuserpicker.h>
#include <shippedwindows.h>
#include <sqlquery.h>

#include "lunaryearcases.h"
#include "schedulefixture.h"
#include <listgestures.h>
#include <lunarcalendar.h>

namespace {

// Adds a contact with a fixed kind, customer and contact person; the expected card texts rely on
// those values. The start is passed as text in the form yyyy-MM-dd HH:mm:ss, and the performer
// decides whose calendar shows it.
void addContact(int id, const QString &name, const QString &begins, const QString &performer,
                const QString &sortNo = "0001", const QString &state = "进行中")
{
    LookupFixture::exec("INSERT INTO tlsalebusin (iID,sSortNo,sSortName,sName,performer,dBegDate,sHabitus,sType,"
                        "sRelCustom,sRelCuLm,sMemo) VALUES (:i,:s,'电话联系',:n,:p,:d,:h,'电话','华东公司','王经理','')",
                        {{"i", id}, {"s", sortNo}, {"n", name}, {"p", performer}, {"d", begins}, {"h", state}});
}

QString cell(const QTableWidget *grid, int row, int column)
{
    // A table widget returns null for a cell that was never filled; such a cell reads as empty
    // here.
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

// The cell of a week or month grid whose text holds `text`.
QModelIndex cellHolding(const QTableWidget *grid, const QString &text)
{
    // Starts at row 1 because row 0 holds the headings of these grids.
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (cell(grid, r, c).contains(text))
                return grid->model()->index(r, c);
    // An invalid index says that no cell holds the text; callers check it before asking for a
    // rectangle.
    return {};
}

// "module/record" of the editor a modal run shows; empty when none shows.
void recordOpened(ModalScript &modal, QString *opened)
{
    // The string must outlive the modal run, as the step writes through the pointer. ModuleForm is
    // a base beside QDialog, so the cast has to go across the two, which dynamic_cast can do.
    modal.then([opened](QDialog *d) {
        if (auto *f = dynamic_cast<ModuleForm *>(d))
            *opened = QString::number(f->ModuleNo) + "/" + QString::number(f->RecordId);
        // Closes the run as rejected, so that the calendar does not take the record for changed.
        return 0;
    });
}

} // namespace

// Runs the calendar window on contacts and quotes the tests insert themselves. Contacts are added
// before the window opens or before the page is filled, then the tests read the cards, grids and
// lists directly.
class TestBusinessCalendar : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Owned here; null before the first open and after cleanup.
    BusinessCalendarWindow *m_window = nullptr;

    // Opens the calendar for the user's own contacts (6108) or for the category branch (6019). The
    // former window is deleted first, so a test that opens a second one must drop its pointer to
    // the first.
    BusinessCalendarWindow *open(int module)
    {
        delete m_window;
        m_window = new BusinessCalendarWindow;
        // The test deletes the window itself; deletion on closing would destroy it a second time.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window's own module number stays 6019 in both uses; the requested number is what
        // tells them apart. Editors opened from the user's own calendar therefore still report
        // 6019.
        m_window->ModuleNo = 6019;
        m_window->RequestedModuleNo = module;
        m_window->resize(1100, 760);
        // Reads the two module numbers, so it comes after them and before the window is shown.
        m_window->rolesApplied();
        m_window->show();
        return m_window;
    }

    // Brings up the month page and then the wanted month; monthChanged is called because setting
    // the year and month is followed by it in the tests before the grid is read.
    void showMonth(BusinessCalendarWindow *w, int year, int month)
    {
        w->selectPage(BusinessCalendarWindow::Month);
        w->setYearMonth(year, month);
        w->monthChanged();
    }

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        // Clears the contacts and quotes after the start, when the database is there to be
        // cleared, so that exact counts hold.
        LookupFixture::exec("DELETE FROM tlsalebusin");
        LookupFixture::exec("DELETE FROM tlsalechance");
        ScheduleFixture::threeUsers();
        NoteFixture::loginAs(2, "admin");
    }
    void cleanup()
    {
        // The window goes while the program it belongs to is still running.
        delete m_window;
        m_window = nullptr;
        run.stop();
    }

    void ownContactsOfTheDayAreEndedByDragging()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        // Two contacts of the logged-in user and one of somebody else on the same day; the count
        // of 2 shows that the third is kept out.
        addContact(1, "电话回访", today + " 09:10:00", "admin");
        addContact(2, "上门拜访", today + " 09:50:00", "admin");
        addContact(3, "别人的", today + " 10:00:00", "张三");
        BusinessCalendarWindow *w = open(6108);
        QCOMPARE(w->currentPage(), int(BusinessCalendarWindow::Day));
        QCOMPARE(w->lbDays->count(), 2);
        QCOMPARE(w->lbDays->item(0)->text(), QString("电话回访\n09:10:00 电话 [进行中]\n  单位：华东公司 联系人：王经理\n"));
        QVERIFY(run.env->lookAt(w, "businesscalendar_day"));
        // Ending works on the current card, so the row is set first in place of a real drag. Row 1
        // is the later contact, id 2.
        w->lbDays->setCurrentRow(1);
        w->endDragged();
        QCOMPARE(SqlQuery::scalar("SELECT sHabitus FROM tlsalebusin WHERE iID=2").toString(), QString("已结束"));
        QCOMPARE(SqlQuery::scalar("SELECT sHabitus FROM tlsalebusin WHERE iID=1").toString(), QString("进行中"));
        QVERIFY(w->lbDays->item(1)->text().contains("[已结束]"));
        // Without the right to edit, nothing is ended.
        w->RightsText = "000000000110111";
        w->lbDays->setCurrentRow(0);
        w->endDragged();
        QCOMPARE(SqlQuery::scalar("SELECT sHabitus FROM tlsalebusin WHERE iID=1").toString(), QString("进行中"));
        QCOMPARE(run.env->dialogs.lastText(),
                 QString("您没有编辑[我的商务联系]的权限，请到[辅助系统]之[用户授权]模块授权后使用！"));
    }

    // Places contacts by hour in the week grid and by day in the month grid, then checks which
    // contact a point in a month cell belongs to.
    void weekByHourAndMonthByDay()
    {
        addContact(11, "周三上午一", "2010-09-08 09:10:00", "admin");
        addContact(12, "周三上午二", "2010-09-08 09:50:00", "admin");
        addContact(13, "深夜", "2010-09-11 23:30:00", "admin");
        addContact(14, "清晨", "2010-09-06 06:15:00", "admin");
        addContact(15, "上月最后", "2010-08-31 10:00:00", "admin");
        BusinessCalendarWindow *w = open(6108);
        w->setYearMonth(2010, 9);
        w->selectPage(BusinessCalendarWindow::Week);
        // Row 0 of the small calendar holds the headings and row 2 the week of 5 to 11 September
        // 2010. Choosing its second day still makes the week begin on Sunday the 5th.
        w->sgCanl->setCurrentCell(2, 1);
        QCOMPARE(w->dtpFrom->date(), QDate(2010, 9, 5));
        // Column 0 is the hour column, so Sunday is column 1 and Wednesday column 4. Rows begin at
        // eight o'clock and run round the clock: the hour is (row + 7) % 24. Row 2 gives 9, row 16
        // gives 23 and row 23 gives 30 % 24 = 6. Both contacts between nine and ten share one
        // cell.
        QCOMPARE(cell(w->sgWeek, 2, 4), QString("\n11`周三上午一\n12`周三上午二"));
        QCOMPARE(cell(w->sgWeek, 16, 7), QString("\n13`深夜"));
        QCOMPARE(cell(w->sgWeek, 23, 2), QString("\n14`清晨"));
        QVERIFY(run.env->lookAt(w, "businesscalendar_week"));

        showMonth(w, 2010, 9);
        // The month grid has no hour column: column 2 is Tuesday and column 3 Wednesday. The first
        // week also shows the last days of August with their contacts, and here that date is
        // written with padded numbers, unlike 2010-9-8.
        QCOMPARE(cell(w->sgMonth, 1, 2), QString("2010-08-31\n0|15;上月最后"));
        QCOMPARE(cell(w->sgMonth, 2, 3), QString("2010-9-8\n0|11;周三上午一\n0|12;周三上午二"));
        QVERIFY(run.env->lookAt(w, "businesscalendar_month"));
        // The contact pointed at is the contact drawn there.
        const QRect r = w->sgMonth->visualRect(w->sgMonth->model()->index(2, 3));
        // Each line of a cell is 20 pixels high and the first one is the day number. 39 / 20 = 1
        // gives the first contact, 41 / 20 = 2 the second, and 61 / 20 = 3 lies past the two
        // contacts, so the id is 0.
        const struct { int y; int id; } points[] = {{5, 0}, {25, 11}, {39, 11}, {41, 12}, {59, 12}, {61, 0}};
        for (const auto &p : points) {
            // currentId works from the last mouse position, which is set here directly in the
            // coordinates of the grid's viewport.
            w->LastMousePos = QPoint(r.center().x(), r.top() + p.y);
            QCOMPARE(w->currentId(), p.id);
        }
    }

    // The day's caption names the lunar year of its date, the month's
    // caption the stem and animal of the year it shows.
    void lunarYearOfTheDateShown_data() { LunarYearCases::addRows(); }
    void lunarYearOfTheDateShown()
    {
        QFETCH(QDate, day);
        QFETCH(QString, dayYear);
        QFETCH(QString, monthYear);
        BusinessCalendarWindow *w = open(6108);
        w->selectPage(BusinessCalendarWindow::Day);
        // Both ends of the range are set to the same day, and the refresh brings the caption up to
        // date with them.
        w->dtpFrom->setDate(day);
        w->dtpTo->setDate(day);
        w->refresh();
        // The solar term is asked of the calendar itself, so the case rows need to hold the year
        // alone.
        const QString lunar = dayYear + LunarCalendar::SolarTermText(day);
        // The blank in front makes sure that the caption's last part is the whole expected text
        // and not the tail of a longer one.
        QVERIFY2(w->Label5->text().endsWith(QLatin1Char(' ') + lunar), qPrintable(w->Label5->text()));
        showMonth(w, day.year(), day.month());
        QVERIFY2(w->lblYearMonth->text().endsWith(QLatin1Char(' ') + monthYear), qPrintable(w->lblYearMonth->text()));
    }

    void groupWithoutCategoriesSeesNothing()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        addContact(21, "本组的", today + " 09:00:00", "张三", "0001");
        // Takes the module's rights row from group 1. The module tree is then reloaded before the
        // window opens, so that it works from the changed rights.
        LookupFixture::exec("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=1 AND iSerNo=6019");
        GroupModuleTree::instance().reload(1);
        BusinessCalendarWindow *w = open(6019);
        QCOMPARE(w->lbDays->count(), 0);
        // isVisibleTo asks whether a control would show inside the window, whatever the state of
        // the window itself on the screen.
        QVERIFY(w->btnImport->isVisibleTo(w));
        QVERIFY(!w->gsUser->isVisibleTo(w));
    }

    // Checks the query page in both uses: the user's own contacts in a plain list, and the
    // category branch with a docked list window in its place.
    void queryPages()
    {
        addContact(51, "询价电话", "2010-09-08 09:10:00", "admin");
        addContact(52, "别人的询价", "2010-09-08 09:20:00", "张三");
        addContact(53, "回访", "2010-09-09 09:20:00", "admin");
        BusinessCalendarWindow *own = open(6108);
        own->selectPage(BusinessCalendarWindow::Query);
        QVERIFY(own->dtpFrom->isVisibleTo(own));
        // The range covers the whole month; contact 52 lies inside it and is left out because it
        // belongs to another user.
        own->dtpFrom->setDate(QDate(2010, 9, 1));
        own->dtpTo->setDate(QDate(2010, 9, 30));
        own->btnRefresh->click();
        QCOMPARE(own->lvList->topLevelItemCount(), 2);
        QCOMPARE(own->lvList->topLevelItem(0)->text(2), QString("回访")); // newest first
        QCOMPARE(own->lvList->topLevelItem(0)->text(0), QString("1"));
        // The search narrows the list within the chosen dates: of contacts 51 and 53 one has the
        // text in its name.
        own->CbB_SearchTxt->setText("询价");
        own->SBtn_ListSearch->click();
        QCOMPARE(own->lvList->topLevelItemCount(), 1);
        QCOMPARE(own->lvList->topLevelItem(0)->text(2), QString("询价电话"));

        // This deletes the window that own points to, so own is not used from here on.
        BusinessCalendarWindow *all = open(6019);
        all->selectPage(BusinessCalendarWindow::Query);
        QWidget *docked = all->Pnl_Dock->findChild<QWidget *>("My_Fm6019_Child");
        QVERIFY(docked);
        QVERIFY(!all->Panel3->isVisibleTo(all));
        // Leaves the page and returns to it; the docked window must be used again rather than
        // joined by a second one under the same name.
        all->selectPage(BusinessCalendarWindow::Day);
        all->selectPage(BusinessCalendarWindow::Query);
        QCOMPARE(all->Pnl_Dock->findChildren<QWidget *>("My_Fm6019_Child").size(), 1);
        QVERIFY(run.env->lookAt(all, "businesscalendar_all_list"));
    }

    void salesmanFilterListsHisContactsAndQuotes()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        addContact(31, "张三的", today + " 09:00:00", "张三", "0002");
        addContact(32, "李四的", today + " 10:00:00", "李四", "0001");
        // Quotes 1 and 2 are open and belong to different salesmen. Quote 3 has ended, so it must
        // stay out of the lists although it is the newest.
        LookupFixture::exec("INSERT INTO tlsalechance (iID,sCustom,fRealTotalMoney,sHabitus,sEmsale,dDate) VALUES "
                            "(1,'甲公司',1234.56,'进行中','张三','2010-01-01 00:00:00'),"
                            "(2,'乙公司',99,'进行中','李四','2010-02-01 00:00:00'),"
                            "(3,'丙公司',5,'已结束','张三','2010-03-01 00:00:00')");
        BusinessCalendarWindow *w = open(6019);
        QCOMPARE(w->lbDays->count(), 2);
        QCOMPARE(w->lvTask->topLevelItemCount(), 0); // admin's own open quotes
        // Answers the picker in place of a user: the chosen name is written into it and 1 accepts
        // it. Any other dialog is rejected, which makes the checks below fail.
        run.modal->then([](QDialog *d) {
            auto *p = qobject_cast<LoginUserPicker *>(d);
            if (!p)
                return 0;
            p->UserNames = "张三";
            return 1;
        });
        w->Chb_ExtraGL->click();
        QCOMPARE(w->lblAllUsers->text(), QString("张三的商务日程"));
        QCOMPARE(w->lbDays->count(), 1);
        QCOMPARE(w->lvTask->topLevelItemCount(), 1);
        // The amount 1234.56 is shown in whole units, rounded up to 1235.
        QCOMPARE(w->lvTask->topLevelItem(0)->text(0), QString("1235元"));
        // The filter is also kept in the session, so clearing it has to empty this text as well.
        QCOMPARE(session().CurrentListCondition, QString("张三"));
        w->Chb_ExtraGL->click(); // cleared: all open quotes, the category again
        QCOMPARE(w->lblAllUsers->text(), QString("所有人员"));
        QCOMPARE(w->lvTask->topLevelItemCount(), 2);
        // Newest first: the quote of February stands before the one of January.
        QCOMPARE(w->lvTask->topLevelItem(0)->text(1), QString("乙公司"));
        QVERIFY(session().CurrentListCondition.isEmpty());

        // A quote opens with the user's own rights on quotes: with every
        // right it would be a hole past the group's grants.
        QString rights;
        run.modal->then([&rights](QDialog *d) {
            if (auto *f = dynamic_cast<ModuleForm *>(d))
                rights = f->RightsText;
            return 0;
        });
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListGestures::doubleClickRow(w->lvTask, w->lvTask->topLevelItem(0));
        QCOMPARE(rights, w->QuoteRightsText);
        // Compares with twenty ones, the text of a user who may do everything.
        QVERIFY(rights != QString(20, '1'));
    }

    // A double click on an empty hour of the week grid must hand the date and the hour of that
    // cell to the new contact.
    void newContactStartsAtTheHourClicked()
    {
        BusinessCalendarWindow *w = open(6108);
        w->setYearMonth(2010, 9);
        w->selectPage(BusinessCalendarWindow::Week);
        w->sgCanl->setCurrentCell(2, 1);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Row 3 stands for ten o'clock by (3 + 7) % 24, and column 4 for Wednesday, 8 September.
        const QRect r = w->sgWeek->visualRect(w->sgWeek->model()->index(3, 4));
        QDateTime start;
        // Reads the start while the editor is up; if no contact editor comes, start stays invalid
        // and the comparison fails.
        run.modal->then([&start](QDialog *d) {
            if (auto *e = qobject_cast<BusinessContactEditor *>(d))
                start = e->startsAt();
            return 0;
        });
        ListGestures::doubleClickAt(w->sgWeek->viewport(), r.center());
        QCOMPARE(start, QDateTime(QDate(2010, 9, 8), QTime(10, 0)));
        QCOMPARE(w->sgWeek->currentRow(), 3);
        QCOMPARE(w->sgWeek->currentColumn(), 4);
    }

    // A double click on a contact opens it; elsewhere on a page (beside the
    // cards or rows, an empty list, an empty day cell) it starts a new one,
    // and on the grids' headers and hour column it does nothing. The quote
    // list only opens the quote under the pointer.
    void doubleClickWhereverItLands_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("opened");
        // Record 0 stands for a new contact, and the empty text for no editor at all. The module
        // is 6019 although the window is opened for 6108.
        const QString edit = "6019/61", fresh = "6019/0", nothing;
        QTest::newRow("day card") << "lbDays" << true << "row" << edit;
        QTest::newRow("beside the day cards") << "lbDays" << true << "beside" << fresh;
        QTest::newRow("no day cards") << "lbDays" << false << "beside" << fresh;
        QTest::newRow("query row") << "lvList" << true << "row" << edit;
        QTest::newRow("beside the query rows") << "lvList" << true << "beside" << fresh;
        QTest::newRow("empty query list") << "lvList" << false << "beside" << fresh;
        QTest::newRow("quote") << "lvTask" << true << "row" << "6017/7";
        QTest::newRow("beside the quotes") << "lvTask" << true << "beside" << nothing;
        QTest::newRow("no quotes") << "lvTask" << false << "beside" << nothing;
        QTest::newRow("week entry") << "sgWeek" << true << "row" << edit;
        QTest::newRow("empty week cell") << "sgWeek" << true << "beside" << fresh;
        QTest::newRow("week header") << "sgWeek" << true << "header" << nothing;
        QTest::newRow("hour column") << "sgWeek" << true << "hours" << nothing;
        QTest::newRow("month entry") << "sgMonth" << true << "row" << edit;
        QTest::newRow("empty month cell") << "sgMonth" << true << "beside" << fresh;
        // The band with the day number belongs to no contact, so a double click there starts a new
        // one even in a filled cell.
        QTest::newRow("day-number line") << "sgMonth" << true << "dayline" << fresh;
        QTest::newRow("month header") << "sgMonth" << true << "header" << nothing;
    }

    void doubleClickWhereverItLands()
    {
        QFETCH(QString, control);
        QFETCH(bool, filled);
        QFETCH(QString, where);
        QFETCH(QString, opened);
        if (filled) {
            addContact(61, "电话回访", Clock::today().toString("yyyy-MM-dd") + " 09:10:00", "admin");
            LookupFixture::exec("INSERT INTO tlsalechance (iID,sCustom,fRealTotalMoney,sHabitus,sEmsale,dDate) "
                                "VALUES (7,'华东公司',1200,'进行中','admin','2010-01-01')");
        }
        BusinessCalendarWindow *w = open(6108);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The cards and the quotes are both on the day page, so two controls lead to it.
        const QMap<QString, int> pages{{"lbDays", BusinessCalendarWindow::Day}, {"lvTask", BusinessCalendarWindow::Day},
                                       {"sgWeek", BusinessCalendarWindow::Week}, {"sgMonth", BusinessCalendarWindow::Month},
                                       {"lvList", BusinessCalendarWindow::Query}};
        w->selectPage(pages.value(control));
        // The query page lists by its own range and on request, so it needs today's dates and a
        // refresh before it shows the contact.
        if (control == "lvList") {
            w->dtpFrom->setDate(Clock::today());
            w->dtpTo->setDate(Clock::today());
            w->btnRefresh->click();
        }
        auto *view = w->findChild<QAbstractItemView *>(control);
        QVERIFY(view);
        // The grids have rows for hours or weeks even without contacts; the lists have rows just
        // when something was added.
        QCOMPARE(view->model()->rowCount() > 0, filled || control.startsWith("sg"));
        QPoint at;
        if (auto *grid = qobject_cast<QTableWidget *>(view)) {
            // The two grids write a contact differently: the week puts a backquote after the id,
            // the month sets the id between a bar and a semicolon.
            const QModelIndex entry = cellHolding(grid, control == "sgWeek" ? "61`" : "|61;");
            QVERIFY(entry.isValid());
            const QRect r = grid->visualRect(entry);
            // A cell in the same column that holds no contact, since there is one in all. It is
            // row 1, or row 2 when the contact itself stands in row 1, so the heading row is never
            // chosen.
            const QRect other = grid->visualRect(grid->model()->index(entry.row() == 1 ? 2 : 1, entry.column()));
            // In the month grid 25 falls in the band of the first contact (20 to 39) and 8 in the
            // line of the day number. The week cell is hit 5 pixels below its top.
            const QMap<QString, QPoint> points{{"row", QPoint(r.center().x(), r.top() + (control == "sgWeek" ? 5 : 25))},
                                               {"beside", other.center()},
                                               {"dayline", QPoint(r.center().x(), r.top() + 8)},
                                               {"header", grid->visualRect(grid->model()->index(0, 3)).center()},
                                               {"hours", grid->visualRect(grid->model()->index(5, 0)).center()}};
            at = points.value(where);
        } else {
            // Chooses the first row beforehand, so that a double click beside the rows has a
            // choice to clear.
            if (filled)
                ListGestures::clickRow(view, 0);
            // Without empty space in the list the point would land on a row, so the test stops
            // here instead of testing the wrong place.
            QVERIFY(where == "row" || ListGestures::hasEmptyPoint(view));
            at = where == "row" ? ListGestures::rowPoint(view, 0) : ListGestures::emptyPoint(view);
        }
        QString shown;
        recordOpened(*run.modal, &shown);
        run.env->dialogs.clear();
        ListGestures::doubleClickAt(view->viewport(), at);
        QCOMPARE(shown, opened);
        QCOMPARE(run.env->dialogs.texts(), QStringList());
        // Left to the lists, because a double click in a grid makes the cell under it current.
        if (where == "beside" && !control.startsWith("sg"))
            QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    void deletingAsks()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        addContact(41, "要删的", today + " 09:00:00", "admin");
        BusinessCalendarWindow *w = open(6108);
        w->lbDays->setCurrentRow(0);
        // One refusal is scripted. The second call gets the dialogs' standard answer and deletes,
        // and the third finds nothing chosen.
        run.env->dialogs.answerNext(DialogCall::No);
        QVERIFY(!w->deleteSelected(true));
        QCOMPARE(ScheduleFixture::count("tlsalebusin"), 1);
        QVERIFY(w->deleteSelected(true));
        QCOMPARE(ScheduleFixture::count("tlsalebusin"), 0);
        QCOMPARE(w->lbDays->count(), 0);
        QVERIFY(!w->deleteSelected(true));
        QCOMPARE(run.env->dialogs.lastText(), QString("请先选择需要删除的记录！"));

    }

    void aFailedRefreshLeavesTheCalendarPagesAsTheyWere_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("day") << int(BusinessCalendarWindow::Day) << QString();
        QTest::newRow("week") << int(BusinessCalendarWindow::Week) << QString();
        QTest::newRow("month") << int(BusinessCalendarWindow::Month) << QString();
        // The query page reports the failure in a dialog; the three calendar pages stay silent and
        // keep what they show.
        QTest::newRow("query") << int(BusinessCalendarWindow::Query) << QString("访问数据失败11-01商务联系记录！");
    }

    void aFailedRefreshLeavesTheCalendarPagesAsTheyWere()
    {
        QFETCH(int, page);
        QFETCH(QString, message);
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        addContact(42, "留着的", today + " 09:00:00", "admin");
        LookupFixture::exec("INSERT INTO tlsalechance (iID,sCustom,fRealTotalMoney,sHabitus,sEmsale,dDate) "
                            "VALUES (7,'华东公司',1200,'进行中','admin','2010-01-01')");
        BusinessCalendarWindow *w = open(6108);
        w->selectPage(page);
        // Takes down all that the calendar pages display: the cards, the cells of both grids, the
        // number of quotes and the caption. It is read again after the failure, whichever page is
        // in front.
        const auto shown = [w] {
            QStringList texts;
            for (int i = 0; i < w->lbDays->count(); ++i)
                texts << w->lbDays->item(i)->text();
            for (const QTableWidget *grid : {w->sgWeek, w->sgMonth})
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c)
                        texts << cell(grid, r, c);
            texts << QString::number(w->lvTask->topLevelItemCount()) << w->Label5->text();
            return texts;
        };
        const QStringList before = shown();
        // Makes sure that the contact was on display at first; otherwise two empty pages would
        // compare as equal.
        QVERIFY(before.join('|').contains("留着的"));

        // With the table under another name the refresh's query fails, while the data stays
        // unharmed.
        LookupFixture::exec("ALTER TABLE tlsalebusin RENAME TO tlsalebusin_gone");
        run.env->dialogs.clear();
        {
            // The log may name the table during the refresh but does not have to; the block ends
            // this allowance straight after the click.
            LogWatch::Expect failed("tlsalebusin", LogWatch::MayAppear);
            w->btnRefresh->click();
        }
        // Restored before the comparisons, because a failed one returns from the test at once.
        LookupFixture::exec("ALTER TABLE tlsalebusin_gone RENAME TO tlsalebusin");
        QCOMPARE(run.env->dialogs.lastText(), message);
        if (message.isEmpty())
            QCOMPARE(shown(), before);
    }
};

QTEST_MAIN(TestBusinessCalendar)
#include "tst_businesscalendar.moc"
