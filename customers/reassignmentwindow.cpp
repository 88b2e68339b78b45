/*
 * Builds a dialog of four tabs that move customers from one salesman or service person to another
 * or into the shared pool. The constructor only creates widgets. rolesApplied then sets up
 * m_reassign for the module, hides the tabs that do not apply and loads the first list, so it has
 * to run before the pages are used. Lists carry the record id in Qt::UserRole of their first
 * column, and the saving methods hand that id to m_reassign, which does the database work.
 * QuickListMode remembers which quick list is shown, so that refreshing, returning to the tab or
 * changing several rows can load the same one again.
 */
#include "reassignmentwindow.h"
#include <clock.h>
#include <recordpicker.h>

#include "customermodules.h"
#include "developmentlists.h"
#include "namedbutton.h"
#include "partnerkind.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <session.h>
#include <sqlquery.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <windowopeners.h>
#include <loginuserpicker.h>
#include <sqlcondition.h>

namespace {
// The values are tab indexes and must follow the order of the addTab calls in the constructor.
// Hiding a tab does not shift the others, so they stay valid when the customer-only tabs are
// hidden.
enum ReassignPage { ChangePage, QuickPage, HandOverPage, PoolPage };
// Column numbers of the lists made by makeCustomerList. Their order must match both the header
// labels there and the texts given to each row in fillCustomerList.
enum QuickColumn { Name, Category, Salesman, Entered, LastContact, DaysSince };
const QString ChangeFailed = QStringLiteral("访问数据出现错误20090316-客户变更业务员或客服人员！");
const QString ReleaseFailed = QStringLiteral("访问数据出现错误20110713-释放客户到共享池！");
const QString ListFailed = QStringLiteral("访问数据出现错误20100525-01已经联系客户信息！");
const char *const AllQueryRights = "1111111111111111111111111";

// Gives an empty text for an invalid date and for any day up to 1899-12-31, so a placeholder date
// shows as no date: 1899-12-30 gives "", 1900-01-01 gives "1900-01-01". fillCustomerList relies on
// the empty result to leave out the day count.
QString reassignDayText(const QDateTime &d)
{
    return d.isValid() && d.date() > QDate(1899, 12, 31) ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

// A user list that takes drops from one particular widget, held in source, and reports the row hit
// instead of inserting anything. Until source is set it refuses every drag.
ReassignmentUserList::ReassignmentUserList(QWidget *parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Drag events arrive at the viewport, from where the scroll area passes them on to the
    // handlers below, so the viewport has to accept drops as well.
    viewport()->setAcceptDrops(true);
}

void ReassignmentUserList::dragEnterEvent(QDragEnterEvent *event)
{
    // The test for a null source matters: event->source() is null for a drag from another
    // application, and two null pointers would otherwise compare equal and let it in.
    if (source && event->source() == source)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Replaces the item view's own decision, which depends on the row under the cursor. Here the drag
// is accepted anywhere in the list, even over the blank area, so dropEvent has to cope with a drop
// that hits no row.
void ReassignmentUserList::dragMoveEvent(QDragMoveEvent *event)
{
    if (source && event->source() == source)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Does not call the base class, so the dragged customer rows are never inserted among the users.
// The receiver of droppedOn does the actual change.
void ReassignmentUserList::dropEvent(QDropEvent *event)
{
    if (!source || event->source() != source) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // itemAt gives null when the drop lands below the last row; dropOnUser answers that with a
    // message.
    emit droppedOn(itemAt(event->position().toPoint()));
}

ReassignmentWindow::ReassignmentWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFMEmsalechange"));
    setWindowTitle(QStringLiteral("客户资源调度-业务或客服人员变更"));
    resize(860, 580);
    auto *layout = new QVBoxLayout(this);
    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    layout->addWidget(PCtrl_Main);
    // The order of these four calls defines the values of ReassignPage. pageChanged is not
    // connected yet, so adding the tabs loads nothing.
    PCtrl_Main->addTab(buildChangePage(), QStringLiteral("客户业务员变更"));
    PCtrl_Main->addTab(buildQuickPage(), QStringLiteral("客户快速分配"));
    PCtrl_Main->addTab(buildHandOverPage(), QStringLiteral("业务员离职交接"));
    PCtrl_Main->addTab(buildPoolPage(), QStringLiteral("团队共享客户池"));
}

namespace {
// Lays out one centred label per step and returns them in the order of texts, so the position in
// the list is the step number that showStep expects.
QList<QLabel *> stepLabels(QWidget *parent, QBoxLayout *row, const QStringList &texts)
{
    QList<QLabel *> labels;
    for (const QString &t : texts) {
        auto *l = new QLabel(t, parent);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(110);
        row->addWidget(l);
        labels << l;
    }
    row->addStretch();
    return labels;
}
} // namespace

QWidget *ReassignmentWindow::buildChangePage()
{
    auto *page = new QWidget(PCtrl_Main);
    auto *v = new QVBoxLayout(page);
    auto *steps = new QHBoxLayout;
    StepsChange = stepLabels(page, steps, {QStringLiteral("选择客户"), QStringLiteral("选变更人员"), QStringLiteral("保存变更"),
                                           QStringLiteral("变更完毕")});
    v->addLayout(steps);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *picks = new QHBoxLayout;
    SBtn_SelCust = NamedButton::make(page, "SBtn_SelCust", QStringLiteral("选择客户"));
    Sbtn_mutilsearch = NamedButton::make(page, "Sbtn_mutilsearch", QStringLiteral("用组合查询来选择客户"));
    SBtn_empty_SelCust = NamedButton::make(page, "SBtn_empty_SelCust", QStringLiteral("清空列表"));
    for (QToolButton *b : {SBtn_SelCust, Sbtn_mutilsearch, SBtn_empty_SelCust})
        picks->addWidget(b);
    picks->addStretch();
    left->addLayout(picks);
    LV_SelCust = new QTreeWidget(page);
    LV_SelCust->setObjectName(QStringLiteral("LV_SelCust"));
    LV_SelCust->setRootIsDecorated(false);
    LV_SelCust->setHeaderLabels({QStringLiteral("名称(打钩选中)")});
    left->addWidget(LV_SelCust, 1);
    body->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    // Makes one row of check box, name field and "..." button. The widget pointers are taken by
    // reference, so the call fills the members themselves. The field is read-only and starts
    // hidden, since names come only from the user picker through setName.
    const auto person = [&](QCheckBox *&box, const char *boxName, const QString &caption, QLineEdit *&edit,
                            const char *editName, QToolButton *&button, const char *buttonName, const QString &hint) {
        auto *row = new QHBoxLayout;
        box = new QCheckBox(caption, page);
        box->setObjectName(QString::fromLatin1(boxName));
        edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setReadOnly(true);
        edit->setVisible(false);
        button = NamedButton::make(page, buttonName, QStringLiteral("..."));
        button->setToolTip(hint);
        row->addWidget(box);
        row->addWidget(edit, 1);
        row->addWidget(button);
        right->addLayout(row);
    };
    person(CHb_ChangeEm, "CHb_ChangeEm", QStringLiteral("变更业务员"), Edt_EmSale, "Edt_EmSale", SBtn_SelEmSale, "SBtn_SelEmSale",
           QStringLiteral("选择变更的业务员"));
    person(Chb_ChangWriter, "Chb_ChangWriter", QStringLiteral("变更客服"), Edt_WritePeople, "Edt_WritePeople",
           SBtn_sWritePeople, "SBtn_sWritePeople", QStringLiteral("选择变更的客服人员"));
    SBtn_Save = NamedButton::make(page, "SBtn_Save", QStringLiteral("保存变更"));
    SBtn_YWYBG_sfkh = NamedButton::make(page, "SBtn_YWYBG_sfkh", QStringLiteral("释放到客户共享池"));
    right->addWidget(SBtn_Save);
    right->addWidget(SBtn_YWYBG_sfkh);
    right->addStretch();
    body->addLayout(right, 2);
    v->addLayout(body, 1);

    connect(SBtn_SelCust, &QToolButton::clicked, this, &ReassignmentWindow::pickPartners);
    connect(Sbtn_mutilsearch, &QToolButton::clicked, this, &ReassignmentWindow::pickByCombinedQuery);
    connect(SBtn_empty_SelCust, &QToolButton::clicked, LV_SelCust, &QTreeWidget::clear);
    connect(SBtn_SelEmSale, &QToolButton::clicked, this, &ReassignmentWindow::pickSalesman);
    connect(SBtn_sWritePeople, &QToolButton::clicked, this, &ReassignmentWindow::pickServicePerson);
    // Ticking by hand asks for the person; unticking forgets him.
    connect(CHb_ChangeEm, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            pickSalesman();
        else
            setName(CHb_ChangeEm, Edt_EmSale, QString());
    });
    // clicked is used rather than toggled because it stays silent when code calls setChecked. With
    // toggled, setName ticking the box after a choice would open the picker again.
    connect(Chb_ChangWriter, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            pickServicePerson();
        else
            setName(Chb_ChangWriter, Edt_WritePeople, QString());
    });
    connect(SBtn_Save, &QToolButton::clicked, this, &ReassignmentWindow::saveChanges);
    connect(SBtn_YWYBG_sfkh, &QToolButton::clicked, this, &ReassignmentWindow::releasePicked);
    return page;
}

// Shared by the quick page and the pool page, so that fillCustomerList can fill either list. The
// six headers and widths follow QuickColumn.
QTreeWidget *ReassignmentWindow::makeCustomerList(const QString &name)
{
    auto *list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("客户"), QStringLiteral("类别"), QStringLiteral("业务员"), QStringLiteral("录入日期"),
                           QStringLiteral("上次联系"), QStringLiteral("距今")});
    const int widths[] = {240, 80, 88, 78, 78, 60};
    for (int i = 0; i < 6; ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}

