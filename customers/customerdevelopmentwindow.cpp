/*
 * Drives the customer development window: lists of customers by stage, the details of the selected
 * one, and the actions that change its owner or stage. Each stage page keeps its grid and its last
 * request in m_pages; loadPage() builds a request and reloadPage() runs it again, so an action can
 * refresh a list without knowing its filter. Loading the developing page ends in
 * showCurrentCustomer(), which fills the detail frame, the contact records and the entry panel for
 * the current row. Ownership changes pass through written(), and callers go on only when it
 * returns true.
 */
#include "customerdevelopmentwindow.h"

#include "allocationpage.h"
#include "contactentrypanel.h"
#include "customergrid.h"
#include "customermodules.h"
#include "customerownership.h"
#include "customersummaryframe.h"
#include "stageconversiondialog.h"
#include "teamstatisticspage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <recordopener.h>

using Page = DevelopmentLists::Page;

namespace {
const QString ListError = QStringLiteral("访问数据出现错误091124！");
const QString OwnerError = QStringLiteral("访问数据出现错误09121001！");
const QColor DevelopmentGrey(0xEE, 0xEE, 0xEE);   // 15658734
const QColor Amber(0xF9, 0xD5, 0x46);       // 4642297
} // namespace

// The categories must be prepared before the first loadPage(), because loading the developing page
// starts an entry through showCurrentCustomer(), and that selects a category from the filled list.
void CustomerDevelopmentWindow::rolesApplied()
{
    ModuleNo = Module::CustomerDevelopment;
    RightsText = QString(21, QLatin1Char('1'));
    PCtrl_Main->setCurrentIndex(0);
    Entry->prepareCategories();
    PCtrl_MyCustDev->setCurrentIndex(Page::Developing);
    loadPage(Page::Developing, DevelopmentLists::DueToday);
    Pctl_KHKF->setCurrentIndex(0);
    Pctl_CJKH->setCurrentIndex(0);
    TeamPage->choosePeriod(0);
}

// Stores the finished request in p.last before running it, so later reloads repeat this filter and
// this search text even if the user has since typed something else in the search field.
void CustomerDevelopmentWindow::loadPage(Page page, int filter, bool searching)
{
    StagePage &p = m_pages[page];
    DevelopmentLists::Request r;
    r.page = page;
    r.user = session().CurrentUserDbName;
    // The shared view exists only for the developing page; on other pages the state of the tab bar
    // is ignored.
    r.sharedDeveloping = page == Page::Developing && TabC_MyKHKF_FL->currentIndex() == 1;
    r.filter = filter;
    r.searching = searching;
    r.search = p.search->text();
    p.last = r;
    reloadPage(page);
}

void CustomerDevelopmentWindow::reloadPage(Page page)
{
    StagePage &p = m_pages[page];
    WaitCursor wait;
    DevelopmentLists::Request r = p.last;
    // The date is taken at each run and not kept in p.last, so a window left open past midnight
    // reloads with the new day.
    r.today = Clock::today();
    const auto rows = DevelopmentLists::load(r);
    p.grid->setRows(rows);
    if (!rows)
        Dialogs::dbError(ListError);
    // Only these two pages have details refreshed along with the list; for the others, the reload
    // ends with the grid.
    if (page == Page::Developing)
        showCurrentCustomer();
    else if (page == Page::Reserve)
        FrameReserve->showCustomer(p.grid);
}

// Turns an outcome into a message and a yes or no. The customer's name is read from the grid's
// current row, so this must be called before the grid is moved or reloaded.
bool CustomerDevelopmentWindow::written(CustomerOwnership::Outcome outcome, const CustomerGrid *grid)
{
    // A row that changed hands since the list was read stays as it is on
    // screen: the user is told and may refresh.
    if (outcome == CustomerOwnership::Outcome::Failed)
        Dialogs::dbError(OwnerError);
    else if (outcome == CustomerOwnership::Outcome::Changed)
        Dialogs::info(QStringLiteral("客户[") + grid->currentValue(QStringLiteral("sName"))
                      + QStringLiteral("]的业务员已经变更，可能已被其他业务员选走，请刷新后再试！"));
    return outcome == CustomerOwnership::Outcome::Done;
}

