// The sales bill's save: its checks in their order, the combined mode and
// what the save writes besides the header.
#include "salesbilleditor.h"

#include "salesbillparties.h"

#include "salebillsummary.h"
#include "salesmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <billformparts.h>
#include <categorycombobox.h>
#include <dialogs.h>
#include <linenumber.h>
#include <modalrunner.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <sqlquery.h>
#include <usersettings.h>
#include <printheader.h>
#include <productlineframe.h>
#include <linetickdialog.h>
#include <waitcursor.h>

using namespace SalesModules;


// ---- totals -------------------------------------------------------------------------

void SalesBillEditor::refreshTotals(bool replaceReceivable)
{
    // Brings the line totals, the receivable, the cost and the amount in words up to date, in that
    // order, since the words are made from the receivable. With lines worth 1000 after discount
    // and 950 typed as receivable, true puts 1000 there and false keeps 950; the words follow
    // either. The margin is left to RecalcSummary.
    ProductLineModel *m = frame()->lines();
    showTotals();
    if (replaceReceivable)
        Edt_fRealTotalMoney->setText(m->GetTotal(3));
    setMoney(Edt_fReserve1, m->costTotal());
    Edt_sBigMoney->setText(amountInWords(money(Edt_fRealTotalMoney)));
}

// Works from the receivable and cost shown in the form, so refreshTotals has to run first when
// lines have changed. The received, invoiced and shipped figures are read from the database for
// this record.
void SalesBillEditor::RecalcSummary()
{
    // The margin needs only the two fields, so it is renewed even when the read below fails. A
    // receivable of 1000 and a cost of 700 give 300.
    setMoney(Edt_fReserve2, money(Edt_fRealTotalMoney) - money(Edt_fReserve1));
    const std::optional<SaleBillSummary::Sums> s = SaleBillSummary::read(RecordId);
    if (!s) {
        // The figures shown stay as they were: a failed read is no zero.
        Dialogs::dbError();
        return;
    }
    setMoney(Edt_fgetmoney, s->received);
    // With a receivable of 1000 and 400 received, 600 is shown as still open. checkBeforeSave
    // offers this figure as the bad debt when the bill is finished.
    setMoney(Edit_fungetmoney, money(Edt_fRealTotalMoney) - s->received);
    setMoney(Edt_fwritinvo, s->invoiced);
    setQuantity(Edt_fExpoprocou, s->shipped);
}

// The order counts: the summary subtracts from the receivable that refreshTotals has just replaced
// with the line total.
void SalesBillEditor::Sbtn_CountMlrClick()
{
    refreshTotals(true);
    RecalcSummary();
}

// ---- lines --------------------------------------------------------------------------

void SalesBillEditor::FramEditSelPro1SBtn_AddProClick()
{
    // The frame is told who the buyer is before it opens its product choice. The customer goes
    // before the dealer, and with neither both values are set to 0, so that a buyer from an
    // earlier call does not linger.
    if (parentId(Customer) >= 1) {
        frame()->CustomerId = parentId(Customer);
        frame()->CustomerModuleNo = Customer;
    } else if (parentId(Dealer) > 0) {
        frame()->CustomerId = parentId(Dealer);
        frame()->CustomerModuleNo = Dealer;
    } else {
        frame()->CustomerId = 0;
        frame()->CustomerModuleNo = 0;
    }
    frame()->SBtn_AddProClick();
    refreshTotals(true);
    RecalcSummary();
}

void SalesBillEditor::FramEditSelPro1SBtn_DelClick()
{
    frame()->SBtn_DelClick();
    Sbtn_CountMlrClick();
}

// Adds the lines to those already there and renews the totals at once, so a caller needs another
// refresh only if it changes the lines afterwards.
void SalesBillEditor::importLines(int SourceId, int SourceModuleNo, const QString &SourceTable)
{
    appendLinesOf(SourceId, SourceModuleNo, SourceTable);
    refreshTotals(true);
}