QWidget *ReassignmentWindow::buildQuickPage()
{
    auto *page = new QWidget(PCtrl_Main);
    auto *v = new QVBoxLayout(page);
    auto *modes = new QHBoxLayout;
    SBtn_KS_Cust_UnLink = NamedButton::make(page, "SBtn_KS_Cust_UnLink", QStringLiteral("未联系过客户"));
    SBtn_KS_Cust_UnFp = NamedButton::make(page, "SBtn_KS_Cust_UnFp", QStringLiteral("未分配客户"));
    SBtn_KS_Cust_GBHQ = NamedButton::make(page, "SBtn_KS_Cust_GBHQ", QStringLiteral("已过保护期"));
    SBtn_KS_Cust_Share = NamedButton::make(page, "SBtn_KS_Cust_Share", QStringLiteral("团队共享的"));
    // The buttons are checkable but in no exclusive group. A click flips the pressed button first;
    // loadQuickList then sets all four from the mode, which keeps exactly one down even when the
    // active one is pressed again.
    for (QToolButton *b : {SBtn_KS_Cust_UnLink, SBtn_KS_Cust_UnFp, SBtn_KS_Cust_GBHQ, SBtn_KS_Cust_Share}) {
        b->setCheckable(true);
        modes->addWidget(b);
    }
    SEdt_KS_baohuqi = new QSpinBox(page);
    SEdt_KS_baohuqi->setObjectName(QStringLiteral("SEdt_KS_baohuqi"));
    SEdt_KS_baohuqi->setRange(1, 1000);
    // Set before valueChanged is connected further down, so the default is not written to the user
    // settings just by opening the window.
    SEdt_KS_baohuqi->setValue(OwnerReassignment::DefaultProtectionDays);
    SEdt_KS_baohuqi->setPrefix(QStringLiteral("("));
    SEdt_KS_baohuqi->setSuffix(QStringLiteral("天未联系就过保护期)"));
    modes->addWidget(SEdt_KS_baohuqi);
    modes->addStretch();
    Sbtn_Ks_refresh = NamedButton::make(page, "Sbtn_Ks_refresh", QStringLiteral("刷新显示"));
    modes->addWidget(Sbtn_Ks_refresh);
    v->addLayout(modes);

    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    LV_KS_CustList = makeCustomerList(QStringLiteral("LV_KS_CustList"));
    LV_KS_CustList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_KS_CustList->setDragEnabled(true);
    // Rows can be dragged out of this list but nothing can be dropped into it; the user list on
    // the right is the target.
    LV_KS_CustList->setDragDropMode(QAbstractItemView::DragOnly);
    left->addWidget(LV_KS_CustList, 1);
    auto *acts = new QHBoxLayout;
    Lbl_KS_Count = new QLabel(QStringLiteral("记录数"), page);
    Lbl_KS_Count->setObjectName(QStringLiteral("Lbl_KS_Count"));
    SBtn_SelectAllTitle_SF = NamedButton::make(page, "SBtn_SelectAllTitle_SF", QStringLiteral("全选"));
    SBtn_UnSelectAllTitle_SF = NamedButton::make(page, "SBtn_UnSelectAllTitle_SF", QStringLiteral("反选"));
    SBtn_ShareCust = NamedButton::make(page, "SBtn_ShareCust", QStringLiteral("释放到客户共享池"));
    acts->addWidget(Lbl_KS_Count);
    acts->addStretch();
    for (QToolButton *b : {SBtn_SelectAllTitle_SF, SBtn_UnSelectAllTitle_SF, SBtn_ShareCust})
        acts->addWidget(b);
    left->addLayout(acts);
    lists->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    Lbl_KS_User = new QLabel(QStringLiteral("系统用户"), page);
    Lbl_KS_User->setObjectName(QStringLiteral("Lbl_KS_User"));
    right->addWidget(Lbl_KS_User);
    LV_KS_Emsales = new ReassignmentUserList(page);
    LV_KS_Emsales->setObjectName(QStringLiteral("LV_KS_Emsales"));
    LV_KS_Emsales->setRootIsDecorated(false);
    LV_KS_Emsales->setHeaderLabels({QStringLiteral("人员")});
    // Without this the user list would refuse every drag, as its handlers compare the origin of
    // the drag with this pointer.
    LV_KS_Emsales->source = LV_KS_CustList;
    right->addWidget(LV_KS_Emsales, 1);
    Chb_showAll_sysuse = new QCheckBox(QStringLiteral("显示所有用户"), page);
    Chb_showAll_sysuse->setObjectName(QStringLiteral("Chb_showAll_sysuse"));
    right->addWidget(Chb_showAll_sysuse);
    right->addWidget(new QLabel(QStringLiteral("把左边选中的客户拖到右边的人员上"), page));
    lists->addLayout(right, 1);
    v->addLayout(lists, 1);

    connect(SBtn_KS_Cust_UnLink, &QToolButton::clicked, this, [this] { loadQuickList(OwnerReassignment::NeverContacted); });
    connect(SBtn_KS_Cust_UnFp, &QToolButton::clicked, this, [this] { loadQuickList(OwnerReassignment::Unassigned); });
    connect(SBtn_KS_Cust_GBHQ, &QToolButton::clicked, this, [this] { loadQuickList(OwnerReassignment::PastProtection); });
    connect(SBtn_KS_Cust_Share, &QToolButton::clicked, this, [this] { loadQuickList(OwnerReassignment::Pool); });
    // Repeats the last mode, so the refresh shows the same kind of customers, now with the current
    // number of protection days.
    connect(Sbtn_Ks_refresh, &QToolButton::clicked, this, [this] {
        loadQuickList(QuickListMode);
        loadUsers();
    });
    // Each change is stored at once for the user, but the list is not read again; the new number
    // counts from the next load on.
    connect(SEdt_KS_baohuqi, &QSpinBox::valueChanged, this,
            [](int days) { UserSettings::write(ProtectionKey, QString::number(days)); });
    connect(SBtn_SelectAllTitle_SF, &QToolButton::clicked, LV_KS_CustList, &QTreeWidget::selectAll);
    connect(SBtn_UnSelectAllTitle_SF, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_KS_CustList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = LV_KS_CustList->topLevelItem(i);
            it->setSelected(!it->isSelected());
        }
    });
    connect(SBtn_ShareCust, &QToolButton::clicked, this, &ReassignmentWindow::releaseSelected);
    connect(Chb_showAll_sysuse, &QCheckBox::toggled, this, &ReassignmentWindow::loadUsers);
    connect(LV_KS_Emsales, &ReassignmentUserList::droppedOn, this, &ReassignmentWindow::dropOnUser);
    return page;
}

