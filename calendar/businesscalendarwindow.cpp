/*
 * Runs the business-contact calendar on top of CalendarFrame, either for the user's own contacts
 * or for all contacts. rolesApplied has to come first: it settles which of the two applies and
 * sets the performer, category and rights that page loads and permission checks rely on. loadPage
 * then reads the visible page through the shared contacts query and refreshes the quotes beside
 * it. Editing and deleting check a right, ask currentId for the record on the visible page and
 * bring the display up to date afterwards. In the all-contacts view the query page hands over to
 * an embedded generic list instead.
 */
#include "businesscalendarwindow.h"
#include "calendarmodules.h"
#include "calendarmonthlayout.h"
#include "lunarcalendar.h"
#include "notewastetarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <categoryrestriction.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <formlauncher.h>
#include <modalrunner.h>
#include <moduledispatcher.h>
#include <modulelistsetup.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <rightsstring.h>
#include <session.h>
#include <signpictures.h>
#include <startpresetform.h>
#include <windowregistry.h>
#include <recordopener.h>
#include <grouprights.h>
#include <windowopeners.h>
#include <loginuserpicker.h>
#include <listexport.h>

namespace {

// Items of the day list, the query list and the quote list keep their record id under this role.
constexpr int IdRole = Qt::UserRole;

QToolButton *calendarToolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

QString longDate(const QDate &d)
{
    // The fixed Chinese locale keeps the weekday name Chinese whatever the system locale is. Month
    // and day have no leading zero, so May shows as 5月.
    return QLocale(QLocale::Chinese, QLocale::China).toString(d, QStringLiteral("yyyy年M月d日 dddd"));
}

} // namespace

