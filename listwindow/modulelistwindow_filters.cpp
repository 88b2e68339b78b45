// The list window's filters and layout: combined search, column settings and
// appearance, quick views, topics, the search bar, the calendar tab, the
// person filter and the heat analysis. The logic lives in widget-free
// classes; this file wires their panes into the window.
#include "modulelistwindow.h"
#include <clock.h>
#include <recordpicker.h>

#include "columnlayoutstore.h"
#include "combinedsearchswitch.h"
#include "heatanalysis.h"
#include "heatanalysisbar.h"
#include "listappearancepane.h"
#include "listcalendarpane.h"
#include "listiconview.h"
#include "listprintexport.h"
#include "listprinttab.h"
#include "listrowsmodel.h"
#include "liststatisticspane.h"
#include "listtopics.h"
#include "quickviewranges.h"
#include <clickwatcher.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <lookupcombofill.h>
#include <loginuserpicker.h>

namespace {
// Roles on column 0 of the side lists: FilterKeyRole carries the key by which SaveColumnSettings
// identifies a column entry, QuickCodeRole the code that ShowQuickView turns into an action.
constexpr int FilterKeyRole = Qt::UserRole;
constexpr int QuickCodeRole = Qt::UserRole + 2;

// The text starts with a line break because it is appended straight to a quick view's label, which
// puts the operator and the day on a second caption line.
QString printFoot(const QString &operatorName)
{
    return QStringLiteral("\n制表人:") + operatorName + QStringLiteral("  制表日期:")
           + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// ---------------------------------------------------------------- building

QWidget *ModuleListWindow::buildCalendarPage()
{
    // The window's own pointers are aliases of the pane's widgets, so this has to run before any
    // method that goes through CBB_MyDateCust or CalendarPane, such as connectFilterPanes. The
    // pane is created without a parent; whoever places the returned page gives it one.
    CalendarPane = new ListCalendarPane;
    Lbl_Today = CalendarPane->Lbl_Today;
    DTP_beginCal = CalendarPane->DTP_beginCal;
    DTP_EndCal = CalendarPane->DTP_EndCal;
    CBB_MyDateCust = CalendarPane->CBB_MyDateCust;
    return CalendarPane;
}

void ModuleListWindow::buildFilterMenus(QMenu *tools, QMenu *search, QMenu *print)
{
    Q_UNUSED(search);
    Q_UNUSED(print);   // its "打印设置" comes with the print entries
    // Each entry goes in before this same action, so the entries end up in the order they are
    // created: columns, categories, heat analysis.
    QAction *before = MMN_T_Inport;
    const auto toolEntry = [&](const char *name, const QString &text) {
        auto *a = new QAction(text, tools);
        a->setObjectName(QLatin1String(name));
        tools->insertAction(before, a);
        return a;
    };
    MMN_T_Set = toolEntry("MMN_T_Set", QStringLiteral("列头显示项目"));
    MMN_T_SetTV_Left_SetSort = toolEntry("MMN_T_SetTV_Left_SetSort", QStringLiteral("自定义分类（左导航）"));
    MMN_T_RDFX = toolEntry("MMN_T_RDFX", QStringLiteral("热度分析(支持决策)"));
    // Stays hidden until applyFilterSwitch finds that the requested module offers the heat
    // analysis.
    MMN_T_RDFX->setVisible(false);
    PMN_MainList_SetSaveWidthSet = PMN_MainList->addAction(QStringLiteral("保存当前列头显示宽度"));
    PMN_MainList_SetSaveWidthSet->setObjectName(QStringLiteral("PMN_MainList_SetSaveWidthSet"));

    PMN_TV_Left = new QMenu(this);
    PMN_TV_Left->setObjectName(QStringLiteral("PMN_TV_Left"));
    QAction *setSort = PMN_TV_Left->addAction(QStringLiteral("设置自定义分类"));
    setSort->setObjectName(QStringLiteral("PMN_TV_Left_SetSort"));
    QAction *refreshSort = PMN_TV_Left->addAction(QStringLiteral("刷新自定义分类"));
    refreshSort->setObjectName(QStringLiteral("PMN_TV_Left_RefreshSort"));

    connect(MMN_T_Set, &QAction::triggered, this, [this] {
        // isHidden tells of the explicit hide alone, so the toggle works even while a parent of
        // the panel is not on screen.
        Pnl_Right->setVisible(Pnl_Right->isHidden());
        // The column settings alone: the print settings stay out of the way
        // until the print menu asks for them.
        if (!Pnl_Right->isHidden() && Printing && Printing->TabS_Print)
            Printing->TabS_Print->hide();
        // The panel opens wide enough for its column list.
        auto *split = qobject_cast<QSplitter *>(Pnl_Right->parentWidget());
        // Widens a panel that is narrower than 200 pixels and leaves a width the user has dragged
        // beyond that as it is. At 120 pixels, for example, the panel goes to 320 and take is 200.
        if (split && !Pnl_Right->isHidden() && split->sizes().value(split->indexOf(Pnl_Right)) < 200) {
            QList<int> sizes = split->sizes();
            const int i = split->indexOf(Pnl_Right);
            const int take = 320 - sizes.at(i);
            sizes[i] = 320;
            sizes[1] = std::max(200, sizes.at(1) - take);
            split->setSizes(sizes);
        }
    });
    connect(MMN_T_RDFX, &QAction::triggered, this, &ModuleListWindow::ToggleHeatAnalysis);
    // The tools menu entry and the context menu entry of the category tree share one handler.
    for (QAction *a : {MMN_T_SetTV_Left_SetSort, setSort})
        connect(a, &QAction::triggered, this, [this] {
            // The lookup-list window of the category type; the combo only
            // carries the choice, which the tree does not need.
            QString prefix;
            // A throwaway combo that lives for this one call. The tree is rebuilt from the stored
            // categories afterwards, whatever was picked.
            QComboBox pick;
            LookupComboFill::fill(&pick, RequestedModuleNo, SortTypeNo, LookupFill::PickOnly, false, prefix);
            RefreshCustomCategories();
        });
    connect(refreshSort, &QAction::triggered, this, &ModuleListWindow::RefreshCustomCategories);
    for (QAction *a : {MMN_S_MultSear, PMN_MainList_MultSearch})
        connect(a, &QAction::triggered, this, &ModuleListWindow::OpenCombinedSearch);
    // Capture comes first: SaveColumnSettings reads the widths from the settings list, not from
    // the display, so without it the old widths would be saved again.
    connect(PMN_MainList_SetSaveWidthSet, &QAction::triggered, this, [this] {
        CaptureColumnWidths();
        SaveColumnSettings(ColumnLayoutStore::Width);
    });
}

void ModuleListWindow::connectFilterPanes()
{
    connect(CombinedSearch, &CombinedSearchSwitch::openRequested, this, &ModuleListWindow::OpenCombinedSearch);
    // Both links listen to clicked, which setChecked does not emit. Code that unticks a box with
    // setChecked therefore bypasses the handler, while click(), as in CloseSearchBar, runs it.
    connect(ChB_RelSortNoSearch, &QCheckBox::clicked, this, &ModuleListWindow::RelatedTreeClicked);
    connect(ChB_RelDateSearch, &QCheckBox::clicked, this, &ModuleListWindow::RelatedDateClicked);

    connect(CalendarPane, &ListCalendarPane::spanChosen, this, [this](int span) { CalendarRange(span); });
    // Runs the list again for the span now set in the pane. The caption of a ticked date link is
    // renewed first, since it names that span, and paging starts over because the old page may not
    // exist in the new result.
    connect(CalendarPane, &ListCalendarPane::refreshChosen, this, [this] {
        if (ChB_RelDateSearch->isChecked())
            ChB_RelDateSearch->setText(CalendarPane->linkCaption());
        SearchMode = 3;
        Pager.restart();
        WaitCursor wait;
        RunListQuery({QStringLiteral("sSortNo"), ListCondition::All, QString()}, displayMode(), FilterMode,
                     StatGrouping, DateField);
    });
    connect(CalendarPane, &ListCalendarPane::dayPicked, this, &ModuleListWindow::CalendarDay);
    connect(CalendarPane, &ListCalendarPane::dateFieldChanged, this, [this](const QString &f) { DateField = f; });

    // The side lists act on their chosen row wherever they are clicked.
    ClickWatcher::onClick(TV_Left_Usally, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *) { ShowQuickView(); });
    // Expanding and collapsing share one handler that fits the height of the quick views to their
    // state.
    for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed})
        connect(TV_Left_Usally, signal, this, [this](QTreeWidgetItem *) {
            int n = 0;
            // Counts the items at both levels, children of closed nodes included; a tree with
            // fewer than four keeps the height it has.
            for (QTreeWidgetItemIterator it(TV_Left_Usally); *it; ++it)
                ++n;
            if (n < 4)
                return;
            // One open top node is enough for the larger minimum of 100 pixels; with every node
            // closed the minimum is 50.
            bool open = false;
            for (int i = 0; i < TV_Left_Usally->topLevelItemCount(); ++i)
                open = open || TV_Left_Usally->topLevelItem(i)->isExpanded();
            TV_Left_Usally->setFixedHeight(quickViewHeight(open ? 100 : 50));
        });
    // The item handed over is ignored in favour of the list's selection, which may be empty after
    // a click beside the rows. ShowTopicValue and ChooseTopicField both return on a null item for
    // that reason.
    ClickWatcher::onClick(LV_TopicName, ClickWatcher::Beside::Deselect,
                          [this](QTreeWidgetItem *) { ShowTopicValue(chosenItem(LV_TopicName)); });
    LV_TopicName->header()->setSectionsClickable(true);
    connect(LV_TopicName->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { SortListView(LV_TopicName, c); });
    ClickWatcher::onClick(LV_Left, ClickWatcher::Beside::Deselect,
                          [this](QTreeWidgetItem *) { ChooseTopicField(chosenItem(LV_Left)); });
    connect(PC_LeftTop, &QTabWidget::currentChanged, this, &ModuleListWindow::LeftTabChanged);
    TV_Left->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the position arrives in viewport coordinates, so it is mapped through
    // the viewport; mapping through the tree itself would shift the menu by the frame.
    connect(TV_Left, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_TV_Left->popup(TV_Left->viewport()->mapToGlobal(p)); });
    // Listens to clicked so that PersonFilterClicked can untick the box after a cancelled choice
    // without being called again.
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, &ModuleListWindow::PersonFilterClicked);

    // applyFilterSwitch reads this setting back and opens the analysis by itself when it is "1".
    connect(Pnl_CustAnasi, &HeatAnalysisBar::autoOpenChanged, this,
            [this](bool on) { WriteSetting(QStringLiteral("qvcust_autordfx"), on ? QStringLiteral("1") : QStringLiteral("0")); });

    connect(AppearancePane, &ListAppearancePane::schemeChosen, this, &ModuleListWindow::ApplyColourScheme);
    // Saving everything has its own order and ends with a refresh. Of the single saves, the widths
    // need a capture first; order and visibility are already in the settings list.
    connect(AppearancePane, &ListAppearancePane::saveRequested, this, [this](int what) {
        if (what == ListAppearancePane::SaveAll) {
            SaveAllColumnSettings();
            return;
        }
        if (what == ListAppearancePane::SaveWidths)
            CaptureColumnWidths();
        SaveColumnSettings(what);
    });
    // The columns are reloaded before the rows, so that the refreshed list is laid out by the new
    // settings.
    connect(AppearancePane, &ListAppearancePane::refreshRequested, this, [this] {
        ReloadColumns(true);
        RefreshList(0);
    });
    LV_ListTitleSet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV_ListTitleSet, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        AppearancePane->PMn_ListTitleSet->popup(LV_ListTitleSet->viewport()->mapToGlobal(p));
    });
    // Listens to toggled, so setChecked from code would also switch the view; showFilters blocks
    // the signal and makes the switch itself.
    connect(SBtn_LV_Icon, &QToolButton::toggled, this, &ModuleListWindow::SetIconView);
    connect(CHB_ShowLVHit, &QCheckBox::clicked, this, [this](bool on) {
        WriteSetting(QStringLiteral("qvfListlvshowhit"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

// ---------------------------------------------------------------- show

void ModuleListWindow::showFilters()
{
    // With no stored scheme the first one applies. ApplyColourScheme writes this setting.
    const QString colour = ReadSetting(QStringLiteral("qvfListColor"));
    AppearancePane->setScheme(colour.isEmpty() ? 1 : colour.toInt());
    const bool partnerIcons = inListIcon(ModuleNo);
    if (displayMode() == ListView && partnerIcons && ReadSetting(QStringLiteral("qvcomLtstyleicon")) == QStringLiteral("1")) {
        // The button is set silently and SetIconView is called once by hand, so the switch happens
        // a single time even if the button was already down.
        SBtn_LV_Icon->blockSignals(true);
        SBtn_LV_Icon->setChecked(true);
        SBtn_LV_Icon->blockSignals(false);
        SetIconView(true);
    }
    // Silent, because LeftTabChanged would otherwise set SearchMode and untick the date link while
    // the window is still being prepared.
    PC_LeftTop->blockSignals(true);
    PC_LeftTop->setCurrentIndex(0);
    PC_LeftTop->blockSignals(false);
    if (!TopicField.trimmed().isEmpty())
        LoadTopicValues(TopicField);
    BuildQuickViews();
    CalendarPane->pickDay(Clock::today());
    CalendarPane->setRangeMode(true);
    // The date link belongs to the search bar and shows together with it. isHidden is asked rather
    // than isVisible, which would be false for as long as the window itself is not on screen.
    ChB_RelDateSearch->setVisible(!Pnl_SearchList->isHidden());
    ArrangeLeftPanel();
}

bool ModuleListWindow::inListIcon(int m)
{
    // Decides whether the choice of icon view is remembered: showFilters restores it and
    // SetIconView stores it for partner and contact modules alone. In other modules the view can
    // be switched but starts as a list.
    return PartnerFamily::isPartner(m) || PartnerFamily::isContact(m);
}

void ModuleListWindow::applyFilterSwitch()
{
    // Works from the requested module number, whereas the icon setting goes by ModuleNo; keep the
    // two apart when adding a condition here.
    const int R = RequestedModuleNo;
    const bool partner = QuickViewRanges::isPartner(R);
    CBB_MyDateCust->setVisible(partner);
    CalendarPane->Lbl_DateCust->setVisible(partner);
    if (HeatAnalysis::offered(R)) {
        MMN_T_RDFX->setText(QStringLiteral("单位[热度]分析(决策支持)"));
        MMN_T_RDFX->setVisible(true);
        // The tick box is brought in line with the setting before the analysis is opened, so the
        // bar shows why it appeared.
        const bool autoOpen = ReadSetting(QStringLiteral("qvcust_autordfx")) == QStringLiteral("1");
        Pnl_CustAnasi->CHb_Auto_RDFX->setChecked(autoOpen);
        if (autoOpen)
            Pnl_CustAnasi->toggle(Clock::today());
    }
}

// ---------------------------------------------------------------- the list input

void ModuleListWindow::fillFilterInput(ListQueryInput &in) const
{
    // Copies the state of the panes into the query input without changing them. The condition and
    // its parameters must come from the same moment, since the values belong to that text. A
    // caller that wants heat out of the next query has to switch the bar off beforehand, as
    // ShowQuickView does.
    in.combined = CombinedSearch->sql();
    in.combinedParams = CombinedSearch->params();
    in.heatOn = Pnl_CustAnasi->on();
    in.heatDate = Pnl_CustAnasi->startDate();
    in.heatSinceMode = Pnl_CustAnasi->sinceLastContact();
}

void ModuleListWindow::reportHeat(const ListQueryBuilder &builder)
{
    // Asks the input the query was built from, not the bar, so nothing is reported for a query
    // that ran without the heat condition.
    if (!builder.input().heatOn)
        return;
    // heatPiece needs somewhere to put its parameters; here the text is what is kept, in
    // HeatCondition, and the values are dropped.
    QVariantMap unused;
    HeatCondition = builder.heatPiece(unused);
    Pnl_CustAnasi->setInfo(HeatAnalysis::info(ModuleCaption, Pnl_CustAnasi->CBB_DayCount->currentText(),
                                              conditionCaption(), Pnl_CustAnasi->sinceLastContact()));
}

QSet<QString> ModuleListWindow::offeredFields() const
{
    // Takes the entries whether ticked or not, so a hidden column can still be searched. The names
    // are put in lower case: "sName" becomes "sname", and a lookup in this set has to use lower
    // case too.
    QSet<QString> out;
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        out.insert(LV_ListTitleSet->topLevelItem(i)->text(5).toLower());
    return out;
}

// ---------------------------------------------------------------- combined search

void ModuleListWindow::OpenCombinedSearch()
{
    Pnl_SearchList->show();
    // Opens within the user's rights text and the fields of the settings list. Both searches share
    // Pnl_SearchList; ToggleSearchBar clears the combined condition when the single search takes
    // over.
    CombinedSearch->open(ModuleNo, RightsText, offeredFields());
    // A ticked date link stays in force; its marker shows it.
    ChB_RelDateSearch->hide();
}

// ---------------------------------------------------------------- column settings

bool ModuleListWindow::SaveColumnSettings(int kind)
{
    // The settings list is the working copy of the layout: column 0 holds the tick and the key,
    // column 2 the title, column 4 the width. Entries are gathered from top to bottom, so their
    // sequence here is the order of the columns. An empty width reads as 0.
    QList<ColumnLayoutStore::Entry> entries;
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i);
        entries << ColumnLayoutStore::Entry{it->data(0, FilterKeyRole).toInt(), it->checkState(0) == Qt::Checked,
                                            it->text(4).toInt()};
    }
    // Declared outside the block so that the wait cursor is gone before a message box can open.
    ColumnLayoutStore::Result r;
    {
        WaitCursor wait;
        r = ColumnLayoutStore::save(entries, ColumnLayoutStore::Kind(kind));
    }
    if (r == ColumnLayoutStore::NothingShown) {
        Dialogs::info(QStringLiteral("至少要显示一列，请先勾选要显示的列！"));
        return false;
    }
    // A failed pass ends without a message (the data layer logs it); the
    // passes before it stay saved.
    return r == ColumnLayoutStore::Saved;
}

void ModuleListWindow::SaveAllColumnSettings()
{
    // Three passes over the same entries, order, visibility, widths, each saved separately, so an
    // earlier pass stays stored if a later one fails.
    SaveColumnSettings(ColumnLayoutStore::Order);
    // A layout without a shown column is refused, and nothing after it runs.
    if (!SaveColumnSettings(ColumnLayoutStore::Visibility) && !anyColumnShown())
        return;
    // Reached also when the visibility pass failed although a column is ticked; the widths are
    // then still saved.
    CaptureColumnWidths();
    SaveColumnSettings(ColumnLayoutStore::Width);
    // Goes through the refresh button, so the list reloads in the same way as when the user
    // presses it.
    TBtn_ReFresh->click();
}

bool ModuleListWindow::anyColumnShown() const
{
    // Looks at the ticks in the settings list, not at the columns now on display; the two can
    // differ until the list is reloaded.
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        if (LV_ListTitleSet->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

void ModuleListWindow::CaptureColumnWidths()
{
    // Without a ticked column there is no layout worth measuring, and the widths in the settings
    // list stay as they are.
    if (!anyColumnShown())
        return;
    // Collected first and matched afterwards, so that the three kinds of display share one
    // matching loop.
    QList<QPair<QString, int>> shown;   // title, width of each display column
    switch (displayMode()) {
    case DbGrid:
        for (int c = 0; c < rowsModel()->columnCount(); ++c)
            shown << qMakePair(rowsModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), DB_Main->columnWidth(c));
        break;
    case StringGrid:
        // Starts at 1, leaving the grid's first column out. A column without a header item has no
        // title to match and is skipped.
        for (int c = 1; c < SG_Main->columnCount(); ++c)
            if (const QTableWidgetItem *h = SG_Main->horizontalHeaderItem(c))
                shown << qMakePair(h->text(), SG_Main->columnWidth(c));
        break;
    case ListView:
        for (int c = 0; c < LV_Main->columnCount(); ++c)
            shown << qMakePair(LV_Main->headerItem()->text(c), LV_Main->columnWidth(c));
        break;
    // Statistics has no list columns to measure.
    default:
        return;
    }
    // The title is the link between a display column and its entry. The first entry with an equal
    // title takes the width and the search for that column stops; a title without an entry is
    // passed over. If the column "sName" is titled 姓名 and is 140 wide, the entry titled 姓名 gets
    // "140" in column 4.
    for (const auto &[title, width] : shown)
        for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
            if (QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i); it->text(2) == title) {
                it->setText(4, QString::number(width));
                break;
            }
}

void ModuleListWindow::ApplyColourScheme(int scheme)
{
    // The stripe colour is set before stripeChanged and the reload below, which need the new
    // value.
    StripeColor = ListRowsModel::fromBgr(ListAppearancePane::colourBgr(scheme));
    // The category tree's background follows the scheme (grey keeps it).
    if (scheme == 2)
        TV_Left->setStyleSheet(QStringLiteral("QTreeWidget#TV_Left { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                              "stop:0 #ffffff, stop:1 #ffeccf); }"));
    else if (scheme != 3)
        TV_Left->setStyleSheet(QStringLiteral("QTreeWidget#TV_Left { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                              "stop:0 #ffffff, stop:1 #e1f0ff); }"));
    // Stored under the key that showFilters reads, so the scheme returns the next time the window
    // is shown.
    WriteSetting(QStringLiteral("qvfListColor"), QString::number(scheme));
    stripeChanged();
    ReloadColumns(true);
    RefreshList(0);
}

void ModuleListWindow::SetIconView(bool on)
{
    // Icon view: the same rows as a grid of large pictures, each with its
    // first column beneath; report rows carry no picture.
    const QIcon icon = on ? moduleIcon() : QIcon();
    // Switching back passes an empty icon, which takes the pictures off the rows again. Rows
    // loaded later are not covered by this loop.
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i)
        LV_Main->topLevelItem(i)->setIcon(0, icon);
    // Changing the page of the stack is what makes icon view current; iconViewShown asks the same
    // stack.
    Nb_ListView->setCurrentWidget(on ? static_cast<QWidget *>(LV_Icons) : LV_Main);
    if (inListIcon(ModuleNo))
        WriteSetting(QStringLiteral("qvcomLtstyleicon"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ModuleListWindow::iconViewShown() const
{
    // Reads the stack rather than the button, whose state can be set silently.
    return Nb_ListView->currentWidget() == LV_Icons;
}

QIcon ModuleListWindow::moduleIcon() const
{
    // The style's folder picture, the same for every module.
    return style()->standardIcon(QStyle::SP_DirIcon);
}

void ModuleListWindow::ArrangeLeftPanel()
{
    // 76 pixels make room for the picture and the two-line person label, 18 for the tick box
    // alone. Img_ExtraGL is tested as well, so call this after SetPerson has shown or hidden it.
    Pnl_LeftTop2->setFixedHeight(Chb_ExtraGL->isChecked() || !Img_ExtraGL->isHidden() ? 76 : 18);
}

// ---------------------------------------------------------------- category tree

void ModuleListWindow::RefreshCustomCategories()
{
    // Cleared even when the module has no category type, so that codes of an earlier tree cannot
    // linger.
    CategoryCodes.clear();
    if (SortTypeNo <= 0)
        return;
    buildCategoryTree();
}

// ---------------------------------------------------------------- quick views

void ModuleListWindow::BuildQuickViews()
{
    TV_Left_Usally->clear();
    // Built afresh from today's date. A module without quick views gets an empty list, and the
    // tree is hidden instead of standing empty.
    const QList<QuickViewRanges::Node> nodes = QuickViewRanges::nodes(RequestedModuleNo, Clock::today());
    if (nodes.isEmpty()) {
        TV_Left_Usally->hide();
        return;
    }
    // Two levels are built; each item carries its code, and without one ShowQuickView could not
    // tell what to run.
    for (const QuickViewRanges::Node &n : nodes) {
        auto *top = new QTreeWidgetItem(TV_Left_Usally, {n.text});
        top->setData(0, QuickCodeRole, n.code);
        for (const QuickViewRanges::Node &c : n.children)
            (new QTreeWidgetItem(top, {c.text}))->setData(0, QuickCodeRole, c.code);
    }
    const bool partner = QuickViewRanges::isPartner(RequestedModuleNo);
    TV_Left_Usally->setFixedHeight(quickViewHeight(partner ? 100 : 50));
    // Marks the first node as chosen but does not run it: the views start from clicks, not from a
    // change of the current item.
    if (partner)
        TV_Left_Usally->setCurrentItem(TV_Left_Usally->topLevelItem(0));
    TV_Left_Usally->show();
}

QTreeWidgetItem *ModuleListWindow::selectedQuickView() const
{
    // The current item alone is not enough, because clearSelection leaves it in place. It counts
    // when it is also selected and the tree is showing; otherwise the result is null.
    QTreeWidgetItem *it = TV_Left_Usally->currentItem();
    return it && it->isSelected() && !TV_Left_Usally->isHidden() ? it : nullptr;
}

void ModuleListWindow::clearQuickView()
{
    // Selection and current item are separate in Qt, so both are dropped; no query runs. The
    // height shrinks to the closed size but is never raised here.
    TV_Left_Usally->clearSelection();
    TV_Left_Usally->setCurrentItem(nullptr);
    const int closed = quickViewHeight(50);
    if (TV_Left_Usally->height() > closed)
        TV_Left_Usally->setFixedHeight(closed);
}

int ModuleListWindow::quickViewHeight(int least) const
{
    // Adds up the top-level rows and both frame edges; children are not counted and are covered by
    // the minimum. Three rows of 20 pixels with a frame of 1 make 62, so a minimum of 50 gives 62
    // and a minimum of 100 gives 100.
    int rows = 0;
    for (int i = 0; i < TV_Left_Usally->topLevelItemCount(); ++i)
        rows += TV_Left_Usally->sizeHintForRow(i);
    return std::max(least, rows + 2 * TV_Left_Usally->frameWidth());
}

bool ModuleListWindow::ShowQuickView()
{
    // Returns true when a view was run, and false without a chosen node or for a node whose code
    // has no action.
    QTreeWidgetItem *node = selectedQuickView();
    if (!node)
        return false;
    const QuickViewRanges::Action a = QuickViewRanges::action(node->data(0, QuickCodeRole).toInt());
    if (!a.runs)
        return false;
    // A quick view takes the place of the category choice, so the tree must not go on marking a
    // category.
    TV_Left->setCurrentItem(nullptr);
    TV_Left->clearSelection();
    // Actions without a label are the new-record views. They go through the calendar range and get
    // no caption of their own here.
    if (a.label.isEmpty()) {
        ShowNewRecords(a.span);
        return true;
    }
    // Has to come before the query, because fillFilterInput reads the bar and would add the heat
    // condition to the view.
    Pnl_CustAnasi->switchOff();
    CalendarPane->setSpan(a.span, Clock::today());
    // The combo follows the action for display. Its signals are held back, and DateField is set
    // directly below from the action itself.
    CBB_MyDateCust->blockSignals(true);
    CBB_MyDateCust->setCurrentIndex(a.dateChoice);
    CBB_MyDateCust->blockSignals(false);
    DateField = a.dateField;
    SearchMode = 3;
    Pager.restart();
    {
        // The inner block ends the wait cursor before the caption is written.
        WaitCursor wait;
        RunListQuery({QStringLiteral("sSortNo"), ListCondition::All, QString()}, displayMode(), FilterMode, StatGrouping,
                     DateField);
    }
    setCaptionText(a.label + printFoot(OperatorName));
    return true;
}

void ModuleListWindow::ShowNewRecords(QuickViewRanges::Span span)
{
    // New records go by the entry date, DDATE, shown as the first choice of the date combo. The
    // field is set before the range is run.
    DateField = QStringLiteral("DDATE");
    CBB_MyDateCust->blockSignals(true);
    CBB_MyDateCust->setCurrentIndex(0);
    CBB_MyDateCust->blockSignals(false);
    CalendarRange(span);
}

// ---------------------------------------------------------------- topics

bool ModuleListWindow::LoadTopicValues(const QString &column)
{
    // Read into a local list first: when loading fails, the topic list keeps its former values.
    QStringList values;
    if (!ListTopics::load(TableName, column, values)) {
        Dialogs::dbError();
        return false;
    }
    LV_TopicName->clear();
    for (int i = 0; i < values.size(); ++i) {
        auto *it = new QTreeWidgetItem(LV_TopicName, {values.at(i)});
        // Rows with an even index are striped. The constant is in BGR order: blue FF, green F0,
        // red E1, the pale blue #e1f0ff that also ends the category tree's gradient.
        const QBrush stripe = i % 2 == 0 ? QBrush(ListRowsModel::fromBgr(0x00FFF0E1)) : QBrush(Qt::white);
        it->setBackground(0, stripe);
    }
    return true;
}

void ModuleListWindow::ShowTopicValue(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The arrow is taken from every row before one is marked, so a single value carries it.
    for (int i = 0; i < LV_TopicName->topLevelItemCount(); ++i)
        LV_TopicName->topLevelItem(i)->setIcon(0, QIcon());
    item->setIcon(0, style()->standardIcon(QStyle::SP_ArrowRight));
    // The value as it stands: wildcards in it are matched literally.
    ShowTopic(TopicField, item->text(0));
    setPrintCaption(ModuleCaption + QLatin1Char('[') + item->text(0) + QLatin1Char(']'));
}

void ModuleListWindow::ChooseTopicField(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Same marking as for the topic values: one arrow, on the field now in use.
    for (int i = 0; i < LV_Left->topLevelItemCount(); ++i)
        LV_Left->topLevelItem(i)->setIcon(0, QIcon());
    item->setIcon(0, style()->standardIcon(QStyle::SP_ArrowRight));
    SearchMode = 2;
    TopicField = item->text(1);
    // A value chosen under the previous field no longer applies; with the flag down
    // conditionCaption leaves it out.
    m_topicSelected = false;
    // Outside statistics the click just fills the value list. The records stay as they are until a
    // value is chosen there.
    if (displayMode() != Statistics) {
        LoadTopicValues(TopicField);
        return;
    }
    // A new topic is grouped by itself ("自选"); the grouping list starts
    // again when that is already chosen.
    if (StatisticsPane->RBtn_Chart_Mr->isChecked()) {
        // The button is already on, so the grouping list is put back by hand. Its signals are
        // blocked so that the reset does not start anything ahead of the query below.
        const QSignalBlocker block(StatisticsPane->Cbb_ChartSatType);
        StatisticsPane->Cbb_ChartSatType->setCurrentIndex(0);
    } else {
        // click() instead of setChecked, so that handlers of the button's clicked signal run as
        // they would for the user.
        StatisticsPane->RBtn_Chart_Mr->click();
    }
    Pager.restart();
    {
        WaitCursor wait;
        // Statistics is passed outright and the entry date DDATE is used, whatever DateField the
        // calendar has left behind.
        RunListQuery({TopicField, ListCondition::Any, QString()}, Statistics, FilterMode, StatGrouping,
                     QStringLiteral("DDATE"));
    }
    setPrintCaption(ModuleCaption + QStringLiteral("[%%]"));
}

QTreeWidgetItem *ModuleListWindow::chosenItem(QTreeWidget *list)
{
    // The selection is asked rather than the current item, which can outlast a deselection; an
    // empty selection gives null.
    const QList<QTreeWidgetItem *> chosen = list->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void ModuleListWindow::LeftTabChanged(int tab)
{
    // SearchMode follows the tab: 0 for the first, 2 for the topics, 3 for the calendar. A quick
    // view stays marked on the first tab and is dropped on the others.
    if (tab == 0) {
        SearchMode = 0;
        ChB_RelDateSearch->setChecked(false);
    } else if (tab == 1) {
        SearchMode = 2;
        clearQuickView();
        ChB_RelDateSearch->setChecked(false);
    } else {
        // The date link is left ticked here on purpose: RelatedDateClicked switches to this tab
        // itself, and unticking would undo the very click that led here.
        SearchMode = 3;
        clearQuickView();
    }
    ChB_RelDateSearch->setVisible(!Pnl_SearchList->isHidden());
}

// ---------------------------------------------------------------- search bar

void ModuleListWindow::ToggleSearchBar()
{
    // One entry opens and closes the bar. Both ways record the state in qvfListsearch, "1" for
    // open and "0" for closed.
    if (!Pnl_SearchList->isHidden()) {
        CloseSearchBar();
        return;
    }
    Pnl_SearchList->show();
    MMN_S_SingleSear->setCheckable(true);
    MMN_S_SingleSear->setChecked(true);
    // The single search replaces a combined condition.
    CombinedSearch->clear();
    WriteSetting(QStringLiteral("qvfListsearch"), QStringLiteral("1"));
    ChB_RelDateSearch->setVisible(true);
}

void ModuleListWindow::CloseSearchBar()
{
    Pnl_SearchList->hide();
    // The links are released with click() so that their handlers also restore the plain captions;
    // setChecked would leave the old category or date in the text.
    for (QCheckBox *b : {ChB_RelSortNoSearch, ChB_RelDateSearch})
        if (b->isChecked())
            b->click();
    MMN_S_SingleSear->setChecked(false);
    WriteSetting(QStringLiteral("qvfListsearch"), QStringLiteral("0"));
    ChB_RelDateSearch->hide();
}

void ModuleListWindow::RelatedTreeClicked(bool on)
{
    if (!on) {
        ChB_RelSortNoSearch->setText(QStringLiteral("关联[树型]类别查看记录"));
        return;
    }
    // The link needs a category to refer to. Without one the tick is taken back by setChecked,
    // which does not call this handler again, and the caption has not been touched yet.
    QTreeWidgetItem *node = TV_Left->currentItem();
    if (!node) {
        Dialogs::info(QStringLiteral("您选择了关联类别察看，请先在左面[树型]中选择相关类别"));
        ChB_RelSortNoSearch->setChecked(false);
        return;
    }
    ChB_RelSortNoSearch->setText(QStringLiteral("关联：[") + node->text(0) + QStringLiteral("]察看"));
}

void ModuleListWindow::RelatedDateClicked(bool on)
{
    if (!on) {
        ChB_RelDateSearch->setText(QStringLiteral("关联[日期]查询"));
        return;
    }
    // Brings the calendar forward so that the linked dates can be seen and changed. If another tab
    // was open, LeftTabChanged runs at this point and sets SearchMode to 3.
    PC_LeftTop->setCurrentIndex(2);
    ChB_RelDateSearch->setText(CalendarPane->linkCaption());
}

// ---------------------------------------------------------------- calendar

void ModuleListWindow::CalendarDay(const QDate &day)
{
    // The pane takes the day before the query runs, and a date link is released because the list
    // now shows that day directly.
    CalendarPane->pickDay(day);
    ChB_RelDateSearch->setChecked(false);
    SearchMode = 3;
    Pager.restart();
    {
        WaitCursor wait;
        RunListQuery({QStringLiteral("sSortNo"), ListCondition::All, QString()}, displayMode(), FilterMode, StatGrouping,
                     DateField);
    }
    // Written after the query; the caption names the chosen title and the module, as in 日期查询[客户].
    setPrintCaption(CbB_ListTitleTextSet->currentText() + QStringLiteral("查询[") + ModuleCaption + QLatin1Char(']'));
}

// ---------------------------------------------------------------- person filter

void ModuleListWindow::SetPerson(const QString &name)
{
    // Sets up the condition and the captions but starts no query. An empty name removes the
    // filter.
    const int R = RequestedModuleNo;
    Persons.setPerson(R, name);
    if (FilterMode == 1) {
        // An SQL text stays whole; the person test is added to it.
        m_personCondition = Persons.personPart();
        m_personParams = Persons.personParams();
    } else {
        // In the other modes the filter belongs to the person switch, so text and parameters are
        // replaced together; taking one without the other would leave values that do not fit the
        // condition.
        ModuleFilter = Persons.condition();
        FilterParams = Persons.params();
    }
    // The name is read back from Persons, so the captions show what the filter really holds.
    const QString person = Persons.person();
    if (person.isEmpty()) {
        Chb_ExtraGL->setText(PersonFilter::plainCaption(R));
        Lbl_LeftTop_GL_Emsale->hide();
        Img_ExtraGL->hide();
    } else {
        Chb_ExtraGL->setText(QStringLiteral("按[") + person + QStringLiteral("]过滤"));
        Lbl_LeftTop_GL_Emsale->setText(QLatin1Char('[') + person + QStringLiteral("]的\n") + ModuleCaption);
        Lbl_LeftTop_GL_Emsale->show();
        Img_ExtraGL->show();
    }
}

void ModuleListWindow::PersonFilterClicked(bool on)
{
    Lbl_LeftTop_GL_Emsale->hide();
    QString name;
    // Unticking skips the choice and leaves the name empty, which makes SetPerson below remove the
    // filter.
    if (on) {
        if (ModuleTraitsRegistry::get(RequestedModuleNo).List.PersonFilterPicksStaff) {
            // The picker can return several names separated by commas; the first one counts, so
            // "A,B" filters by A.
            name = RecordPicker::choose({.moduleNo = Module::Staff,
                                         .titles = QStringLiteral("人员编号,人员姓名,所属部门"),
                                         .fields = QStringLiteral("sNo,sName,sSortName"),
                                         .nameColumns = QStringLiteral("sName")},
                                        RequestedModuleNo)
                       .names.section(QLatin1Char(','), 0, 0);
        } else {
            LoginUserPicker::choose(QString(), 1, name);
        }
        name = name.trimmed();
        // A cancelled or blank choice ends like unticking: the box is cleared and any earlier
        // person filter is removed too.
        if (name.isEmpty()) {
            Chb_ExtraGL->setChecked(false);
        }
    }
    SetPerson(name);
    // The session carries the name as well, empty when there is no filter, so it must be set on
    // both paths.
    session().CurrentListCondition = name;
    // Comes last because the height depends on the tick and on the picture that SetPerson has just
    // shown or hidden.
    ArrangeLeftPanel();
}

// ---------------------------------------------------------------- heat analysis

void ModuleListWindow::ToggleHeatAnalysis()
{
    // Repeats the test that made the menu entry visible, so a call from elsewhere does nothing in
    // a module without the analysis.
    if (!HeatAnalysis::offered(RequestedModuleNo))
        return;
    Pnl_CustAnasi->toggle(Clock::today());
}

QString ModuleListWindow::conditionCaption() const
{
    // Words for the condition in force, used in the heat report. The mode decides which control is
    // asked; date searches, mode 3, give an empty text.
    switch (SearchMode) {
    case 0:
        return TV_Left->currentItem() ? TV_Left->currentItem()->text(0) : QString();
    case 1: {
        const QString title = CbB_ListTitleTextSet->currentText(), text = CbB_SearchTxt->currentText();
        // Title and search text are joined when both are filled, such as 名称-A; with either one
        // blank the title stands alone.
        return title.trimmed().isEmpty() || text.trimmed().isEmpty() ? title : title + QLatin1Char('-') + text;
    }
    case 2: {
        const QTreeWidgetItem *field = LV_Left->currentItem();
        QString s = field ? field->text(0) : QString();
        // The value is added once one has been chosen under this field; ChooseTopicField lowers
        // the flag for a new field.
        if (m_topicSelected)
            s += QLatin1Char('-') + m_topicValue;
        return s;
    }
    default:
        return QString();
    }
}
