// The personal calendar: its pages filled from the user's entries, the
// navigation, the grids' hit bands, deleting, and the arrangement page with
// its bars, drags and colour categories.
#include <listgestures.h>
#include <QApplication>
#include <QColorDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <arrangementpage.h>
#include <clock.h>
#include <editortest.h>
#include <lunarcalendar.h>
#include <modulewindowtabs.h>
#include <session.h>
#include <personalcalendarwindow.h>
#include <scheduleentryeditor.h>
#include <shippedwindows.h>
#include <sqlquery.h>

#include "lunaryearcases.h"
#include "schedulefixture.h"
#include <workdeskwindow.h>
#include <moduledispatcher.h>

using namespace ScheduleFixture;

namespace {

// Reads column 0 of the top-level rows in the order shown. Children are not visited, so comparing
// the result with a QStringList checks the number and order of the rows as well as their titles.
QStringList listTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

// A position without an item reads as an empty string, so a test can ask for the text of a blank
// cell without checking for a null item first.
QString cell(const QTableWidget *grid, int row, int column)
{
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

// Builds the "yyyy-MM-dd hh:mm:ss" form that the fixed dates in the other tests use. The time goes
// in unchanged, so the caller must give it with its seconds.
QString at(const QDate &d, const QString &time)
{
    return d.toString("yyyy-MM-dd") + " " + time;
}

// The middle of the legend's cell of a colour category: the first row
// holds 0..7, the second 8..15.
QPoint legendCell(const ArrangementPage *page, int category)
{
    // Division gives the row and the remainder the column: category 13 is row 1, column 5. The
    // point is in viewport coordinates, so clicks with it must go to sgColor->viewport().
    return page->sgColor->visualItemRect(page->sgColor->item(category / 8, category % 8)).center();
}

// The colour dialog answered with a colour, or cancelled with none.
void answerColour(ModalScript &modal, const QColor &colour)
{
    // Queues the answer and returns at once; the lambda runs later, when a dialog opens. It
    // therefore captures the colour by value, as callers pass temporaries.
    modal.then([colour](QDialog *d) {
        auto *dialog = qobject_cast<QColorDialog *>(d);
        // An invalid QColor, which is what a default-constructed one is, stands for pressing
        // Cancel. A dialog of another type is rejected too, so the colour check that follows in
        // the test fails.
        if (!dialog || !colour.isValid())
            return int(QDialog::Rejected);
        dialog->setCurrentColor(colour);
        return int(QDialog::Accepted);
    });
}

} // namespace

// Searches allWidgets() and not just the top-level ones, because a calendar opened as a module may
// sit inside another widget. Hidden windows are found as well, so a second calendar cannot go
// unnoticed.
QList<PersonalCalendarWindow *> findCalendars()
{
    QList<PersonalCalendarWindow *> found;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<PersonalCalendarWindow *>(w))
            found << c;
    return found;
}

// Drives the real window against an environment that init() builds and cleanup() takes down around
// each test and data row. Entries added by a test are in place before open(), or the test
// refreshes the window afterwards. Answers to modal dialogs must be queued with run.modal->then()
// before the click that opens the dialog, since that click does not return until the dialog has
// closed.
class TestCalendarWindow : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Owned by the fixture: open() replaces it and cleanup() deletes it. Null means that no window
    // is open.
    PersonalCalendarWindow *m_window = nullptr;

    // Gives a fresh window and deletes the one before it, so pointers from an earlier call in the
    // same test become invalid.
    PersonalCalendarWindow *open()
    {
        delete m_window;
        m_window = new PersonalCalendarWindow;
        // The fixture deletes the window itself. With delete-on-close left on, closing it would
        // leave m_window dangling and the next delete would free it twice.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        // A fixed size keeps the cell rectangles, and so the points clicked, the same from run to
        // run.
        m_window->resize(1100, 760);
        m_window->show();
        return m_window;
    }

    // A point of the grid outside every cell: below its last row or right
    // of its last column, the window widened until the columns leave a strip.
    QPoint besideCells(PersonalCalendarWindow *w, QTableWidget *grid)
    {
        // Up to eight attempts, each one pixel wider than the last. Without a free strip after
        // that the result is a default point.
        for (int widen = 0; widen < 8; ++widen) {
            // Lets the pending resize and layout run first; otherwise the row and column positions
            // read below would be those of the previous size.
            QCoreApplication::processEvents();
            const int lastRow = grid->rowCount() - 1;
            const int lastColumn = grid->columnCount() - 1;
            // Position plus size is the first pixel past the last row, already in viewport
            // coordinates, so the result can be clicked as it is.
            const int bottom = grid->rowViewportPosition(lastRow) + grid->rowHeight(lastRow);
            const int right = grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn);
            const QRect shown = grid->viewport()->rect();
            // Wants at least two free pixels below the rows. With bottom 698 in a viewport 700
            // high, the point is at y = 699, the last line inside it.
            if (bottom < shown.height() - 1)
                return QPoint(shown.width() / 2, (bottom + shown.height()) / 2);
            // One free column of pixels is enough here: with right 1099 and a width of 1100 the
            // point is at x = 1099.
            if (right < shown.width())
                return QPoint((right + shown.width() - 1) / 2, shown.height() / 2);
            w->resize(w->width() + 1, w->height());
        }
        return {};
    }

    // Shows the month page of a month.
    void showMonth(PersonalCalendarWindow *w, int year, int month)
    {
        // The page is chosen first and the month set after it. The final monthChanged() is called
        // by hand so that the helper does not rely on setYearMonth() to refill the grid.
        w->selectPage(PersonalCalendarWindow::Month);
        w->setYearMonth(year, month);
        w->monthChanged();
    }