BusinessCalendarWindow::BusinessCalendarWindow(QWidget *parent)
    : CalendarFrame(parent)
{
    setObjectName(QStringLiteral("TFmBusinessCalendar"));
    setWindowTitle(QStringLiteral("我的商务日程"));
    ModuleNo = CalendarModules::BusinessContacts;
    btnNew->setText(QStringLiteral("新建联系"));
    btnDelete = calendarToolButton(Pnl_top, QStringLiteral("btnDelete"), QStringLiteral("删除"));
    PMN_delete = new QMenu(btnDelete);
    PMN_delete->setObjectName(QStringLiteral("PMN_delete"));
    PMN_delete->addAction(QStringLiteral("取消操作"));
    // This menu is itself the confirmation, so deleteSelected is told not to ask again. The
    // context menu entry further down passes true because nothing has been confirmed there.
    PMN_delete->addAction(QStringLiteral("确定删除"), this, [this] { deleteSelected(false); });
    connect(btnDelete, &QToolButton::clicked, this,
            [this] { PMN_delete->popup(btnDelete->mapToGlobal(QPoint(0, btnDelete->height()))); });
    btnImport = calendarToolButton(Pnl_top, QStringLiteral("btnImport"), QStringLiteral("导入导出"));
    connect(btnImport, &QToolButton::clicked, this, [this] {
        selectPage(Query);
        btnImport->hide();
    });
    topBar()->insertWidget(3, btnDelete);
    topBar()->insertWidget(4, btnImport);

    mnuNew = pmMain->addAction(QStringLiteral("新建联系日程(&N)..."), this, [this] { newEntry(); });
    mnuDetail = pmMain->addAction(QStringLiteral("编辑修改(&M)..."), this, [this] { editSelected(); });
    pmMain->setDefaultAction(mnuDetail);
    mnuDel = pmMain->addAction(QStringLiteral("删除选中日程(&D)"), this, [this] { deleteSelected(true); });
    // The menu serves several pages, so the two entries that need a record are switched at the
    // moment it opens, by what currentId finds then.
    connect(pmMain, &QMenu::aboutToShow, this, [this] {
        const bool on = currentId() > 0;
        mnuDetail->setEnabled(on);
        mnuDel->setEnabled(on);
    });

    salesmanBox = new QWidget(Panel3);
    salesmanBox->setObjectName(QStringLiteral("salesmanBox"));
    auto *sb = new QVBoxLayout(salesmanBox);
    sb->setContentsMargins(0, 0, 0, 0);
    lblAllUsers = new QLabel(QStringLiteral("所有人员"), salesmanBox);
    lblAllUsers->setObjectName(QStringLiteral("lblAllUsers"));
    Chb_ExtraGL = new QCheckBox(QStringLiteral("按业务员过滤"), salesmanBox);
    Chb_ExtraGL->setObjectName(QStringLiteral("Chb_ExtraGL"));
    sb->addWidget(lblAllUsers);
    sb->addWidget(Chb_ExtraGL);
    // salesmanFilterClicked may untick this box itself. That does not emit clicked, so the handler
    // cannot call itself again.
    connect(Chb_ExtraGL, &QCheckBox::clicked, this, [this] { salesmanFilterClicked(); });
    leftBottom()->addWidget(salesmanBox);
    auto *quoteTitle = new QLabel(QStringLiteral("商机跟踪"), Panel3);
    quoteTitle->setObjectName(QStringLiteral("MyPanel1"));
    quoteTitle->setStyleSheet(QStringLiteral("background:#A0ACB3;color:white;font-weight:bold;padding:2px;"));
    lvTask = new QTreeWidget(Panel3);
    lvTask->setObjectName(QStringLiteral("lvTask"));
    lvTask->setRootIsDecorated(false);
    lvTask->setHeaderLabels({QStringLiteral("金额"), QStringLiteral("客户")});
    lvTask->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *quoteOpen = new QAction(QStringLiteral("编辑查看记录"), lvTask);
    quoteOpen->setObjectName(QStringLiteral("PmN_LVlistTask_SaleChance"));
    connect(quoteOpen, &QAction::triggered, this, [this] { openQuote(); });
    lvTask->addAction(quoteOpen);
    // Opens the chosen quote; beside the quotes none is chosen and nothing opens.
    ClickWatcher::onDoubleClick(lvTask, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { openQuote(); });
    leftBottom()->addWidget(quoteTitle);
    leftBottom()->addWidget(lvTask, 1);

    btn_EndBus = new NoteWasteTarget(daySheet);
    btn_EndBus->setObjectName(QStringLiteral("btn_EndBus"));
    btn_EndBus->setText(QStringLiteral("结束日程"));
    btn_EndBus->setToolTip(QStringLiteral("选中日程拖到此处结束该日程"));
    // Only cards from the day list are accepted here, which is why endDragged can take its record
    // from lbDays without looking at the view it is given.
    btn_EndBus->sources = {lbDays};
    btn_EndBus->dropped = [this](QAbstractItemView *) { endDragged(); };
    daySheetLayout()->addWidget(btn_EndBus, 0, Qt::AlignLeft);
    lbDays->setDragEnabled(true);
    // Cards can be dragged out of the day list, but nothing can be dropped into it.
    lbDays->setDragDropMode(QAbstractItemView::DragOnly);

    querySheet = new QWidget(PageControl);
    querySheet->setObjectName(QStringLiteral("TabSheet4"));
    auto *ql = new QVBoxLayout(querySheet);
    ql->setContentsMargins(0, 0, 0, 0);
    searchPanel = new QWidget(querySheet);
    searchPanel->setObjectName(QStringLiteral("searchPanel"));
    auto *sl = new QHBoxLayout(searchPanel);
    sl->setContentsMargins(2, 2, 2, 2);
    CbB_SearchTxt = new QLineEdit(searchPanel);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setPlaceholderText(QStringLiteral("查询内容"));
    SBtn_ListSearch = calendarToolButton(searchPanel, QStringLiteral("SBtn_ListSearch"), QStringLiteral("查询"));
    SBtn_PrintList = calendarToolButton(searchPanel, QStringLiteral("SBtn_PrintList"), QStringLiteral("打印"));
    SBtn_ExporXls = calendarToolButton(searchPanel, QStringLiteral("SBtn_ExporXls"), QStringLiteral("导出"));
    sl->addWidget(CbB_SearchTxt, 1);
    sl->addWidget(SBtn_ListSearch);
    sl->addWidget(SBtn_PrintList);
    sl->addWidget(SBtn_ExporXls);
    ql->addWidget(searchPanel);
    lvList = new QTreeWidget(querySheet);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setRootIsDecorated(false);
    lvList->setAlternatingRowColors(true);
    lvList->setStyleSheet(QStringLiteral("QTreeWidget{alternate-background-color:#EEEEEE;background:white;}"));
    lvList->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("日期时间"), QStringLiteral("主题"),
                             QStringLiteral("联系方式"), QStringLiteral("客户单位"), QStringLiteral("联系人"),
                             QStringLiteral("备注说明")});
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmMain->popup(lvList->viewport()->mapToGlobal(pos)); });
    // A double-click beside the rows arrives with a null item and starts a new contact; one on a
    // row edits that row.
    ClickWatcher::onDoubleClick(lvList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            editSelected();
        else
            newEntry();
    });
    ql->addWidget(lvList, 1);
    // The dock shares the query page with lvList. rolesApplied shows one of the two and hides the
    // other.
    Pnl_Dock = new QWidget(querySheet);
    Pnl_Dock->setObjectName(QStringLiteral("Pnl_Dock"));
    auto *dl = new QVBoxLayout(Pnl_Dock);
    dl->setContentsMargins(0, 0, 0, 0);
    ql->addWidget(Pnl_Dock, 1);
    connect(SBtn_ListSearch, &QToolButton::clicked, this, [this] { searchList(); });
    connect(CbB_SearchTxt, &QLineEdit::returnPressed, this, [this] { searchList(); });
    connect(SBtn_PrintList, &QToolButton::clicked, this, [this] { printList(); });
    connect(SBtn_ExporXls, &QToolButton::clicked, this, [this] { exportList(); });

    weekSheet->setObjectName(QStringLiteral("TabSheet2"));
    monthSheet->setObjectName(QStringLiteral("TabSheet3"));
    daySheet->setObjectName(QStringLiteral("TabSheet1"));
    // The order must agree with the page indexes Day, Week, Month and Query and with the captions
    // in pageCaptions; moving one alone would put a page under the wrong tab and role.
    setPages({daySheet, weekSheet, monthSheet, querySheet});
    gsUser = new QLabel(this);
    gsUser->setObjectName(QStringLiteral("gsUser"));
    layout()->addWidget(gsUser);
    resize(1000, 680);
}

