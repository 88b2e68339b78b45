#pragma once
#include "dispatchmonth.h"

#include <QDialog>
#include <moduleform.h>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "服务调度管理 - 自动优选功能已启动": sends service staff to the month's
// accepted orders. Beside the orders still to assign it shows the staff by
// day; picking an order chooses the least loaded person free that day
// (DispatchMonth), which "确定分配" confirms or a click on another day cell
// overrides.
class DispatchBoard : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit DispatchBoard(QWidget *parent = nullptr);

    // The rights of the service orders for the user's group, read at show.
    QString BoardRightsText;

    // Reads grid and list of the shown month again.
    void refresh();
    // Picks the order of the unassigned list's row and makes the choice.
    void chooseFor(int listRow);
    // A day cell becomes the pending day and staff.
    void chooseCell(int row, int column);
    // "确定分配"; true when the order was assigned.
    bool assignPending();
    void previousMonth();
    void nextMonth();
    // Opens the pending order in the editor on the current cell's staff
    // and day ("编辑服务单", a double-click on the grid).
    void editOnCell();
    // Opens an order of the list or a card in the editor.
    void editOrder(int orderId, bool card);
    void newOrder();

    int pendingOrderId() const { return m_orderId; }
    const DispatchMonth &month() const { return m_month; }

    QSpinBox *SEdt_Year = nullptr;
    QSpinBox *SEdt_Month = nullptr;
    QToolButton *SBtn_MonthPre = nullptr;
    QToolButton *SBtn_MonthNext = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *SBtn_NewSer = nullptr;
    QToolButton *SBtn_NewServiceBook = nullptr;
    QCheckBox *CHB_ShowUnAll = nullptr;
    QTreeWidget *LV_ServiceList = nullptr;
    QLabel *Lbl_selectSerDateText = nullptr;
    QLabel *Lbl_selectSerDate = nullptr;
    QLabel *Lbl_EmService = nullptr;
    QLabel *Lbl_Cust = nullptr;
    QLabel *Lbl_SerName = nullptr;
    QToolButton *SBtn_SerFP = nullptr;
    QLabel *Lbl_SaveInfo = nullptr;
    QTableWidget *SG_EmServiceList = nullptr;
    QWidget *Pnl_Bottom = nullptr;
    QListWidget *lbDays = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void clearPending();
    void fillGrid();
    void fillList();
    void listDayBookings(const QString &staff, const QDate &day);
    // Runs the service order editor on the order; with a valid booking the
    // board's staff and day replace the order's. True when it was saved.
    bool runEditor(int orderId, const QString &staff, const QDateTime &booking);
    // Takes an assigned order off the list.
    void dropOrder(int orderId);
    QDate pendingDay() const;
    // The day of a day column in the month the grid shows; invalid for the
    // name columns.
    QDate shownDay(int column) const;
    bool allowed(int position) const;

    DispatchMonth m_month;
    QList<DispatchMonth::Order> m_orders;
    int m_orderId = -1;
    bool m_shown = false;
};
