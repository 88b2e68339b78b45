// The quote window's actions on a saved quote: conversion to a sales bill,
// price lists, exchange rates, discount display, fax header, title and the
// prints.
#include "exchangerate.h"
#include "quoterules.h"
#include "quotetemplate.h"
#include "salesmodules.h"
#include "quoteeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QRadioButton>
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
#include <usersettings.h>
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

void QuoteEditor::buildExchangePanel()
{
    Pnl_ExcRate = new QFrame(this);
    Pnl_ExcRate->setObjectName(QStringLiteral("Pnl_ExcRate"));
    Pnl_ExcRate->setFrameShape(QFrame::StyledPanel);
    Pnl_ExcRate->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(Pnl_ExcRate);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("汇率："), Pnl_ExcRate));
    SpEdt_Excrate = new QLineEdit(QStringLiteral("1"), Pnl_ExcRate);
    SpEdt_Excrate->setObjectName(QStringLiteral("SpEdt_Excrate"));
    SpEdt_Excrate->setFixedWidth(90);
    numericKeys(SpEdt_Excrate, true, false);
    row->addWidget(SpEdt_Excrate);
    RBtn_RMB_Z_WH = new QRadioButton(QStringLiteral("转外汇(1人民币/汇率)"), Pnl_ExcRate);
    RBtn_RMB_Z_WH->setObjectName(QStringLiteral("RBtn_RMB_Z_WH"));
    RBtn_WH_Z_RMB = new QRadioButton(QStringLiteral("转人民币(1外汇X汇率)"), Pnl_ExcRate);
    RBtn_WH_Z_RMB->setObjectName(QStringLiteral("RBtn_WH_Z_RMB"));
    row->addWidget(RBtn_RMB_Z_WH);
    row->addWidget(RBtn_WH_Z_RMB);
    SBtn_ProLitExcRate = new QToolButton(Pnl_ExcRate);
    SBtn_ProLitExcRate->setObjectName(QStringLiteral("SBtn_ProLitExcRate"));
    SBtn_ProLitExcRate->setText(QStringLiteral("计算明细"));
    row->addWidget(SBtn_ProLitExcRate);
    SBtn_CloseExcRate = new QToolButton(Pnl_ExcRate);
    SBtn_CloseExcRate->setObjectName(QStringLiteral("SBtn_CloseExcRate"));
    SBtn_CloseExcRate->setText(QStringLiteral("×"));
    row->addWidget(SBtn_CloseExcRate);
    Pnl_ExcRate->adjustSize();
    Pnl_ExcRate->hide();
    connect(SBtn_ProLitExcRate, &QToolButton::clicked, this, &QuoteEditor::SBtn_ProLitExcRateClick);
    connect(SBtn_CloseExcRate, &QToolButton::clicked, this, &QuoteEditor::SBtn_CloseExcRateClick);
    connect(SpEdt_Excrate, &QLineEdit::textEdited, this,
            [](const QString &text) { UserSettings::write(QStringLiteral("qvbjdexcrate"), text); });
}

void QuoteEditor::SBtn_ChanEXcRClick()
{
    const QPoint at = SBtn_ChanEXcR->mapTo(this, QPoint(0, SBtn_ChanEXcR->height()));
    Pnl_ExcRate->move(at);
    Pnl_ExcRate->show();
    Pnl_ExcRate->raise();
}

void QuoteEditor::SBtn_CloseExcRateClick()
{
    Pnl_ExcRate->hide();
}

void QuoteEditor::SBtn_ProLitExcRateClick()
{
    const ExchangeRate::Direction direction = RBtn_RMB_Z_WH->isChecked()   ? ExchangeRate::ToForeign
                                              : RBtn_WH_Z_RMB->isChecked() ? ExchangeRate::ToLocal
                                                                           : ExchangeRate::None;
    double rate = 0;
    const ExchangeRate::Outcome outcome = ExchangeRate::check(direction, SpEdt_Excrate->text(), &rate);
    if (outcome != ExchangeRate::Go) {
        const QString why = ExchangeRate::message(outcome);
        if (!why.isEmpty())
            Dialogs::info(why);
        return;
    }
    frame()->ConvertExchangeRate(direction, rate);
    takeTotals();
    // Every conversion needs a fresh choice of direction.
    for (QRadioButton *b : {RBtn_RMB_Z_WH, RBtn_WH_Z_RMB}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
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
