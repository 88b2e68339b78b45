#pragma once
#include "relatedcards.h"
#include "relatedmemo.h"
#include "relatedtabs.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class RelatedCardDelegate;
class ListWindowHost;
struct BuiltQuery;

// The panel of tabs under the module list: the current record's memo and
// attachments, and per related module a grid (or cards) of its rows.
class RelatedRecordsPanel : public QWidget
{
    Q_OBJECT
public:
    // listView is the window's list view, from which a row may be dragged
    // onto the attachments; statusPanel shows the panel's hints (may be null).
    RelatedRecordsPanel(ListWindowHost *window, QTreeWidget *listView, QLabel *statusPanel, QWidget *parent);

    // The tab table for the window's module (personal views and the
    // product module have their own lists).
    void LoadRelatedTabs();
    void setTabs(const QList<RelatedTab> &tabs);
    const QList<RelatedTab> &tabs() const { return m_tabs; }
    int currentTab() const;
    void setCurrentTab(int t);

    // Fills the panel for the current record and tab.
    void ShowRelatedPanel(bool keepColumns);
    void OpenRelatedRecords(const QString &table, int mode, int id, const QString &linkText, const QString &searchText);
    void OpenPartnerProductLines(int id, int tabModule);
    void OpenProductRelatedRecords(int id, int tabModule);
    void LoadContactCards(int id);
    void LoadPersonCards(int id);
    bool SaveContactMemo();
    // Commands.
    void AddRecord();
    void EditRecord();
    void OpenCard(int cardId);
    void ToggleView(bool cards);
    void OpenAttachment();
    void SaveAttachmentAs();

    int rowCount() const;
    QString cell(int row, const QString &column) const;
    int rowId(int row) const;
    RelatedMemo Memo;

    // Controls (object names as the users' documentation calls them).
    QTabBar *TabCtr_CenterBottom = nullptr, *TabCtr_CenterBottom2 = nullptr, *TabCtrl_BotForDBBtC = nullptr;
    QToolButton *Sbtn_Refresh = nullptr, *Sbtn_New = nullptr, *Sbtn_Edit = nullptr, *Sbtn_Print = nullptr,
                *SBtn_PMN_Extra_ViewChange = nullptr, *SBtn_SearchExtra = nullptr;
    QWidget *Pnl_CenterBottomLeft = nullptr;
    QComboBox *CbB_ListTitleFieldSetExtra = nullptr, *CbB_ListTitleTextSetExtra = nullptr;
    QLineEdit *Edt_SearchExtra = nullptr;
    QStackedWidget *Nb_CenterBottom = nullptr;
    QTabWidget *PC_Memo = nullptr;
    QPlainTextEdit *Memo_CenterBottom = nullptr;
    QTreeWidget *lvAtt = nullptr;
    QTableView *DBGrid_CenterBottom = nullptr;
    QWidget *Pnl_Memo_DBG_CrB_Extra = nullptr;
    QLabel *LBl_Tit_Memo_DBG_CrB = nullptr, *LBl_Tit_Memo_DBG_CrB2 = nullptr;
    QPlainTextEdit *Memo_DBG_CrB_Extra = nullptr;
    QListWidget *lbDays = nullptr;
    QMenu *PMN_Extra = nullptr, *PMN_Memo_DBG_CrB_Extra = nullptr, *pmAtt = nullptr;
    QAction *PMN_Extra_New = nullptr, *PMN_Extra_Edit = nullptr, *PMN_Extra_Refresh = nullptr,
            *PMN_Extra_ViewChange = nullptr, *PMN_Extra_Print = nullptr, *PMN_Memo_DBG_CrB_Extra_refreshBus = nullptr,
            *PMN_Memo_DBG_CrB_Extra_saveBus = nullptr, *pmAtt_Open = nullptr, *pmAtt_SaveAs = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *buildToolbar();
    QWidget *buildMemoPage();
    QWidget *buildGridPage();
    void tabChanged(int t);
    void refresh();
    void setCommands(bool refresh, bool add, bool edit);
    // "您没有被授予" + what + "[" + the tab's caption + "]记录的权限" and the way to the right.
    void refuseWithoutRight(int tab, const QString &what) const;
    // Whether the window is a personal view whose tabs open their records
    // without the tab's new or edit right.
    bool opensDirectly() const;
    void setNewCaption(int tabModule);
    void loadColumns(int moduleNo, int rightsIndex);
    bool fill(const BuiltQuery &q);
    void closeRows();
    void showSideMemo(int row);
    void status(const QString &text);
    void showCards(bool contacts, int id);
    void fillCards(bool read, const QList<RelatedCards::Card> &cards);
    void measureCards();
    void layoutCards();
    int tabModule() const;
    bool cardsTab() const;
    QString rightsTextOf(int t) const;
    bool ensureRights(int t);

    ListWindowHost *w;
    QTreeWidget *m_listView;
    QLabel *m_statusPanel;
    QList<RelatedTab> m_tabs;
    QStandardItemModel *m_rows = nullptr;
    QStringList m_columnNames;       // the grid's columns
    QList<QVariantMap> m_records;    // every column of every row read (lower-case names)
    int m_id = -1;
    RelatedCardDelegate *m_cardDelegate = nullptr;
    QSize m_leastCard;               // what the largest card's contents need
};