void SalesBillEditor::PMN_Inport_BJDClick()
{
    // Only quotes in progress are offered, narrowed to the buyer when one is entered. The name is
    // bound as a parameter rather than written into the condition, so a quotation mark in it
    // cannot break the SQL.
    const QString buyer = Edt_sCustom->text().trimmed();
    const Picked p = pickRecord({Quote, QStringLiteral("相关单位名称,联系人,主题,报价单号,预销日期,状态"),
                                 QStringLiteral("sCustom,sCusLM,sName,sNo,destisale,shabitus"),
                                 QStringLiteral("进行中的商机报价"),
                                 buyer.isEmpty() ? QStringLiteral(" (shabitus='进行中') AND ")
                                                 : QStringLiteral(" (shabitus='进行中') AND (sCustom=:abuyer) AND "),
                                 QStringLiteral("218,68,120,140,96,55"), 0, QStringLiteral("3"),
                                 buyer.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("abuyer"), buyer}}});
    const int id = p.id;
    const QString names = p.names;
    Edt_sSalechance->setText(names.trimmed());
    if (id < 1)
        return;
    // Links the bill to the quote; beforeWrite later passes this id to the posting as quoteId.
    setParentId(Quote, id);
    WaitCursor wait;
    m_parties->LoadQuoteHeader(id);
    // Written again because LoadQuoteHeader fills header fields from the quote; this way the
    // picked text is what stays.
    Edt_sSalechance->setText(names.trimmed());
    importLines(id, Quote, QStringLiteral("tlsalchprolit"));
    // The user may untick quote lines before they are taken over; the
    // tick list works on the extended grid's layout.
    if (CHB_InportFrSC_SelPro->isChecked() && frame()->lines()->extended()) {
        // The lines are already in the grid when the tick list opens. Accepting copies the ticked
        // ones back and recalculates the grid; cancelling leaves all imported lines in place.
        LineTickDialog ticks(this);
        LineTickDialog::CopyTickedLines(frame()->grid(), ticks.grid(), 0);
        if (ModalRunner::run(&ticks) == QDialog::Accepted) {
            LineTickDialog::CopyTickedLines(ticks.grid(), frame()->grid(), 1);
            frame()->RecalcTotalsExtended(frame()->grid(), nullptr, 1);
        }
    }
    // Needed although importLines has refreshed already, because the tick list may have changed
    // the lines since.
    refreshTotals(true);
}

void SalesBillEditor::PMN_Inport_JGBClick()
{
    // An id below 1 means that no price list was picked. A price list gives lines only; neither
    // header fields nor a link are taken from it.
    const int id = pickPriceList(QStringLiteral("1"));
    if (id < 1)
        return;
    WaitCursor wait;
    importLines(id, PriceList, QStringLiteral("tlpriformprolit"));
}

void SalesBillEditor::CHB_showzkjClick()
{
    BillFormParts::discountBoxClicked(CHB_showzkj, frame());
}

// ---- the combined mode ----------------------------------------------------------

void SalesBillEditor::offerCombinedMode()
{
    // Makes the outbound bill possible again and restores the user's last choice. Without the
    // right to create outbound bills both controls are hidden and the rest is skipped;
    // combinedSave tests that right too, so a tick left in the hidden box has no effect.
    OutboundFlag = OutboundPossible;
    const bool offered = session().CanCreateOutboundBill > 0;
    chk_AndOutPro->setVisible(offered);
    cbb_OutProSort->setVisible(offered);
    if (!offered)
        return;
    chk_AndOutPro->setChecked(UserSettings::read(QStringLiteral("qvuxjxcm_09")) == QLatin1String("1"));
    const QString last = UserSettings::read(QStringLiteral("qvsalecksort"));
    // An empty setting, or a category that is no longer in the list, gives -1 and leaves nothing
    // chosen. checkBeforeSave then asks for a category if the combined mode is on.
    cbb_OutProSort->setCurrentIndex(last.isEmpty() ? -1 : cbb_OutProSort->findText(last));
}

