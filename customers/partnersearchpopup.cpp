/*
 * Builds the quick-search window, reads the user's rights once in the constructor and then answers
 * searches from them. ViewNo and RightsText are settled first, since the title, the icons, the
 * check before opening a record and the New check depend on them. A search goes from the text box
 * through SBtn_SearchCustClick to SearchPartners, which fills the list and stores each record id
 * in its row. SBtn_EditClick later takes the id and the salesman back from the chosen row, so the
 * column order ties the two together.
 */
#include "partnersearchpopup.h"

#include "customermodules.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <rightsstring.h>
#include <substringsearch.h>
#include <session.h>
#include <smallimages.h>
#include <waitcursor.h>
#include <recordopener.h>
#include <grouprights.h>
#include <rights.h>
#include <itemroles.h>
#include <gridtools.h>

namespace {
// The hint stands in the box as real text, not as a placeholder. The search and the focus handlers
// therefore compare with it to tell an untouched box from a typed word.
const QString kHint = QStringLiteral("查询内容");

QToolButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

PartnerSearchPopup::PartnerSearchPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FmSercCustTool"));
    setWindowTitle(QStringLiteral("业务单位快速查询"));
    // Closing destroys the window with its list, while hiding keeps both. The focus handling in
    // event() relies on that difference.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    auto *title = new QHBoxLayout;
    Img_Top = new QLabel(QStringLiteral("业务单位速查"), this);
    Img_Top->setObjectName(QStringLiteral("Img_Top"));
    Img_Top->setStyleSheet(QStringLiteral("background:#2f6fb0;color:white;font-weight:bold;padding:4px;"));
    Img_Top->installEventFilter(this);
    title->addWidget(Img_Top, 1);
    SpeedButton1 = button(this, "SpeedButton1", "关闭");
    title->addWidget(SpeedButton1);
    lay->addLayout(title);
    auto *row = new QHBoxLayout;
    Edt_Search = new QLineEdit(this);
    Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
    Edt_Search->installEventFilter(this);
    row->addWidget(Edt_Search, 1);
    SBtn_SearchCust = button(this, "SBtn_SearchCust", "快速查询客户");
    SBtn_Edit = button(this, "SBtn_Edit", "客户详细信息");
    SBtn_New = button(this, "SBtn_New", "添加新客户");
    row->addWidget(SBtn_SearchCust);
    row->addWidget(SBtn_Edit);
    row->addWidget(SBtn_New);
    lay->addLayout(row);
    LV_Result = new QTreeWidget(this);
    LV_Result->setObjectName(QStringLiteral("LV_Result"));
    const QStringList columns{QStringLiteral("单位名称"), QStringLiteral("联系人"), QStringLiteral("类别"),
                              QStringLiteral("上次联系日期"), QStringLiteral("距今天数"), QStringLiteral("录入日期"),
                              QStringLiteral("业务员")};
    // One width per column: the loop below runs over the column names and indexes this array, so a
    // new column needs a width here too.
    const int widths[] = {168, 68, 110, 85, 62, 82, 78};
    LV_Result->setColumnCount(columns.size());
    LV_Result->setHeaderLabels(columns);
    for (int i = 0; i < columns.size(); ++i)
        LV_Result->setColumnWidth(i, widths[i]);
    LV_Result->setRootIsDecorated(false);
    // Rows stay in the order in which the search returned them.
    LV_Result->setSortingEnabled(false);
    LV_Result->setAlternatingRowColors(true);
    LV_Result->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A styled item draws its selection from the sheet alone: without the
    // selected colours a chosen row would show no text.
    LV_Result->setStyleSheet(QStringLiteral(
        "QTreeView::item{border-right:1px solid #d0d0d0;border-bottom:1px solid #d0d0d0;}"
        "QTreeView::item:selected{background:palette(highlight);color:palette(highlighted-text);}"));
    lay->addWidget(LV_Result, 1);
    resize(720, 330);

