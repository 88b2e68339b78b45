/*
 * Shows one record in place of the list: its fields go into the window's column list, its related
 * activities into two lists split at today. MMN_StViZhClick opens the pane by switching the host's
 * layout, trimming the column list and then calling showRecord, which can be called again for
 * another record while the pane is open. Activity rows carry their record, module and tab in item
 * data, and openActivity reads these back to check the right and open the record. The host window
 * supplies the tabs, rights and current record.
 */
#include "recordoverviewpane.h"

#include "listwindowhost.h"
#include "modulerightscache.h"

#include <clickwatcher.h>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <dialogs.h>
#include <moduleroute.h>
#include <session.h>
#include "listrecordops.h"
#include <waitcursor.h>
#include <moduledispatcher.h>

namespace {
// Stored on column 0 of both rows of an activity; openActivity reads them from there whichever
// column was clicked.
constexpr int IdRole = Qt::UserRole;
constexpr int ModuleRole = Qt::UserRole + 1;
constexpr int TabRole = Qt::UserRole + 2;
}

RecordOverviewPane::RecordOverviewPane(ListWindowHost *window, QTreeWidget *titleList, QWidget *parent)
    : QWidget(parent)
    , w(window)
    , m_titleList(titleList)
{
    setObjectName(QStringLiteral("Pnl_infoshowmain"));
    // The layout must exist before activityList runs, since that method adds its widgets through
    // layout().
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    Pnl_ShowinfoT = new QWidget(this);
    Pnl_ShowinfoT->setObjectName(QStringLiteral("Pnl_ShowinfoT"));
    auto *h = new QHBoxLayout(Pnl_ShowinfoT);
    h->setContentsMargins(4, 4, 4, 4);
    Img_ModImg = new QLabel(Pnl_ShowinfoT);
    Img_ModImg->setObjectName(QStringLiteral("Img_ModImg"));
    auto *labels = new QVBoxLayout;
    Lbl_infoshowsNo = new QLabel(QStringLiteral("编号："), Pnl_ShowinfoT);
    Lbl_infoshowsNo->setObjectName(QStringLiteral("Lbl_infoshowsNo"));
    Lbl_infoshowsName = new QLabel(QStringLiteral("名称："), Pnl_ShowinfoT);
    Lbl_infoshowsName->setObjectName(QStringLiteral("Lbl_infoshowsName"));
    Lbl_infoshowsName->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Lbl_infoshowsSortName = new QLabel(QStringLiteral("类别："), Pnl_ShowinfoT);
    Lbl_infoshowsSortName->setObjectName(QStringLiteral("Lbl_infoshowsSortName"));
    labels->addWidget(Lbl_infoshowsName);
    labels->addWidget(Lbl_infoshowsNo);
    labels->addWidget(Lbl_infoshowsSortName);
    SpeedButton1 = new QToolButton(Pnl_ShowinfoT);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("返回"));
    h->addWidget(Img_ModImg);
    h->addLayout(labels, 1);
    h->addWidget(SpeedButton1, 0, Qt::AlignTop);
    v->addWidget(Pnl_ShowinfoT);
    LV_showinfoClat = activityList(QStringLiteral(" 未来活动"), "LV_showinfoClat", this);
    LV_showinfoCbef = activityList(QStringLiteral(" 历史活动"), "LV_showinfoCbef", this);
    // The pane starts hidden; showing it is left to the host's enterOverviewLayout.
    hide();
    connect(SpeedButton1, &QToolButton::clicked, this, &RecordOverviewPane::leave);
    // A double click opens the activity under it; beside the rows none is marked.
    for (QTreeWidget *l : {LV_showinfoClat, LV_showinfoCbef})
        ClickWatcher::onDoubleClick(l, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *it) { openActivity(it); });
}

QTreeWidget *RecordOverviewPane::activityList(const QString &title, const char *name, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("内容")});
    l->setRootIsDecorated(false);
    l->setAlternatingRowColors(true);
    layout()->addWidget(label);
    // Stretch 1 on both lists makes them share the height left under the header panel equally.
    static_cast<QVBoxLayout *>(layout())->addWidget(l, 1);
    return l;
}

void RecordOverviewPane::TrimListItems(QTreeWidget *list, int count)
{
    // A count of 0 or less is worked out from the height: a visible list 280 pixels high keeps 20
    // rows. At least one row is kept even in a very low window.
    if (count <= 0) {
        // A list not laid out yet takes the window's height as its own.
        const int height = list->isVisible() ? list->height() : list->window()->height() - 60;
        count = std::max(1, height / 14);
    }
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here. Taking
    // from the end leaves the order of the kept rows alone.
    while (list->topLevelItemCount() > count)
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
}

void RecordOverviewPane::LoadOverviewFields(QTreeWidget *titleList, const QString &table, int moduleNo, int id)
{
    const std::optional<RowSet> r = ListRecordOps::record(table, id);
    if (!r || r->isEmpty())
        return;
    if (ModuleTraitsRegistry::get(moduleNo).List.OverviewNamesRecord)
        Lbl_infoshowsName->setText(QStringLiteral("名称:") + r->text(0, QStringLiteral("sName")));
    Lbl_infoshowsNo->setText(QStringLiteral("编号:") + r->text(0, QStringLiteral("sNo")));
    Lbl_infoshowsSortName->setText(QStringLiteral("类别:") + r->text(0, QStringLiteral("sSortName")));
    for (int i = 0; i < titleList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = titleList->topLevelItem(i);
        // Column 5 of the column list holds the field name to look up, and column 3 receives the
        // value.
        QString text = r->text(0, it->text(5));
        // A date without a time of day is shown as the date alone: the suffix is 9 characters with
        // its leading space, so "2024-05-01 00:00:00" becomes "2024-05-01".
        if (text.endsWith(QStringLiteral(" 00:00:00")))
            text.chop(9);
        it->setText(3, text);
    }
}

