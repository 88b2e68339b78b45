// The customer resources, the stage lists and the work review of the
// telephone-sales workbench.
#include "phonesaleswindow.h"

#include "customergrid.h"
#include "customermodules.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <moneyamount.h>
#include <session.h>
#include <sqlquery.h>
#include <usersettings.h>
#include <waitcursor.h>

namespace {
// Shared by loadStageList and loadContactedCustomers, so changing this text changes the message of
// both.
const QString StageListFailed = QStringLiteral("访问数据出现错误20100525-01已经联系客户信息！");
// Item data of the stage lists: the customer, and on the quote and bill
// pages the document.
constexpr int CustomerRole = Qt::UserRole;
constexpr int DocumentRole = Qt::UserRole + 1;

// Gives an empty cell instead of a placeholder date when PhoneSalesDesk::isSet rejects the value;
// a set date loses its time of day.
QString day(const QDateTime &d)
{
    return PhoneSalesDesk::isSet(d) ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}
} // namespace

// The radio button only chooses the query. showResources runs it, so pool, own customers and
// search results share the same paging and counting.
void PhoneSalesWindow::loadResources()
{
    showResources(PhoneSalesDesk::resources(RB_KHZY_Mine->isChecked() ? PhoneSalesDesk::MyResources
                                                                      : PhoneSalesDesk::PoolResources,
                                            session().CurrentUserName, CategoryRight.prefix));
}

void PhoneSalesWindow::searchCustomers()
{
    // The question must come before CurrentCustomerId is reset: if the user keeps the edits, the
    // search is dropped and the panel still belongs to its customer.
    if (!askAboutUnsavedEdits())
        return;
    CurrentCustomerId = 0;
    showResources(PhoneSalesDesk::searchResources(Edit_SearCust->text(), session().CurrentUserName, CategoryRight.prefix));
    PCtrl_BotCust->setCurrentIndex(PhoneSalesDesk::DueToday);
}

// Counts first, then reads the first page starting after id 0. The grid gets that page plus a
// callback for the later ones, so a large pool is not read at once. If the count fails, the rows
// are not queried, and the grid is handed an empty optional in either case of failure.
void PhoneSalesWindow::showResources(const PhoneSalesDesk::ResourceQuery &query)
{
    WaitCursor wait;
    const QString failed = QStringLiteral("访问数据出现错误100408-001！");
    // Every customer is counted; the grid reads them a page at a time.
    const std::optional<int> count = PhoneSalesDesk::resourceCount(query);
    const auto rows = count ? PhoneSalesDesk::resourceRows(query, 0, PhoneSalesDesk::ResourcePage) : std::nullopt;
    // The query and the message are captured by value because the grid may call this after
    // showResources has returned. Paging continues from the last id already read, not from a row
    // offset. On failure the user is told and the empty optional is passed back to the grid.
    DBGrid_CusInfo->setRows(rows, [query, failed](int lastId) {
        const auto page = PhoneSalesDesk::resourceRows(query, lastId, PhoneSalesDesk::ResourcePage);
        if (!page)
            Dialogs::dbError(failed);
        return page;
    }, PhoneSalesDesk::ResourcePage);
    // Reached when either the count or the first page failed, so a count that did succeed is not
    // shown above a grid without rows.
    if (!rows) {
        Lbl_DSX_Count->setText(QStringLiteral("0人"));
        Dialogs::dbError(failed);
        return;
    }
    Lbl_DSX_Count->setText(QString::number(*count) + QStringLiteral("人"));
}

// Copies the grid's current customer into the picked list, keyed by the id in Qt::UserRole of
// column 0. The same customer is not added twice, however often the row is clicked.
void PhoneSalesWindow::pickCurrent()
{
    if (!DBGrid_CusInfo->isOpen() || DBGrid_CusInfo->currentRowIndex() < 0)
        return;
    const int id = DBGrid_CusInfo->currentId();
    bool listed = false;
    // The loop ends at the first match because listed is part of its condition.
    for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount() && !listed; ++i)
        listed = LV_CustFP_DXZ->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id;
    if (!listed) {
        // The number is worked out before the constructor adds the item to the list, hence the +
        // 1: the first pick into an empty list gets 1.
        auto *item = new QTreeWidgetItem(LV_CustFP_DXZ, {QString::number(LV_CustFP_DXZ->topLevelItemCount() + 1),
                                                         DBGrid_CusInfo->currentValue(QStringLiteral("sReserve1")),
                                                         DBGrid_CusInfo->currentValue(QStringLiteral("sResponPeople")),
                                                         DBGrid_CusInfo->currentValue(QStringLiteral("sName")),
                                                         DBGrid_CusInfo->currentValue(QStringLiteral("sMainlm"))});
        item->setData(0, Qt::UserRole, id);
        LV_CustFP_DXZ->setCurrentItem(item);
    }
    // Repeated clicks walk down the grid.
    DBGrid_CusInfo->moveNext();
}