QWidget *ReassignmentWindow::buildHandOverPage()
{
    auto *page = new QWidget(PCtrl_Main);
    auto *v = new QVBoxLayout(page);
    auto *steps = new QHBoxLayout;
    StepsHandOver = stepLabels(page, steps, {QStringLiteral("选离职人员"), QStringLiteral("选择接手人"),
                                             QStringLiteral("执行交接"), QStringLiteral("交接完毕")});
    v->addLayout(steps);
    // Makes a picker button with a label for the chosen name. The label is hidden until
    // pickHandOverPerson fills it, and its text is the only place where the chosen person is kept;
    // handOver reads it from there.
    const auto personRow = [&](QToolButton *&button, const char *name, const QString &caption, QLabel *&label,
                               const char *labelName) {
        auto *row = new QHBoxLayout;
        button = NamedButton::make(page, name, caption);
        label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setVisible(false);
        row->addWidget(button);
        row->addWidget(label, 1);
        v->addLayout(row);
    };
    personRow(SBtn_YWJJ_YWY, "SBtn_YWJJ_YWY", QStringLiteral("选择离职人员"), Lbl_Leaver, "Lbl_Leaver");
    personRow(SBtn_YWJJ_kFY, "SBtn_YWJJ_kFY", QStringLiteral("选择接手人"), Lbl_Successor, "Lbl_Successor");
    auto *roles = new QHBoxLayout;
    Chb_LZ_YW = new QCheckBox(QStringLiteral("变更业务人员"), page);
    Chb_LZ_YW->setObjectName(QStringLiteral("Chb_LZ_YW"));
    Chb_LZ_YW->setChecked(true);
    Chb_LZ_KF = new QCheckBox(QStringLiteral("变更客服人员"), page);
    Chb_LZ_KF->setObjectName(QStringLiteral("Chb_LZ_KF"));
    roles->addWidget(Chb_LZ_YW);
    roles->addWidget(Chb_LZ_KF);
    roles->addStretch();
    v->addLayout(roles);
    SpeedButton3 = NamedButton::make(page, "SpeedButton3", QStringLiteral("执行客户交接"));
    v->addWidget(SpeedButton3, 0, Qt::AlignLeft);
    // The completion panel is shown by handOver after a success. Its back button only hides it and
    // returns to the first step, since handOver has already cleared both names.
    Pnl_LZ_Done = new QWidget(page);
    Pnl_LZ_Done->setObjectName(QStringLiteral("Pnl_LZ_Done"));
    auto *done = new QVBoxLayout(Pnl_LZ_Done);
    done->addWidget(new QLabel(QStringLiteral("交接顺利完成"), Pnl_LZ_Done), 0, Qt::AlignCenter);
    SBtn_LZJJ_okback = NamedButton::make(Pnl_LZ_Done, "SBtn_LZJJ_okback", QStringLiteral("返回"));
    done->addWidget(SBtn_LZJJ_okback, 0, Qt::AlignCenter);
    Pnl_LZ_Done->setVisible(false);
    v->addWidget(Pnl_LZ_Done, 1);
    v->addStretch();

    connect(SBtn_YWJJ_YWY, &QToolButton::clicked, this, &ReassignmentWindow::pickLeaver);
    connect(SBtn_YWJJ_kFY, &QToolButton::clicked, this, &ReassignmentWindow::pickSuccessor);
    connect(SpeedButton3, &QToolButton::clicked, this, &ReassignmentWindow::handOver);
    connect(SBtn_LZJJ_okback, &QToolButton::clicked, this, [this] {
        Pnl_LZ_Done->setVisible(false);
        showStep(StepsHandOver, 0);
    });
    return page;
}

