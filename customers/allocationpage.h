#pragma once
#include <QListWidget>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QToolButton;
class QTreeWidget;
class CustomerGrid;

// The target list of the allocation page: it takes drops of customers
// from the selection list, only while two or more are selected there.
class AllocationTargetList : public QListWidget
{
    Q_OBJECT
public:
    explicit AllocationTargetList(QWidget *parent = nullptr);
    QTreeWidget *source = nullptr;
    bool acceptsDragFrom(QObject *from) const;

signals:
    void droppedOn(QListWidgetItem *item);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// "客户资源分配": a manager filters customers by development stage and
// allocation state, collects them in a selection list and hands them to a
// salesman or to the shared pool, or moves them to a workbench stage.
class AllocationPage : public QWidget
{
    Q_OBJECT
public:
    explicit AllocationPage(QWidget *parent = nullptr);

    void loadList(bool searching);
    void loadTargets();
    void addCurrent();
    void addAll();
    void removeSelected();
    void allocate();
    void convertStage();
    // A drop of the selected customers onto a target.
    void dropOnTarget(QListWidgetItem *target);
    QList<int> selectedIds() const;

    QLineEdit *Edit_seacrhFPKH;
    QToolButton *SBtn_seacrhFPKH;
    QComboBox *CBB_CustFp_ZTJD;
    QTabBar *TabCtl_CustFp;
    QLabel *Lbl_CustFP_tit01;
    QToolButton *SpeedButton20;  // "刷新"
    CustomerGrid *DBGrid_CustFP;
    QTreeWidget *LV_CustFP_DXZ;
    QToolButton *SpeedButton18, *SpeedButton24, *SpeedButton32;  // "全选", "反选", "清空"
    QToolButton *SBtn_CustFP_DGXZ, *SBtn_CustFP_QBXZ, *SBtn_CustFP_DGQX, *SBtn_CustFP_QBQX;
    QToolButton *SBtn_CustFP_ZXFP, *SpeedButton6;
    QLabel *LBl_SelDFPUSer;
    AllocationTargetList *LV_CustFP_User;

private:
    void appendRow(int gridRow);
    void paintRows();
    bool writeOrTell(bool ok);
    void removeItems(const QList<class QTreeWidgetItem *> &items);
};
