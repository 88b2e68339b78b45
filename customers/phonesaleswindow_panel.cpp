// The contact panel of the telephone-sales workbench: one customer at a
// time, stepped through a stage list, each call recorded with one click.
#include "phonesaleswindow.h"

#include "customermodules.h"
#include "quickcontact.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <rowset.h>
#include <session.h>
#include <sqlquery.h>
#include <waitcursor.h>
#include <recordopener.h>

namespace {
// Stage list rows keep the id of their quote or bill under this role of column 0. It lies one
// above Qt::UserRole, which the history lines use for the contact id, and the code filling the
// lists must store under the same role.
constexpr int PanelDocumentRole = Qt::UserRole + 1;
const char *const AllRights = "11111111111111111111";
} // namespace

// No chosen stage gives an empty string, which convertStage takes as nothing to do.
QString PhoneSalesWindow::currentStageText() const
{
    return Edt_CustZTJD->currentIndex() >= 0 ? Edt_CustZTJD->currentText() : QString();
}

// -1 with an empty number stands for no quote; QuickContact::save links only ids above 0.
void PhoneSalesWindow::resetLinkedQuote()
{
    LinkedQuoteId = -1;
    LinkedQuoteNo.clear();
}

// The memo is compared with the history line last put into it, so a line merely shown does not
// count as an edit. An emptied memo does not count either, because there is nothing to save.
bool PhoneSalesWindow::unsavedText() const
{
    const QString text = Memo_LXNR->toPlainText().trimmed();
    return !text.isEmpty() && text != m_lineText.trimmed();
}

// True means the caller may go on and replace the shown data; false means it must leave everything
// as it is. Yes saves, No throws the edits away, and any other answer stops the caller. With
// textOnly the date is neither checked nor reset, for callers that stay on the same customer.
bool PhoneSalesWindow::askAboutUnsavedEdits(bool textOnly)
{
    if (CurrentCustomerId <= 0)
        return true;
    const bool text = unsavedText();
    const bool date = !textOnly && DTP_dCustBegDateNext->optionalDate() != m_loadedNextCall;
    if (!text && !date)
        return true;
    switch (Dialogs::askYesNoCancel(QStringLiteral("客户[") + Edt_sRelCustom->text()
                                    + QStringLiteral("]的联系内容或下次回访日期还没有保存，是否先保存？"))) {
    case DialogCall::Yes:
        // The contact goes first: if it fails, the date is not written either and both edits stay
        // in their fields.
        if (text && !saveContact())
            return false;
        if (date)
            saveNextCall();
        return true;
    case DialogCall::No:
        Memo_LXNR->clear();
        if (!textOnly)
            DTP_dCustBegDateNext->setOptionalDate(m_loadedNextCall);
        return true;
    default:
        return false;
    }
}

// The question about unsaved edits must come before CurrentCustomerId changes, because saving
// writes to the customer that id names. The panel fields are filled only once the new row has been
// read, so a refusal, a failed read or a missing customer returns false with the old customer
// still shown.
bool PhoneSalesWindow::loadCustomer(int customerId)
{
    if (!askAboutUnsavedEdits())
        return false;
    const auto rows = RowSet::read(QStringLiteral("SELECT * FROM tlcustomercom WHERE iID=:id"), {{QStringLiteral("id"), customerId}});
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return false;
    }
    if (rows->isEmpty())
        return false;
    const auto text = [&](const char *c) { return rows->text(0, QLatin1String(c)); };
    CurrentCustomerId = rows->integer(0, QStringLiteral("iID"));
    // Zero makes the next save a new contact. An id left over from the previous customer would
    // have that customer's line rewritten.
    EditedContactId = 0;
    Memo_LXNR->clear();
    m_lineText.clear();
    Edt_sRelCustom->setText(text("sName"));
    Edt_sRelCuLm->setText(text("sMainlm"));
    Edt_sPhone->setText(text("sPhone"));
    Edt_sFax->setText(text("sFax"));
    Edt_sEmail->setText(text("sEmail"));
    Edt_sWeb->setText(text("sWeb"));
    Cbb_sOringal->setCurrentText(text("sOringal"));
    Cbb_sMemoCust->setPlainText(text("sMemo"));
    const QDateTime entered = rows->dateTime(0, QStringLiteral("dDate"));
    Edt_CustDate->setText(PhoneSalesDesk::isSet(entered) ? entered.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // A stage of another window selects none.
    Edt_CustZTJD->setCurrentIndex(Edt_CustZTJD->findText(text("sReserve1")));
    // The entries read "code|name", so both parts must match: code 01 with name A looks for
    // "01|A". Without a match findText gives -1 and no category is selected.
    CBB_CustSortSavBus->setCurrentIndex(CBB_CustSortSavBus->findText(text("sSortNo") + QLatin1Char('|') + text("sSortName")));
    const QDateTime next = rows->dateTime(0, QStringLiteral("dReserve1"));
    // This is the date later edits are measured against; an unset column becomes an invalid date,
    // which the field shows as none.
    m_loadedNextCall = PhoneSalesDesk::isSet(next) ? next.date() : QDate();
    {
        // Setting the date from code must not run what is connected to the field as if the user
        // had changed it; the days label is refreshed by hand below.
        QSignalBlocker block(DTP_dCustBegDateNext);
        DTP_dCustBegDateNext->setOptionalDate(m_loadedNextCall);
    }
    showNextCallDays(true);
    showTodayLabel();
    showScreeningPosition();
    loadHistory();
    return true;
}

