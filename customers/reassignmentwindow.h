#pragma once
#include <sqlcondition.h>
#include "ownerreassignment.h"

#include <QDialog>
#include <QTreeWidget>
#include <moduleform.h>
#include <partnerselectionform.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

// The user list of the quick allocation: it takes drops of customers from
// the quick list only.
class ReassignmentUserList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ReassignmentUserList(QWidget *parent = nullptr);
    QTreeWidget *source = nullptr;

signals:
    void droppedOn(QTreeWidgetItem *user);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// "客户资源调度-业务或客服人员变更": the manager decides who looks after which
// partner: picked partners one by one, quick lists of customers dragged
// onto a user, the hand-over of everything a departing user held, and the
// shared pool. The opener hands the module (6061, 6066, 7002), the partner
// ids and names to preload and the quick list to show (OpenMode).
class ReassignmentWindow : public QDialog, public ModuleForm, public PartnerSelectionForm
{
    Q_OBJECT
public:
    explicit ReassignmentWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    static inline const QString ProtectionKey = QStringLiteral("qvkhdd_bhq");

    // Commands (public for tests).
    void appendPartners(const QList<int> &ids, const QStringList &names);
    void pickPartners();
    void pickByCombinedQuery();
    void loadCombined(const SqlCondition &condition);
    void pickSalesman();
    void pickServicePerson();
    void saveChanges();
    void releasePicked();
    void loadQuickList(int mode);
    void loadUsers();
    void dropOnUser(QTreeWidgetItem *user);
    void releaseSelected();
    void loadPool();
    void pickLeaver();
    void pickSuccessor();
    void handOver();

    OwnerReassignment reassignment() const { return m_reassign; }
    int QuickListMode = 0;

    QTabWidget *PCtrl_Main;
    // Page 0.
    QTreeWidget *LV_SelCust;
    QToolButton *SBtn_SelCust, *Sbtn_mutilsearch, *SBtn_empty_SelCust, *SBtn_SelEmSale, *SBtn_sWritePeople, *SBtn_Save,
        *SBtn_YWYBG_sfkh;
    QCheckBox *CHb_ChangeEm, *Chb_ChangWriter;
    QLineEdit *Edt_EmSale, *Edt_WritePeople;
    QList<QLabel *> StepsChange;
    // Page 1.
    QToolButton *SBtn_KS_Cust_UnLink, *SBtn_KS_Cust_UnFp, *SBtn_KS_Cust_GBHQ, *SBtn_KS_Cust_Share, *Sbtn_Ks_refresh,
        *SBtn_SelectAllTitle_SF, *SBtn_UnSelectAllTitle_SF, *SBtn_ShareCust;
    QSpinBox *SEdt_KS_baohuqi;
    QTreeWidget *LV_KS_CustList;
    ReassignmentUserList *LV_KS_Emsales;
    QCheckBox *Chb_showAll_sysuse;
    QLabel *Lbl_KS_User, *Lbl_KS_Count;
    // Page 2.
    QToolButton *SBtn_YWJJ_YWY, *SBtn_YWJJ_kFY, *SpeedButton3, *SBtn_LZJJ_okback;
    QLabel *Lbl_Leaver, *Lbl_Successor;
    QCheckBox *Chb_LZ_YW, *Chb_LZ_KF;
    QWidget *Pnl_LZ_Done;
    QList<QLabel *> StepsHandOver;
    // Page 3.
    QTreeWidget *LV_CustShare;
    QToolButton *Sbtn_refreshShare;
    QLabel *Lbl_ShareCount;

private:
    QWidget *buildChangePage();
    QWidget *buildQuickPage();
    QWidget *buildHandOverPage();
    QWidget *buildPoolPage();
    QTreeWidget *makeCustomerList(const QString &name);
    void fillCustomerList(QTreeWidget *list, const RowSet &rows);
    void showStep(const QList<QLabel *> &steps, int step);
    QList<QTreeWidgetItem *> tickedRows() const;
    void setName(QCheckBox *box, QLineEdit *edit, const QString &name);
    void pickPerson(QCheckBox *box, QLineEdit *edit);
    void pickHandOverPerson(QLabel *label, int step);
    void pageChanged(int page);
    QStringList namesOf(const QList<int> &ids) const;

    OwnerReassignment m_reassign{6061};
    bool m_shown = false;
};