QWidget *ReassignmentWindow::buildPoolPage()
{
    auto *page = new QWidget(PCtrl_Main);
    auto *v = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("团队共享客户池中的客户（显示前100条）"), page), 1);
    Lbl_ShareCount = new QLabel(QStringLiteral("记录数"), page);
    Lbl_ShareCount->setObjectName(QStringLiteral("Lbl_ShareCount"));
    top->addWidget(Lbl_ShareCount);
    Sbtn_refreshShare = NamedButton::make(page, "Sbtn_refreshShare", QStringLiteral("刷新显示"));
    top->addWidget(Sbtn_refreshShare);
    v->addLayout(top);
    LV_CustShare = makeCustomerList(QStringLiteral("LV_CustShare"));
    v->addWidget(LV_CustShare, 1);
    connect(Sbtn_refreshShare, &QToolButton::clicked, this, &ReassignmentWindow::loadPool);
    return page;
}

// Marks a single step and greys all others, including those already passed. Steps count from 0:
// for the change page, 2 marks "保存变更".
void ReassignmentWindow::showStep(const QList<QLabel *> &steps, int step)
{
    for (int i = 0; i < steps.size(); ++i)
        steps.at(i)->setStyleSheet(i == step ? QStringLiteral("color: white; background: #2f6fb3; padding: 4px;")
                                             : QStringLiteral("color: grey; padding: 4px;"));
}

