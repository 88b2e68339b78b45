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
#include <QDir>
#include <QFile>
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
#include <QSaveFile>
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
#include <shellopener.h>
#include <moduleservices.h>
#include <sharedservices.h>
#include <productlineframe.h>
#include <usersettings.h>
#include <waitcursor.h>

using namespace SalesModules;

// ---- "转销售单" ---------------------------------------------------------------------

void QuoteEditor::setToSaleBillVisibility()
{
    const int module = QuoteRules::saleBillModule(ChB_sHab->isChecked(),
                                                  [](int m) { return DM && DM->ModuleInTree(m, 0); });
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
        switch (Dialogs::askYesNoCancel(QuoteRules::unsavedQuestion())) {
        case DialogCall::Yes:
            if (!saveClicked())
                return;
            if (ChB_sHab->isChecked()) {
                Dialogs::info(QuoteRules::endedMessage());
                return;
            }
            break;
        case DialogCall::No:
            break;
        default:
            return;
        }
    }
    if (!Dialogs::confirm(QuoteRules::confirmQuestion(), QStringLiteral("提示："))) 
        return;
    // The quote is marked won by the bill's own save, in the same
    // transaction; a bill that is never saved leaves the quote as it is.
    if (DM) {
        const Session &s = session();
        DM->OpenRecordEditor(RecordId, s.LoginUserId, s.CurrentUserName, SalesBill, module, 0, QString(),
                             RightsStore::rightsOf(s.CurrentUserGroupNo, module), Quote, 0, 1, 0);
    }
    reject();
}

// ---- "从价格表载入" -------------------------------------------------------------------

