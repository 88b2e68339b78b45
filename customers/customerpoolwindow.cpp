/*
 * Runs a two-page dialog in which a salesman takes customers out of the shared pool, gives his own
 * back and plans the next contact. The constructor only builds and connects the widgets;
 * rolesApplied then restores the stored settings and fills the page the opener asked for, so
 * OpenMode, SelectedNames and SelectedIds have to be set before it runs. Rows loaded from the
 * database carry the customer's id and the salesman seen as item data, and the commands hand the
 * ticked rows to CustomerOwnership one by one. After a successful write the row is updated in
 * place, and later commands read its salesman text to decide what to skip.
 */
#include "customerpoolwindow.h"

#include "customermodules.h"
#include "namedbutton.h"
#include "customerownership.h"
#include "developmentlists.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <sqlquery.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <moduledispatcher.h>

namespace {
const QString AlertDaysKey = QStringLiteral("qvkhdd_qjq");
const QString CategoryKey = QStringLiteral("gxkhc_izysort");
// Used until a setting has been stored, and again when the stored text is not a number.
constexpr int DefaultAlertDays = 25;
// Item data: the id in column 0's user role, the salesman seen beside it.
constexpr int SeenOwnerRole = Qt::UserRole + 1;
// False for customers handed over by the opener, whose salesman was never read; releaseTicked then
// has no seen owner to compare with.
constexpr int KnownOwnerRole = Qt::UserRole + 2;

// The order must match the header labels and widths in makeList and the texts fillList gives each
// row.
enum Column { Name, Category, Salesman, Entered, LastContact, DaysSince };

} // namespace