// Prepares the window from the values its opener set: ModuleNo, OpenMode, SelectedIds and
// SelectedNames. m_reassign has to come first, because the tab choice, the lists and the partner
// names below all use it.
void ReassignmentWindow::rolesApplied()
{
    // A module number of 0 or less falls back to the customer module.
    m_reassign = OwnerReassignment(ModuleNo > 0 ? ModuleNo : int(Module::Customer));
    QuickListMode = OpenMode;
    showStep(StepsChange, 0);
    showStep(StepsHandOver, 0);
    const QString days = UserSettings::read(ProtectionKey).trimmed();
    if (!days.isEmpty()) {
        bool ok = false;
        const int n = days.toInt(&ok);
        // Blocks valueChanged, so restoring the stored number does not write it back. The spin box
        // keeps it within 1 to 1000: a stored "5000" becomes 1000 and "0" becomes 1, while a text
        // that is no number gives the default.
        QSignalBlocker block(SEdt_KS_baohuqi);
        SEdt_KS_baohuqi->setValue(ok ? n : OwnerReassignment::DefaultProtectionDays);
    }
    // The quick list and the pool are offered for customers only; for other modules just the
    // change and hand-over tabs remain.
    const bool customers = m_reassign.moduleNo() == Module::Customer;
    SBtn_SelCust->setText(QStringLiteral("选择") + PartnerKind::of(m_reassign.moduleNo()).word);
    PCtrl_Main->setTabVisible(QuickPage, customers);
    PCtrl_Main->setTabVisible(PoolPage, customers);
    // A failure here is reported but does not stop the window from opening.
    if (!m_reassign.readCategoryLimit(session().CurrentUserGroupNo))
        Dialogs::dbError();
    // A negative OpenMode asks to start on a quick list, the pool having a tab of its own. With
    // any other value the current tab stays and no list is loaded here.
    if (customers && QuickListMode < 0) {
        if (QuickListMode == OwnerReassignment::Pool) {
            PCtrl_Main->setCurrentIndex(PoolPage);
            loadPool();
            // loadPool does not touch the mode buttons, so the one for the pool is pressed here to
            // agree with QuickListMode.
            SBtn_KS_Cust_Share->setChecked(true);
        } else {
            PCtrl_Main->setCurrentIndex(QuickPage);
            loadQuickList(QuickListMode);
            loadUsers();
        }
    }
    // Connected only after the first page has been chosen, since setCurrentIndex above would
    // otherwise load the same list a second time. Qt::UniqueConnection keeps a repeated call of
    // this method from connecting the slot twice.
    connect(PCtrl_Main, &QTabWidget::currentChanged, this, &ReassignmentWindow::pageChanged, Qt::UniqueConnection);
    // The preloaded partners: their names are read by id, so that a name
    // holding "," keeps its partner.
    QList<int> ids;
    // Blank, non-numeric, zero and negative entries are dropped: "12, x,,7" gives 12 and 7. If the
    // opener gave three names for that text, names and ids no longer pair up, and appendPartners
    // then ignores the given names.
    for (const QString &id : SelectedIds.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (id.trimmed().toInt() > 0)
            ids << id.trimmed().toInt();
    if (!ids.isEmpty())
        appendPartners(ids, SelectedNames.split(QLatin1Char(',')));
}

// The quick list and its users are read again on every visit. The pool is read only while its list
// is empty; afterwards a plain visit keeps the rows already shown and the refresh button renews
// them.
void ReassignmentWindow::pageChanged(int page)
{
    if (page == QuickPage) {
        loadQuickList(QuickListMode);
        loadUsers();
    } else if (page == PoolPage && LV_CustShare->topLevelItemCount() == 0) {
        loadPool();
    }
}

// Returns one name per id, in the order of ids, with an empty text for an id not found or when the
// query fails. ids must not be empty, as the condition would become "IN ()"; appendPartners checks
// this beforehand.
QStringList ReassignmentWindow::namesOf(const QList<int> &ids) const
{
    QStringList names;
    QVariantMap params;
    QStringList marks;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Every id gets a numbered placeholder of its own: the ids 7 and 3 give "IN (:i0,:i1)"
        // with i0 = 7 and i1 = 3, so the values are bound and not written into the statement.
        marks << QStringLiteral(":i%1").arg(i);
        params.insert(QStringLiteral("i%1").arg(i), ids.at(i));
    }
    const auto rows = RowSet::read(QStringLiteral("SELECT iID,sName FROM %1 WHERE iID IN (%2)")
                                       .arg(m_reassign.table(), marks.join(QLatin1Char(','))), params);
    // The database may return the rows in any order, so they are collected by id first and then
    // read out in the order asked for.
    QHash<int, QString> byId;
    if (rows)
        for (qsizetype r = 0; r < rows->size(); ++r)
            byId.insert(rows->integer(r, QStringLiteral("iID")), rows->text(r, QStringLiteral("sName")));
    for (int id : ids)
        names << byId.value(id);
    return names;
}

// Adds ticked rows to those already listed, whereas loadCombined replaces the list. given holds
// the names as the opener or the picker showed them and serves only as a fallback for names the
// database no longer has.
void ReassignmentWindow::appendPartners(const QList<int> &ids, const QStringList &given)
{
    if (ids.isEmpty() || !m_reassign.valid())
        return;
    QStringList names = namesOf(ids);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // A partner gone meanwhile keeps the name the opener showed, when
        // names and ids pair up.
        const QString name = !names.at(i).isEmpty() || given.size() != ids.size() ? names.at(i) : given.at(i);
        auto *item = new QTreeWidgetItem(LV_SelCust, {name});
        item->setData(0, Qt::UserRole, ids.at(i));
        item->setCheckState(0, Qt::Checked);
    }
}