    connect(SBtn_SearchCust, &QToolButton::clicked, this, &PartnerSearchPopup::SBtn_SearchCustClick);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &PartnerSearchPopup::SBtn_SearchCustClick);
    connect(SBtn_Edit, &QToolButton::clicked, this, &PartnerSearchPopup::SBtn_EditClick);
    // As "客户详细信息", wherever it lands: beside the rows none is chosen.
    ClickWatcher::onDoubleClick(LV_Result, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { SBtn_EditClick(); });
    connect(SBtn_New, &QToolButton::clicked, this, &PartnerSearchPopup::SBtn_NewClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);

    // What the user may see is read once, when the pop-up is made.
    WaitCursor wait;
    // The order of the two tests decides: a user who has both entries ends with Module::Customer,
    // because the second assignment overrides the first. With neither, ViewNo stays 0.
    if (Rights::inTree(Module::MyCustomer, 0))
        ViewNo = Module::MyCustomer;
    if (Rights::inTree(Module::Customer, 0))
        ViewNo = Module::Customer;
    // Must follow the choice of ViewNo. ownOnly() reads both ViewNo and this text, so the titles
    // below can be picked only after this line.
    RightsText = GroupRights::ofModule(ViewNo);
    LoadCategoryRights(ViewNo);
    if (ViewNo == Module::MyCustomer)
        Img_Top->setText(QStringLiteral("查询[我的客户]"));
    else if (ViewNo == Module::Customer)
        Img_Top->setText(ownOnly() ? QStringLiteral("查询[客户管理]按业务员是我过滤") : QStringLiteral("查询[客户管理]"));
    Edt_Search->setText(kHint);
    Edt_Search->setStyleSheet(QStringLiteral("color:#c0c0c0;"));
}

bool PartnerSearchPopup::ownOnly() const
{
    return ViewNo == Module::MyCustomer
           || (ViewNo == Module::Customer && RightsString::granted(RightsText, RightsString::OwnRecordsOnly));
}

// Takes over the category limit of the user's group. A failed read is reported to the user, and
// the prefix and caption are still copied from the grant, so later searches are limited by
// whatever categoryGrant left in it.
void PartnerSearchPopup::LoadCategoryRights(int moduleNo)
{
    const QuickPartnerSearch::Grant g = QuickPartnerSearch::categoryGrant(session().CurrentUserGroupNo, moduleNo);
    if (g.failed)
        Dialogs::dbError();
    CategoryPrefix = g.prefix;
    CategoryCaption = g.caption;
    if (!g.windowCaption.isEmpty())
        Img_Top->setText(g.windowCaption);
    // The colour is appended to the existing sheet: of two declarations of one property the later
    // one wins, so red replaces the white set in the constructor while background and padding
    // stay.
    Img_Top->setStyleSheet(Img_Top->styleSheet() + (g.deleted ? QStringLiteral("color:red;") : QString()));
}

// A preset text takes the place of the hint and drops the hint's grey. A blank preset changes
// nothing, so the hint remains.
void PartnerSearchPopup::searchPresetApplied()
{
    if (!SearchText.trimmed().isEmpty()) {
        Edt_Search->setText(SearchText);
        Edt_Search->setStyleSheet(QString());
    }
}

void PartnerSearchPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
    // A caller asks for an immediate search by setting SearchAtOnce to 1 before showing the
    // window. The click handler resets it, so showing the window again later does not repeat the
    // search.
    if (SearchAtOnce == 1)
        SBtn_SearchCustClick();
}

void PartnerSearchPopup::SBtn_SearchCustClick()
{
    // Reset ahead of the text test, so that a request with an empty box or the bare hint is used
    // up as well.
    SearchAtOnce = 0;
    const QString text = Edt_Search->text().trimmed();
    if (text.isEmpty() || text == kHint)
        return;
    WaitCursor wait;
    SearchPartners(text);
}

