// The quote window's actions on a saved quote: conversion to a sales bill,
// price lists, exchange rates, discount display, fax header, title and the
// prints.
#include "exchangeratepanel.h"
#include "quoterules.h"
#include "quotetemplate.h"
#include "salesmodules.h"
#include "quoteeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <billformparts.h>
#include <dialogs.h>
#include <printheader.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <rightsstore.h>
#include <session.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <recordopener.h>
#include <rights.h>

using namespace SalesModules;

// ---- "转销售单" ---------------------------------------------------------------------

void QuoteEditor::setToSaleBillVisibility()
{
    const int module
        = QuoteRules::saleBillModule(ChB_sHab->isChecked(), [](int m) { return Rights::inTree(m, 0); });
    SBtn_ToSaleBill->setProperty("saleBillModule", module);
    SBtn_ToSaleBill->setVisible(module > 0);
}

void QuoteEditor::SBtn_ToSaleBillClick()
{
    const int module = SBtn_ToSaleBill->property("saleBillModule").toInt();
    switch (QuoteRules::checkConversion(ChB_sHab->isChecked(), module)) {
    case QuoteRules::Conversion::Ended:
        Dialogs::info(QuoteRules::endedMessage());
        return;
    case QuoteRules::Conversion::NoRight:
        Dialogs::info(QuoteRules::noRightMessage(), QStringLiteral("提示:操作失败"));
        return;
    case QuoteRules::Conversion::Go:
        break;
    }
    // The bill copies the stored quote: edits not saved yet are asked about
    // first instead of being lost without a word.
    if (hasUnsavedEdits()) {
        if (!askToSave(QuoteRules::unsavedQuestion()))
            return;
        // Saved just now as ended: it is no longer open.
        if (!hasUnsavedEdits() && ChB_sHab->isChecked()) {
            Dialogs::info(QuoteRules::endedMessage());
            return;
        }
    }
    if (!Dialogs::confirm(QuoteRules::confirmQuestion(), QStringLiteral("提示："))) 
        return;
    // The quote is marked won by the bill's own save, in the same
    // transaction; a bill that is never saved leaves the quote as it is.
    const Session &s = session();
    RecordOpener::open(RecordId, SalesBill, module, 0, QString(),
                       RightsStore::rightsOf(s.CurrentUserGroupNo, module), Quote);
    reject();
}

// ---- "从价格表载入" -------------------------------------------------------------------

void QuoteEditor::Sbtn_FromPriFormClick()
{
    const int id = pickPriceList(QStringLiteral("3"));
    if (id <= 0)
        return;
    {
        WaitCursor wait;
        // Added after the lines the user already picked, in both line modes.
        appendLinesOf(id, PriceList, QStringLiteral("tlpriformprolit"));
    }
    takeTotals();
}

// ---- exchange rate ----------------------------------------------------------------

void QuoteEditor::SBtn_ChanEXcRClick()
{
    Pnl_ExcRate->showBelow(SBtn_ChanEXcR);
}

void QuoteEditor::convertExchangeRate(int direction, double rate)
{
    frame()->ConvertExchangeRate(ExchangeRate::Direction(direction), rate);
    takeTotals();
}

// ---- discount display and fax header ---------------------------------------------

void QuoteEditor::CHB_showzkjClick()
{
    BillFormParts::discountBoxClicked(CHB_showzkj, frame());
}

void QuoteEditor::CHB_ShowFaxTClick()
{
    // The window grows by the room the lines take, and shrinks back.
    const int height = followFaxSwitch(Edt_sCusLM->text() + QLatin1Char(' ') + Edt_sPhoneCust->text());
    resize(width(), this->height() + height - m_faxHeight);
    m_faxHeight = height;
}

// ---- report variants ----------------------------------------------------------------

DocumentPrint QuoteEditor::variantPrint(OwnCompanyBlock::Variant variant)
{
    // The remarks and the own company's block follow the totals line; the
    // quote's report variants print without page header or footer.
    DocumentPrint p = documentPrint(session().ShowDiscount, {Cbb_sMemo->toPlainText(), ownCompanyBlock(variant, true)});
    p.footer.clear();
    p.pageNumbers = false;
    return p;
}

void QuoteEditor::printVariant(OwnCompanyBlock::Variant variant)
{
    printDocument([this, variant] { return variantPrint(variant); });
}

bool QuoteEditor::variantToPdf(OwnCompanyBlock::Variant variant, const QString &path)
{
    return printDocument([this, variant] { return variantPrint(variant); }, path);
}

// ---- HTML print ---------------------------------------------------------------------

TemplatePrint::Fill QuoteEditor::htmlFill()
{
    return [this](const QString &page, const QVariantMap &row) {
        takeTotals();
        QuoteTemplate::Totals t;
        ProductLineModel *m = frame()->lines();
        t.amount = m->GetTotal(2);
        t.quantity = m->GetTotal(4);
        t.discounted = m->GetTotal(3);
        t.moneyWords = Edt_sBigMoney->text();
        const ProductLinePrint::Table lines = DocumentPrint::linesOf(*m, session().ShowDiscount);
        t.linesHtml = DocumentPrint::linesHtml(lines);
        t.linesHtmlBilingual = DocumentPrint::linesHtml(lines, true);
        return QuoteTemplate::fill(page, row, t);
    };
}

bool QuoteEditor::FillHtmlTemplate(const QString &FileName, QString &Html)
{
    return QuoteTemplate::print().fill(FileName, RecordId, htmlFill(), &Html);
}

void QuoteEditor::PMN_P_ZDY_Html01Click()
{
    if (!Rights::check(RightsText, 14, false))
        return;
    QuoteTemplate::print().print(RecordId, htmlFill());
}