// Passes along the owner shown in the list, so that a customer who changed hands since the list
// was read can be reported as changed and not taken over.
void CustomerDevelopmentWindow::takeCurrent(Page page)
{
    CustomerGrid *grid = m_pages[page].grid;
    const int id = grid->currentId();
    if (id <= 0)
        return;
    if (!written(CustomerOwnership::takeIntoDevelopment(id, session().CurrentUserDbName,
                                                        grid->currentValue(QStringLiteral("sResponPeople")), Clock::today()),
                 grid))
        return;
    // Developing and won lists are read again, whereas reserve and given-up lists only step to the
    // next row, so the user can take several customers in a row. After a step in the reserve list,
    // its detail frame has to be updated by hand because no reload does it.
    switch (page) {
    case Page::Developing: reloadPage(page); break;
    case Page::Reserve:
        grid->moveNext();
        FrameReserve->showCustomer(grid);
        break;
    case Page::GivenUp: grid->moveNext(); break;
    case Page::Won:
        reloadPage(page);
        // A customer taken from the won page is followed to the developing page, which is loaded
        // afresh with the customers due today, replacing whatever filter was stored there.
        PCtrl_MyCustDev->setCurrentIndex(Page::Developing);
        loadPage(Page::Developing, DevelopmentLists::DueToday);
        break;
    }
}

// Also hands over the owner shown on screen, as takeCurrent() does. Here the list is read again on
// whichever page the release came from.
void CustomerDevelopmentWindow::releaseCurrent(Page page)
{
    CustomerGrid *grid = m_pages[page].grid;
    const int id = grid->currentId();
    if (id <= 0)
        return;
    if (!written(CustomerOwnership::release(id, grid->currentValue(QStringLiteral("sResponPeople")), Clock::today()), grid))
        return;
    reloadPage(page);
}

void CustomerDevelopmentWindow::convertCurrentStage()
{
    CustomerGrid *grid = m_pages[Page::Developing].grid;
    if (!grid->isOpen()) {
        Dialogs::info(QStringLiteral("请选择需要转换的客户！"));
        return;
    }
    // The dialog comes before the check for a current row; cancelling it, or having no valid row,
    // ends the call without a message.
    const auto stage = StageConversionDialog::ask();
    const int id = grid->currentId();
    if (!stage || id <= 0)
        return;
    if (!CustomerOwnership::setStage({id}, *stage)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09121003！"));
        return;
    }
    reloadPage(Page::Developing);
}

void CustomerDevelopmentWindow::editCurrent(Page page)
{
    const int id = m_pages[page].grid->currentId();
    if (id <= 0)
        return;
    const Session &s = session();
    RecordOpener::open(0, Module::Customer, Module::Customer, id, QString(),
                       QString::fromLatin1(CustomerModules::AllRights), 0);
}

// Without an open grid nothing is touched, and the previous details stay on screen.
void CustomerDevelopmentWindow::showCurrentCustomer()
{
    CustomerGrid *grid = m_pages[Page::Developing].grid;
    if (!grid->isOpen())
        return;
    FrameDeveloping->showCustomer(grid);
    // Taking and releasing exclude each other: a customer of the current user can only be
    // released, and any other can only be taken.
    const bool own = grid->currentValue(QStringLiteral("sResponPeople")) == session().CurrentUserDbName;
    SBtn_Select->setEnabled(!own);
    SBtn_FreeCust_KFKH->setEnabled(own);
    const int id = grid->currentId();
    // The records must be loaded before setCustomer(), because their number decides whether the
    // entry starts as a first contact or a follow-up.
    loadRecords(LV_Business, id, Pctl_KHKF, 1);
    Entry->setCustomer(id, grid->currentValue(QStringLiteral("sName")), grid->currentValue(QStringLiteral("sMainlm")),
                       LV_Business->topLevelItemCount() > 0);
}