// Replaces the picked list with the whole query result. Earlier picks are cleared first, which is
// why no search for duplicates is made here as in pickCurrent.
void PhoneSalesWindow::pickAll()
{
    if (!DBGrid_CusInfo->isOpen())
        return;
    LV_CustFP_DXZ->clear();
    WaitCursor wait;
    // The grid holds only the pages read so far, so the rest must be fetched before rows() is
    // walked; otherwise only the loaded part would be picked.
    DBGrid_CusInfo->fetchAll();
    DBGrid_CusInfo->setCurrentRowIndex(0);
    const RowSet &rows = DBGrid_CusInfo->rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        auto *item = new QTreeWidgetItem(LV_CustFP_DXZ, {QString::number(r + 1), rows.text(r, QStringLiteral("sReserve1")),
                                                         rows.text(r, QStringLiteral("sResponPeople")),
                                                         rows.text(r, QStringLiteral("sName")), rows.text(r, QStringLiteral("sMainlm"))});
        item->setData(0, Qt::UserRole, rows.integer(r, QStringLiteral("iID")));
    }
}

void PhoneSalesWindow::unpickSelected()
{
    QTreeWidgetItem *item = LV_CustFP_DXZ->currentItem();
    // A tree can have a current item that is not selected, so both are checked before a row is
    // removed.
    if (!item || !item->isSelected()) {
        Dialogs::info(QStringLiteral("请在右面选择需要取消的记录！"));
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree. Only the picked list changes; the
    // customer record is not touched.
    delete item;
}

// Collects the ids in list order and hands them to takeIntoScreening in one call, with the current
// user and today's date.
void PhoneSalesWindow::takePicked()
{
    PCtrl_MyCrmCall->setCurrentIndex(2);
    QList<int> ids;
    for (int i = 0; i < LV_CustFP_DXZ->topLevelItemCount(); ++i)
        ids << LV_CustFP_DXZ->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    WaitCursor wait;
    // The result is compared with the number of ids: for five picked customers, a result of 4 or
    // less brings up the error.
    if (PhoneSalesDesk::takeIntoScreening(ids, session().CurrentUserName, Clock::today()) < ids.size())
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100901-01！"));
}

// Fills one row for any of the stage pages. The order of the cells is the column order of that
// page, and column 1 is left blank for setContactMark on every page but Following, which shows its
// call-back state there.
void PhoneSalesWindow::fillStageRow(QTreeWidgetItem *item, int page, const RowSet &rows, qsizetype r)
{
    const QDate today = Clock::today();
    const auto text = [&](const char *c) { return rows.text(r, QLatin1String(c)); };
    const auto date = [&](const char *c) { return rows.dateTime(r, QLatin1String(c)); };
    QStringList cells{QString::number(r + 1)};
    switch (page) {
    case PhoneSalesDesk::DueToday:
        cells << QString() << text("sName") << text("sReserve1") << text("sMainlm") << text("sSortName") << day(date("dReserve2"))
              << PhoneSalesDesk::intervalText(date("dReserve2"), today);
        break;
    case PhoneSalesDesk::Screening:
        cells << QString() << text("sName") << text("sReserve1") << text("sMainlm") << text("sSortName") << day(date("dDate"));
        break;
    case PhoneSalesDesk::Following:
        cells << PhoneSalesDesk::callBackState(date("dReserve1"), date("dReserve2")) << day(date("dReserve1"))
              << PhoneSalesDesk::distanceText(date("dReserve1"), today) << text("sName") << text("sMainlm")
              << day(date("dReserve2")) << PhoneSalesDesk::intervalText(date("dReserve2"), today) << text("sSortName")
              << day(date("dDate"));
        break;
    // Quotes and bills share this layout. Their rows are documents, so the customer's own fields
    // come under other names, such as mycusid and mydReserve2.
    default:
        cells << QString() << MoneyAmount::text(MoneyAmount::fromValue(rows.value(r, QStringLiteral("fRealTotalMoney"))))
              << text("sCustom") << text("mysReserve1") << text("sCusLM") << day(date("dDate")) << day(date("mydReserve2"))
              << PhoneSalesDesk::intervalText(date("mydReserve2"), today) << text("sEmsale") << text("sNo");
        break;
    }
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c, cells.at(c));
    const bool documents = page == PhoneSalesDesk::Quotes || page == PhoneSalesDesk::Bills;
    // On document pages iID is the document, so the customer is taken from mycusid. Code that
    // reads CustomerRole then works on every page without knowing which kind of row it has.
    item->setData(0, CustomerRole, rows.integer(r, documents ? QStringLiteral("mycusid") : QStringLiteral("iID")));
    if (documents)
        item->setData(0, DocumentRole, rows.integer(r, QStringLiteral("iID")));
    // Called today is what the customer's last contact date says, whoever
    // made the call.
    if (page != PhoneSalesDesk::Following) {
        // Only the calendar day counts: a contact at 09:00 today marks the row, one at 23:59
        // yesterday does not. An invalid date counts as not contacted.
        const QDateTime last = date(documents ? "mydReserve2" : "dReserve2");
        setContactMark(item, last.isValid() && last.date() == today);
    }
}