// Lets the user pick partners of the current module and adds them to the list. The names are split
// at commas only for the fallback in appendPartners; the displayed ones are read by id.
void ReassignmentWindow::pickPartners()
{
    if (!m_reassign.valid())
        return;
    const RecordPick::Picked p = RecordPicker::choose(
        {.moduleNo = m_reassign.moduleNo(),
         .titles = QStringLiteral("单 位 名 称,业务员,客服人员,单位类别,单位编号,省份,城市,详细的地址信息"),
         .fields = QStringLiteral("sName,sResponPeople,sWritePeople,sSortName,sNo,sProvince,sCity,sAddress"),
         .maxCount = 0},
        m_reassign.moduleNo());
    if (p.names.trimmed().isEmpty())
        return;
    appendPartners(p.ids, p.names.split(QLatin1Char(',')));
    showStep(StepsChange, 1);
}

void ReassignmentWindow::pickByCombinedQuery()
{
    if (!m_reassign.valid())
        return;
    QString rows;
    SqlCondition condition;
    WindowOpeners::openCombinedQuery(rows, m_reassign.table(), QString::fromLatin1(AllQueryRights),
                                     m_reassign.moduleNo(), 0, condition);
    // The query window hands its result back in condition. An empty one leaves the list as it was.
    if (!condition.isEmpty())
        loadCombined(condition);
}

// Replaces the picked partners by the result of the query, all of them ticked. The old list is
// cleared only after the query has succeeded, so an error leaves the earlier choice in place.
void ReassignmentWindow::loadCombined(const SqlCondition &condition)
{
    WaitCursor wait;
    const auto rows = m_reassign.combinedQuery(condition);
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误201110525-01已经联系客户信息！"));
        return;
    }
    LV_SelCust->clear();
    for (qsizetype r = 0; r < rows->size(); ++r) {
        auto *item = new QTreeWidgetItem(LV_SelCust, {rows->text(r, QStringLiteral("sName"))});
        item->setData(0, Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
        item->setCheckState(0, Qt::Checked);
    }
    Lbl_KS_Count->setText(OwnerReassignment::combinedCountLabel(rows->size()));
}

// Keeps box and field in step: the box is ticked and the field visible exactly when the trimmed
// name is not empty. An empty name therefore serves to reset the pair.
void ReassignmentWindow::setName(QCheckBox *box, QLineEdit *edit, const QString &name)
{
    box->setChecked(!name.trimmed().isEmpty());
    edit->setText(name.trimmed());
    edit->setVisible(!name.trimmed().isEmpty());
}

// Offers the current name to the picker and stores the answer. If chosen comes back empty, setName
// unticks the box and forgets the earlier name, and the step display does not advance.
void ReassignmentWindow::pickPerson(QCheckBox *box, QLineEdit *edit)
{
    QString chosen;
    LoginUserPicker::choose(edit->text(), 3, chosen);
    setName(box, edit, chosen);
    if (!chosen.trimmed().isEmpty())
        showStep(StepsChange, 2);
}

void ReassignmentWindow::pickSalesman()
{
    pickPerson(CHb_ChangeEm, Edt_EmSale);
}

void ReassignmentWindow::pickServicePerson()
{
    pickPerson(Chb_ChangWriter, Edt_WritePeople);
}

// Collects the rows into a list of its own, so that the callers can delete items while they loop;
// deleting during a loop over the tree's indexes would shift the rows behind them.
QList<QTreeWidgetItem *> ReassignmentWindow::tickedRows() const
{
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < LV_SelCust->topLevelItemCount(); ++i)
        if (LV_SelCust->topLevelItem(i)->checkState(0) == Qt::Checked)
            items << LV_SelCust->topLevelItem(i);
    return items;
}

// Checks the choice, then changes the ticked partners one by one. Past the checks, at least one
// role is ticked and each ticked role has a name. When a name is missing, the picker opens and the
// method ends, so the user has to press save again.
void ReassignmentWindow::saveChanges()
{
    if (LV_SelCust->topLevelItemCount() == 0)
        return;
    const bool salesman = CHb_ChangeEm->isChecked();
    const bool service = Chb_ChangWriter->isChecked();
    const QString salesName = Edt_EmSale->text().trimmed();
    const QString serviceName = Edt_WritePeople->text().trimmed();
    if (salesman && !service && salesName.isEmpty()) {
        Dialogs::info(QStringLiteral("请选择需要转给的业务员"));
        pickSalesman();
        return;
    }
    if (service && !salesman && serviceName.isEmpty()) {
        Dialogs::info(QStringLiteral("请选择需要转给的客服人员"));
        pickServicePerson();
        return;
    }
    if (salesman && service && (salesName.isEmpty() || serviceName.isEmpty())) {
        Dialogs::info(QStringLiteral("请选择需要转给的业务员和客服人员"));
        if (salesName.isEmpty())
            pickSalesman();
        if (serviceName.isEmpty())
            pickServicePerson();
        return;
    }
    if (!salesman && !service) {
        Dialogs::info(QStringLiteral("请先选择是需要转给业务员还是客服人员"));
        return;
    }
    WaitCursor wait;
    for (QTreeWidgetItem *item : tickedRows()) {
        // A role that is not ticked is passed as nullopt, which keeps "no change asked for" apart
        // from a name.
        if (!m_reassign.changeOwners(item->data(0, Qt::UserRole).toInt(), salesman ? std::optional(salesName) : std::nullopt,
                                     service ? std::optional(serviceName) : std::nullopt)) {
            // The partner stays in the list, still ticked, to try again.
            Dialogs::dbError(ChangeFailed);
            continue;
        }
        // Deleting an item also takes it out of its tree, so the partners done disappear from the
        // list.
        delete item;
    }
    setName(CHb_ChangeEm, Edt_EmSale, QString());
    setName(Chb_ChangWriter, Edt_WritePeople, QString());
    showStep(StepsChange, 3);
}