void PhoneSalesWindow::showTodayLabel()
{
    const bool called = m_contactedToday.contains(CurrentCustomerId);
    Lbl_TodayLinked->setText(called ? QStringLiteral("今日已联系") : QStringLiteral("今日未联系"));
    Lbl_TodayLinked->setStyleSheet(called ? QStringLiteral("color: rgb(0,0,255);") : QStringLiteral("color: rgb(255,0,0);"));
}

// A call due in two days shows the days label and a red title. One due today still shows "0天后回访",
// but the title stays grey because the test is strictly later than today. A past or missing date
// hides the label. Without colourTitle the title keeps the colour it had.
void PhoneSalesWindow::showNextCallDays(bool colourTitle)
{
    const QDate today = Clock::today();
    const QDate next = DTP_dCustBegDateNext->optionalDate();
    const QString days = QuickContact::daysUntilText(next, today);
    Lbl_NextDays->setText(days);
    Lbl_NextDays->setVisible(!days.isEmpty());
    if (colourTitle)
        Lbl_NextTitle->setStyleSheet(next.isValid() && next > today ? QStringLiteral("color: red;")
                                                                    : QStringLiteral("color: rgb(79,79,79);"));
}

// Without a current row the index is -1, so the label counts from zero: "0/12人" for none and
// "3/12人" for the third of twelve.
void PhoneSalesWindow::showScreeningPosition()
{
    QTreeWidget *list = stageList(PhoneSalesDesk::Screening);
    QTreeWidgetItem *item = list->currentItem();
    const int index = item ? list->indexOfTopLevelItem(item) : -1;
    Lbl_DSX_Count->setText(QStringLiteral("%1/%2人").arg(index + 1).arg(list->topLevelItemCount()));
}

// The list is emptied before anything can fail, so no customer or a failed read leaves it blank
// instead of showing the previous customer's contacts.
void PhoneSalesWindow::loadHistory()
{
    LV_CustBusList->clear();
    if (CurrentCustomerId <= 0)
        return;
    WaitCursor wait;
    const auto lines = QuickContact::history(CurrentCustomerId);
    if (!lines) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100413-04客户联系记录！"));
        return;
    }
    for (const QuickContact::Line &l : *lines) {
        auto *item = new QTreeWidgetItem(LV_CustBusList, {l.date, l.memo, l.performer});
        // historyClicked reads this id back to know which contact a save rewrites.
        item->setData(0, Qt::UserRole, l.id);
        item->setToolTip(1, QStringLiteral("【联系日期】：%1\n【联系内容】：%2\n【业务员】：%3").arg(l.date, l.memo, l.performer));
    }
}

// No line means the next save makes a new contact, and the memo keeps its text. False means the
// user chose to stay with the unsaved text.
bool PhoneSalesWindow::historyClicked(QTreeWidgetItem *line)
{
    if (!line) {
        EditedContactId = 0;
        return true;
    }
    // Only the text is asked about: the customer stays the same, so an edited next call date is
    // not lost by picking a line.
    if (!askAboutUnsavedEdits(true))
        return false;
    // One's own contact is edited; a colleague's is never overwritten: its
    // text is shown and a save makes a new contact.
    const bool own = line->text(2) == session().CurrentUserName;
    EditedContactId = own ? line->data(0, Qt::UserRole).toInt() : 0;
    // Remembering the shown text lets unsavedText tell a line that was only looked at from one
    // that was changed.
    m_lineText = line->text(1);
    Memo_LXNR->setPlainText(m_lineText);
    return true;
}