// Stores the choice at the click, not at the save, so it is remembered even if the bill is
// dropped. On ticking, the first category whose text contains 销售出库 is chosen; if there is none,
// the present choice stays.
void SalesBillEditor::chk_AndOutProClick()
{
    if (!chk_AndOutPro->isChecked()) {
        UserSettings::write(QStringLiteral("qvuxjxcm_09"), QStringLiteral("0"));
        return;
    }
    UserSettings::write(QStringLiteral("qvuxjxcm_09"), QStringLiteral("1"));
    for (int i = 0; i < cbb_OutProSort->count(); ++i) {
        if (cbb_OutProSort->itemText(i).contains(QStringLiteral("销售出库"))) {
            cbb_OutProSort->setCurrentIndex(i);
            break;
        }
    }
}

// True only for a new bill that has no outbound bill yet, with the right and the tick.
// OutboundFlag goes from -1 to 1 after such a save, so a further save cannot ship the goods twice.
bool SalesBillEditor::combinedSave() const
{
    return isNewRecord() && OutboundFlag < OutboundDone && session().CanCreateOutboundBill > 0
           && chk_AndOutPro->isChecked();
}

// ---- save ---------------------------------------------------------------------------

bool SalesBillEditor::checkBeforeSave()
{
    // Every false returned below stops the save. The flag is cleared first, since an earlier
    // attempt that failed may have left it set.
    m_closeAfterSave = false;
    // Only the states of the list pass.
    const QString state = Cbb_sHabitus->currentText();
    if (Cbb_sHabitus->findText(state) < 0 || state.isEmpty()) {
        Cbb_sHabitus->setFocus();
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    // Only a new bill is asked about a number already in use; a stored bill would otherwise be
    // questioned about its own.
    if (isNewRecord() && !BillFormParts::askDuplicateNumber(Edt_sNo, QStringLiteral("tlsalebill"), SalesBill))
        return false;
    // Comes before the checks on quantity and balance, which rely on current totals. A receivable
    // typed under the ticked box is kept.
    refreshTotals(!Chb_CanReMoney_BYEm->isChecked());
    // Receipts and invoices book the received and invoiced sums in place
    // while the bill is open elsewhere: the save writes them as stored
    // now, never as they were read.
    if (!isNewRecord()) {
        SqlQuery booked(QStringLiteral("SELECT fgetmoney, fwritinvo FROM tlsalebill WHERE iID=:aiID"));
        booked.bind(QStringLiteral("aiID"), RecordId);
        if (booked.open() && booked.next()) {
            setMoney(Edt_fgetmoney, MoneyAmount::fromStored(booked.real(QStringLiteral("fgetmoney"))));
            setMoney(Edt_fwritinvo, MoneyAmount::fromStored(booked.real(QStringLiteral("fwritinvo"))));
            // The open balance must follow the freshly read sum: if 100 more was booked on a bill
            // of 1000 with 400 received, it drops from 600 to 500. The bad debt question below
            // uses it.
            setMoney(Edit_fungetmoney, money(Edt_fRealTotalMoney) - money(Edt_fgetmoney));
        }
    }
    if (frame()->lines()->quantityTotal() == 0) {
        // Declining stops the save with a message; agreeing opens the product choice, which renews
        // totals and summary itself.
        if (!Dialogs::confirm(QStringLiteral("您还没有选择要销售的产品,现在就选择?确定"))) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        FramEditSelPro1SBtn_AddProClick();
    }
    // An empty invoice name does not stop the save. The buyer's name is put in only if the user
    // agrees; otherwise the field stays empty.
    const QString buyer = Edt_sCustom->text().trimmed();
    if (Edt_sComInvo->text().trimmed().isEmpty() && !buyer.isEmpty()
        && Dialogs::confirm(QStringLiteral("您还没有填写发票名称(单位),用购买单位名称【") + buyer
                            + QStringLiteral("】替代?确定")))
        Edt_sComInvo->setText(buyer);
    if (!askOwnCompany(QStringLiteral("销售单位")))
        return false;
    if (state == QStringLiteral("已完成")) {
        // Kept so that the bad debt can be put back if the second question is declined after the
        // first was accepted.
        const QString lossBefore = Edit_fMoneyloss->text();
        bool closeAfter = false;
        // Finishing with 600 still open offers to book those 600 as bad debt. Declining returns
        // before any field has changed; a balance of zero or less skips the question.
        if (money(Edit_fungetmoney) > 0) {
            if (!Dialogs::confirm(QStringLiteral("您真的要[已完成]此销售单。") + QLatin1Char('\n') + QStringLiteral("未收余额[")
                                  + Edit_fungetmoney->text() + QStringLiteral("];如果保存将作为[坏账]处理?确定")))
                return false;
            Edit_fMoneyloss->setText(Edit_fungetmoney->text());
            closeAfter = true;
        }
        if (!Dialogs::confirm(QStringLiteral("您真的要[已完成]此销售单。之后不能修改产品等信息?确定"))) {
            // The window and the user's edits stay; the bad debt was not taken.
            Edit_fMoneyloss->setText(lossBefore);
            return false;
        }
        // Set only after both questions were accepted. afterSave reads it to close the window once
        // the balance has been written off.
        m_closeAfterSave = closeAfter;
    }
    if (isNewRecord()) {
        setMoney(Edit_fungetmoney, money(Edt_fRealTotalMoney) - money(Edt_fgetmoney));
        // The combined mode cannot do without a category for its outbound bill. The close flag is
        // cleared again because the finished state above may have set it for a save that now does
        // not happen.
        if (combinedSave() && cbb_OutProSort->currentText().trimmed().isEmpty()) {
            cbb_OutProSort->setFocus();
            Dialogs::info(QStringLiteral("您选择了销售出库一体模式,所以需要选择出库单类别"));
            m_closeAfterSave = false;
            return false;
        }
    }
    return true;
}

QString SalesBillEditor::categoryOfOutbound() const
{
    return cbb_OutProSort->currentText();
}

// Prepares everything the write needs while the form can still be read: the summary fields, the
// number for a bill without one, and a copy of the header for the posting, which runs later
// through alsoWrite.
void SalesBillEditor::beforeWrite(RecordSave &save)
{
    // Column names paired with their captions. A further summary column needs an entry here and a
    // value inserted below.
    static const char *const columns[][2] = {{"fReserve1", "成本总价"}, {"fReserve2", "毛利"}, {"fgetmoney", "已收金额"},
                                             {"fungetmoney", "未收余额"}, {"fMoneyloss", "坏账"}, {"fwritinvo", "已开票"},
                                             {"fExpoprocou", "已出库"}};
    for (const auto &c : columns)
        store().addField(RecordField(QLatin1String(c[0]), QString::fromUtf8(c[1])));
    save.values.insert(QStringLiteral("fReserve1"), Edt_fReserve1->text());
    save.values.insert(QStringLiteral("fReserve2"), Edt_fReserve2->text());
    save.values.insert(QStringLiteral("fgetmoney"), Edt_fgetmoney->text());
    save.values.insert(QStringLiteral("fungetmoney"), Edit_fungetmoney->text());
    save.values.insert(QStringLiteral("fMoneyloss"), Edit_fMoneyloss->text());
    save.values.insert(QStringLiteral("fwritinvo"), Edt_fwritinvo->text());
    save.values.insert(QStringLiteral("fExpoprocou"), Edt_fExpoprocou->text());
    // A number left empty is made from the new record's id, which exists only after the insert;
    // hence a function and not a value.
    if (Edt_sNo->text().trimmed().isEmpty())
        save.newNumber = [this](int id) { return numberOfNewId(id); };
    // Remembered for afterSave, because combinedSave asks whether the record is new and that
    // answer can change once the bill is stored.
    m_combinedNow = combinedSave();
    m_posting->OutboundCategory = m_combinedNow ? categoryOfOutbound() : QString();
    SaleBillPosting::Bill b;
    b.number = Edt_sNo->text().trimmed();
    b.buyer = Edt_sCustom->text().trimmed();
    b.contact = Edt_sCusLM->text().trimmed();
    b.phone = Edt_sPhoneCust->text().trimmed();
    b.address = Edt_sInProAdd->text().trimmed();
    b.saleCompany = Edt_sSaleCompany->text().trimmed();
    b.salesman = Edt_sEmSale->text().trimmed();
    // The form holds dates only, so the time is set to midnight.
    b.date = QDateTime(DTP_dDate->date(), QTime(0, 0));
    b.deliveryDue = QDateTime(DTP_dInPro->date(), QTime(0, 0));
    b.sortNo = save.categoryCode;
    b.sortName = save.categoryName;
    b.customerId = parentId(Customer);
    b.dealerId = parentId(Dealer);
    b.ownCompanyId = parentId(OwnCompany);
    b.quoteId = parentId(Quote);
    b.receivable = money(Edt_fRealTotalMoney);
    // The bill is captured by copy, and mutable lets the id and number be completed in that copy.
    // An empty number comes from the same numberOfNewId call as the header's, so both carry the
    // same one. The result of write is returned, so the save learns of a failure.
    save.alsoWrite = [this, b](int id) mutable {
        b.id = id;
        if (b.number.isEmpty())
            b.number = numberOfNewId(id);
        return m_posting->write(b);
    };
}

// Tells the posting that the write did not go through, drops the planned close and renews the
// totals, keeping a typed receivable, before the base class deals with the error.
void SalesBillEditor::saveFailed(const StoreResult &r)
{
    m_posting->finish(false);
    m_closeAfterSave = false;
    refreshTotals(!Chb_CanReMoney_BYEm->isChecked());
    LineDocumentEditor::saveFailed(r);
}

// Confirms the posting first, then brings the form in line with what was stored. After a combined
// save the mode is closed for this bill and its two controls disappear.
void SalesBillEditor::afterSave(bool)
{
    m_posting->finish(true);
    if (m_combinedNow) {
        OutboundFlag = OutboundDone;
        // Adds what was just shipped to the quantity shown: 0 in the field and 12 posted gives 12.
        // No new read of the summary is needed.
        setQuantity(Edt_fExpoprocou, LineNumber::valueOf(Edt_fExpoprocou->text()) + m_posting->Shipped);
        // offerCombinedMode reads this setting to preselect the same category next time.
        UserSettings::write(QStringLiteral("qvsalecksort"), categoryOfOutbound());
        chk_AndOutPro->hide();
        cbb_OutProSort->hide();
        Dialogs::info(QStringLiteral("已经完成出库单"));
    }
    SBtn_Save->setEnabled(false);
    if (Cbb_sHabitus->currentText() == QStringLiteral("已完成"))
        lockFinished(true);
    // A bill finished with its balance written off closes once the save
    // has told everything.
    if (m_closeAfterSave)
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

// Composes the notice from the form's current fields: date, state, receivable and buyer. Without a
// receivers field the list of receivers is empty.
RecordEditor::Message SalesBillEditor::afterSaveMessage() const
{
    Message m;
    m.receivers = Edt_RemdSenPro ? Edt_RemdSenPro->text().trimmed() : QString();
    m.text = DTP_dDate->date().toString(QStringLiteral("yy-MM-dd")) + Cbb_sHabitus->currentText()
             + QStringLiteral("[销售单]") + Edt_fRealTotalMoney->text() + QStringLiteral("元 购买单位:")
             + Edt_sCustom->text();
    return m;
}
