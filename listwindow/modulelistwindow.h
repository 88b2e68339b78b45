#pragma once
#include "listcolumncatalogue.h"
#include "listpagereader.h"
#include "listpager.h"
#include "listquerybuilder.h"
#include "liststatistics.h"
#include "listwindowhost.h"
#include "modulerightscache.h"
#include "personfilter.h"
#include "quickviewranges.h"
#include "turnsizedslice.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QShortcut;
class QTimer;
#include <listcommand.h>
#include <moduleform.h>
#include <modulelistsetup.h>

struct ModuleTraits;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QEvent;
class QIcon;
class ListIconView;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ListRowsModel;
class FrozenColumnsView;
class CombinedSearchSwitch;
class ListCalendarPane;
class HeatAnalysisBar;
class ListAppearancePane;
class ListPrintExport;
class DockedPane;
class ListStatisticsPane;
class RelatedRecordsPanel;
class RecordOverviewPane;

// The generic module list window: lists, searches, pages, counts and
// manages the records of any module from its catalogue rows.
class ModuleListWindow : public QWidget, public ModuleForm, public ModuleListForm, public ListWindowHost
{
    Q_OBJECT
public:
    explicit ModuleListWindow(QWidget *parent = nullptr);
    ~ModuleListWindow() override;

    void setListSetup(const ModuleListSetup &setup) override;

    // Roles handed over by the dispatcher (or an embedding host).
    QString TableName, DeleteTable, SortNoField, ModuleFilter, IdColumn, KeyColumn, OrderSuffix;
    QVariantMap FilterParams;
    int FilterMode = 0;
    QString TopicField, ModuleCaption, OperatorName;
    int ModuleIcon = 0;
    QString ColumnList = QStringLiteral("*");

    // State of the window.
    enum DisplayMode {
        DbGrid = ListDisplay::DbGrid,
        StringGrid = ListDisplay::StringGrid,
        ListView = ListDisplay::ListView,
        Statistics = ListDisplay::Statistics
    };
    QString DateField = QStringLiteral("DDATE");
    int StatGrouping = 0;
    QString HeatCondition;
    QColor StripeColor;
    bool TitleSortToggle = true;
    int SearchMode = 0;   // 0 category tree, 1 search bar, 2 topic, 3 calendar
    QStringList CategoryCodes;
    ModuleRightsCache RightsCache;
    ListPager Pager;

    // Runs what the window does when it is first shown (called by showEvent;
    // public for hosts and tests that drive the window without showing it).
    void FormShow();
    void LoadModuleRights(int moduleNo, int index) override;
    bool LoadColumnCatalogue(int moduleNo, int rightsIndex);
    void SetupGridColumns(int mode);
    void ReloadColumns(bool keepTree);
    void BuildColumnList() override;
    void FillLookupCombo(QComboBox *combo, int typeId);
    QString ReadSetting(const QString &name) const override;
    void WriteSetting(const QString &name, const QString &value) override;

    // The list query: returns the number of matching rows, 0 when it could
    // not be counted, -1 when it stopped before running.
    // Whether the window still counts its list, reads its ladder or its
    // statistics between its events.
    bool readingAhead() const;
    // Whether the keys of a search are being found between events: its
    // page is shown once they are.
    bool searching() const;
    // Whether a page far into a large list waits for the list's ladder, or
    // the last page for the count, read between the window's events; Esc
    // stops the wait.
    bool placeWaiting() const { return m_placeWaiting; }
    void CancelPlaceWait();
    // The reader of the list's pages; its limits of counting in slices and
    // of the ladder are set on it.
    ListPageReader &pageReader() { return m_pages; }
    int RunListQuery(const ListCondition &condition, int displayMode, int filterMode, int grouping,
                     const QString &dateField);
    void RefreshList(int reason);
    void InitialLoad();

    // Commands.
    void SetDisplayStyle(int mode);
    void PageFirst();
    void PagePrevious();
    void PageNext();
    void PageLast();
    void FilterByCategory();
    void QuickSearch();
    void CalendarRange(int kind);   // 0 today, 1 this week, 2 this month
    void ShowTopic(const QString &field, const QString &value);
    void NewRecord();
    void OpenRecord();
    void DeleteSelected(bool confirm);
    void MoveSelectedToCategory(QTreeWidgetItem *node);
    void SortByColumn(int column);   // DB-grid title click
    void SortListView(QTreeWidget *view, int column);   // list-view header click
    // Commands of the column list in the settings panel.
    void CheckAllColumns(bool invert);
    void MoveColumnEntry(int step);   // -1 up, 1 down