// A click that leaves no row selected lets go of the customer: the id becomes 0, which makes the
// saving methods refuse, and loadHistory then just empties the list. A selected row loads its
// customer.
void PhoneSalesWindow::stageListClicked(int page)
{
    QTreeWidget *list = stageList(page);
    QTreeWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected()) {
        if (!askAboutUnsavedEdits())
            return;
        CurrentCustomerId = 0;
        if (page == PhoneSalesDesk::Quotes)
            resetLinkedQuote();
        loadHistory();
        return;
    }
    if (page == PhoneSalesDesk::Quotes) {
        LinkedQuoteNo = item->text(10);
        LinkedQuoteId = item->data(0, PanelDocumentRole).toInt();
    }
    loadCustomer(rowCustomer(page, item));
}

// Steps through the list of the open page, on the three pages named below only. Both buttons are
// enabled anew on each step, and the one that cannot go further is disabled when an end is met.
void PhoneSalesWindow::stepCustomer(bool forward)
{
    SBtn_PreCust->setEnabled(true);
    SBtn_NextCust->setEnabled(true);
    if (forward)
        resetLinkedQuote();
    const int page = PCtrl_BotCust->currentIndex();
    if (page != PhoneSalesDesk::DueToday && page != PhoneSalesDesk::Screening && page != PhoneSalesDesk::Quotes)
        return;
    QTreeWidget *list = stageList(page);
    const int count = list->topLevelItemCount();
    if (count == 0)
        return;
    QTreeWidgetItem *current = list->currentItem();
    int row = current && current->isSelected() ? list->indexOfTopLevelItem(current) : 0;
    // With five rows, forward stops at row 4 because 4 + 1 >= 5, and back stops at row 0. No
    // selected row counts as row 0.
    if (forward ? row + 1 >= count : row <= 0) {
        (forward ? SBtn_NextCust : SBtn_PreCust)->setEnabled(false);
        return;
    }
    row += forward ? 1 : -1;
    QTreeWidgetItem *target = list->topLevelItem(row);
    // The customer comes first: a kept unsaved edit keeps the row too.
    if (page == PhoneSalesDesk::Quotes) {
        LinkedQuoteNo = target->text(10);
        LinkedQuoteId = target->data(0, PanelDocumentRole).toInt();
    } else {
        resetLinkedQuote();
    }
    // Marking the row below must not set off handlers connected to the list, since the customer is
    // already loaded here.
    const QSignalBlocker block(list);
    if (!loadCustomer(rowCustomer(page, target)))
        return;
    list->setCurrentItem(target);
    target->setSelected(true);
    // loadCustomer worked out the position while the old row was still current, so it is shown
    // again after the move.
    showScreeningPosition();
}

// Writes the memo as a contact of the current customer and then brings the panel into line:
// today's label, the history and the contacted list. Every false return leaves the memo text in
// place, so the user can try again.
bool PhoneSalesWindow::saveContact()
{
    if (CurrentCustomerId <= 0) {
        Dialogs::info(QStringLiteral("请先选择需要联系的客户！"));
        return false;
    }
    const QString content = Memo_LXNR->toPlainText().trimmed();
    if (content.isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择或录入联系内容！"));
        return false;
    }
    // The link is worked out afresh from the selected quote row, so a contact saved from another
    // page carries no quote left from earlier.
    resetLinkedQuote();
    if (PCtrl_BotCust->currentIndex() == PhoneSalesDesk::Quotes) {
        QTreeWidgetItem *item = stageList(PhoneSalesDesk::Quotes)->currentItem();
        if (item && item->isSelected()) {
            LinkedQuoteNo = item->text(10);
            LinkedQuoteId = item->data(0, PanelDocumentRole).toInt();
        }
    }
    QuickContact::Call call;
    call.customerId = CurrentCustomerId;
    call.customerName = Edt_sRelCustom->text();
    call.mainContact = Edt_sRelCuLm->text();
    call.content = content;
    const QString category = Cbb_BusSort->currentText();
    // The split is at the first bar only: "03|A|B" gives code "03" and name "A|B". Without a bar
    // the whole text is the code and the name is empty.
    call.categoryCode = category.section(QLatin1Char('|'), 0, 0);
    call.categoryName = category.section(QLatin1Char('|'), 1);
    call.quoteId = LinkedQuoteId;
    call.quoteNo = LinkedQuoteNo;
    call.performer = session().CurrentUserName;
    QuickContact::Saved saved;
    {
        // The inner block ends the wait cursor before an error dialog can open.
        WaitCursor wait;
        saved = QuickContact::save(EditedContactId, call);
    }
    if (!saved.ok) {
        Dialogs::error(QStringLiteral("保存联系记录出现错误2010413-01！\n未能写入：") + saved.failed
                       + QStringLiteral("，这次联系没有保存。"));
        return false;
    }
    EditedContactId = saved.id;
    m_contactedToday.insert(CurrentCustomerId);
    Lbl_TodayLinked->setText(QStringLiteral("今日已联系"));
    Lbl_TodayLinked->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    auto *line = new QTreeWidgetItem({Clock::today().toString(QStringLiteral("yyyy-MM-dd")), content,
                                      session().CurrentUserName});
    line->setData(0, Qt::UserRole, saved.id);
    LV_CustBusList->insertTopLevelItem(0, line);
    appendContactedCustomer();
    markContactedRows();
    // Text and remembered line are cleared together, so unsavedText finds nothing to ask about
    // when the next customer is loaded.
    Memo_LXNR->clear();
    m_lineText.clear();
    return true;
}