CustomerPoolWindow::CustomerPoolWindow(QWidget *parent)
    : QDialog(parent)
{
    // The window is registered under this same name in registerWindows.
    setObjectName(QStringLiteral("TFmMyCustShare"));
    setWindowTitle(QStringLiteral("我的客户单位 之 共享客户池(团队共享客户)"));
    resize(820, 560);
    auto *layout = new QVBoxLayout(this);
    // The order of the tabs matters: rolesApplied selects the pool page as index 0 and the alert
    // page as index 1.
    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    layout->addWidget(PCtrl_Main, 1);

    // The pool page.
    auto *pool = new QWidget(PCtrl_Main);
    auto *pl = new QVBoxLayout(pool);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("可从\"团队共享\"客户池中筛选，在[我的客户单位]中跟单联系（显示近100条）"), pool), 1);
    Sbtn_refreshShare = NamedButton::make(pool, "Sbtn_refreshShare", QStringLiteral("刷新显示"));
    top->addWidget(Sbtn_refreshShare);
    pl->addLayout(top);
    LV_CustShare = makeList(QStringLiteral("LV_CustShare"));
    pl->addWidget(LV_CustShare, 1);
    auto *take = new QHBoxLayout;
    take->addWidget(new QLabel(QStringLiteral("筛选共享客户到 我的客户单位....."), pool));
    Sbtn_CustShare_lock = NamedButton::make(pool, "Sbtn_CustShare_lock", QStringLiteral("转为我的客户"));
    take->addWidget(Sbtn_CustShare_lock);
    CHB_ZY_sSortName = new QCheckBox(QStringLiteral("转为我的客户时同步变更客户类别："), pool);
    CHB_ZY_sSortName->setObjectName(QStringLiteral("CHB_ZY_sSortName"));
    take->addWidget(CHB_ZY_sSortName);
    Cbb_sSortName_CustShare = new CategoryComboBox(pool);
    Cbb_sSortName_CustShare->setObjectName(QStringLiteral("Cbb_sSortName_CustShare"));
    Cbb_sSortName_CustShare->setMinimumWidth(140);
    // Shown only while the box before it is ticked; the toggled handler and rolesApplied keep the
    // two in step.
    Cbb_sSortName_CustShare->setVisible(false);
    take->addWidget(Cbb_sSortName_CustShare);
    take->addStretch();
    SBtn_TXLX_ShareCust = NamedButton::make(pool, "SBtn_TXLX_ShareCust", QStringLiteral("提醒明天联系"));
    SBtn_TXLX_JT_ShareCust = NamedButton::make(pool, "SBtn_TXLX_JT_ShareCust", QStringLiteral("现在就联系"));
    take->addWidget(SBtn_TXLX_ShareCust);
    take->addWidget(SBtn_TXLX_JT_ShareCust);
    pl->addLayout(take);
    PCtrl_Main->addTab(pool, QStringLiteral("团队共享客户池"));

    // The alert page.
    auto *alert = new QWidget(PCtrl_Main);
    auto *al = new QVBoxLayout(alert);
    auto *titles = new QHBoxLayout;
    Label3 = NamedButton::make(alert, "Label3", QStringLiteral("我的未联系过客户"));
    Label5 = NamedButton::make(alert, "Label5", QStringLiteral("我的已过警戒期客户"));
    SEdt_KS_baohuqi = new QSpinBox(alert);
    SEdt_KS_baohuqi->setObjectName(QStringLiteral("SEdt_KS_baohuqi"));
    SEdt_KS_baohuqi->setRange(1, 1000);
    // Set before valueChanged is connected below, so the default is not written over the user's
    // stored number.
    SEdt_KS_baohuqi->setValue(DefaultAlertDays);
    SEdt_KS_baohuqi->setPrefix(QStringLiteral("("));
    SEdt_KS_baohuqi->setSuffix(QStringLiteral("天未联系的)"));
    Sbtn_Ks_refresh = NamedButton::make(alert, "Sbtn_Ks_refresh", QStringLiteral("刷新显示"));
    titles->addWidget(Label3);
    titles->addWidget(Label5);
    titles->addWidget(SEdt_KS_baohuqi);
    titles->addStretch();
    titles->addWidget(Sbtn_Ks_refresh);
    al->addLayout(titles);
    LV_KS_CustList = makeList(QStringLiteral("LV_KS_CustList"));
    al->addWidget(LV_KS_CustList, 1);
    auto *acts = new QHBoxLayout;
    SBtn_SF_MyCust = NamedButton::make(alert, "SBtn_SF_MyCust", QStringLiteral("释放到共享池"));
    SBtn_SelectAllTitle_SF = NamedButton::make(alert, "SBtn_SelectAllTitle_SF", QStringLiteral("全选"));
    SBtn_UnSelectAllTitle_SF = NamedButton::make(alert, "SBtn_UnSelectAllTitle_SF", QStringLiteral("反选"));
    SBtn_TXLX_MyCust = NamedButton::make(alert, "SBtn_TXLX_MyCust", QStringLiteral("提醒明天联系"));
    SBtn_TXLX_JT_MyCust = NamedButton::make(alert, "SBtn_TXLX_JT_MyCust", QStringLiteral("现在就联系"));
    for (QToolButton *b : {SBtn_SF_MyCust, SBtn_SelectAllTitle_SF, SBtn_UnSelectAllTitle_SF})
        acts->addWidget(b);
    acts->addStretch();
    acts->addWidget(SBtn_TXLX_MyCust);
    acts->addWidget(SBtn_TXLX_JT_MyCust);
    al->addLayout(acts);
    PCtrl_Main->addTab(alert, QStringLiteral("我的客户联系警戒"));

    Lbl_Count = new QLabel(QStringLiteral("记录数"), this);
    Lbl_Count->setObjectName(QStringLiteral("Lbl_Count"));
    layout->addWidget(Lbl_Count);

    connect(Sbtn_refreshShare, &QToolButton::clicked, this, &CustomerPoolWindow::loadPool);
    connect(Sbtn_CustShare_lock, &QToolButton::clicked, this, &CustomerPoolWindow::takeTicked);
    connect(SBtn_TXLX_ShareCust, &QToolButton::clicked, this, [this] { remind(true, false); });
    connect(SBtn_TXLX_JT_ShareCust, &QToolButton::clicked, this, [this] { remind(true, true); });
    connect(SBtn_TXLX_MyCust, &QToolButton::clicked, this, [this] { remind(false, false); });
    connect(SBtn_TXLX_JT_MyCust, &QToolButton::clicked, this, [this] { remind(false, true); });
    connect(Label3, &QToolButton::clicked, this, [this] { loadAlertList(DevelopmentLists::NeverContacted); });
    connect(Label5, &QToolButton::clicked, this, [this] { loadAlertList(DevelopmentLists::PastAlert); });
    // The customers handed over have no list to load again: the refresh
    // then shows the never-contacted ones.
    connect(Sbtn_Ks_refresh, &QToolButton::clicked, this,
            [this] { loadAlertList(ListKind == 0 ? int(DevelopmentLists::NeverContacted) : ListKind); });
    // Stores each change at once but loads nothing; the new number counts from the next load of a
    // list.
    connect(SEdt_KS_baohuqi, &QSpinBox::valueChanged, this, [](int days) { UserSettings::write(AlertDaysKey, QString::number(days)); });
    connect(SBtn_SF_MyCust, &QToolButton::clicked, this, &CustomerPoolWindow::releaseTicked);
    connect(SBtn_SelectAllTitle_SF, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_KS_CustList->topLevelItemCount(); ++i)
            LV_KS_CustList->topLevelItem(i)->setCheckState(Name, Qt::Checked);
    });
    // Inverts every row rather than clearing it: with A ticked and B not, B ends up ticked and A
    // not.
    connect(SBtn_UnSelectAllTitle_SF, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_KS_CustList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LV_KS_CustList->topLevelItem(i);
            item->setCheckState(Name, item->checkState(Name) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    // Unticking erases the stored index, and rolesApplied reads an empty setting as "box not
    // ticked" at the next opening.
    connect(CHB_ZY_sSortName, &QCheckBox::toggled, this, [this](bool on) {
        Cbb_sSortName_CustShare->setVisible(on);
        if (on)
            storeCategoryChoice();
        else
            UserSettings::write(CategoryKey, QString());
    });
    connect(Cbb_sSortName_CustShare, &QComboBox::currentIndexChanged, this, &CustomerPoolWindow::storeCategoryChoice);
}

// Both pages use the same columns, so fillList can serve either list. The list starts as a child
// of the window and passes to the page when it is added to that page's layout. Sorting is off,
// which keeps the rows in the order they were loaded.
QTreeWidget *CustomerPoolWindow::makeList(const QString &name)
{
    auto *list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->setHeaderLabels({QStringLiteral("客户"), QStringLiteral("类别"), QStringLiteral("业务员"), QStringLiteral("录入日期"),
                           QStringLiteral("上次联系"), QStringLiteral("距今")});
    const int widths[] = {300, 80, 88, 78, 78, 65};
    for (int i = 0; i < 6; ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}

void CustomerPoolWindow::rolesApplied()
{
    // Kept as the current list so that the refresh button can load the same one again.
    ListKind = OpenMode;
    const QString days = UserSettings::read(AlertDaysKey).trimmed();
    if (!days.isEmpty()) {
        bool ok = false;
        const int n = days.toInt(&ok);
        // Signals are blocked because restoring the number would otherwise write it straight back
        // to the settings. The spin box also limits it to its range: a stored "40" gives 40,
        // "5000" gives 1000 and "abc" gives the default 25.
        SEdt_KS_baohuqi->blockSignals(true);
        SEdt_KS_baohuqi->setValue(ok ? n : DefaultAlertDays);
        SEdt_KS_baohuqi->blockSignals(false);
    }
    QString prefix;
    LookupComboFill::fill(Cbb_sSortName_CustShare, Module::MyCustomer, CustomerModules::CustomerCategories, -6, false,
                          prefix);
    if (Cbb_sSortName_CustShare->count() > 0) {
        const QString stored = UserSettings::read(CategoryKey).trimmed();
        // Both blockers last to the end of this block, so restoring the choice neither stores nor
        // erases it. The toggled handler does not run either, which is why the combo box is shown
        // or hidden by hand below.
        QSignalBlocker block(Cbb_sSortName_CustShare), blockBox(CHB_ZY_sSortName);
        if (stored.isEmpty()) {
            Cbb_sSortName_CustShare->setCurrentIndex(0);
        } else {
            bool ok = false;
            const int index = stored.toInt(&ok);
            // An index beyond the items selects nothing; the box is ticked
            // all the same.
            Cbb_sSortName_CustShare->setCurrentIndex(ok && index < Cbb_sSortName_CustShare->count() ? index : -1);
            CHB_ZY_sSortName->setChecked(ok);
            Cbb_sSortName_CustShare->setVisible(ok);
        }
    }
    // An alert list asked for by the opener goes before any customers handed over; the names are
    // looked at only for another mode, and the pool is the last resort.
    if (ListKind == DevelopmentLists::NeverContacted || ListKind == DevelopmentLists::PastAlert) {
        PCtrl_Main->setCurrentIndex(1);
        loadAlertList(ListKind);
    } else if (!SelectedNames.trimmed().isEmpty()) {
        PCtrl_Main->setCurrentIndex(1);
        LV_KS_CustList->clear();
        const QStringList names = SelectedNames.split(QLatin1Char(','));
        const QStringList ids = SelectedIds.split(QLatin1Char(','));
        // Names and ids are paired by position: "A,B" with "7,9" gives A the id 7 and B the id 9.
        // These rows get only a name, so their salesman column stays empty until they are
        // released.
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto *item = new QTreeWidgetItem(LV_KS_CustList, {names.at(i)});
            item->setData(Name, Qt::UserRole, ids.value(i).trimmed().toInt());
            item->setData(Name, KnownOwnerRole, false);
            item->setCheckState(Name, Qt::Checked);
        }
    } else {
        PCtrl_Main->setCurrentIndex(0);
        loadPool();
    }
}

// Writes the combo box's index, not the category's code, so the setting depends on the order of
// the items. Nothing is written while the box is unticked or when the index is 0 or -1.
void CustomerPoolWindow::storeCategoryChoice()
{
    if (CHB_ZY_sSortName->isChecked() && Cbb_sSortName_CustShare->currentIndex() > 0)
        UserSettings::write(CategoryKey, QString::number(Cbb_sSortName_CustShare->currentIndex()));
}

void CustomerPoolWindow::loadPool()
{
    fillList(LV_CustShare, DevelopmentLists::Pool);
}

// Remembers the kind before loading, so the refresh button repeats this list even after a failed
// load.
void CustomerPoolWindow::loadAlertList(int kind)
{
    ListKind = kind;
    fillList(LV_KS_CustList, kind);
}

// Replaces the rows of one list with a fresh load. When the query fails the old rows and the old
// count stay, because clearing happens only after the result has arrived.
void CustomerPoolWindow::fillList(QTreeWidget *list, int kind)
{
    WaitCursor wait;
    const auto rows = DevelopmentLists::loadPoolList(DevelopmentLists::PoolList(kind), session().CurrentUserName,
                                                     SEdt_KS_baohuqi->value());
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100525-01已经联系客户信息！"));
        return;
    }
    const qsizetype n = rows->size();
    Lbl_Count->setText(DevelopmentLists::countLabel(n));
    for (QToolButton *b : {SBtn_TXLX_JT_MyCust, SBtn_TXLX_MyCust, SBtn_SF_MyCust})
        b->setEnabled(n >= 1);
    // Deletes the old items, so item pointers obtained from ticked() before a load must not be
    // used after it.
    list->clear();
    const QDate today = Clock::today();
    // The count label above gets the number of rows loaded, while the list shows at most PoolLimit
    // of them.
    for (qsizetype r = 0; r < n && r < DevelopmentLists::PoolLimit; ++r) {
        const QDateTime entered = rows->dateTime(r, QStringLiteral("dDate"));
        const QDateTime last = rows->dateTime(r, QStringLiteral("dReserve2"));
        // A date up to the end of 1899 counts as no contact, like a missing one; both date columns
        // then stay empty. A contact three days ago shows "3天前".
        const bool contacted = last.isValid() && last.date() > QDate(1899, 12, 31);
        auto *item = new QTreeWidgetItem(list, {rows->text(r, QStringLiteral("sName")), rows->text(r, QStringLiteral("sSortName")),
                                                rows->text(r, QStringLiteral("sResponPeople")),
                                                entered.isValid() ? entered.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                                contacted ? last.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                                contacted ? QString::number(last.date().daysTo(today)) + QStringLiteral("天前") : QString()});
        item->setData(Name, Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
        item->setData(Name, SeenOwnerRole, rows->text(r, QStringLiteral("sResponPeople")));
        item->setData(Name, KnownOwnerRole, true);
        item->setCheckState(Name, Qt::Unchecked);
    }
}

// Collects the rows first, so callers can change them while they loop. The items still belong to
// the list.
QList<QTreeWidgetItem *> CustomerPoolWindow::ticked(QTreeWidget *list) const
{
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(Name) == Qt::Checked)
            items << list->topLevelItem(i);
    return items;
}

