#pragma once
#include "phonesalesdesk.h"
#include "workreview.h"

#include <QSet>
#include <QWidget>
#include <moduleform.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CategoryComboBox;
class CustomerGrid;
class OptionalDateEdit;

// "我的客户电话销售工作台" (module 6122): a salesman works through his
// customers by telephone. The work review looks back over a period; the
// customer resources take customers from the pool or his own into
// screening; the telephone contact shows one customer at a time above the
// five stage lists, records each call with one click and moves on.
class PhoneSalesWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit PhoneSalesWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    static inline const QString DefaultCategoryKey = QStringLiteral("qvdhxs_mrsort");

    // Window state.
    int CurrentCustomerId = 0;
    int EditedContactId = 0;
    int LinkedQuoteId = -1;
    QString LinkedQuoteNo;
    PhoneSalesDesk::CategoryRight CategoryRight;

    // ---- customer resources ----
    void loadResources();
    void searchCustomers();
    void showResources(const PhoneSalesDesk::ResourceQuery &query);
    void pickCurrent();
    void pickAll();
    void unpickSelected();
    void takePicked();
    // ---- stage lists ----
    void loadStageList(int page);
    QTreeWidget *stageList(int page) const { return m_stageLists.value(page); }
    void releaseSelectedToPool();
    void saveDefaultCategory();
    // ---- contact panel ----
    // False when the customer could not be read or the user kept the
    // panel's unsaved edits.
    bool loadCustomer(int customerId);
    void stageListClicked(int page);
    void stepCustomer(bool forward);
    bool saveContact();
    void saveNextCall();
    void convertStage();
    void changeCategory();
    void openShortcut(int which);
    void loadPhrases();
    void takePhrase();
    // ---- work review ----
    void loadContactRecords();
    void loadContactedCustomers();
    void setReviewPeriod(int bar, WorkReview::Period period);
    void appendSkeleton();
    void loadJournal();
    void saveJournal();
    bool contactedToday(int customerId) const { return m_contactedToday.contains(customerId); }

    // Controls (names of the original form, found by tests).
    QTabWidget *PCtrl_MyCrmCall, *Pctrl_TodayWorkNot, *PCtrl_BotCust;
    // Work review.
    QDateEdit *DTP_LXJJ_From, *DTP_LXJJ_To, *DTP_YLXKH_From, *DTP_YLXKH_To, *DTP_WorkNote;
    QToolButton *SBtn_LXJJ_TV_Day, *SBtn_LXJJ_TV_Week, *SBtn_LXJJ_TV_Mon, *SBtn_RefreshTodayBuss, *SBtn_OpenBusin;
    QToolButton *SBtn_YLXKH_TV_Day, *SBtn_YLXKH_TV_Week, *SBtn_YLXKH_TV_Month, *SBtn_Refresh_ToayOkBusCust;
    QTreeWidget *LV_CJKH_Busin, *LV_TodayLinkCust;
    QPlainTextEdit *Memo_Busin, *Memo_LinkCust, *Memo_MyWorkNote;
    QToolButton *Label33, *SBtn_SaveWorkNote, *SBtn_Yesterday, *SBtn_Tomorrow, *SBtn_HistoryNotes;
    // Customer resources.
    QRadioButton *RB_KHZY_Share, *RB_KHZY_Mine;
    QToolButton *SBtn_KHZY_Refresh, *SBtn_CustFP_DGXZ, *SBtn_CustFP_DGQX, *SBtn_CustFP_QBXZ, *SBtn_CustFP_QBQX,
        *SBtn_KhZy_DoLink;
    CustomerGrid *DBGrid_CusInfo;
    QTreeWidget *LV_CustFP_DXZ;
    // Telephone contact.
    QLineEdit *Edit_SearCust;
    QToolButton *BitBtn_SearchCust;
    QLineEdit *Edt_sRelCustom, *Edt_sRelCuLm, *Edt_sPhone, *Edt_sFax, *Edt_sEmail, *Edt_sWeb, *Edt_CustDate;
    QComboBox *Cbb_sOringal, *Edt_CustZTJD;
    CategoryComboBox *CBB_CustSortSavBus, *CBB_Sort_DSX;
    QComboBox *Cbb_BusSort;   // hidden: the business-contact categories
    OptionalDateEdit *DTP_dCustBegDateNext;
    QPlainTextEdit *Cbb_sMemoCust, *Memo_LXNR;
    QLabel *Lbl_TodayLinked, *Lbl_NextDays, *Lbl_NextTitle, *Lbl_DSX_Count, *Lbl_RightWarning;
    QTreeWidget *LV_CustBusList, *LV_LXCYY;
    QWidget *Pnl_CYY;
    QToolButton *Lbl_Sel_BusCYY, *SBtn_SelCYY, *SBtn_CalCYY, *SBtn_RefreshCYY, *SBtn_SetBUsCYY, *SpeedButton2;
    QToolButton *SBtn_PreCust, *SBtn_NextCust, *RzBitBtn16, *BitBtn_Cust_ChangeKHJD, *SBtn_CustSortSavBus,
        *BitBtn_ChangeCustSort, *RzBitBtn10, *BitBtn_Bjd, *BitBtn_NewSalesBill, *RzBitBtn12, *SBtn_Dial, *SBtn_Fax;
    QPushButton *BitBtn_SaveLXNR;
    QToolButton *SBtn_Refresh_CustTodayBusi, *SBtn_RefreshMRCust, *SBtn_Sort_DSX, *SBtn_SaveMRCustSort, *SpeedButton1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildReviewTab();
    QWidget *buildResourcesTab();
    QWidget *buildContactTab();
    QWidget *buildPanel();
    QWidget *buildStagePages();
    void fillStageRow(QTreeWidgetItem *item, int page, const RowSet &rows, qsizetype r);
    void markContactedRows();
    void setContactMark(QTreeWidgetItem *item, bool called) const;
    void showNextCallDays(bool colourTitle);
    void loadHistory();
    void showTodayLabel();
    int rowCustomer(int page, const QTreeWidgetItem *item) const;
    void appendContactedCustomer();
    // textOnly: only the contact text is at stake (the next call date stays).
    bool askAboutUnsavedEdits(bool textOnly = false);
    bool unsavedText() const;
    // A click in the history on line (none: beside the lines); false when
    // the user kept the unsaved text.
    bool historyClicked(QTreeWidgetItem *line);
    void resetLinkedQuote();
    void showScreeningPosition();
    QString currentStageText() const;
    QList<QTreeWidget *> m_stageLists;
    QSet<int> m_contactedToday;
    QDate m_loadedNextCall;
    // The text a clicked history line put into the contact text: not the
    // user's unsaved typing.
    QString m_lineText;
    bool m_created = false;
};