// Moves the ticked partners to the shared pool one by one, ignoring the chosen salesman and
// service person. Those that fail stay in the list, still ticked.
void ReassignmentWindow::releasePicked()
{
    if (LV_SelCust->topLevelItemCount() == 0)
        return;
    {
        WaitCursor wait;
        for (QTreeWidgetItem *item : tickedRows()) {
            if (!m_reassign.releaseToPool(item->data(0, Qt::UserRole).toInt())) {
                Dialogs::dbError(ReleaseFailed);
                continue;
            }
            delete item;
        }
    }
    if (PCtrl_Main->isTabVisible(PoolPage)) {
        // The block keeps pageChanged from running, so the pool is read once, by the call below.
        // That call is needed because pageChanged would skip a pool list that already has rows.
        // The page still switches, as only the tab widget's own signals are blocked.
        QSignalBlocker block(PCtrl_Main);
        PCtrl_Main->setCurrentIndex(PoolPage);
        loadPool();
    }
}

// Replaces the rows of list by at most QuickListLimit customers. The callers show the full number
// separately from the total of the query, so the label can give more than the list holds.
void ReassignmentWindow::fillCustomerList(QTreeWidget *list, const RowSet &rows)
{
    list->clear();
    const QDate today = Clock::today();
    const QIcon pool = style()->standardIcon(QStyle::SP_DirHomeIcon);
    for (qsizetype r = 0; r < rows.size() && r < OwnerReassignment::QuickListLimit; ++r) {
        const QDateTime last = rows.dateTime(r, QStringLiteral("dReserve2"));
        const QString lastText = reassignDayText(last);
        // The days are counted only when a contact date is shown, so a placeholder date does not
        // turn into a huge number. A last contact on 1 March seen on 11 March gives "10天前", one of
        // today "0天前".
        auto *item = new QTreeWidgetItem(list, {rows.text(r, QStringLiteral("sName")), rows.text(r, QStringLiteral("sSortName")),
                                                rows.text(r, QStringLiteral("sResponPeople")),
                                                reassignDayText(rows.dateTime(r, QStringLiteral("dDate"))), lastText,
                                                lastText.isEmpty() ? QString()
                                                                   : QString::number(last.date().daysTo(today)) + QStringLiteral("天前")});
        // dropOnUser and releaseSelected read the record id from here; the visible name need not
        // be unique.
        item->setData(Name, Qt::UserRole, rows.integer(r, QStringLiteral("iID")));
        if (item->text(Salesman) == CustomerModules::SharedPool)
            item->setIcon(Salesman, pool);
    }
}

// Shows one of the four quick lists. The mode and the buttons are set before the query, so after
// an error the old rows remain but a refresh tries the newly chosen mode.
void ReassignmentWindow::loadQuickList(int mode)
{
    QuickListMode = mode;
    const QList<std::pair<int, QToolButton *>> buttons = {{OwnerReassignment::NeverContacted, SBtn_KS_Cust_UnLink},
                                                          {OwnerReassignment::Unassigned, SBtn_KS_Cust_UnFp},
                                                          {OwnerReassignment::PastProtection, SBtn_KS_Cust_GBHQ},
                                                          {OwnerReassignment::Pool, SBtn_KS_Cust_Share}};
    for (const auto &[m, b] : buttons)
        b->setChecked(m == mode);
    // The button that releases customers to the pool has no use while the pool itself is listed.
    SBtn_ShareCust->setVisible(mode != OwnerReassignment::Pool);
    WaitCursor wait;
    const auto listed = m_reassign.quickList(OwnerReassignment::QuickList(mode), SEdt_KS_baohuqi->value());
    if (!listed) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100525-01已经联系客户信息！"));
        return;
    }
    fillCustomerList(LV_KS_CustList, listed->rows);
    Lbl_KS_Count->setText(OwnerReassignment::quickCountLabel(listed->total));
    // Both pages show the size of the pool, so the label there is brought up to date too.
    if (mode == OwnerReassignment::Pool)
        Lbl_ShareCount->setText(Lbl_KS_Count->text());
}

// Fills the pool page without changing QuickListMode, so the quick page keeps its own mode.
void ReassignmentWindow::loadPool()
{
    WaitCursor wait;
    const auto listed = m_reassign.quickList(OwnerReassignment::Pool, SEdt_KS_baohuqi->value());
    if (!listed) {
        Dialogs::dbError(ListFailed);
        return;
    }
    fillCustomerList(LV_CustShare, listed->rows);
    Lbl_ShareCount->setText(OwnerReassignment::quickCountLabel(listed->total));
}

