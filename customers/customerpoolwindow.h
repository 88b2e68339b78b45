#pragma once
#include <QDialog>
#include <moduleform.h>
#include <partnerselectionform.h>

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CategoryComboBox;

// "我的客户单位 之 共享客户池(团队共享客户)": a salesman takes customers from
// the shared pool into his own, and watches his own customers that were
// never contacted or not within the alert period, releasing them to the
// pool or planning a contact. The opener's mode is the list of the alert
// page: -1 never contacted, -3 past the alert period, 0 the customers handed
// over (or, with none, the pool).
class CustomerPoolWindow : public QDialog, public ModuleForm, public PartnerSelectionForm
{
    Q_OBJECT
public:
    explicit CustomerPoolWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    // The alert page's list: -1, -3, or 0 for the customers handed over.
    int ListKind = -1;

    // Commands (public for tests).
    void loadPool();
    void loadAlertList(int kind);
    void takeTicked();
    void releaseTicked();
    // Plans the ticked rows' next contact (tomorrow or today); the pool
    // page takes them first. "Now" then opens the user's customers and
    // closes the window when a row was ticked.
    void remind(bool poolPage, bool now);

    QTabWidget *PCtrl_Main;
    QTreeWidget *LV_CustShare, *LV_KS_CustList;
    QToolButton *Sbtn_refreshShare, *Sbtn_CustShare_lock, *SBtn_TXLX_ShareCust, *SBtn_TXLX_JT_ShareCust;
    QCheckBox *CHB_ZY_sSortName;
    CategoryComboBox *Cbb_sSortName_CustShare;
    QToolButton *Label3, *Label5;
    QSpinBox *SEdt_KS_baohuqi;
    QToolButton *Sbtn_Ks_refresh, *SBtn_SF_MyCust, *SBtn_SelectAllTitle_SF, *SBtn_UnSelectAllTitle_SF, *SBtn_TXLX_MyCust,
        *SBtn_TXLX_JT_MyCust;
    QLabel *Lbl_Count;

private:
    QTreeWidget *makeList(const QString &name);
    void fillList(QTreeWidget *list, int kind);
    QList<QTreeWidgetItem *> ticked(QTreeWidget *list) const;
    void markChanged(QTreeWidgetItem *item);
    void storeCategoryChoice();
};