private slots:
    // Qt Test calls this before every test function and every data row. The users have to exist
    // before the login, and the login has to come before a window is opened, because the pages
    // show the entries of the user logged in.
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        threeUsers();
        NoteFixture::loginAs(2, "admin");
    }
    void cleanup()
    {
        // The window goes before run.stop(), so it never outlives the environment it was opened
        // in. Resetting the pointer makes the delete in the next open() do nothing.
        delete m_window;
        m_window = nullptr;
        run.stop();
    }

    void opensOnTodayWithTheArrangementsTouchingIt()
    {
        // All dates are counted from the same clock reading, so the test holds on whatever day it
        // runs.
        const QDate today = Clock::today();
        addEntry(1, "晨会", at(today, "09:00:00"), {"admin"});
        // Given to 张三 alone, so it must not appear for admin although it falls on the same day.
        addEntry(2, "张三自己的", at(today, "10:00:00"), {"张三"}, 99, {}, "张三");
        addEntry(3, "昨天的", at(today.addDays(-1), "10:00:00"), {"admin"});
        // Starting in the afternoon of the last day shown, it is listed too.
        addEntry(4, "下午开始的展会", at(today, "15:00:00"), {"admin"}, 2, at(today.addDays(2), "15:00:00"));
        // Its last day is two days ago. The exact comparison of lvTask below fails if an
        // arrangement that has already ended is still listed.
        addEntry(5, "上周的出差", at(today.addDays(-9), "08:00:00"), {"admin"}, 1, at(today.addDays(-2), "08:00:00"));
        PersonalCalendarWindow *w = open();
        QCOMPARE(w->currentPage(), int(PersonalCalendarWindow::Day));
        // One card remains of the three single-day entries: the second belongs to another user and
        // the third is yesterday's.
        QCOMPARE(w->lbDays->count(), 1);
        // The number after the bar is the entry's id. The card then has the title on its own line,
        // followed by the time, the state and the creator.
        QVERIFY(w->lbDays->item(0)->text().startsWith("0|1\n晨会\n09:00:00 状态:进行 创建:admin"));
        QCOMPARE(listTexts(w->lvTask), QStringList{"下午开始的展会"});
        QVERIFY(w->Label5->text().endsWith(LunarCalendar::SolarTermText(today)));
        QCOMPARE(w->gsUser->text(), QString("登录用户：admin"));
        QVERIFY(run.env->lookAt(w, "calendar_day"));
    }

    // The grid has a header row and six weeks that start on Sunday. March 1st 2008 is a Saturday,
    // so the cells run from February 24th, at row 1, column 0, to April 5th, at row 6, column 6:
    // 42 days.
    void monthPlacesEntriesOnTheirDays()
    {
        // The last argument, 3, comes back as the number before the bar in the cell text "3|11";
        // entries added without it show 0.
        addEntry(11, "上月底", "2008-02-24 10:00:00", {"admin"}, 99, {}, "admin", 0, 3);
        addEntry(12, "甲", "2008-03-05 08:00:00", {"admin"});
        addEntry(13, "乙", "2008-03-05 09:00:00", {"admin"});
        addEntry(14, "丙", "2008-03-05 23:59:59", {"admin"});
        addEntry(15, "下月", "2008-04-05 10:00:00", {"admin"});
        addEntry(16, "别人的", "2008-03-05 10:00:00", {"李四"});
        // Midnight of April 6th is the first moment after the last cell. Together with entry 14 at
        // 23:59:59 it tests both sides of a day's end.
        addEntry(17, "范围外", "2008-04-06 00:00:00", {"admin"});
        PersonalCalendarWindow *w = open();
        showMonth(w, 2008, 3);
        QCOMPARE(w->lblYearMonth->text(), QString("2008年三月 戊子 鼠年 "));
        QCOMPARE(cell(w->sgMonth, 1, 0), QString("2008-02-24\n3|11;上月底"));
        // March 5th is 10 days after the first cell: 10 / 7 gives the second week, row 2, and the
        // remainder 3 the column. The lines follow the start times, and 李四's entry is missing.
        QCOMPARE(cell(w->sgMonth, 2, 3), QString("2008-3-5\n0|12;甲\n0|13;乙\n0|14;丙"));
        QCOMPARE(cell(w->sgMonth, 6, 6), QString("2008-4-5\n0|15;下月"));
        // The from and to dates follow the whole grid, not the month, so entries on the
        // neighbouring months' days are fetched too.
        QCOMPARE(w->dtpFrom->date(), QDate(2008, 2, 24));
        QCOMPARE(w->dtpTo->date(), QDate(2008, 4, 5));
        QVERIFY(run.env->lookAt(w, "calendar_month"));

        // The entry clicked is the entry drawn under the mouse.
        const QRect r = w->sgMonth->visualRect(w->sgMonth->model()->index(2, 3));
        QStringList opened;
        for (int band = 0; band < 3; ++band) {
            // Queued before the click because the editor is modal and the double click returns
            // only after it has closed. The text "id/mode" records which entry was opened; "?"
            // means a dialog of another kind.
            run.modal->then([&opened](QDialog *d) {
                auto *e = qobject_cast<ScheduleEntryEditor *>(d);
                opened << (e ? QString::number(e->RecordId) + "/" + QString::number(e->EditMode) : "?");
                return 2;
            });
            // The day number takes the first 20 pixels of the cell and each entry the next 20. The
            // clicks land in the middle of the bands, at 30, 50 and 70 pixels below the top.
            const QPoint p(r.center().x(), r.top() + 20 + 20 * band + 10);
            // The single click comes first, so the cell is already the current one when the double
            // click arrives, as with a real mouse.
            QTest::mouseClick(w->sgMonth->viewport(), Qt::LeftButton, {}, p);
            ListGestures::doubleClickAt(w->sgMonth->viewport(), p);
        }
        // On the day-number line: a new entry.
        run.modal->then([&opened](QDialog *d) {
            auto *e = qobject_cast<ScheduleEntryEditor *>(d);
            opened << (e ? QString::number(e->RecordId) + "/" + QString::number(e->EditMode) : "?");
            return 2;
        });
        // Eight pixels down is still inside the 20 pixels of the day number, above the first
        // entry.
        QTest::mouseClick(w->sgMonth->viewport(), Qt::LeftButton, {}, QPoint(r.center().x(), r.top() + 8));
        ListGestures::doubleClickAt(w->sgMonth->viewport(), QPoint(r.center().x(), r.top() + 8));
        // Mode 1 comes with the id of an existing entry; a new entry has id 0 and mode 0.
        QCOMPARE(opened, (QStringList{"12/1", "13/1", "14/1", "0/0"}));
    }

    // Columns 1 to 7 are Sunday to Saturday, with the hours in column 0. The rows start at 8
    // o'clock and wrap around midnight: 9:30 is in row 2, 23:30 in row 16 and 7:45 in row 24, the
    // last.
    void weekPlacesEntriesByHourAndWeekday()
    {
        addEntry(21, "九点半", "2008-03-05 09:30:00", {"admin"});
        addEntry(22, "清早", "2008-03-07 07:45:00", {"admin"});
        addEntry(23, "周六", "2008-03-08 23:30:00", {"admin"});
        addEntry(24, "下周", "2008-03-09 09:00:00", {"admin"});
        PersonalCalendarWindow *w = open();
        w->setYearMonth(2008, 3);
        w->selectPage(PersonalCalendarWindow::Week);
        // The small calendar has the same layout as the month grid, so row 2, column 3 is March
        // 5th 2008. Choosing it sets the week from Sunday the 2nd to Saturday the 8th.
        w->sgCanl->setCurrentCell(2, 3);
        QCOMPARE(w->dtpFrom->date(), QDate(2008, 3, 2));
        QCOMPARE(w->dtpTo->date(), QDate(2008, 3, 8));
        QCOMPARE(cell(w->sgWeek, 0, 4), "2008-3-5;" + LunarCalendar::SolarTermText(QDate(2008, 3, 5)));
        // An hour cell starts with a line break, followed by the id, a backquote and the title.
        // The minutes do not move the entry: 9:30 stays in the row of 9 o'clock.
        QCOMPARE(cell(w->sgWeek, 2, 4), QString("\n21`九点半"));
        QCOMPARE(cell(w->sgWeek, 24, 6), QString("\n22`清早"));
        QCOMPARE(cell(w->sgWeek, 16, 7), QString("\n23`周六"));
        // A row with an entry grows to 40 pixels, while the empty row of 10 o'clock keeps 30.
        QCOMPARE(w->sgWeek->rowHeight(2), 40);
        QCOMPARE(w->sgWeek->rowHeight(3), 30);
        // The list beside the grid has the week's three entries; the one on Sunday the 9th belongs
        // to the next week.
        QCOMPARE(w->lvList->topLevelItemCount(), 3);
        QVERIFY(run.env->lookAt(w, "calendar_week"));

        // A double click on an empty hour cell starts an entry at that hour.
        const QRect r = w->sgWeek->visualRect(w->sgWeek->model()->index(3, 2));
        // Stays invalid if no entry editor opens, so the comparison at the end fails in that case
        // as well. Row 3, column 2 is Monday the 3rd at 10 o'clock.
        QDateTime preset;
        run.modal->then([&preset](QDialog *d) {
            auto *e = qobject_cast<ScheduleEntryEditor *>(d);
            if (e)
                preset = QDateTime(e->dtpDate->date(), e->dtpTime->time());
            return 2;
        });
        QTest::mouseClick(w->sgWeek->viewport(), Qt::LeftButton, {}, r.center());
        ListGestures::doubleClickAt(w->sgWeek->viewport(), r.center());
        QCOMPARE(preset, QDateTime(QDate(2008, 3, 3), QTime(10, 0)));
    }

    // A double click wherever it lands on the calendar's lists, cards and
    // grids: on an entry it opens that entry, on an empty place it starts a
    // new one, and where the Part has nothing to open (the multi-day list
    // beside its rows, a grid's headers) nothing opens.
    void doubleClicksWhereverTheyLand_data()
    {
        // The object name of the view, by which the test body finds it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("opened");   // the editor's "id/mode", empty for none
        // The ids in the expected texts are those of the two entries the test body adds: 12 on a
        // single day and 30 over several days.
        QTest::newRow("list: a row") << "lvList" << "row" << "12/1";
        QTest::newRow("list: beside the rows") << "lvList" << "beside" << "0/0";
        QTest::newRow("list: empty") << "lvList" << "empty" << "0/0";
        QTest::newRow("multi-day list: a row") << "lvTask" << "row" << "30/1";
        QTest::newRow("multi-day list: beside the rows") << "lvTask" << "beside" << "";
        QTest::newRow("multi-day list: empty") << "lvTask" << "empty" << "";
        QTest::newRow("day cards: a card") << "lbDays" << "row" << "12/1";
        QTest::newRow("day cards: beside the cards") << "lbDays" << "beside" << "0/0";
        QTest::newRow("day cards: empty") << "lbDays" << "empty" << "0/0";
        QTest::newRow("week: an entry") << "sgWeek" << "entry" << "12/1";
        QTest::newRow("week: an empty hour") << "sgWeek" << "empty cell" << "0/0";
        QTest::newRow("week: below the cells") << "sgWeek" << "beside" << "0/0";
        QTest::newRow("week: header row") << "sgWeek" << "header" << "";
        QTest::newRow("week: hour column") << "sgWeek" << "hours" << "";
        QTest::newRow("month: an entry") << "sgMonth" << "entry" << "12/1";
        QTest::newRow("month: an empty day") << "sgMonth" << "empty cell" << "0/0";
        QTest::newRow("month: beside the cells") << "sgMonth" << "beside" << "0/0";
        QTest::newRow("month: header row") << "sgMonth" << "header" << "";
    }

    // Brings the chosen view into the state the row asks for, works out a point for the place,
    // double-clicks it and compares the editors that opened with the expected text.
    void doubleClicksWhereverTheyLand()
    {
        QFETCH(QString, control);
        QFETCH(QString, place);
        QFETCH(QString, opened);
        addEntry(12, "甲", "2008-03-05 09:00:00", {"admin"});
        // Runs from March 4th to 7th, so it covers March 5th, the day shown for the day cards and
        // the multi-day list.
        addEntry(30, "展会", "2008-03-04 08:00:00", {"admin"}, 2, "2008-03-07 18:00:00");
        PersonalCalendarWindow *w = open();
        w->resize(1100, 1200);   // the week's hours leave room below them
        const bool empty = place == "empty";
        QAbstractItemView *view = w->findChild<QAbstractItemView *>(control);
        QVERIFY(view);
        if (control == "lvList") {
            w->selectPage(PersonalCalendarWindow::AnyPeriod);
            // "empty" moves the period to a year without entries, so the list is filled in the
            // usual way but finds nothing.
            w->dtpFrom->setDate(QDate(empty ? 2009 : 2008, 3, 1));
            w->dtpTo->setDate(QDate(empty ? 2009 : 2008, 3, 31));
            w->refresh();
        } else if (control == "lvTask" || control == "lbDays") {
            // March 20th lies after the end of both entries, which leaves the cards and the
            // multi-day list empty.
            const QDate day(2008, 3, empty ? 20 : 5);
            w->selectPage(PersonalCalendarWindow::Day);
            w->dtpFrom->setDate(day);
            w->dtpTo->setDate(day);
            w->refresh();
        } else if (control == "sgWeek") {
            w->setYearMonth(2008, 3);
            w->selectPage(PersonalCalendarWindow::Week);
            w->sgCanl->setCurrentCell(2, 3);
        } else {
            showMonth(w, 2008, 3);
        }
        // The new size and the refilled view must be laid out before rectangles are taken from
        // them.
        QCoreApplication::processEvents();
        // Checks the premise of the row before clicking: no rows in the model exactly when the
        // place is "empty". The grids have their header row and hence are never empty here.
        QCOMPARE(view->model()->rowCount() == 0, empty);

        // Hides the at() helper for the rest of this function.
        QPoint at;
        const auto cellRect = [view](int row, int column) {
            return view->visualRect(view->model()->index(row, column));
        };
        if (place == "row") {
            at = ListGestures::rowPoint(view, 0);
        } else if (place == "beside" && control.startsWith("sg")) {
            // The cast holds because the names starting with "sg" in the data rows are the two
            // table widgets.
            at = besideCells(w, static_cast<QTableWidget *>(view));
        } else if (place == "beside" || empty) {
            if (!empty)
                ListGestures::clickRow(view, 0);   // a row chosen before is left
            // Without a free point inside the view the click would land on a row and test
            // something else, so the row fails here.
            QVERIFY(ListGestures::hasEmptyPoint(view));
            at = ListGestures::emptyPoint(view);
        } else if (place == "entry") {
            // The entry's bar: the first line of its hour cell, or the first
            // line below the day number of its day.
            const QRect r = control == "sgWeek" ? cellRect(2, 4) : cellRect(2, 3);
            // In the week the bar starts at the top of the hour cell, so 5 pixels are enough. In
            // the month 20 pixels of day number come first, and 30 is the middle of the first
            // entry's band.
            at = QPoint(r.center().x(), r.top() + (control == "sgWeek" ? 5 : 30));
        } else if (place == "empty cell") {
            // The same index is free in both grids: Monday at 10 o'clock in the week, March 11th
            // in the month.
            at = cellRect(3, 2).center();
        } else if (place == "header") {
            // The headings are an ordinary row 0 of the grid, not a header view, so a double click
            // reaches the grid's own handling and has to be ignored there.
            at = cellRect(0, 3).center();
        } else if (place == "hours") {
            at = cellRect(5, 0).center();
        }
        QStringList editors;
        run.modal->then([&editors](QDialog *d) {
            auto *e = qobject_cast<ScheduleEntryEditor *>(d);
            editors << (e ? QString::number(e->RecordId) + "/" + QString::number(e->EditMode) : d->objectName());
            return 2;
        });
        ListGestures::doubleClickAt(view->viewport(), at);
        // Where nothing opens, the queued answer is never used. It is removed so that it cannot
        // answer some later dialog.
        run.modal->steps.clear();
        QCOMPARE(editors.join(','), opened);
        // A double click that opened no existing entry must also leave no row selected, even when
        // a row was clicked just before. The two grids are exempt.
        if (control != "sgWeek" && control != "sgMonth" && !opened.startsWith("12") && !opened.startsWith("30"))
            QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());
    }

    void navigationKeepsWithinTheYears()
    {
        PersonalCalendarWindow *w = open();
        w->selectPage(PersonalCalendarWindow::Month);
        // The years stop at 2050, where the lunar tables end: beyond them
        // the calendar would print made-up lunar dates.
        const struct { const char *typed; int year; } typed[] = {{"", 2005}, {"3000", 2050}, {"1800", 1910}};
        // An empty box falls back to 2005, and years outside the range are moved to its nearest
        // end, 1910 or 2050.
        for (const auto &t : typed) {
            w->edtYear->setText(t.typed);
            QTest::keyClick(w->edtYear, Qt::Key_Return);
            QCOMPARE(w->year(), t.year);
        }
        // Starts from 1910, left by the last typed value. At the lower end the button for the
        // previous year changes nothing; the same is then tried with the next year and the next
        // month at December 2050.
        w->btnUp->click();
        QCOMPARE(w->year(), 1910);
        w->setYearMonth(2050, 12);
        w->btnDown->click();
        QCOMPARE(w->year(), 2050);
        w->SpeedButton2->click();
        QCOMPARE(w->month(), 12);
        w->setYearMonth(2008, 1);
        // Stepping back from January has to change the year too: January 2008 becomes December
        // 2007. The step forward from December is checked the same way below.
        w->SpeedButton1->click();
        QCOMPARE(w->year(), 2007);
        QCOMPARE(w->month(), 12);
        w->setYearMonth(2008, 12);
        w->SpeedButton2->click();
        QCOMPARE(w->year(), 2009);
        QCOMPARE(w->month(), 1);
        // Letters do not go into the year box.
        w->edtYear->clear();
        // The keys are sent one by one, so just the letter is refused and the digits around it
        // remain.
        QTest::keyClicks(w->edtYear, "20a1");
        QCOMPARE(w->edtYear->text(), QString("201"));
    }

    void sharedEntryIsSeenAndDeletedByTheColleague_data()
    {
        QTest::addColumn<int>("readOnly");
        QTest::newRow("open to change") << 0;
        // The read-only mark guards changes, not deleting.
        QTest::newRow("read-only") << 1;
    }

    void sharedEntryIsSeenAndDeletedByTheColleague()
    {
        QFETCH(int, readOnly);
        // admin shares an entry with 张三 through the editor.
        {
            // The editor lives in its own block and is gone before the login changes, so the entry
            // is saved as admin's.
            ScheduleEntryEditor e;
            e.show();
            e.presetStart(QDate(2008, 3, 5), QTime(14, 0));
            e.edtTitle->setEditText("季度总结");
            e.edtExecer->setText("admin,张三");
            QVERIFY(e.btnOKClick());
            // The UPDATE below addresses the entry by this id, so it is checked first.
            QCOMPARE(e.RecordId, 101);
        }
        // Set directly in the table after saving, so the same steps serve both rows of data.
        LookupFixture::exec("UPDATE tCanc SET bReadOnly=:r WHERE sID=101", {{"r", readOnly}});
        // The login changes before the window is opened, so the calendar is filled for 张三 from the
        // start.
        NoteFixture::loginAs(10, "张三");
        PersonalCalendarWindow *w = open();
        w->selectPage(PersonalCalendarWindow::AnyPeriod);
        w->dtpFrom->setDate(QDate(2008, 3, 1));
        w->dtpTo->setDate(QDate(2008, 3, 31));
        w->btnRefresh->click();
        QCOMPARE(listTexts(w->lvList), QStringList{"季度总结"});
        // Names admin, who saved the entry, and not the colleague who is looking at it.
        QCOMPARE(w->lvList->topLevelItem(0)->text(3), QString("admin"));
        w->lvList->setCurrentItem(w->lvList->topLevelItem(0));
        // Empties the log of messages, so the text checked below must come from this deletion.
        run.env->dialogs.clear();
        w->deleteSelected(w->lvList);
        QCOMPARE(count("tCanc"), 0);
        // Deleting removes the entry for everyone it was shared with: the rows that tie it to its
        // users go along with it.
        QCOMPARE(count("tCancUsers"), 0);
        QCOMPARE(w->lvList->topLevelItemCount(), 0);
        QCOMPARE(run.env->dialogs.lastText(), QString("已经删除！"));
        // Nothing chosen: nothing to delete.
        w->lvList->clearSelection();
        w->deleteSelected(w->lvList);
        QCOMPARE(run.env->dialogs.lastText(), QString("请先选择需要删除的记录！"));
    }

    void arrangementsAreDraggedOutAndRecoloured()
    {
        PersonalCalendarWindow *w = open();
        w->selectPage(PersonalCalendarWindow::Arrangements);
        ArrangementPage *page = w->arrangementPage;
        // The year has to be set before chooseRange(), which works out the quarter's dates from
        // it.
        page->RangeYear = 2008;
        page->chooseRange(ArrangementLayout::Q2);
        QCOMPARE(page->btnRange->text(), QString("第二季度"));
        QCOMPARE(w->dtpFrom->date(), QDate(2008, 4, 1));
        QCOMPARE(w->dtpTo->date(), QDate(2008, 6, 30));
        // A header row and one row for each of the three months.
        QCOMPARE(page->sgYear->rowCount(), 4);
        QCOMPARE(cell(page->sgYear, 1, 0), QString("四月"));
        // Each month starts in the column of its weekday, Sunday being column 1. April 1st 2008 is
        // a Tuesday and so stands in column 3.
        QCOMPARE(cell(page->sgYear, 1, 3), QString("1"));

        // A drag from April 20th to May 11th: three weeks in category 5.
        QDate start;
        QDate end;
        // The dialog runs inside dragBetween(), so start and end are still in scope when the
        // lambda writes to them by reference.
        run.modal->then([&](QDialog *d) {
            auto *e = qobject_cast<ScheduleEntryEditor *>(d);
            if (!e)
                return 0;
            e->show();
            start = e->dtpDate->date();
            // For an arrangement the second field holds the last day, so its date is read and not
            // its time.
            end = e->dtpTime->date();
            e->edtTitle->setEditText("展会筹备");
            e->cbType->setCurrentIndex(5);
            // Accepts only if saving worked, so a refused entry does not pass for a stored one.
            return e->btnOKClick() ? 1 : 0;
        });
        // Rows are months and columns are weekday positions. April's 1st is in column 3, so column
        // 22 is the 20th; May's 1st is in column 5, so column 15 is the 11th.
        page->dragBetween(1, 22, 2, 15);
        QCOMPARE(start, QDate(2008, 4, 20));
        QCOMPARE(end, QDate(2008, 5, 11));
        QCOMPARE(SqlQuery::scalar("SELECT cType FROM tCanc WHERE sID=101").toInt(), 5);
        // A bar cannot run over the end of a month's row, so the arrangement is split: April 20th
        // to 30th and May 1st to 11th, 11 days each with both ends counted.
        QCOMPARE(page->bars().size(), 2);
        QCOMPARE(page->bars().at(0).days, 11);
        QCOMPARE(page->bars().at(1).days, 11);
        QVERIFY(page->barWidgets().at(0)->styleSheet().contains(page->colours().colour(5).name()));

        // An arrangement stored with a category outside 0..15 is drawn in
        // the default colour.
        addEntry(50, "旧数据", "2008-06-01 00:00:00", {"admin"}, 42, "2008-06-03 00:00:00");
        // The entry was written straight to the table, so the page shows it only after a refresh.
        // Its June bar comes after those of April and May, at index 2.
        w->btnRefresh->click();
        QCOMPARE(page->bars().size(), 3);
        QVERIFY(page->barWidgets().at(2)->styleSheet().contains(ColourCategories::defaultColour().name()));

        // A double click on the legend recolours the bars of the category;
        // a second click on its cell edits the caption, stored as typed
        // when Enter takes the focus back to the legend.
        w->activateWindow();
        // Keyboard focus moves only within the active window, and closing the caption editor below
        // depends on that move.
        QVERIFY(QTest::qWaitForWindowActive(w));
        answerColour(*run.modal, QColor(10, 200, 30));
        ListGestures::doubleClickAt(page->sgColor->viewport(), legendCell(page, 5));
        QVERIFY(page->barWidgets().at(0)->styleSheet().contains(QColor(10, 200, 30).name()));
        // The colour is stored with blue in the high byte and red in the low one: 30, 200 and 10
        // are 0x1E, 0xC8 and 0x0A.
        QCOMPARE(SqlQuery::scalar("SELECT cColor FROM tColor WHERE iID=5").toInt(), 0x1EC80A);
        // The double click made this the cell clicked last, so one more click is enough to open
        // the caption editor.
        ListGestures::clickAt(page->sgColor->viewport(), legendCell(page, 5));
        QVERIFY(page->edtClCap->isVisible());
        page->edtClCap->selectAll();
        // Replaces the selected caption. The apostrophe checks that the text reaches the table
        // whole and does not end the SQL string.
        page->edtClCap->insert("O'Brien的展会"); // as an input method commits it
        QTest::keyClick(page->edtClCap, Qt::Key_Return);
        QVERIFY(!page->edtClCap->isVisible());
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tColor WHERE iID=5").toString(), QString("O'Brien的展会"));
        w->btnRefresh->click();
        QVERIFY(page->barWidgets().at(0)->styleSheet().contains(QColor(10, 200, 30).name()));
        QVERIFY(run.env->lookAt(w, "calendar_arrangements"));

        // The next year shows its own month lengths.
        page->chooseRange(ArrangementLayout::Q1);
        // 2008 is a leap year, so February, in row 2 of the first quarter, has a 29th.
        QCOMPARE(cell(page->sgYear, 2, ArrangementLayout::dayColumn(2008, 2, 29)), QString("29"));
        page->SpeedButton5->click();
        QCOMPARE(page->RangeYear, 2009);
        QCOMPARE(cell(page->sgYear, 2, ArrangementLayout::dayColumn(2009, 2, 28)), QString("28"));
        // The column after February 28th must be blank in 2009; a 29 left over from the year
        // before would show up here.
        QCOMPARE(cell(page->sgYear, 2, ArrangementLayout::dayColumn(2009, 2, 28) + 1), QString());
    }

    // The legend: a double click on a cell opens the colour dialog, whose
    // OK recolours that category; a click on the cell clicked last opens
    // the caption editor over it, a click on another cell does not.
    void legendClicks_data()
    {
        // Each step is a gesture and a category, such as "double 13". In the last two columns -1
        // means that nothing is recoloured or edited.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<int>("recoloured");
        QTest::addColumn<int>("edited");
        // A default QColor is invalid, which answerColour() takes as Cancel.
        const QColor none, green(10, 200, 30);
        QTest::newRow("double click, first row") << QStringList{"double 5"} << green << 5 << -1;
        QTest::newRow("double click, second row") << QStringList{"double 13"} << green << 13 << -1;
        QTest::newRow("colour dialog cancelled") << QStringList{"double 5"} << none << -1 << -1;
        QTest::newRow("the same cell twice") << QStringList{"click 2", "click 2"} << none << -1 << 2;
        QTest::newRow("second row, twice") << QStringList{"click 9", "click 9"} << none << -1 << 9;
        QTest::newRow("another cell") << QStringList{"click 2", "click 3"} << none << -1 << -1;
    }

    // Plays the clicks and then checks all 16 categories, so a colour stored under a wrong
    // category is noticed as well.
    void legendClicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QColor, chosen);
        QFETCH(int, recoloured);
        QFETCH(int, edited);
        PersonalCalendarWindow *w = open();
        w->selectPage(PersonalCalendarWindow::Arrangements);
        // The positions of the legend's cells are needed next, and they are settled only once the
        // window has been shown.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ArrangementPage *page = w->arrangementPage;
        QList<int> before;
        for (int c = 0; c < 16; ++c)
            before << SqlQuery::scalar("SELECT cColor FROM tColor WHERE iID=:c", {{"c", c}}).toInt();
        answerColour(*run.modal, chosen);
        for (const QString &click : std::as_const(clicks)) {
            // section(' ', 1) is the part after the blank, so "double 13" gives 13. The local name
            // hides the cell() helper inside the loop.
            const QPoint cell = legendCell(page, click.section(' ', 1).toInt());
            if (click.startsWith("double"))
                ListGestures::doubleClickAt(page->sgColor->viewport(), cell);
            else
                ListGestures::clickAt(page->sgColor->viewport(), cell);
        }
        for (int c = 0; c < 16; ++c) {
            const int colour = SqlQuery::scalar("SELECT cColor FROM tColor WHERE iID=:c", {{"c", c}}).toInt();
            // With recoloured at -1 no category matches, and all must still have the colour read
            // before the clicks.
            QCOMPARE(colour, c == recoloured ? 0x1EC80A : before.at(c));
        }
        QCOMPARE(page->edtClCap->isVisible(), edited >= 0);
        if (edited >= 0) {
            const QRect r = page->sgColor->visualItemRect(page->sgColor->item(edited / 8, edited % 8));
            // Both positions are compared without mapping, so the editor has to be placed in the
            // viewport's coordinates, exactly over the cell.
            QCOMPARE(page->edtClCap->geometry().topLeft(), r.topLeft());
            QCOMPARE(page->edtClCap->text(), page->colours().name(edited));
        }
    }

    // Every text beside a lunar date names that date's lunar year: the day
    // page's caption and the work desk's date line; the month's caption
    // names the stem and animal of the year it shows.
    void lunarYearOfTheDateShown_data() { LunarYearCases::addRows(); }
    void lunarYearOfTheDateShown()
    {
        QFETCH(QDate, day);
        QFETCH(QString, dayYear);
        QFETCH(QString, monthYear);
        // The two parts are joined without a separator, so dayYear must bring its own trailing
        // blank.
        const QString lunar = dayYear + LunarCalendar::SolarTermText(day);
        QString caption;
        PersonalCalendarWindow::DateCaptionText(0, caption, day);
        // The leading blank in the comparison makes the lunar part start at a word of its own and
        // not in the middle of a longer one.
        QVERIFY2(caption.endsWith(QLatin1Char(' ') + lunar), qPrintable(caption));
        const QString line = WorkDeskWindow::dateLine(day);
        QVERIFY2(line.endsWith(QLatin1Char(' ') + lunar), qPrintable(line));
        PersonalCalendarWindow *w = open();
        w->selectPage(PersonalCalendarWindow::Day);
        w->dtpFrom->setDate(day);
        w->dtpTo->setDate(day);
        w->refresh();
        QVERIFY2(w->Label5->text().endsWith(QLatin1Char(' ') + lunar), qPrintable(w->Label5->text()));
        // The month has its own expected text because one Gregorian month can hold days of two
        // lunar years.
        showMonth(w, day.year(), day.month());
        QVERIFY2(w->lblYearMonth->text().endsWith(QLatin1Char(' ') + monthYear), qPrintable(w->lblYearMonth->text()));
    }

    void dateCaptionForTheWorkDesk()
    {
        const QDate day(2023, 1, 22);
        // A recognisable start value shows that variant 2 leaves the string alone, while variants
        // 0 and 1 replace it and do not append.
        QString text = "unchanged";
        PersonalCalendarWindow::DateCaptionText(2, text, day);
        QCOMPARE(text, QString("unchanged"));
        PersonalCalendarWindow::DateCaptionText(0, text, day);
        QCOMPARE(text, QString("2023年1月22日 星期日 癸卯 兔年 正月初一"));
        // Variant 1 has the same parts as variant 0, but puts a carriage return before the lunar
        // year. The blank after the weekday stays.
        PersonalCalendarWindow::DateCaptionText(1, text, day);
        QCOMPARE(text, QString("2023年1月22日 星期日 \r癸卯 兔年 正月初一"));
    }

    void openedFromTheModuleTreeOnce()
    {
        // Makes sure that no tab of this module is left from before, as the check after opening
        // would otherwise prove nothing.
        const int before = ModuleWindowTabs::indexOf("5005");
        QCOMPARE(before, -1);
        ModuleDispatcher().open(
            {.ParentId = 0, .UserId = session().LoginUserId, .UserName = session().CurrentUserName, .ModuleNo = 5005});
        QVERIFY(ModuleWindowTabs::indexOf("5005") >= 0);
        ModuleDispatcher().open(
            {.ParentId = 0, .UserId = session().LoginUserId, .UserName = session().CurrentUserName, .ModuleNo = 5005});
        // The dispatcher creates the window, not open(), so it has to be searched for. A single
        // result shows that the second call reused the first window.
        const QList<PersonalCalendarWindow *> windows = findCalendars();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->windowTitle(), QString("日程安排"));
        // cleanup() knows just m_window, so this window is deleted by hand.
        delete windows.first();
        session().OpenWindowList.removeAll("5005"); // the main window's tabs would have done it
    }

    void pagesAtTwiceTheFontSize()
    {
        addEntry(1, "晨会", at(Clock::today(), "09:00:00"), {"admin"});
        const QFont normal = QApplication::font();
        QFont big = normal;
        big.setPointSizeF(normal.pointSizeF() * 2);
        // Set before the window is created, so that its layout is built with the large font from
        // the start.
        QApplication::setFont(big);
        PersonalCalendarWindow *w = open();
        for (int page : {0, 1, 2, 3, 4}) {
            w->selectPage(page);
            QVERIFY(run.env->lookAt(w, QString("calendar_big_%1").arg(page)));
        }
        // The font belongs to the whole application and would otherwise carry over into the tests
        // that follow.
        QApplication::setFont(normal);
    }
};

// Creates a QApplication, which the widgets need, and runs the test slots. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