    // Filters and layout (the list's side panes).
    void OpenCombinedSearch();
    bool SaveColumnSettings(int kind);   // 0 order, 1 visibility, 2 width; false when not saved
    void SaveAllColumnSettings();
    void CaptureColumnWidths();
    void ApplyColourScheme(int scheme);
    void SetIconView(bool on);
    bool iconViewShown() const;
    void ArrangeLeftPanel();
    void BuildQuickViews();
    // Lists the chosen quick view; false when none that lists is chosen (a
    // group node lists nothing).
    bool ShowQuickView();
    // The records added in the span (by their entry date).
    void ShowNewRecords(QuickViewRanges::Span span);
    bool LoadTopicValues(const QString &column);
    void ShowTopicValue(QTreeWidgetItem *item);
    void ChooseTopicField(QTreeWidgetItem *item);
    void LeftTabChanged(int tab);
    void ToggleSearchBar();
    void CloseSearchBar();
    void RelatedTreeClicked(bool on);
    void RelatedDateClicked(bool on);
    void CalendarDay(const QDate &day);
    void PersonFilterClicked(bool on);
    // The person filter of a name (empty clears it), without a picker.
    void SetPerson(const QString &name);
    void ToggleHeatAnalysis();
    void RefreshCustomCategories();
    PersonFilter Persons;

    int displayMode() const override;
    int currentRecordId() const override;
    void rereadRecords(bool allShown) override;
    QString presetCategory() const override;
    QList<int> selectedListIds() const;
    // The ids and first-column texts of the selected rows of the list view.
    void selectedRows(QStringList *ids, QStringList *names) const;
    QString printCaption() const override;
    ListQueryInput queryInput(const ListCondition &condition, int displayMode, int filterMode, int grouping,
                              const QString &dateField) const;
    ListRowsModel *rowsModel() const override { return m_rowsModel; }
    // The columns ticked in the settings panel, in their order.
    QList<ListColumn> checkedColumns() const override;
    // Print and export of the list (commands, "打印" tab).
    ListPrintExport *Printing = nullptr;

    static QString listViewHint(QTreeWidget *view, QTreeWidgetItem *item);
    // What the module's feature declared of the list (sums, owners...).
    const ModuleTraits &traits() const;

    // The rest of what the panes read through ListWindowHost.
    QWidget *hostWidget() override { return this; }
    int moduleNo() const override { return ModuleNo; }
    int requestedModuleNo() const override { return RequestedModuleNo; }
    QString rightsText() const override { return RightsText; }
    QString tableName() const override { return TableName; }
    QString keyColumn() const override { return KeyColumn; }
    QString moduleCaption() const override { return ModuleCaption; }
    ModuleRightsCache &rightsCache() override { return RightsCache; }
    QColor stripeColor() const override { return StripeColor; }
    void setStatGrouping(int grouping) override { StatGrouping = grouping; }
    QList<RelatedTab> relatedTabs() const override;
    void overviewFollow(int id) override;