void BusinessCalendarWindow::rolesApplied()
{
    // Any requested number other than the all-contacts one falls back to the user's own contacts,
    // the narrower view. This has to be settled before the rights are read by that number below.
    if (RequestedModuleNo != CalendarModules::BusinessContacts)
        RequestedModuleNo = CalendarModules::MyBusinessContacts;
    // ModuleNo is the same in both views; the difference between them is kept in
    // RequestedModuleNo.
    ModuleNo = CalendarModules::BusinessContacts;
    const QString user = session().CurrentUserName;
    quoteSalesman = user;
    if (ownContacts()) {
        lvList->show();
        Pnl_Dock->hide();
        btnImport->hide();
        salesmanBox->hide();
        contacts.setPerformer(user);
        QuoteModuleNo = CalendarModules::MyQuotes;
        gsUser->setText(QStringLiteral("登录用户：") + user);
        gsUser->show();
    } else {
        setCategoryFilter();
        lvList->hide();
        Pnl_Dock->show();
        btnImport->show();
        salesmanBox->show();
        gsUser->hide();
        QuoteModuleNo = CalendarModules::AllQuotes;
    }
    // A quote opened from the calendar carries the group's rights on quotes,
    // a deliberate departure from handing on the calendar's own rights,
    // which would let a user change quotes his group may only read.
    QuoteRightsText = GroupRights::ofModule(QuoteModuleNo);
    RightsText = GroupRights::ofModule(RequestedModuleNo);
    // Filters, rights and grids are ready before a page is chosen, because loading a page uses
    // them: the month page, for one, takes its date range from the cells of sgCanl.
    FillMonthGrid(sgCanl);
    FillMonthGrid(sgMonth);
    selectPage(Day);
    btnTodayClick();
    sgWeek->setCurrentCell(1, 1);
}

