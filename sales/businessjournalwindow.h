#pragma once
#include <QWidget>
#include <moduleform.h>

#include "businessjournalstore.h"
#include "journalcontactreview.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class CategoryComboBox;

// The business journal "业务日志" (6089; the my-journal view 6090): a module
// window where salesmen write daily to yearly reports and the person they
// name approves them. On the left the period's entries (calendar, period,
// type filter, search, salesman filter); on the right the entry with its
// approval, and the tab "联系回顾" that reviews the period's business
// contacts by company and copies them into the entry as a text table.
class BusinessJournalWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit BusinessJournalWindow(QWidget *parent = nullptr);
    ~BusinessJournalWindow() override;

    void rolesApplied() override;

    // The window's commands (buttons call them; tests may too).
    void NewRecordDefaults();
    bool LoadRecord(int Id);
    int ListJournals(int Mode);          // 0 the period, 1 the search; the rows listed
    void FillTypeFilter();
    void MakeJournalTitle(int Mode);     // 1 always, 0 only a blank subject
    void ShowSelectedJournal();
    bool saveClicked();
    bool approveClicked();
    void newClicked();
    bool deleteClicked();                // "确定删除" of the journal list
    void searchClicked();
    void setSalesmanFilter(bool on);
    void setPeriod(const QDate &begin, const QDate &end);
    void refresh();
    // The contact review ("联系回顾").
    void ListContacts();
    void addContact();
    void editContact();
    void openContactRow();               // double-click
    bool deleteContact();                // "确定删除" of the review
    bool importContacts();               // "导入日志"

    QString JournalOwner;                // the "my" or salesman filter's user; empty: all
    QString ContactOwner;
    QString ContactRightsText;
    QString GrantedCategoryCode;
    // The contact categories the review of all journals lists (empty: all).
    QString ContactCategoryCode;
    bool ContactCategoryGranted = false;

    QCalendarWidget *Calendar_Main = nullptr;
    QToolButton *SBtn_PreMonth = nullptr;
    QToolButton *SBtn_NextMonth = nullptr;
    QToolButton *Sbtn_CalendarToady = nullptr;
    QToolButton *SBtn_ChartStatWeek = nullptr;
    QToolButton *SBtn_ChartStatMonth = nullptr;
    QToolButton *Sbtn_Refresh = nullptr;
    QLabel *Lbl_Today = nullptr;
    QDateEdit *DTP_begin = nullptr;
    QDateEdit *DTP_End = nullptr;
    QComboBox *CBB_FilterbyType = nullptr;
    QComboBox *CbB_SearchTxt = nullptr;
    QToolButton *SBtn_ListSearch = nullptr;
    QCheckBox *CHB_ReDate = nullptr;
    QWidget *Pnl_ExtraGL = nullptr;
    QCheckBox *Chb_ExtraGL = nullptr;
    QLabel *Lbl_LeftTop_GL_Emsale = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QToolButton *SBtn_ListDel = nullptr;
    QTreeWidget *lvAtt = nullptr;
    QMenu *pmAtt = nullptr;

    QTabWidget *PageControl_Right = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SBtn_Save = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *SBtn_ShowSname = nullptr;
    QSpinBox *SpEdt_FontSize = nullptr;
    QCheckBox *CHB_AutoMsgRmd = nullptr;
    QWidget *Pnl_Top_YWRZ = nullptr;
    QComboBox *Cbb_sType = nullptr;
    CategoryComboBox *Cbb_sSortName = nullptr;
    QToolButton *Sbtn_sSortName = nullptr;
    QLabel *Lbl_ID = nullptr;
    QLabel *Lbl_sSortNo = nullptr;
    QLineEdit *Edt_sNo = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QComboBox *Edt_sConfLm = nullptr;
    QToolButton *Sbtn_sConfLm = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLabel *Igm_sHabitus_W = nullptr;
    QLabel *Igm_sHabitus_Y = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *Cbb_sConfirm2 = nullptr;
    QToolButton *Sbtn_sConfirm = nullptr;
    QPlainTextEdit *Cbb_sConfirm = nullptr;
    QDateEdit *DTP_dConf = nullptr;
    QLabel *Label_psnr = nullptr;
    QToolButton *Sbtn_SaveConf = nullptr;

    QWidget *Pnl_BusTool = nullptr;
    QToolButton *SBtn_BusList_Add = nullptr;
    QToolButton *SBtn_BusList_Edit = nullptr;
    QToolButton *SBtn_BusList_Delete = nullptr;
    QToolButton *SBtn_ExportToMyNote = nullptr;
    QLabel *Lbl_BusTit = nullptr;
    QTableWidget *SG_BusIness = nullptr;
    CategoryComboBox *Cbb_sSortName_business = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLeft(QWidget *panel);
    void buildEditor(QWidget *page);
    void buildReview(QWidget *page);
    void fillCategories();
    void showState(const QString &state);
    void lockApprover(bool locked);
    void enableApproval(bool on);
    void countApprovalText();
    void fillList(const QList<BusinessJournalStore::Row> &rows);
    BusinessJournalStore::Filter filter() const;
    void setCategoryFromCode(const QString &code, const QString &name);
    int currentContactRow() const;
    void openContactEditor(int contactId, int customerId, const QString &rights);
    int contactModule() const;
    bool myJournal() const;
    bool saveGiven() const;

    QList<JournalContactReview::Row> m_review;
    bool m_shown = false;
    int m_sortColumn = 0;
    bool m_ascending = false;
};