void RecordOverviewPane::LoadActivityLists(QTreeWidget *list, int moduleNo, RecordActivities::Direction direction,
                                           int id, const QDate &date)
{
    const QList<RelatedTab> tabs = w->relatedTabs();
    if (tabs.size() < 2)
        return;
    list->clear();
    list->setHeaderHidden(true);
    list->setColumnWidth(0, 100);
    // The second column takes what the first column's 100 pixels and a 17 pixel reserve leave: 283
    // in a list 400 wide, and never under 100.
    list->setColumnWidth(1, std::max(100, list->width() - 100 - 17));
    const QIcon mark = style()->standardIcon(direction == RecordActivities::Future ? QStyle::SP_MediaPlay
                                                                                   : QStyle::SP_BrowserReload);
    const QIcon nameIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QList<RecordActivities::Activity> acts = RecordActivities::load(
        tabs, moduleNo, w->requestedModuleNo(), id, date, direction, session().DataStructureVersion);
    int row = 0;
    const QColor even = w->stripeColor();
    const QColor odd = direction == RecordActivities::Future ? QColor(Qt::white) : palette().color(QPalette::Base);
    // Each activity takes two rows, first the tab's caption with the date, then the name under the
    // date column.
    for (const RecordActivities::Activity &a : acts) {
        auto *head = new QTreeWidgetItem(list, QStringList{a.caption, a.date.toString(QStringLiteral("yyyy-MM-dd"))});
        head->setIcon(0, mark);
        auto *name = new QTreeWidgetItem(list, QStringList{QString(), a.name});
        name->setIcon(1, nameIcon);
        // Both rows get the same data, so a double click on either opens the activity. As row
        // advances twice per activity, caption rows always take the even colour and name rows the
        // odd one.
        for (QTreeWidgetItem *it : {head, name}) {
            it->setData(0, IdRole, a.id);
            it->setData(0, ModuleRole, a.moduleNo);
            it->setData(0, TabRole, a.tab);
            const QColor bg = row % 2 == 0 ? even : odd;
            it->setBackground(0, bg);
            it->setBackground(1, bg);
            ++row;
        }
    }
}

bool RecordOverviewPane::MMN_StViZhClick()
{
    // Nothing is changed before this test passes, so a refused call leaves the window's layout as
    // it was.
    const int id = std::max(0, w->currentRecordId());
    if (id < 1 || w->relatedTabs().size() < 2)
        return false;
    if (!m_open)
        m_style = w->displayMode();
    m_open = true;
    w->enterOverviewLayout(true);
    // Trimming comes before showRecord, so only the rows that are kept get values filled in.
    TrimListItems(m_titleList, 0);
    Img_ModImg->setPixmap(w->hostWidget()->windowIcon().pixmap(32, 32));
    showRecord(id);
    return true;
}

void RecordOverviewPane::showRecord(int id)
{
    m_id = id;
    WaitCursor wait;
    LoadOverviewFields(m_titleList, w->tableName(), w->moduleNo(), id);
    // Today is read once for both lists. Two reads across midnight could put an activity of that
    // day in both lists or in neither.
    const QDate today = Clock::today();
    LoadActivityLists(LV_showinfoClat, w->moduleNo(), RecordActivities::Future, id, today);
    LoadActivityLists(LV_showinfoCbef, w->moduleNo(), RecordActivities::Past, id, today);
}

void RecordOverviewPane::leave()
{
    // Calling this on a closed pane does nothing, so the host's layout is not switched back twice.
    if (!m_open)
        return;
    m_open = false;
    w->enterOverviewLayout(false);
}

void RecordOverviewPane::openActivity(QTreeWidgetItem *item)
{
    if (!item)
        return;
    WaitCursor wait;
    const int current = std::max(0, w->currentRecordId());
    const int module = item->data(0, ModuleRole).toInt();
    const int id = item->data(0, IdRole).toInt();
    const int n = item->data(0, TabRole).toInt();
    // Rights for tab n are kept in entry n + 1, so n + 1 must stay below the cache's size. Tab 0
    // is refused too, which also covers an item without data, as its missing values read as 0.
    if (n <= 0 || n + 1 >= ModuleRightsCache::Size)
        return;
    // Rights are loaded on the first use of a tab, so this has to come before the iEdit test
    // below.
    if (!w->rightsCache().entry(n + 1).loaded)
        w->LoadModuleRights(w->relatedTabs().value(n).rightsModule, n);
    if (w->rightsCache().entry(n + 1).iEdit != 1) {
        Dialogs::info(QStringLiteral("您没有被授予编辑此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"));
        return;
    }
    const Session &s = session();
    OpenModuleRequest r;
    // The current list record is passed as the parent, with this window's module, while ModuleNo
    // and RecordId name the activity itself.
    r.ParentId = current;
    r.UserId = s.LoginUserId;
    r.UserName = s.CurrentUserName;
    r.ModuleNo = module;
    r.RecordId = id;
    r.ParentModuleNo = w->moduleNo();
    r.ShowMode = OpenShow::Plain;
    ModuleDispatcher().open(r);
}