void BusinessCalendarWindow::setCategoryFilter()
{
    // A group limited to a branch sees that branch, one granted every
    // category sees them all, and one granted none sees nothing.
    CategoryRestriction grant;
    if (!grant.read(session().CurrentUserGroupNo, CalendarModules::BusinessContacts))
        Dialogs::dbError();
    // The result is kept in m_categoryCode and not only handed to the query, since
    // salesmanFilterClicked needs it to restore the branch limit when the filter is taken off. A
    // grant value not named here falls into the default and shows nothing.
    switch (grant.grant) {
    case CategoryRestriction::Grant::AllCategories:
        m_categoryCode = QString();
        break;
    case CategoryRestriction::Grant::Granted:
        m_categoryCode = grant.prefix;
        break;
    default:
        m_categoryCode = BusinessContactQuery::noCategory();
        break;
    }
    contacts.setPerformer(QString());
    contacts.setCategory(m_categoryCode);
}

CalendarFrame::PageRole BusinessCalendarWindow::pageRole(int page) const
{
    switch (page) {
    case Day: return DayPage;
    case Week: return WeekPage;
    case Month: return MonthPage;
    // The query page has no day, week or month behaviour, so it reports the neutral role to the
    // frame.
    default: return OtherPage;
    }
}

QString BusinessCalendarWindow::pageCaptions() const
{
    // The captions are separated by semicolons and stand in page order; the two views differ only
    // in the fourth.
    return ownContacts() ? QStringLiteral("当天安排;周视图;月视图;联系查询")
                         : QStringLiteral("当天安排;周视图;月视图;查询统计");
}

void BusinessCalendarWindow::pageEntered(int page)
{
    searchPanel->setVisible(page == Query && ownContacts());
    // These three are shown on every entry because a visit to the query page in the all-contacts
    // view hides them.
    btnRefresh->show();
    btnNew->show();
    btnDelete->show();
    if (page != Query)
        return;
    if (ownContacts()) {
        // The user's own query list is read by the from and to dates, so the range fields take the
        // place of the navigation.
        setNavigationVisible(false);
        setRangeFieldsVisible(true);
        lvList->setFocus();
    } else {
        // The embedded list fills this page. The calendar's own buttons would act through
        // currentId on lvList, which is hidden in this view, so they go too.
        btnImport->hide();
        Panel3->hide();
        btnRefresh->hide();
        btnNew->hide();
        btnDelete->hide();
        EmbedContactList();
    }
}

