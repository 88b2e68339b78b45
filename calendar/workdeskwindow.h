#pragma once
#include "worktree.h"

#include <QDate>
#include <QWidget>
#include <moduleform.h>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The work desk "我的工作台" (4970): the user's start page for a day. A
// month calendar chooses the day; beside it the user's business contacts
// of that day, and on two pages the reminder trees of his own work and of
// the whole team, whose rows open their records and whose "浏览更多" nodes
// open the lists. It writes nothing but its auto-open setting.
class WorkDeskWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit WorkDeskWindow(QWidget *parent = nullptr);
    ~WorkDeskWindow() override;

    QDate selectedDate() const { return m_day; }
    bool followsToday() const { return m_followToday; }

    // The commands of the window's buttons (tests call them too).
    void refresh();
    void previousMonth();
    void nextMonth();
    void backToToday();
    // A click on a day of the calendar.
    void chooseDay(const QDate &day);
    void LoadBusinessGrid(const QDate &day);
    void BuildMyWorkTree(const QDate &day);
    void BuildTeamWorkTree(const QDate &day);
    // Opens what the selected node of the tree stands for.
    void openNode(QTreeWidget *tree);
    void newBusiness();
    void editBusiness();
    // The contact id of a grid row, -1 when the row holds none.
    int businessId(int row) const;

    // The date line of a day: long date, weekday, lunar year and solar term.
    static QString dateLine(const QDate &day);

    QToolButton *Sbtn_Close = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QLabel *Lbl_TayYl = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *chk_AutoRemind = nullptr;
    QCalendarWidget *Calendar_Main = nullptr;
    QToolButton *SBtn_PreMonth = nullptr;
    QToolButton *SBtn_NextMonth = nullptr;
    QToolButton *Sbtn_CalendarToady = nullptr;
    QLabel *Lbl_Today = nullptr;
    QLabel *Lbl_BusTit = nullptr;
    QToolButton *Sbtn_NewBusiness = nullptr;
    QToolButton *Sbtn_EditBusiness = nullptr;
    QTableWidget *SG_BusIness = nullptr;
    QTabWidget *Pctrl_Work = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *Pctrl_Work_Teamwork = nullptr;
    QTreeWidget *TV_MyWork = nullptr;
    QTreeWidget *TV_TeamWork = nullptr;
    QMenu *PmN_TV = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void fillTree(QTreeWidget *tree, const QList<WorkTree::Group> &groups);
    void pageChanged(int page);
    void setCalendarDate(const QDate &day);
    bool mayManageBusiness() const;
    int businessModule() const;
    void openModule(int module, int recordId, int showMode);

    QDate m_day;
    bool m_followToday = true;
    bool m_quiet = false;   // the calendar is moved by the window itself
    bool m_shown = false;
};