// Overwrites the text and icon of column 1, so it must not be used on rows of the Following page,
// where that column holds the call-back state.
void PhoneSalesWindow::setContactMark(QTreeWidgetItem *item, bool called) const
{
    item->setText(1, called ? PhoneSalesDesk::Contacted : PhoneSalesDesk::NotContacted);
    item->setIcon(1, style()->standardIcon(called ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
}

void PhoneSalesWindow::loadStageList(int page)
{
    // An index outside the lists, such as the -1 a tab widget reports when it has no current page,
    // is ignored.
    if (page < 0 || page >= m_stageLists.size())
        return;
    QTreeWidget *list = m_stageLists.at(page);
    WaitCursor wait;
    // The screening page shows the default category when one is saved.
    const QString stored = UserSettings::read(DefaultCategoryKey);
    // Only the part before the first | of the saved category is passed on: a stored "12|Retail"
    // gives "12". Text without a | is passed whole.
    const auto rows = PhoneSalesDesk::stageList(PhoneSalesDesk::StagePage(page), session().CurrentUserName, Clock::today(),
                                                stored.section(QLatin1Char('|'), 0, 0));
    // Cleared before the result is checked, so after a failed read the page is empty and does not
    // show rows of an earlier load.
    list->clear();
    if (!rows) {
        Dialogs::dbError(StageListFailed);
        return;
    }
    // With sorting on, each inserted row or changed cell could move items while they are being
    // filled. Switching it on again afterwards sorts the finished list once; the number in column
    // 0 keeps the order of the query.
    list->setSortingEnabled(false);
    for (qsizetype r = 0; r < rows->size(); ++r)
        fillStageRow(new QTreeWidgetItem(list), page, *rows, r);
    list->setSortingEnabled(true);
}

// Refreshes the marks from m_contactedToday without reading the database again. Following is left
// out because its column 1 is not a contact mark.
void PhoneSalesWindow::markContactedRows()
{
    for (int page : {PhoneSalesDesk::DueToday, PhoneSalesDesk::Screening, PhoneSalesDesk::Quotes, PhoneSalesDesk::Bills}) {
        QTreeWidget *list = m_stageLists.at(page);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            setContactMark(item, m_contactedToday.contains(item->data(0, CustomerRole).toInt()));
        }
    }
}

// The page is not needed, since fillStageRow stores the customer under CustomerRole on all pages.
// No item gives 0.
int PhoneSalesWindow::rowCustomer(int, const QTreeWidgetItem *item) const
{
    return item ? item->data(0, CustomerRole).toInt() : 0;
}

void PhoneSalesWindow::releaseSelectedToPool()
{
    QTreeWidgetItem *item = m_stageLists.at(PhoneSalesDesk::Screening)->currentItem();
    if (!item || !item->isSelected()) {
        Dialogs::info(QStringLiteral("请选择需要释放到团队共享池的客户！"));
        return;
    }
    // Rows of the screening page carry the customer's id under CustomerRole, so it can be passed
    // straight on.
    if (!PhoneSalesDesk::releaseToPool(item->data(0, CustomerRole).toInt())) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100903-01！"));
        return;
    }
    Dialogs::info(QStringLiteral("您的这个客户已经转成团队共享，释放到客户共享池了！"));
}

void PhoneSalesWindow::saveDefaultCategory()
{
    const QString item = CBB_Sort_DSX->currentText();
    // A blank choice is ignored, so the default saved earlier stays in force.
    if (item.trimmed().isEmpty())
        return;
    // The whole combo text is stored, key and name together; loadStageList cuts the key out again.
    // Writing must come before the reload below, which reads the setting back.
    UserSettings::write(DefaultCategoryKey, item);
    Dialogs::info(QStringLiteral("保存成功,您下次打开此模块,将默认显示此类别的客户作为待筛选"));
    loadStageList(PhoneSalesDesk::Screening);
}

// ---- work review ----