void BusinessCalendarWindow::loadPage(int page)
{
    QList<BusinessContactQuery::Contact> list;
    // A failed read on the calendar pages leaves the page as it was and says
    // nothing (the data layer has logged the statement); the query page tells.
    switch (page) {
    case Day:
        // The read comes before the clearing, so after a failure the old cards stay in place. The
        // early return also skips loadQuotes.
        if (!contacts.period(dtpFrom->date(), dtpTo->date(), &list))
            return;
        lbDays->clear();
        Label5->setText(longDate(dtpTo->date()) + QLatin1Char(' ') + LunarCalendar::LunarYearText(dtpTo->date())
                        + LunarCalendar::SolarTermText(dtpTo->date()));
        for (const BusinessContactQuery::Contact &c : list) {
            auto *item = new QListWidgetItem(
                c.name + QLatin1Char('\n') + c.begins.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
                    + (ownContacts() ? c.type : c.performer) + QStringLiteral(" [") + c.state + QStringLiteral("]\n")
                    + QStringLiteral("  单位：") + c.company + QStringLiteral(" 联系人：") + c.contact
                    + QLatin1Char('\n') + c.memo,
                lbDays);
            item->setData(IdRole, c.id);
            item->setSizeHint(cardSize());
        }
        break;
    case Week:
        if (!contacts.period(dtpFrom->date(), dtpTo->date(), &list))
            return;
        clearWeekCells();
        // Grid cells hold plain text, so the id travels inside the line, as in 42`subject, and
        // currentId gets it back through idOfLine. The month page writes the same record as
        // 0|42;subject.
        for (const BusinessContactQuery::Contact &c : list)
            addWeekLine(c.begins, QString::number(c.id) + QLatin1Char('`') + c.name);
        fitWeekRows();
        sgWeek->viewport()->update();
        break;
    case Month: {
        // Row 0 is not a date row, so the range runs from the first cell of row 1 to the last of
        // row 6: 6 weeks of 7 days, 42 days in all, including days of the neighbouring months.
        const QDate first = cellDate(sgCanl, 1, 0);
        const QDate last = cellDate(sgCanl, 6, 6);
        if (!contacts.period(first, last, &list))
            return;
        FillMonthGrid(sgMonth);
        // The range fields take over the whole visible grid, not just the days of the month.
        dtpFrom->setDate(first);
        dtpTo->setDate(last);
        // Matched by date: the previous month's days show their contacts.
        for (const BusinessContactQuery::Contact &c : list)
            addMonthLine(c.begins.date(), QStringLiteral("0|") + QString::number(c.id) + QLatin1Char(';') + c.name);
        sgMonth->viewport()->update();
        break;
    }
    case Query:
        // In the all-contacts view nothing is read here, as the embedded list stands in for
        // lvList; the quotes are still refreshed below.
        if (ownContacts()) {
            if (!contacts.period(dtpFrom->date(), dtpTo->date(), &list, true)) {
                Dialogs::dbError(QStringLiteral("访问数据失败11-01商务联系记录！"));
                return;
            }
            fillList(list);
        }
        break;
    default:
        break;
    }
    loadQuotes();
}

void BusinessCalendarWindow::fillList(const QList<BusinessContactQuery::Contact> &list)
{
    lvList->setUpdatesEnabled(false);
    lvList->clear();
    int n = 0;
    // The first column counts the rows from 1 and says nothing about the record; the id is kept
    // apart in the item's role.
    for (const BusinessContactQuery::Contact &c : list) {
        auto *item = new QTreeWidgetItem(lvList, {QString::number(++n), c.begins.toString(QStringLiteral("yyyy-MM-dd")),
                                                  c.name, c.type, c.company, c.contact, c.memo});
        item->setData(0, IdRole, c.id);
    }
    lvList->setUpdatesEnabled(true);
}

void BusinessCalendarWindow::loadQuotes()
{
    // Here the clearing comes before the read, unlike on the calendar pages, so a failure leaves
    // an empty list and not the quotes of another salesman.
    lvTask->clear();
    QList<BusinessContactQuery::Quote> quotes;
    if (!BusinessContactQuery::openQuotes(quoteSalesman, &quotes)) {
        Dialogs::dbError();
        return;
    }
    for (const BusinessContactQuery::Quote &q : quotes) {
        // The amount is rounded to whole units, so 1234.56 shows as 1235元.
        auto *item = new QTreeWidgetItem(lvTask, {QString::number(q.amount, 'f', 0) + QStringLiteral("元"), q.customer});
        item->setIcon(0, QIcon(SignPictures::picture(3, 16)));
        item->setData(0, IdRole, q.id);
    }
}

void BusinessCalendarWindow::openQuote()
{
    QTreeWidgetItem *item = lvTask->currentItem();
    // A Qt view can keep a current item after its selection is removed, so both are tested.
    // Without the second test a double-click beside the rows would open the last quote.
    if (!item || !item->isSelected())
        return;
    if (!RightsString::granted(QuoteRightsText, RightsString::Edit)) {
        Dialogs::info(QuoteModuleNo == CalendarModules::MyQuotes
                          ? QStringLiteral("您没有编辑察看[我的商机报价]的权限，请到[辅助系统]之[用户授权]模块授权后使用！")
                          : QStringLiteral("您没有编辑察看[所有商机报价]的权限，请到[辅助系统]之[用户授权]模块授权后使用！"));
        return;
    }
    // The quote opens with the user's own rights on it, not with all rights.
    RecordOpener::open(0, CalendarModules::AllQuotes, QuoteModuleNo, item->data(0, IdRole).toInt(), QString(),
                       QuoteRightsText, 0);
}