    // The statistics tab (switch, counting, period, table commands).
    void SwitchListOrChart(int tab);
    void RefreshStatistics() override;
    void ApplyStatisticsGrouping() override;
    void ApplyStatisticsPeriod() override;
    void PrintStatisticsTable();
    void ExportStatisticsTable();
    ListStatisticsPane *StatisticsPane = nullptr;
    // The related records of the current row below the list, and the
    // record overview ("综合视图").
    RelatedRecordsPanel *RelatedPanel = nullptr;
    RecordOverviewPane *Overview = nullptr;
    void ShowRelatedPanel(bool keepColumns);
    // Lays the window out for the record overview and back.
    void enterOverviewLayout(bool on) override;
    // The tools menu's module entries.
    void RunOtherTool(int Mode);
    void PrintSalesEnvelopes();
    // Mode 0 opens a mail to the record, mode 1 only returns its address.
    void MailRecord(int Id, const QString &Table, QString &Address, int Mode, int ModuleNo);
    void MailSelected();
    void ReassignCustomers();
    void ImportFromExcel();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildUi();
    QWidget *buildSearchBar();
    QWidget *buildLeftPanel();
    QWidget *buildCentre();
    QWidget *buildRightPanel();
    void buildMenus();
    void buildCategoryTree();
    // The condition of a category node: the records whose code begins with
    // the node's code.
    ListCondition categoryCondition(const QTreeWidgetItem *node) const;
    void applyModuleSwitch();
    bool currentCondition(const QString &refusalTitle, ListCondition &c);
    bool runPaged(const QString &refusalTitle, const std::function<bool()> &move);
    // mayWait: a page that needs the list's ladder first may wait for it
    // between the window's events (shown when it is read).
    bool loadPage(const ListQueryInput &in, int total, const QList<int> &scanned, bool mayWait = true);
    void fillStatistics(const ListQueryBuilder &b, const ListCondition &c);
    ListStatistics::Options statisticsReport(const ListQueryBuilder &builder, const ListCondition &c) const;
    // Shows the statistics report (its chart and count when complete). The
    // first kept rows of the table are drawn already and stay as they are:
    // a table of thousands of days is not drawn anew at each slice.
    void showStatistics(const ListStatistics &stats, bool complete, qsizetype kept = 0);
    // Reads and shows the next slice of the days of statistics being read
    // between events; true while more remain.
    bool statisticsSlice();
    void setPrintCaption(const QString &firstLine);
    // The print caption box's whole text. The box lays its text out as it
    // is set, which costs a filter about a millisecond of its turn: while the
    // box is hidden (the settings panel closed) the text waits and goes in
    // when the box is shown or the caption read.
    void setCaptionText(const QString &text);
    void fillCaptionBox() const;
    void openEditor(int recordId);
    bool deleteRows(const QList<int> &ids, QStringList *blockedFiles);
    void stripeChanged();
    void stripeColumnList();
    int storedStyle() const;   // -1 when the stored value names no style
    // The hints of the view's rows from the row from on.
    void showHints(QTreeWidget *view, int from = 0);
    void markSalesBill(QTreeWidgetItem *item, const QList<ListColumn> &cols, const QVector<QVariant> &row);
    QString conditionCaption() const;
    QString rightsRefusal(const QString &what) const;
    // False (after a message) when the module's table does not exist.
    bool checkModuleColumns();
    bool anyColumnShown() const;   // a column of the settings list is ticked
    // The filters' part of building the window, show and the list input.
    QWidget *buildStatisticsPage(QWidget *parent);
    void fillStatisticsInput(ListQueryInput &in) const;
    void statisticsOptions(ListStatistics::Options &o) const;
    void showStatisticsChart(const QList<ListStatistics::Row> &rows, const QString &title);
    void buildRelatedPanel();
    void currentRecordChanged();
    bool m_relatedPending = false;
    int m_recordAtPress = 0;   // the current record when a press began in a display
    QList<QPointer<QWidget>> m_overviewHidden;   // settings shown again after the overview
    QWidget *buildCalendarPage();
    void buildFilterMenus(QMenu *tools, QMenu *search, QMenu *print);
    void connectFilterPanes();
    void showFilters();
    void applyFilterSwitch();
    void fillFilterInput(ListQueryInput &in) const;
    void reportHeat(const ListQueryBuilder &builder);
    QSet<QString> offeredFields() const;
    QTreeWidgetItem *selectedQuickView() const;
    void clearQuickView();
    void CategoryTreeClicked();
    void CategoryTreeEntered();
    // The list's selected item, null when none.
    static QTreeWidgetItem *chosenItem(QTreeWidget *list);
    // The height of the quick views: least (50 closed, 100 with a group
    // open), or more where the font needs it to show the top rows whole.
    int quickViewHeight(int least) const;
    // The tools menu's part of building the window and of its module switch.
    void buildToolMenus(QMenu *tools);
    void applyToolSwitch();
    // Docks the window of a feature's pane entry (on) or shows the list again.
    void switchPane(const ListCommand &command, QAction *action, bool on);
    // Lists whose list-view icon setting is kept per user.
    static bool inListIcon(int moduleNo);
    // The picture of a record in the icon view.
    QIcon moduleIcon() const;

