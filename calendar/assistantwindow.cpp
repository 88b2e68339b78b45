/*
 * Builds a stay-on-top window with one tree of the current user's contacts for a day, and keeps
 * that tree current. Showing the window, reopening it, opening a contact and a timer that sees the
 * date change all end in LoadTodayContacts, which records the day, empties the tree and fills it
 * again from TodayContacts. Each row carries its contact id in the user role of column 0, and
 * openSelected reads it back to build the request for the module dispatcher. The sort column and
 * direction live in members, so one header click builds on the last.
 */
#include "assistantwindow.h"

#include "todaycontacts.h"

#include <clickwatcher.h>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <moduleroute.h>
#include <session.h>
#include <smallimages.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <moduledispatcher.h>
#include <gridtools.h>

namespace {
const QString AutoOpenValue = QStringLiteral("myasisremind");
constexpr int DayWatchMs = 60 * 1000;
} // namespace

AssistantWindow::AssistantWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TFmMysupperasis_f"));
    ModuleNo = Module::Assistant;
    setWindowTitle(QStringLiteral("我的助理提醒工具"));
    setStyleSheet(QStringLiteral("AssistantWindow { background: #F0F0F0; }"));
    resize(723, 455);
    auto *rows = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    rows->addWidget(PageControl1);
    TbS_Main_Hello = new QWidget(PageControl1);
    TbS_Main_Hello->setObjectName(QStringLiteral("TbS_Main_Hello"));
    PageControl1->addTab(TbS_Main_Hello, QString());
    auto *page = new QVBoxLayout(TbS_Main_Hello);
    auto *strip = new QHBoxLayout;
    chk_AutoRemind = new QCheckBox(QStringLiteral("登陆后自动提醒"), TbS_Main_Hello);
    chk_AutoRemind->setObjectName(QStringLiteral("chk_AutoRemind"));
    strip->addWidget(chk_AutoRemind);
    strip->addStretch(1);
    page->addLayout(strip);
    LV_HelloBoss = new QTreeWidget(TbS_Main_Hello);
    LV_HelloBoss->setObjectName(QStringLiteral("LV_HelloBoss"));
    LV_HelloBoss->setRootIsDecorated(false);
    LV_HelloBoss->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_HelloBoss->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_HelloBoss->setAlternatingRowColors(true);
    // A click on a column head sorts the list by it.
    LV_HelloBoss->header()->setSectionsClickable(true);
    LV_HelloBoss->setStyleSheet(QStringLiteral("QTreeWidget { background: white; alternate-background-color: #EEEEEE; }"));
    page->addWidget(LV_HelloBoss, 1);

    m_day = Clock::today();
    // The clicked signal comes from the user alone, so the setChecked call in showEvent does not
    // write the setting back.
    connect(chk_AutoRemind, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(AutoOpenValue, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Beside the contacts none stays chosen and nothing opens.
    ClickWatcher::onDoubleClick(LV_HelloBoss, ClickWatcher::Beside::Deselect,
                                [this](QTreeWidgetItem *) { openSelected(); });
    connect(LV_HelloBoss->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The flag turns with every click and reverses the order while it
        // is on: the first click sorts descending.
        bool ascending = !m_reversed;
        // The direction goes in as ascending and is taken back afterwards, because the call may
        // turn it. On the first click m_reversed is false and ascending goes in as true; it has to
        // come back false for the descending sort, which leaves m_reversed true and picks icon 0.
        GridTools::columnClick(m_sortColumn, ascending, LV_HelloBoss, column);
        m_reversed = !ascending;
        // Every head loses its icon first, so the arrow remains on the sorted column alone.
        for (int c = 0; c < LV_HelloBoss->columnCount(); ++c)
            LV_HelloBoss->headerItem()->setIcon(c, QIcon());
        LV_HelloBoss->headerItem()->setIcon(column, SmallImages::icon(m_reversed ? 0 : 1));
    });
    // The list belongs to a day: past midnight it shows the new day's.
    m_dayWatch = new QTimer(this);
    // One check a minute means that the new day's list can appear up to 60 seconds after midnight.
    m_dayWatch->setInterval(DayWatchMs);
    connect(m_dayWatch, &QTimer::timeout, this, [this] {
        if (Clock::today() != m_day)
            LoadTodayContacts();
    });
    m_dayWatch->start();
}

AssistantWindow::~AssistantWindow() = default;

void AssistantWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (UserSettings::read(AutoOpenValue) == QLatin1String("1"))
        chk_AutoRemind->setChecked(true);
    const Session &s = session();
    PageControl1->setTabText(0, s.CurrentUserDbName + QStringLiteral("[") + s.CurrentUserGroupName + QStringLiteral("]您好!"));
    LoadTodayContacts();
}

void AssistantWindow::reopen()
{
    LoadTodayContacts();
}

void AssistantWindow::LoadTodayContacts()
{
    WaitCursor wait;
    // The day is recorded before the read, so the timer does not repeat a failed read, and its
    // error message, every minute.
    m_day = Clock::today();
    LV_HelloBoss->setUpdatesEnabled(false);
    LV_HelloBoss->clear();
    LV_HelloBoss->setHeaderLabels({QStringLiteral("状态"), QStringLiteral("开始时间"), QStringLiteral("商务联系主题"),
                                   QStringLiteral("方式"), QStringLiteral("相关单位"), QStringLiteral("联系人")});
    const int widths[] = {80, 125, 165, 68, 165, 68};
    for (int c = 0; c < 6; ++c)
        LV_HelloBoss->setColumnWidth(c, widths[c]);
    const auto contacts = TodayContacts::of(session().CurrentUserName, m_day);
    // A missing result means that the read failed, while an empty one is simply a day without
    // contacts. The old rows are already gone here, and painting must be switched on again before
    // the message appears.
    if (!contacts) {
        LV_HelloBoss->setUpdatesEnabled(true);
        Dialogs::dbError(QStringLiteral("访问数据现错误！"));
        return;
    }
    // One moment is taken for the whole list, so all rows get their state picture by the same
    // time.
    const QDateTime now = Clock::now();
    for (const TodayContacts::Contact &c : *contacts) {
        auto *item = new QTreeWidgetItem(LV_HelloBoss, {c.state, c.begins.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                                                        c.subject, c.way, c.company, c.person});
        item->setData(0, Qt::UserRole, c.id);
        SmallImages::apply(item, 0, TodayContacts::imageOf(c, now));
        QString tip;
        GridTools::itemText(LV_HelloBoss, item, tip);
        for (int col = 0; col < 6; ++col)
            item->setToolTip(col, tip);
    }
    LV_HelloBoss->setUpdatesEnabled(true);
}

void AssistantWindow::openSelected()
{
    QTreeWidgetItem *item = LV_HelloBoss->currentItem();
    if (!item)
        return;
    const Session &s = session();
    OpenModuleRequest r;
    r.ParentId = 0;
    r.UserId = s.LoginUserId;
    r.UserName = s.CurrentUserName;
    r.ModuleNo = Module::MyBusinessContact;
    // The id is copied into the request now, because the reload at the end destroys this item.
    r.RecordId = item->data(0, Qt::UserRole).toInt();
    r.ShowMode = 0;
    r.UseCatalog = 1;
    ModuleDispatcher().open(r);
    // The contact may have moved to another day or changed its state.
    LoadTodayContacts();
}