bool BusinessCalendarWindow::allowed(int position, const QString &verb) const
{
    // Tells the user about a refusal itself, so callers simply return. The position picks one
    // right in RightsText; this class asks for 11 to create, 12 to edit or finish, 13 to delete,
    // 14 to print and 15 to export.
    if (RightsString::granted(RightsText, position))
        return true;
    Dialogs::info(QStringLiteral("您没有") + verb + (ownContacts() ? QStringLiteral("[我的商务联系]") : QStringLiteral("[所有商务联系]"))
                  + QStringLiteral("的权限，请到[辅助系统]之[用户授权]模块授权后使用！"));
    return false;
}

int BusinessCalendarWindow::currentId() const
{
    // Returns 0 when nothing is chosen, and callers treat any id up to 0 that way. List pages need
    // an item that is both current and selected, while the week and month grids have no item per
    // contact and go by the line at the mouse.
    switch (currentPage()) {
    case Day: {
        QListWidgetItem *item = lbDays->currentItem();
        return item && item->isSelected() ? item->data(IdRole).toInt() : 0;
    }
    case Week:
        return idOfLine(weekLineAtMouse());
    case Month:
        return idOfLine(monthLineAtMouse());
    default: {
        QTreeWidgetItem *item = lvList->currentItem();
        return item && item->isSelected() ? item->data(0, IdRole).toInt() : 0;
    }
    }
}

void BusinessCalendarWindow::newEntry()
{
    if (!allowed(11, QStringLiteral("新增")))
        return;
    const WindowRegistry::Factory make = WindowRegistry::instance().editor(CalendarModules::BusinessContacts);
    QWidget *w = make ? make(this) : nullptr;
    auto *dialog = qobject_cast<QDialog *>(w);
    auto *form = dynamic_cast<ModuleForm *>(w);
    // The editor must be a dialog to run modally and a ModuleForm to receive its context. If
    // either is missing, or no factory is registered, the widget is dropped and nothing opens;
    // deleting a null pointer is harmless.
    if (!dialog || !form) {
        delete w;
        return;
    }
    // Record 0 stands for a new contact. All these fields are filled before rolesApplied, the call
    // in which a form works out its view and rights from them.
    form->RecordId = 0;
    form->ModuleNo = CalendarModules::BusinessContacts;
    form->RequestedModuleNo = RequestedModuleNo;
    form->SortTypeNo = CalendarModules::BusinessContactSortType;
    form->RightsText = RightsText;
    form->ParentId = -1;
    form->rolesApplied();
    QDateTime start = Clock::now();
    // The start follows what the user is looking at: the day page gives its date with the present
    // time, so the 12th viewed at 15:40 proposes the 12th at 15:40. The week page gives the day
    // and time of the cell, the month page the day chosen in the small calendar. With no such
    // choice the present moment stays.
    switch (currentPage()) {
    case Day:
        start = QDateTime(dtpFrom->date(), Clock::time());
        break;
    case Week: {
        QDate day;
        QTime time;
        if (weekCellAtMouse(&day, &time))
            start = QDateTime(day, time);
        break;
    }
    case Month:
        if (selectedMiniDate().isValid())
            start = QDateTime(selectedMiniDate(), Clock::time());
        break;
    default:
        break;
    }
    // An empty date or time makes the whole value invalid, so it is replaced before the form sees
    // it.
    if (!start.isValid())
        start = Clock::now();
    // The preset is optional: an editor that does not implement it opens with its own start time.
    if (auto *preset = dynamic_cast<StartPresetForm *>(w))
        preset->presetStart(start);
    const int result = ModalRunner::run(dialog);
    // A contact saved inside the dialog counts even if the dialog was then closed without
    // accepting. This must be read before the delete, because form points into the same object as
    // w.
    const bool saved = result == QDialog::Accepted || form->SavedResult == ModuleForm::Saved;
    delete w;
    if (saved)
        refresh();
}