    QList<ListColumn> m_columns;
    // checkedColumns() as last worked out: every page read asks for it, and
    // it changes only with the column settings' list (or m_columns).
    mutable std::optional<QList<ListColumn>> m_checkedColumns;
    ListRowsModel *m_rowsModel = nullptr;
    int m_treeTag = 1;
    bool m_treeJustChanged = false;
    bool m_shown = false;
    bool m_sortDescending = false;   // flips before the first list-view sort
    QString m_topicValue;
    bool m_topicSelected = false;
    mutable std::optional<QString> m_pendingCaption;   // not yet in Mm_PrSetCapt
    QString m_sortColumn;            // DB-grid order, empty for the key
    ListCondition m_lastCondition;
    // The person filter of a module given by an SQL text (added to the text).
    QString m_personCondition;
    QVariantMap m_personParams;
    // The last page read, so that the next and previous pages continue from
    // its keys instead of skipping rows again.
    ListPageReader m_pages;
    // The ladder of a large list is read a slice at a time between the
    // window's events, so that a jump far into it finds it ready.
    QTimer *m_ladderTimer = nullptr;
    ListQueryInput m_ladderInput;
    int m_ladderTotal = 0;
    // A far page asked for before the ladder was read waits for it, so
    // the window never stops for the seconds a ladder of millions of rows
    // takes; the page shown before and its status come back on Esc.
    bool m_placeWaiting = false;
    bool m_lastWaiting = false;   // the last page, for the count being taken
    int m_shownPageEnd = 0;
    QString m_shownStatus;
    QShortcut *m_cancelPlace = nullptr;
    void showPlaceProgress();
    // After a change a large list shows its page at once and is counted
    // again a slice at a time between the window's events.
    QTimer *m_countTimer = nullptr;
    ListQueryInput m_countInput;
    // The keys of a large table's search found between the window's
    // events; the query then runs again and finds them kept.
    struct ScanQuery
    {
        ListCondition condition;
        int mode = 0, filterMode = 0, grouping = 0;
        QString dateField;
    };
    QTimer *m_scanTimer = nullptr;
    ListQueryInput m_scanInput;
    ScanQuery m_scanQuery;
    std::pair<bool, bool> m_scanBackEnabled{true, true};   // first and previous page, before it
    void startScan(const ListQueryInput &in, const ScanQuery &query);
    void scanStep();
    void endScan();
    void showScanProgress();
    // Statistics by day of a large table, read a slice of days at a time.
    QTimer *m_statTimer = nullptr;
    ListQueryInput m_statInput;
    std::optional<ListStatistics> m_statReport;   // the days read so far
    // The report without the last day read, which may gain times of its
    // day from the next slice (m_statOpen, folded).
    ListStatistics::Mark m_statSettled;
    std::optional<QVariantMap> m_statOpen;
    std::optional<QVariant> m_statAfter;
    TurnSizedSlice m_statSlice;
    // Every day is read and drawn: the chart and the count follow at the
    // next turn, so that the last slice and the chart share none.
    bool m_statChartLeft = false;
    void showCount(int total);
    // Ends the count of the list shown: kept by its slices or taken now.
    void settleCount();

public:
    // Controls (object names as the users' documentation calls them).
    QToolBar *TBar_Main = nullptr;
    QToolButton *TBtn_Close = nullptr, *TBtn_ReFresh = nullptr, *TBtn_New = nullptr, *TBtn_Edit = nullptr,
                *TBtn_Delet = nullptr, *TBtn_Search = nullptr, *TBtn_Tools = nullptr, *TBtn_Print = nullptr,
                *TBtn_Export = nullptr, *TBtn_Inport = nullptr, *TBtn_T_Cust_EmChange = nullptr,
                *SBtn_Close = nullptr;
    QTabWidget *TabC_ListOrChart = nullptr;
    QWidget *Pnl_SearchList = nullptr;
    QComboBox *CbB_ListTitleTextSet = nullptr, *CbB_ListTitleFieldSet = nullptr, *CbB_SearchTxt = nullptr;
    QRadioButton *RBtn_SearchM = nullptr, *RBtn_SearchJ = nullptr;
    QToolButton *SBtn_ListSearch = nullptr, *SBtn_ListSearch_Close = nullptr, *SBtn_ListSearch_stat = nullptr;
    QCheckBox *ChB_RelSortNoSearch = nullptr, *ChB_RelDateSearch = nullptr;
    QLabel *Img_ChB_RelDateSearch = nullptr;   // shows while the list keeps to the calendar's dates
    QLabel *Lbl_sMyMultiSql = nullptr;
    QWidget *Pnl_Left = nullptr, *Pnl_LeftTop2 = nullptr;
    QLabel *Llb_MySQSortNo = nullptr, *Lbl_LeftTop_GL_Emsale = nullptr, *Img_ExtraGL = nullptr;
    QCheckBox *Chb_ExtraGL = nullptr;
    QTabWidget *PC_LeftTop = nullptr;
    QTreeWidget *TV_Left_Usally = nullptr, *TV_Left = nullptr, *LV_Left = nullptr, *LV_TopicName = nullptr;
    QDateEdit *DTP_beginCal = nullptr, *DTP_EndCal = nullptr;
    QComboBox *CBB_MyDateCust = nullptr;
    QLabel *Lbl_Today = nullptr;
    QWidget *Pnl_CenterTop = nullptr;
    QToolButton *SBtn_PageListFirst = nullptr, *SBtn_PageListPre = nullptr, *SBtn_PageListNext = nullptr,
                *SBtn_PageListEnd = nullptr, *SBtn_LV_Icon = nullptr;
    QStackedWidget *Nb_ListView = nullptr;   // the list view's rows: report rows or icons
    ListIconView *LV_Icons = nullptr;
    QCheckBox *CHB_ShowLVHit = nullptr;
    QStackedWidget *Nb_Main = nullptr;
    QTableView *DB_Main = nullptr;
    QTableWidget *SG_Main = nullptr;
    FrozenColumnsView *SG_MainFixed = nullptr;   // the fixed left columns of SG_Main
    QTreeWidget *LV_Main = nullptr, *LV_Report = nullptr;
    QLabel *Lbl_ChartTitle = nullptr;
    QWidget *Pnl_CenterBottom = nullptr;
    QWidget *Pnl_Right = nullptr;
    QTreeWidget *LV_ListTitleSet = nullptr;
    QSpinBox *SEdt_PageListCount = nullptr, *SEdt_ContCols = nullptr;
    QPlainTextEdit *Mm_PrSetCapt = nullptr;
    QList<QToolButton *> ColumnListButtons;   // 全选, 反选, 上移, 下移, 关闭设置
    QStatusBar *SB_Main = nullptr;
    QList<QLabel *> StatusPanels;
    QMenuBar *MainMenu = nullptr;
    QMenu *PMN_MainList = nullptr;
    QAction *MM_LVS_DB = nullptr, *MM_LVS_SG = nullptr, *MM_LVS_LV = nullptr, *MMN_T_XSMS_LV = nullptr,
            *MMN_T_XSMS_SG = nullptr, *MMN_T_XSMS_DB = nullptr, *MMN_T_Inport = nullptr,
            *MMN_Delete_cancel = nullptr, *MMN_Delete_ok = nullptr, *MMN_S_SingleSear = nullptr,
            *MMN_S_MultSear = nullptr, *MMN_T_Stat = nullptr, *MMN_StViZh = nullptr, *N6 = nullptr;
    QAction *MMN_T_BySlef = nullptr, *MMN_T_BySlef2 = nullptr, *PMN_T_PrintSalebillLetter = nullptr,
            *PMN_MainList_ExtraTl1 = nullptr, *PMN_T_Cust_EmChange = nullptr;
    // The features' own tools menu entries (ListCommands), with their actions.
    QList<QPair<ListCommand, QAction *>> m_featureCommands;
    // The spare panel where a feature's window is docked in place of the list.
    DockedPane *Pnl_Form_MyOther = nullptr;
    QAction *PMN_MainList_New = nullptr, *PMN_MainList_Edit = nullptr, *PMN_MainList_Del = nullptr;
    CombinedSearchSwitch *CombinedSearch = nullptr;
    ListCalendarPane *CalendarPane = nullptr;
    HeatAnalysisBar *Pnl_CustAnasi = nullptr;
    ListAppearancePane *AppearancePane = nullptr;
    QMenu *PMN_TV_Left = nullptr;
    QAction *MMN_T_Set = nullptr, *MMN_T_RDFX = nullptr, *MMN_T_SetTV_Left_SetSort = nullptr,
            *PMN_MainList_SetSaveWidthSet = nullptr, *PMN_MainList_MultSearch = nullptr;
    int LastPageMarker() const { return Pager.marker(); }
    int MatchingRows = 0;   // the tag of "末页": rows of the last count; -1 while counting
};