// The icon marks a row written in this window; the row stays in the list and stays ticked.
void CustomerPoolWindow::markChanged(QTreeWidgetItem *item)
{
    item->setIcon(Name, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// Takes each ticked customer in a write of its own, so one that fails or has gone to somebody else
// does not stop the rest. Only a row actually written gets the user as its salesman, and remind
// relies on that.
void CustomerPoolWindow::takeTicked()
{
    const QString user = session().CurrentUserName;
    const int index = Cbb_sSortName_CustShare->currentIndex();
    std::optional<CustomerOwnership::Category> category;
    // A ticked box with nothing selected has index -1; the customers are then taken with their
    // category unchanged.
    if (CHB_ZY_sSortName->isChecked() && index >= 0) {
        const QString item = Cbb_sSortName_CustShare->itemText(index);
        // Everything before the first bar is the code and everything after it the name: "01|A|B"
        // gives the code "01" and the name "A|B".
        category = CustomerOwnership::Category{item.section(QLatin1Char('|'), 0, 0), item.section(QLatin1Char('|'), 1)};
    }
    for (QTreeWidgetItem *item : ticked(LV_CustShare)) {
        // Taken already by this window: nothing to do again.
        if (item->text(Salesman) == user)
            continue;
        WaitCursor wait;
        const auto outcome = CustomerOwnership::takeFromPool(item->data(Name, Qt::UserRole).toInt(), user, category);
        if (outcome == CustomerOwnership::Outcome::Failed) {
            Dialogs::dbError(QStringLiteral("访问数据出现错误20110713-变更客户！"));
            continue;
        }
        if (outcome == CustomerOwnership::Outcome::Changed) {
            Dialogs::info(QStringLiteral("客户[") + item->text(Name) + QStringLiteral("]已经不在共享客户池中，可能已被其他业务员选走！"));
            continue;
        }
        if (category)
            item->setText(Category, category->name);
        item->setText(Salesman, user);
        item->setData(Name, SeenOwnerRole, user);
        markChanged(item);
    }
}

// Gives each ticked customer back separately. Rows already showing the pool as their salesman are
// skipped, so pressing the button twice does not write twice.
void CustomerPoolWindow::releaseTicked()
{
    for (QTreeWidgetItem *item : ticked(LV_KS_CustList)) {
        if (item->text(Salesman) == CustomerModules::SharedPool)
            continue;
        WaitCursor wait;
        // With a known salesman the release goes through only while the customer still has him. A
        // customer handed over by the opener passes no seen owner and is released without that
        // comparison.
        const std::optional<QString> seen = item->data(Name, KnownOwnerRole).toBool()
                                                ? std::optional<QString>(item->data(Name, SeenOwnerRole).toString())
                                                : std::nullopt;
        const auto outcome = CustomerOwnership::release(item->data(Name, Qt::UserRole).toInt(), seen);
        if (outcome == CustomerOwnership::Outcome::Failed) {
            Dialogs::dbError(QStringLiteral("访问数据出现错误20110713-变更客户！"));
            continue;
        }
        if (outcome == CustomerOwnership::Outcome::Changed) {
            Dialogs::info(QStringLiteral("客户[") + item->text(Name) + QStringLiteral("]的业务员已经变更，未能释放到共享池！"));
            continue;
        }
        // The new salesman is now known for handed-over rows too, so the item data is brought to
        // the same state as for a loaded row.
        item->setText(Salesman, CustomerModules::SharedPool);
        item->setData(Name, SeenOwnerRole, CustomerModules::SharedPool);
        item->setData(Name, KnownOwnerRole, true);
        markChanged(item);
    }
}

// Takes the customers first on the pool page, since takeTicked's result, read from the salesman
// column, decides who gets a date. With three ticked and one already gone to a colleague, two are
// scheduled.
void CustomerPoolWindow::remind(bool poolPage, bool now)
{
    if (poolPage)
        takeTicked();
    QTreeWidget *list = poolPage ? LV_CustShare : LV_KS_CustList;
    const QString user = session().CurrentUserName;
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItem *item : ticked(list))
        // From the pool only the customers that became the user's.
        if (!poolPage || item->text(Salesman) == user)
            items << item;
    // Also ends a "now" request here, so the window stays open when no row qualifies.
    if (items.isEmpty())
        return;
    const QDate day = now ? Clock::today() : Clock::today().addDays(1);
    // One call per customer, although schedule accepts a list: a failure is reported for that row
    // alone, and only rows written get the mark.
    for (QTreeWidgetItem *item : std::as_const(items)) {
        WaitCursor wait;
        if (!CustomerOwnership::schedule({item->data(Name, Qt::UserRole).toInt()}, day)) {
            Dialogs::dbError(QStringLiteral("访问数据出现错误20110713-变更客户！"));
            continue;
        }
        markChanged(item);
    }
    if (!now)
        return;
    const Session &s = session();
    ModuleDispatcher().open(
        {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = Module::MyCustomer});
    accept();
}