void BusinessCalendarWindow::editSelected()
{
    if (!allowed(12, QStringLiteral("编辑")))
        return;
    const int id = currentId();
    if (id <= 0)
        return;
    RecordOpener::open(0, CalendarModules::BusinessContacts, RequestedModuleNo, id, QString(), RightsText, 0);
    // No result comes back from the opener here, so the page is reloaded after every edit, changed
    // or not.
    refresh();
}

void BusinessCalendarWindow::openLine(const QString &line)
{
    // The line's text is not needed, since currentId finds the record on the visible page by
    // itself.
    Q_UNUSED(line);
    editSelected();
}

bool BusinessCalendarWindow::deleteSelected(bool ask)
{
    if (!allowed(13, QStringLiteral("删除")))
        return false;
    // The id is taken before the question is asked, so the record that is confirmed is the one
    // that is removed.
    const int id = currentId();
    if (id <= 0) {
        Dialogs::info(QStringLiteral("请先选择需要删除的记录！"));
        return false;
    }
    if (ask && !Dialogs::confirm(QStringLiteral("您真的要删除此记录，删除后不能恢复?确定"), QStringLiteral("提示"), true))
        return false;
    if (!BusinessContactQuery::remove(id)) {
        Dialogs::error(QStringLiteral("删除商务联系记录！"));
        return false;
    }
    WindowOpeners::showDeletedNotice();
    // The query page may hold search results, and a refresh would replace them with the contacts
    // of the date range. Only the row is taken out, and the others keep their numbers: after
    // deleting row 2 of 3, rows 1 and 3 remain.
    if (currentPage() == Query)
        delete lvList->currentItem();
    else
        refresh();
    return true;
}

void BusinessCalendarWindow::endDragged()
{
    if (!allowed(12, QStringLiteral("编辑")))
        return;
    // The card being dragged is the list's current item. Finishing a contact changes it, so it
    // needs the same right as editing.
    QListWidgetItem *item = lbDays->currentItem();
    if (!item)
        return;
    if (!BusinessContactQuery::end(item->data(IdRole).toInt())) {
        Dialogs::error(QStringLiteral("访问商务联系记录101209-01！"));
        return;
    }
    refresh();
}

void BusinessCalendarWindow::salesmanFilterClicked()
{
    QString chosen;
    // The picker appears only when the box is being ticked. If no name comes back, chosen stays
    // empty and the other branch below unticks the box again.
    if (Chb_ExtraGL->isChecked())
        LoginUserPicker::choose(QString(), 1, chosen);
    chosen = chosen.trimmed();
    if (Chb_ExtraGL->isChecked() && !chosen.isEmpty()) {
        contacts.setPerformer(chosen);
        quoteSalesman = chosen;
        lblAllUsers->setText(chosen + QStringLiteral("的商务日程"));
    } else {
        Chb_ExtraGL->setChecked(false);
        Chb_ExtraGL->setText(QStringLiteral("按业务员过滤"));
        // This is the same pair of calls as in setCategoryFilter, so a group limited to a branch
        // returns to its branch and not to all contacts.
        contacts.setPerformer(QString());
        contacts.setCategory(m_categoryCode);
        quoteSalesman.clear();
        lblAllUsers->setText(QStringLiteral("所有人员"));
        chosen.clear();
    }
    // The choice is also kept in the session, which is shared beyond this window; it is emptied
    // when the filter is off.
    session().CurrentListCondition = chosen;
    refresh();
}

void BusinessCalendarWindow::searchList()
{
    const QString text = CbB_SearchTxt->text().trimmed();
    // A blank search leaves the present rows alone. A failed one does too, because fillList runs
    // only after a successful read.
    if (text.isEmpty())
        return;
    QList<BusinessContactQuery::Contact> list;
    if (!contacts.search(text, &list)) {
        Dialogs::dbError(QStringLiteral("访问数据失败11-01商务联系记录！"));
        return;
    }
    fillList(list);
}