void PhoneSalesWindow::setReviewPeriod(int bar, WorkReview::Period period)
{
    const WorkReview::Range r = WorkReview::range(period, Clock::today());
    QDateEdit *from = bar == 0 ? DTP_LXJJ_From : DTP_YLXKH_From;
    QDateEdit *to = bar == 0 ? DTP_LXJJ_To : DTP_YLXKH_To;
    from->setDate(r.from);
    to->setDate(r.to);
    if (bar == 0)
        loadContactRecords();
    else
        loadContactedCustomers();
}

void PhoneSalesWindow::loadContactRecords()
{
    WaitCursor wait;
    const auto rows = WorkReview::contactRecords(session().CurrentUserName, {DTP_LXJJ_From->date(), DTP_LXJJ_To->date()});
    // Returns before the list is cleared, so after a failed read the earlier lines stay visible,
    // unlike in loadStageList.
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100511-01商务联系记录！"));
        return;
    }
    LV_CJKH_Busin->clear();
    for (qsizetype r = 0; r < rows->size(); ++r) {
        auto *item = new QTreeWidgetItem(LV_CJKH_Busin, {QString::number(r + 1), day(rows->dateTime(r, QStringLiteral("dBegDate"))),
                                                         rows->text(r, QStringLiteral("sMemo")), rows->text(r, QStringLiteral("sType")),
                                                         rows->text(r, QStringLiteral("sRelCustom")),
                                                         rows->text(r, QStringLiteral("sRelCuLm"))});
        item->setData(0, Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
    }
}

// Lists the customers contacted in the chosen range. Each row gets the tick without a test, since
// the query returns contacted customers only.
void PhoneSalesWindow::loadContactedCustomers()
{
    WaitCursor wait;
    const auto rows = WorkReview::contactedCustomers(session().CurrentUserName, {DTP_YLXKH_From->date(), DTP_YLXKH_To->date()});
    if (!rows) {
        Dialogs::dbError(StageListFailed);
        return;
    }
    LV_TodayLinkCust->clear();
    const QIcon called = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (qsizetype r = 0; r < rows->size(); ++r) {
        const auto t = [&](const char *c) { return rows->text(r, QLatin1String(c)); };
        auto *item = new QTreeWidgetItem(LV_TodayLinkCust, {t("sReserve1"), t("sSortName"), t("sName"), t("sMainlm"), t("sPhone"),
                                                            t("sFax"), t("sEmail"), day(rows->dateTime(r, QStringLiteral("dDate"))),
                                                            t("sOringal"), t("sMemo")});
        item->setData(0, Qt::UserRole, rows->integer(r, QStringLiteral("iID")));
        item->setIcon(0, called);
    }
}

// Adds the panel's customer to the contacted list from the fields on screen, without a query. A
// customer already listed is left as he is.
void PhoneSalesWindow::appendContactedCustomer()
{
    for (int i = 0; i < LV_TodayLinkCust->topLevelItemCount(); ++i)
        if (LV_TodayLinkCust->topLevelItem(i)->data(0, Qt::UserRole).toInt() == CurrentCustomerId)
            return;
    // The ten cells must keep the column order of loadContactedCustomers. The category shows what
    // follows the first |, so "12|Retail" appears as "Retail".
    auto *item = new QTreeWidgetItem(LV_TodayLinkCust, {currentStageText(), CBB_CustSortSavBus->currentText().section(QLatin1Char('|'), 1),
                                                        Edt_sRelCustom->text(), Edt_sRelCuLm->text(), Edt_sPhone->text(),
                                                        Edt_sFax->text(), Edt_sEmail->text(), Edt_CustDate->text(),
                                                        Cbb_sOringal->currentText(), Cbb_sMemoCust->toPlainText()});
    item->setData(0, Qt::UserRole, CurrentCustomerId);
    item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void PhoneSalesWindow::appendSkeleton()
{
    // Appended below the text already there, so notes are kept. It reaches the journal only
    // through saveJournal.
    Memo_MyWorkNote->appendPlainText(WorkReview::skeleton());
}

void PhoneSalesWindow::loadJournal()
{
    const auto text = WorkReview::journal(session().CurrentUserName, DTP_WorkNote->date());
    // No value means the read failed, and the memo keeps its text; an empty journal is a value and
    // empties the memo.
    if (!text) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return;
    }
    Memo_MyWorkNote->setPlainText(*text);
}

// The journal is stored under the current user and the date shown in DTP_WorkNote, the same pair
// loadJournal reads by.
void PhoneSalesWindow::saveJournal()
{
    if (!WorkReview::saveJournal(session().CurrentUserName, DTP_WorkNote->date(), Memo_MyWorkNote->toPlainText())) {
        Dialogs::error(QStringLiteral("保存业务日志出现错误，日志未保存！"));
        return;
    }
    Dialogs::info(QStringLiteral("日志已经保存！"));
}
