#pragma once
#include "recordactivities.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ListWindowHost;

// "综合视图": the current record's fields in the column list and its
// related activities from today on and before today, in place of the list.
class RecordOverviewPane : public QWidget
{
    Q_OBJECT
public:
    // The record's fields are shown in titleList, the window's column list.
    RecordOverviewPane(ListWindowHost *window, QTreeWidget *titleList, QWidget *parent);

    // Opens the overview for the current record; false when there is no
    // record or no related tab.
    bool MMN_StViZhClick();
    void leave();                 // "返回"
    bool isOpen() const { return m_open; }
    // Refreshes the overview for another record (the list's current one).
    void showRecord(int id);

    void LoadOverviewFields(QTreeWidget *titleList, const QString &table, int moduleNo, int id);
    void LoadActivityLists(QTreeWidget *list, int moduleNo, RecordActivities::Direction direction, int id, const QDate &date);
    // Keeps the first count items (0: as many as fit at 14 pixels each).
    static void TrimListItems(QTreeWidget *list, int count);
    void openActivity(QTreeWidgetItem *item);

    QWidget *Pnl_ShowinfoT = nullptr;
    QLabel *Lbl_infoshowsNo = nullptr, *Lbl_infoshowsName = nullptr, *Lbl_infoshowsSortName = nullptr,
           *Img_ModImg = nullptr;
    QTreeWidget *LV_showinfoClat = nullptr, *LV_showinfoCbef = nullptr;
    QToolButton *SpeedButton1 = nullptr;

private:
    QTreeWidget *activityList(const QString &title, const char *name, QWidget *parent);

    ListWindowHost *w;
    QTreeWidget *m_titleList;
    bool m_open = false;
    int m_style = 0;
    int m_id = 0;
};