void BusinessCalendarWindow::printList()
{
    if (!allowed(14, QStringLiteral("打印")))
        return;
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    QStringList headers;
    // The report is built from the texts of lvList as it stands, so it prints the last search or
    // date range without reading the database again.
    for (int c = 0; c < lvList->columnCount(); ++c)
        headers << lvList->headerItem()->text(c);
    doc.Headers = headers;
    QList<QStringList> rows;
    for (int r = 0; r < lvList->topLevelItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < lvList->columnCount(); ++c)
            row << lvList->topLevelItem(r)->text(c);
        rows << row;
    }
    doc.setRows(rows);
    // The right to print does not include the right to export: without the latter, the preview
    // opens in its restricted mode.
    const bool mayExport = RightsString::granted(RightsText, RightsString::Export);
    ReportPreview::preview(doc, mayExport ? ReportPreview::Full : ReportPreview::Restricted, this);
}

void BusinessCalendarWindow::exportList()
{
    if (!allowed(15, QStringLiteral("导出")))
        return;
    ListExport::listViewToExcel(lvList, QStringLiteral("我的商务联系"));
}

void BusinessCalendarWindow::EmbedContactList()
{
    // The list is created once and found again by its object name on later visits. The name must
    // match the one set below, or every visit would add another list to the dock.
    if (auto *existing = Pnl_Dock->findChild<QWidget *>(QStringLiteral("My_Fm6019_Child"))) {
        existing->show();
        return;
    }
    QWidget *w = FormLauncher::create(ModuleDispatcher::GenericListWindow);
    ModuleForm *f = FormLauncher::form(w);
    auto *list = dynamic_cast<ModuleListForm *>(w);
    if (!f || !list) {
        delete w;
        return;
    }
    w->setObjectName(QStringLiteral("My_Fm6019_Child"));
    // The generic list is made as a window of its own. A new parent and plain widget flags turn it
    // into a part of the dock; setParent also hides it, hence the show at the end.
    w->setParent(Pnl_Dock);
    w->setWindowFlags(Qt::Widget);
    f->ModuleNo = f->RequestedModuleNo = CalendarModules::BusinessContacts;
    f->SortTypeNo = CalendarModules::BusinessContactSortType;
    ModuleListSetup setup;
    setup.TableName = setup.DeleteTable = QStringLiteral("tlsalebusin");
    setup.SortNoField = QStringLiteral("sSortNo");
    setup.IdColumn = setup.KeyColumn = QStringLiteral("iID");
    setup.ModuleIcon = 95;
    setup.ModuleCaption = QStringLiteral("所有商务联系");
    setup.OperatorName = session().CurrentUserName;
    setup.TopicField = QStringLiteral("shabitus");
    // The setup must be in place before rolesApplied, so that the list knows its table and columns
    // when it takes up its role.
    list->setListSetup(setup);
    f->rolesApplied();
    Pnl_Dock->layout()->addWidget(w);
    w->show();
}

CalendarPainting::Card BusinessCalendarWindow::cardOf(const QString &itemText, bool selected) const
{
    // Takes apart the text that loadPage builds for a day card. value() gives an empty string for
    // a missing line, so a short text yields empty fields and no failure.
    const QStringList lines = itemText.split(QLatin1Char('\n'));
    CalendarPainting::Card card;
    card.title = lines.value(0);
    card.rightLine = lines.value(1);
    card.line3 = lines.value(2);
    // A memo may have line breaks of its own, so everything from the fourth line on is joined
    // again: a memo of two lines gives five lines in all, and the last two become the content.
    card.content = lines.mid(3).join(QLatin1Char('\n'));
    card.running = itemText.contains(QStringLiteral("[进行中]"));
    card.selected = selected;
    return card;
}

QPixmap BusinessCalendarWindow::lineIcon(const QString &line) const
{
    if (line.contains(QStringLiteral("[已结束]")))
        return SignPictures::picture(4, 16);
    return SignPictures::picture(1, 16);
}

bool BusinessCalendarWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press of any mouse button makes the cell under it current, so a right click also acts on
    // the day it hits. Row 0 is left out because it holds no dates. The event still goes on to the
    // frame, whose own handling depends on seeing it.
    if (watched == sgMonth->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index = sgMonth->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (index.isValid() && index.row() >= 1)
            sgMonth->setCurrentCell(index.row(), index.column());
    }
    return CalendarFrame::eventFilter(watched, event);
}