// Reads the users again, all of them or the shorter default selection depending on the check box.
// On an error the present list stays, because it is cleared only after a successful read.
void ReassignmentWindow::loadUsers()
{
    const auto users = OwnerReassignment::users(Chb_showAll_sysuse->isChecked());
    if (!users) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误2009121002！"));
        return;
    }
    LV_KS_Emsales->clear();
    for (const auto &u : *users) {
        auto *item = new QTreeWidgetItem(LV_KS_Emsales, {u.name});
        item->setData(0, Qt::UserRole, u.id);
    }
}

// Makes the user under the drop the salesman of every customer selected in the quick list. The
// service person is left alone, as nullopt is passed for him. A failed customer is reported and
// the others go on.
void ReassignmentWindow::dropOnUser(QTreeWidgetItem *user)
{
    if (!user) {
        Dialogs::info(QStringLiteral("请在右面选中要接手的人！"));
        return;
    }
    const QString name = user->text(0).trimmed();
    if (!name.isEmpty())
        Lbl_KS_User->setText(name);
    CHb_ChangeEm->setChecked(true);
    Chb_ChangWriter->setChecked(false);
    const QList<QTreeWidgetItem *> selected = LV_KS_CustList->selectedItems();
    QList<QTreeWidgetItem *> changed;
    {
        WaitCursor wait;
        for (QTreeWidgetItem *item : selected) {
            if (!m_reassign.changeOwners(item->data(Name, Qt::UserRole).toInt(), name, std::nullopt)) {
                Dialogs::dbError(ChangeFailed);
                continue;
            }
            changed << item;
        }
    }
    // After several changes the list is read again, which destroys the old items, so the pointers
    // in changed must not be used after that. A single changed row is simply removed, without
    // another query; a failed one is not in changed and stays.
    if (selected.size() > 1)
        loadQuickList(QuickListMode);
    else
        qDeleteAll(changed);
}

// Releases the customers selected in the quick list to the pool, with the same ending as
// dropOnUser: a reload after several rows, plain removal after one.
void ReassignmentWindow::releaseSelected()
{
    const QList<QTreeWidgetItem *> selected = LV_KS_CustList->selectedItems();
    if (selected.isEmpty())
        return;
    QList<QTreeWidgetItem *> released;
    {
        WaitCursor wait;
        const QIcon pool = style()->standardIcon(QStyle::SP_DirHomeIcon);
        for (QTreeWidgetItem *item : selected) {
            if (!m_reassign.releaseToPool(item->data(Name, Qt::UserRole).toInt())) {
                Dialogs::dbError(ReleaseFailed);
                continue;
            }
            // Matters when the reload below fails: the old rows then stay on screen, and the
            // released ones already show the pool as their salesman.
            item->setText(Salesman, CustomerModules::SharedPool);
            item->setIcon(Salesman, pool);
            released << item;
        }
    }
    if (selected.size() > 1)
        loadQuickList(QuickListMode);
    else
        qDeleteAll(released);
}

// Stores the chosen name in the label and shows it. An empty answer clears and hides the label and
// leaves the step display where it was. step is the stage that follows a successful choice.
void ReassignmentWindow::pickHandOverPerson(QLabel *label, int step)
{
    QString chosen;
    LoginUserPicker::choose(label->text(), 1, chosen);
    label->setText(chosen.trimmed());
    label->setVisible(!chosen.trimmed().isEmpty());
    if (!chosen.trimmed().isEmpty())
        showStep(StepsHandOver, step);
}

void ReassignmentWindow::pickLeaver()
{
    pickHandOverPerson(Lbl_Leaver, 1);
}

void ReassignmentWindow::pickSuccessor()
{
    pickHandOverPerson(Lbl_Successor, 2);
}

// Passes all customers of one person on to another in a single call, for the ticked roles. Every
// check ends the method before anything is changed, and the same name on both sides is refused.
void ReassignmentWindow::handOver()
{
    const QString leaver = Lbl_Leaver->text().trimmed();
    const QString successor = Lbl_Successor->text().trimmed();
    if (leaver.isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择离职人员！"));
        return;
    }
    if (successor.isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择接手人！"));
        return;
    }
    if (leaver == successor) {
        Dialogs::info(QStringLiteral("离职人员和接手人不能相同！"));
        return;
    }
    // The ticked roles are joined as bits, and 0 means none was chosen.
    // OwnerReassignment::Salesman is the role; the plain name Salesman in this code is a column
    // number.
    const int roles = (Chb_LZ_YW->isChecked() ? OwnerReassignment::Salesman : 0)
                      | (Chb_LZ_KF->isChecked() ? OwnerReassignment::ServicePerson : 0);
    if (roles == 0) {
        Dialogs::info(QStringLiteral("请先选择交接业务人员还是客服人员！"));
        return;
    }
    // Declared outside the block so that the wait cursor is gone before an error message appears.
    std::optional<int> changed;
    {
        WaitCursor wait;
        changed = m_reassign.handOver(leaver, successor, roles);
    }
    // Tests whether there is a result, not whether it is above zero: a hand-over that changed 0
    // customers still counts as done.
    if (!changed) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20110329-批量客户变更业务员或客服人员！"));
        return;
    }
    // The labels hold the chosen persons, so clearing them makes a second press of the button ask
    // for both again. The check boxes below return to the state buildHandOverPage gave them.
    for (QLabel *l : {Lbl_Leaver, Lbl_Successor}) {
        l->clear();
        l->setVisible(false);
    }
    Chb_LZ_YW->setChecked(true);
    Chb_LZ_KF->setChecked(false);
    showStep(StepsHandOver, 3);
    Pnl_LZ_Done->setVisible(true);
}