void QuoteEditor::Sbtn_FromPriFormClick()
{
    if (!dmNormal)
        return;
    QString names, ids;
    dmNormal->PickRecords(names, ids, QStringLiteral("状态,名称,类别,生效日期,截至日期,制表部门,制表人"),
                          QStringLiteral("shabitus,sName,sSortName,dBegDate,dEndDate,sDept,sEmAgent"),
                          QStringLiteral("3"), PriceList, 1, QStringLiteral("86,180,128,90,90,80,78"),
                          QStringLiteral("生效中的价格表"), QStringLiteral(" (shabitus='已生效') AND "), 0, 0, ModuleNo);
    const int id = ids.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    if (id <= 0)
        return;
    {
        WaitCursor wait;
        // Added after the lines the user already picked, in both line modes.
        FramEditSelPro1->lines()->appendLines(id, PriceList, ProductModules::LoadCopyAsNew, QStringLiteral("tlpriformprolit"));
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
    FramEditSelPro1->ConvertExchangeRate(direction, rate);
    takeTotals();
    // Every conversion needs a fresh choice of direction.
    for (QRadioButton *b : {RBtn_RMB_Z_WH, RBtn_WH_Z_RMB}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// ---- discount display, fax header, title ---------------------------------------------

void QuoteEditor::CHB_showzkjClick()
{
    BillFormParts::discountBoxClicked(CHB_showzkj, FramEditSelPro1);
}

void QuoteEditor::CHB_ShowFaxTClick()
{
    if (CHB_ShowFaxT->isChecked()) {
        // The window grows by the room the lines take.
        m_faxHeight = m_header->showFax(QStringLiteral("[传真给]：") + Edt_sCusLM->text() + QLatin1Char(' ')
                                        + Edt_sPhoneCust->text());
        resize(width(), height() + m_faxHeight);
        return;
    }
    m_header->hideFax();
    resize(width(), height() - m_faxHeight);
    m_faxHeight = 0;
}

void QuoteEditor::Lbl_TitleDblClick()
{
    m_header->editTitle(QStringLiteral("qvbjdtitle"));
}

// ---- report variants ----------------------------------------------------------------

QString QuoteEditor::ownCompanyBlock(OwnCompanyBlock::Variant variant)
{
    if (!dmNormal || variant == OwnCompanyBlock::Plain)
        return QString();
    auto pick = [this](int module, const OwnCompanyBlock::Pick &p, const QString &caption, const QString &where) {
        QString names, ids;
        dmNormal->PickRecords(names, ids, p.titles, p.fields, p.nameColumns, module, 1, p.widths, caption, where, 0, 0,
                              ModuleNo);
        return ids.trimmed().toInt() > 0 ? names : QString();
    };
    QString block;
    if (OwnCompanyBlock::needsAccount(variant))
        block = OwnCompanyBlock::accountLines(pick(Account, OwnCompanyBlock::accountPick(), QStringLiteral("使用中账户"),
                                                   QStringLiteral(" (shabitus='使用中') AND ")));
    if (variant == OwnCompanyBlock::Account)
        return block;
    const QString company = pick(OwnCompany, OwnCompanyBlock::ownCompanyPick(variant), QStringLiteral("本单位信息"),
                                 QStringLiteral(" (sName<>'') AND "));
    switch (variant) {
    case OwnCompanyBlock::AccountAndTax:
        return OwnCompanyBlock::withTaxNumber(block, company);
    case OwnCompanyBlock::Contact:
        return OwnCompanyBlock::contactLines(company);
    case OwnCompanyBlock::ContactTaxAccount:
        return OwnCompanyBlock::withContactAndTax(block, company);
    default:
        break;
    }
    return block;
}

void QuoteEditor::preparePrint(OwnCompanyBlock::Variant variant)
{
    Lbl_MyComIinfo->clear();
    const QString block = ownCompanyBlock(variant);
    Lbl_MyComIinfo->setText(block);
    Lbl_MyComIinfo->setVisible(!block.trimmed().isEmpty());
    QString summary;
    if (DM)
        DM->ProductLinesToList(linesGrid(), nullptr, LV_Print, 0, session().ShowDiscount, 0, summary);
    Lbl_PrintCount->setText(summary);
    int height = LV_Print->header()->sizeHint().height() + 6;
    for (int i = 0; i < LV_Print->topLevelItemCount(); ++i)
        height += qMax(20, LV_Print->sizeHintForRow(0));
    LV_Print->setFixedHeight(height);
    FramEditSelPro1->ClearCellEditors(0);
    Memo_Print->setPlainText(Cbb_sMemo->toPlainText());
    const int memoLines = int(Cbb_sMemo->toPlainText().count(QLatin1Char('\n'))) + 1;
    Memo_Print->setFixedHeight(Memo_Print->fontMetrics().lineSpacing() * memoLines + 12);
    Memo_Print->setVisible(!Memo_Print->toPlainText().trimmed().isEmpty());
    LV_Print->show();
    Lbl_PrintCount->show();
    Pnl_Print->adjustSize();
}

void QuoteEditor::endPrint()
{
    Memo_Print->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{LV_Print, Lbl_PrintCount, Memo_Print, Lbl_MyComIinfo})
        w->hide();
    FramEditSelPro1->ClearCellEditors(1);
    if (session().ExtendedLineMode == 0)
        FramEditSelPro1->LayoutClassicGrid(ProductModules::LayoutAfterPrintNoCost, 1);
}

ReportDocument QuoteEditor::panelReport()
{
    // The quote's report variants print without page header or footer.
    ReportDocument doc = drawnPanelReport();
    doc.ReportTitle = QStringLiteral("打印");
    doc.PageFooter.text.clear();
    doc.PageHeader.text.clear();
    doc.PageNumbers = false;
    return doc;
}

void QuoteEditor::printVariant(OwnCompanyBlock::Variant variant)
{
    if (DM && !DM->CheckRight(RightsText, 14, false))
        return;
    WaitCursor wait;
    preparePrint(variant);
    showPanelReport();
    endPrint();
}

bool QuoteEditor::variantToPdf(OwnCompanyBlock::Variant variant, const QString &path)
{
    preparePrint(variant);
    const bool ok = printPanelToPdf(path);
    endPrint();
    return ok;
}

// ---- HTML print ---------------------------------------------------------------------

bool QuoteEditor::FillHtmlTemplate(const QString &FileName, QString &Html)
{
    Html.clear();
    QFile f(FileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        Dialogs::info(QStringLiteral("未找到打印文件：") + FileName);
        return false;
    }
    const QString page = QString::fromUtf8(f.readAll());
    QVariantMap row;
    QString error;
    if (!QuoteTemplate::readQuote(RecordId, &row, &error)) {
        Dialogs::error(error);
        Html = page;
        return true;
    }
    takeTotals();
    QuoteTemplate::Totals t;
    ProductLineModel *m = FramEditSelPro1->lines();
    t.amount = m->GetTotal(2);
    t.quantity = m->GetTotal(4);
    t.discounted = m->GetTotal(3);
    t.moneyWords = Edt_sBigMoney->text();
    QString summary;
    if (DM) {
        DM->ProductLinesToList(linesGrid(), nullptr, LV_Print, -1, session().ShowDiscount, 0, summary);
        DM->ListToHtml(LV_Print, 0, 0, t.linesHtml);
        DM->ListToHtml(LV_Print, 0, 1, t.linesHtmlBilingual);
    }
    Lbl_PrintCount->setText(summary);
    Html = QuoteTemplate::fill(page, row, t);
    return true;
}

void QuoteEditor::PMN_P_ZDY_Html01Click()
{
    if (DM && !DM->CheckRight(RightsText, 14, false))
        return;
    QuoteTemplate::installPlainTemplate();
    QString html;
    if (!FillHtmlTemplate(QuoteTemplate::templatePath(), html))
        return;
    const QString out = QuoteTemplate::outputPath();
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit()) {
        Dialogs::error(QStringLiteral("保存打印文件失败：") + out);
        return;
    }
    ShellOpener::openPath(out);
}
