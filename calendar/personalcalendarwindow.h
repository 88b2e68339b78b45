#pragma once
#include "calendarframe.h"
#include "scheduleentry.h"

class ArrangementPage;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The personal calendar "日程安排" of module 5005: the user's schedule by
// week and hour, by month, as arrangements over months, as a list of any
// period and as the cards of one day, with the multi-day arrangements of
// the shown days in the left panel.
class PersonalCalendarWindow : public CalendarFrame
{
    Q_OBJECT
public:
    enum Page { Week, Month, Arrangements, AnyPeriod, Day };

    explicit PersonalCalendarWindow(QWidget *parent = nullptr);

    // The work desk's date line: Mode 0 the long date, weekday, lunar year
    // and lunar day; Mode 1 the same with the lunar part on a second line;
    // any other Mode leaves Text as it is.
    static void DateCaptionText(int Mode, QString &Text, const QDate &Date);

    // The steps of the window (controls call them; tests may too).
    void LoadMultiDayList();
    void deleteSelected(QTreeWidget *list);
    void openEntry(int id);
    void newEntry() override;
    void newArrangement(const QDate &start, const QDate &end);

    QTreeWidget *lvTask = nullptr;
    QTreeWidget *lvList = nullptr;
    ArrangementPage *arrangementPage = nullptr;
    QWidget *anySheet = nullptr;
    QMenu *lvListMenu = nullptr;
    QMenu *lvTaskMenu = nullptr;
    QLabel *gsUser = nullptr;

protected:
    PageRole pageRole(int page) const override;
    QString pageCaptions() const override;
    void loadPage(int page) override;
    void pageEntered(int page) override;
    CalendarPainting::Card cardOf(const QString &itemText, bool selected) const override;
    QPixmap lineIcon(const QString &line) const override;
    void openLine(const QString &line) override;

private:
    void loadSingleDays(int page);
    void loadMonth();
    void loadDay();
    bool runEditor(class ScheduleEntryEditor *editor);
    QTreeWidgetItem *listItem(const ScheduleEntry &e) const;
};
