#pragma once
#include "customerownership.h"
#include "developmentlists.h"

#include <QWidget>
#include <moduleform.h>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class AllocationPage;
class ContactEntryPanel;
class CustomerGrid;
class CustomerSummaryFrame;
class TeamStatisticsPage;

// "前期客户开发" (module 4980): salesmen take customers into development,
// contact them one after another (each contact a business contact), plan
// the next contact, release them to the shared pool and convert them to the
// workbench's stages; the manager's team statistics and allocation are its
// other two pages.
class CustomerDevelopmentWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit CustomerDevelopmentWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    // A stage page: its grid, search field and the last list it loaded.
    struct StagePage
    {
        DevelopmentLists::Page page;
        CustomerGrid *grid = nullptr;
        QLineEdit *search = nullptr;
        DevelopmentLists::Request last;
    };
    StagePage &stage(DevelopmentLists::Page page) { return m_pages[page]; }

    // Commands (public for tests).
    void loadPage(DevelopmentLists::Page page, int filter = DevelopmentLists::NoFilter, bool searching = false);
    void reloadPage(DevelopmentLists::Page page);
    void takeCurrent(DevelopmentLists::Page page);
    void releaseCurrent(DevelopmentLists::Page page);
    void convertCurrentStage();
    void editCurrent(DevelopmentLists::Page page);
    void showCurrentCustomer();
    void saveContact();
    void showWonCustomer();

    QTabWidget *PCtrl_Main, *PCtrl_MyCustDev, *Pctl_KHKF, *Pctl_CJKH;
    QTabBar *TabC_MyKHKF_FL;
    QToolButton *SBtn_Select, *SBtn_FreeCust_KFKH, *SBtn_KFKF_ZHJD;
    ContactEntryPanel *Entry;
    QTreeWidget *LV_Business, *LV_CJKH_Busin, *LV_MemoExtra2, *LV_MemoExtra;
    QPlainTextEdit *Memo_Business, *Memo_CJKH_Busin;
    QWidget *Pnl_Summary;
    CustomerSummaryFrame *FrameDeveloping, *FrameReserve, *FrameWon;
    TeamStatisticsPage *TeamPage;
    AllocationPage *AllocationTab;

private:
    QWidget *buildStagePage(DevelopmentLists::Page page);
    QWidget *buildDevelopingSide();
    QWidget *buildWonSide();
    // A page of a customer's contact records with the memo of the chosen one.
    QTreeWidget *addRecordsPage(QTabWidget *pages, const QString &name, QPlainTextEdit **memo);
    void loadRecords(QTreeWidget *list, int customerId, QTabWidget *pages, int pageIndex);
    bool written(CustomerOwnership::Outcome outcome, const CustomerGrid *grid);
    StagePage m_pages[4];
};