// An invalid date is passed on too and clears the column. The loaded date moves up only after a
// successful write, so a date that failed to save still counts as unsaved.
void PhoneSalesWindow::saveNextCall()
{
    if (CurrentCustomerId <= 0)
        return;
    const QDate next = DTP_dCustBegDateNext->optionalDate();
    if (!QuickContact::setNextCall(CurrentCustomerId, next)) {
        Dialogs::error(QStringLiteral("变更客户类别出错2010525-01！\n下次回访日期没有保存。"));
        return;
    }
    m_loadedNextCall = next;
}

// The stage is written first, and if that fails the date is left alone. The date in the field is
// then written as well, so a pending edit goes along with the conversion.
void PhoneSalesWindow::convertStage()
{
    const QString stage = currentStageText();
    if (CurrentCustomerId <= 0 || stage.trimmed().isEmpty())
        return;
    if (!PhoneSalesDesk::setStage(CurrentCustomerId, stage)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100903-01！"));
        return;
    }
    saveNextCall();
    Dialogs::info(QStringLiteral("您的这个客户已经转[") + stage + QStringLiteral("]！"));
}

// Splits "code|name" at the first bar, as saveContact does, and does nothing while no category is
// chosen.
void PhoneSalesWindow::changeCategory()
{
    if (CurrentCustomerId <= 0)
        return;
    const QString item = CBB_CustSortSavBus->currentText();
    if (item.trimmed().isEmpty())
        return;
    if (!QuickContact::setCategory(CurrentCustomerId, item.section(QLatin1Char('|'), 0, 0), item.section(QLatin1Char('|'), 1))) {
        Dialogs::error(QStringLiteral("变更客户类别出错2010525-01！"));
        return;
    }
    Dialogs::info(QStringLiteral("已经变更客户类别！"));
}

// New documents pass the customer as the first argument and 0 as the record id; existing records
// pass 0 first and their own id. Cases 3 and 4 share one path and differ only in list and modules,
// and without a current row they open nothing.
void PhoneSalesWindow::openShortcut(int which)
{
    const Session &s = session();
    const QString rights = QString::fromLatin1(AllRights);
    switch (which) {
    case 0:   // the customer
        RecordOpener::open(0, Module::Customer, 0, CurrentCustomerId, QString(), rights, Module::Customer);
        break;
    case 1:   // a new quote for the customer
        RecordOpener::open(CurrentCustomerId, Module::Quote, Module::MyQuote, 0, QString(), rights, Module::Customer);
        break;
    case 2:   // a new sales bill for the customer
        RecordOpener::open(CurrentCustomerId, Module::SalesBill, Module::MySalesBill, 0, QString(), rights,
                           Module::Customer);
        break;
    case 3:
    case 4: {   // the quote or bill of the row
        QTreeWidget *list = stageList(which == 3 ? PhoneSalesDesk::Quotes : PhoneSalesDesk::Bills);
        QTreeWidgetItem *item = list->currentItem();
        if (!item)
            return;
        RecordOpener::open(0, which == 3 ? Module::Quote : Module::SalesBill,
                           which == 3 ? Module::MyQuote : Module::MySalesBill, item->data(0, PanelDocumentRole).toInt(),
                           QString(), rights, Module::Customer);
        break;
    }
    default: break;
    }
}

void PhoneSalesWindow::loadPhrases()
{
    const auto phrases = QuickContact::phrases();
    if (!phrases) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-2010413提取联系商务联系常用主题"));
        return;
    }
    // Cleared only after the read succeeded, so a failure keeps the phrases already listed.
    LV_LXCYY->clear();
    for (const QString &p : *phrases)
        new QTreeWidgetItem(LV_LXCYY, {p});
}

void PhoneSalesWindow::takePhrase()
{
    // Only a marked phrase: the current row may have lost its mark.
    const QList<QTreeWidgetItem *> marked = LV_LXCYY->selectedItems();
    if (marked.isEmpty())
        return;
    // Appending adds a new paragraph, so text already typed stays and several phrases can be
    // gathered one after another.
    Memo_LXNR->appendPlainText(marked.first()->text(0));
    Pnl_CYY->setVisible(false);
}