// Serves both the developing and the won page. An id of 0 or less, or a failed query, leaves the
// list empty, and the tab caption is still updated to a count of 0.
void CustomerDevelopmentWindow::loadRecords(QTreeWidget *list, int customerId, QTabWidget *pages, int pageIndex)
{
    WaitCursor wait;
    list->clear();
    if (customerId > 0) {
        const auto records = DevelopmentContacts::records(customerId);
        if (!records)
            Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        for (const auto &r : records.value_or(QList<DevelopmentContacts::Record>())) {
            auto *item = new QTreeWidgetItem(list, r.cells);
            // The record id travels with the row, in the first column's user data, since the
            // visible cells are plain text.
            item->setData(0, Qt::UserRole, r.id);
            QStringList tip;
            for (int c = 0; c < r.cells.size(); ++c)
                tip << QStringLiteral("【") + list->headerItem()->text(c) + QStringLiteral("】：") + r.cells.at(c);
            if (list == LV_Business)
                for (int c = 0; c < r.cells.size(); ++c)
                    item->setToolTip(c, tip.join(QLatin1Char('\n')));
        }
    }
    // Rows are counted from 0, so the second, fourth and so on turn grey; an empty QBrush leaves
    // the others in the view's own colour.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (int c = 0; c < list->columnCount(); ++c)
            list->topLevelItem(i)->setBackground(c, i % 2 ? QBrush(DevelopmentGrey) : QBrush());
    pages->setTabText(pageIndex, DevelopmentContacts::recordsCaption(list->topLevelItemCount()));
}

void CustomerDevelopmentWindow::saveContact()
{
    const auto saved = Entry->save();
    // A contact that was not written leaves the list and the customer as
    // they are: the user sees what he typed and may try again.
    if (!saved)
        return;
    CustomerGrid *grid = m_pages[Page::Developing].grid;
    if (!grid->isOpen()) {
        Entry->clearEntry();
        return;
    }
    // The entry needs no clearing of its own on this path: showCurrentCustomer() resets it through
    // setCustomer() for the row the grid now stands on. The list is not read again, so the
    // customer just contacted keeps its row until the next reload.
    grid->moveNext();
    showCurrentCustomer();
}

void CustomerDevelopmentWindow::showWonCustomer()
{
    CustomerGrid *grid = m_pages[Page::Won].grid;
    const int id = grid->currentId();
    if (id <= 0)
        return;
    WaitCursor wait;
    const auto summary = DevelopmentContacts::summary(id);
    // Both lists are emptied before the result is checked, so a failed query never leaves the
    // previous customer's figures beside the new name.
    LV_MemoExtra2->clear();
    LV_MemoExtra->clear();
    if (!summary) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
    } else {
        // The column titles are an ordinary first row, which is why the colouring below gives row
        // 0 its own colour: row 0 amber, row 1 grey, row 2 plain, row 3 grey. In the hint list the
        // first hint gets the amber.
        new QTreeWidgetItem(LV_MemoExtra2, {QStringLiteral("名称"), QStringLiteral("次"), QStringLiteral("总数或总额"),
                                            QStringLiteral("最近一次日期")});
        for (const auto &line : summary->lines)
            new QTreeWidgetItem(LV_MemoExtra2, {line.name, QString::number(line.count), line.total, line.latest});
        for (const QString &hint : summary->hints)
            new QTreeWidgetItem(LV_MemoExtra, {hint});
        for (QTreeWidget *list : {LV_MemoExtra2, LV_MemoExtra})
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                for (int c = 0; c < list->columnCount(); ++c)
                    list->topLevelItem(i)->setBackground(c, i == 0 ? QBrush(Amber) : i % 2 ? QBrush(DevelopmentGrey) : QBrush());
    }
    Pnl_Summary->setVisible(true);
    FrameWon->showCustomer(grid);
    loadRecords(LV_CJKH_Busin, id, Pctl_CJKH, 0);
}