bool PartnerSearchPopup::SearchPartners(const QString &text)
{
    // Cleared before the checks: after a refused text or a database error the list is empty and
    // cannot be mistaken for the result of the new search.
    LV_Result->clear();
    if (!SubstringSearch::searchable(text)) {
        Dialogs::info(SubstringSearch::UnsearchableMessage);
        return false;
    }
    QuickPartnerSearch::Limits limits;
    limits.categoryPrefix = CategoryPrefix;
    // A user who may see only his own customers still finds the others' (so
    // that nobody files a customer twice); their details are refused.
    bool ok = true;
    const auto hits = QuickPartnerSearch::search(text, limits, 10, &ok);
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！20100830-01"));
        return false;
    }
    const QString me = session().CurrentUserName;
    for (const auto &h : hits) {
        QStringList cells{h.name, h.contact, h.sortName};
        // A last contact on 2024-03-01 seen on 2024-03-05 gives 4 and shows "4天前". Without a date
        // two blank cells are added, which keeps the entry date in column 5 and the salesman in
        // column 6.
        if (h.lastContact.isValid())
            cells << h.lastContact.toString(QStringLiteral("yyyy-MM-dd"))
                  << QString::number(h.lastContact.daysTo(Clock::today())) + QStringLiteral("天前");
        else
            cells << QString() << QString();
        cells << h.entered.toString(QStringLiteral("yyyy-MM-dd")) << h.salesman;
        auto *item = new QTreeWidgetItem(LV_Result, cells);
        // The record id travels with the row in column 0; SBtn_EditClick reads it from there.
        item->setData(0, ItemRoles::Data, h.id);
        // The view gives the default icon. A row that names the user among its salesmen gets the
        // own icon, and only otherwise is the shared pool tested.
        int icon = ViewNo == Module::MyCustomer ? SmallImages::MyViewPartner : SmallImages::OthersPartner;
        if (QuickPartnerSearch::listsUser(h.salesman, me))
            icon = SmallImages::OwnPartner;
        else if (h.salesman == QStringLiteral("团队共享"))
            icon = SmallImages::SharedPartner;
        SmallImages::apply(item, 0, icon);
        // Carriage returns in the row's text become line feeds so that the tip breaks its lines
        // there. The same tip is set on each column, so it appears wherever the mouse rests in the
        // row.
        const QString tip = GridTools::itemText(LV_Result, item).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (int c = 0; c < LV_Result->columnCount(); ++c)
            item->setToolTip(c, tip);
    }
    return !hits.isEmpty();
}

void PartnerSearchPopup::SBtn_EditClick()
{
    QTreeWidgetItem *item = LV_Result->currentItem();
    if (!item) {
        Dialogs::notice(QStringLiteral("请先在下面列表选择要查看的记录"));
        return;
    }
    // Read from the displayed cell: column 6 must remain the salesman column, or the ownership
    // test below compares the wrong text.
    const QString salesman = item->text(6);
    // A co-owner ("a,b") is an owner too: a deliberate departure from
    // comparing the whole text, which refused a co-owner his own customer.
    if (ownOnly() && !QuickPartnerSearch::listsUser(salesman, session().CurrentUserName)
        && salesman != QStringLiteral("团队共享")) {
        Dialogs::notice(QStringLiteral("您被授权只能察看自己的客户,无权察看业务员[") + salesman + QStringLiteral("]的客户"));
        return;
    }
    RecordOpener::open(-1, Module::Customer, ViewNo, item->data(0, ItemRoles::Data).toInt(), QString(), RightsText,
                       0);
}

void PartnerSearchPopup::SBtn_NewClick()
{
    if (!Rights::check(RightsText, RightsString::New, false))
        return;
    // Passes 0 where SBtn_EditClick passes the id of the chosen row.
    RecordOpener::open(-1, Module::Customer, ViewNo, 0, QString(), RightsText, 0);
}

bool PartnerSearchPopup::event(QEvent *event)
{
    // Losing the focus hides the pop-up; it stays for the next request.
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !QApplication::activeModalWidget())
        hide();
    return QWidget::event(event);
}

// Watches the search box for focus changes and the title for dragging. It consumes no event
// itself: each one goes on to the base class, so the widgets keep their normal behaviour.
bool PartnerSearchPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edt_Search) {
        if (event->type() == QEvent::FocusIn) {
            Edt_Search->setStyleSheet(QString());
            if (Edt_Search->text().trimmed() == kHint)
                Edt_Search->clear();
        } else if (event->type() == QEvent::FocusOut) {
            // Grey is applied on leaving even when a word was typed; the hint returns only if the
            // box is blank.
            Edt_Search->setStyleSheet(QStringLiteral("color:#c0c0c0;"));
            if (Edt_Search->text().trimmed().isEmpty())
                Edt_Search->setText(kHint);
        }
    }
    if (watched == Img_Top) {
        // The cast comes before the type is known, so m may be used only after a test for a mouse
        // event, as the branches below do.
        auto *m = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && m->buttons() == Qt::LeftButton) {
            m_dragging = true;
            // Stores the distance from the window's corner to the mouse. Pressed at (500,300) with
            // the window at (480,290) it is (20,10); a move to (530,310) then puts the window at
            // (510,300), so the title stays under the pointer.
            m_pressAt = m->globalPosition().toPoint() - pos();
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            move(m->globalPosition().toPoint() - m_pressAt);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartnerSearchPopup::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}
