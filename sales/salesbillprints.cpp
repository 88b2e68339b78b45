// The sales bill's prints: the panel in its four forms and the HTML
// template.
#include "salesbillprints.h"

#include "salebilltemplate.h"
#include "salesbillform.h"
#include "salesmodules.h"

#include <reportdocument.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <billformparts.h>
#include <dialogs.h>
#include <linenumber.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <windowregistry.h>
#include <rights.h>

using namespace SalesModules;

SalesBillPrints::SalesBillPrints(SalesBillForm *editor) : QObject(editor), m_editor(editor)
{
}

// Creates the menu through the form and ties each entry to its handler here. PMN_Print is null
// until this has run.
void SalesBillPrints::build()
{
    PMN_Print = m_editor->createPrintMenu();
    PMN_Print->addAction(QStringLiteral("直接打印"), this, &SalesBillPrints::PMN_P_PrintClick);
    PMN_Print->addAction(QStringLiteral("打印并带上本单位账户信息"), this, &SalesBillPrints::PMN_P_BankInfoClick);
    PMN_Print->addAction(QStringLiteral("打印并带上本单位账户和税号信息"), this, &SalesBillPrints::PMN_P_TaxInfoClick);
    PMN_Print->addAction(QStringLiteral("直接打印_不带价格(发生产厂)"), this, &SalesBillPrints::PMN_P_NoPriceClick);
    PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"), this, &SalesBillPrints::PMN_P_ZDY_Html01Click);
}

// Puts together what one panel variant prints: the kind of line table, the remarks and the own
// company's block, which is empty for variants 0 and 3.
DocumentPrint SalesBillPrints::variantPrint(int variant)
{
    // Variants 1 and 2 add the account, 2 also the tax number when an own
    // company was picked.
    const QString block = variant == 1   ? m_editor->ownCompanyBlock(OwnCompanyBlock::Account, false)
                          : variant == 2 ? m_editor->ownCompanyBlock(OwnCompanyBlock::AccountAndTax, false)
                                         : QString();
    // Variant 3 takes kind 2 whatever the session says. The others take 0 when ShowDiscount is 0
    // and otherwise 1, so variant 1 with ShowDiscount at 1 prints kind 1.
    const int kind = variant == 3 ? 2 : (session().ShowDiscount == 0 ? 0 : 1);
    return m_editor->documentPrint(kind, {m_editor->Cbb_sMemo->toPlainText(), block});
}

// The document is handed over as a function, so variantPrint and its pickers run only when
// printDocument calls for it. The menu handlers pass an empty pdfPath, printToPdf a real one.
bool SalesBillPrints::printPanel(int variant, const QString &pdfPath)
{
    return m_editor->printDocument([this, variant] { return variantPrint(variant); }, pdfPath);
}

void SalesBillPrints::PMN_P_PrintClick()
{
    printPanel(0, QString());
}

void SalesBillPrints::PMN_P_BankInfoClick()
{
    printPanel(1, QString());
}

void SalesBillPrints::PMN_P_TaxInfoClick()
{
    printPanel(2, QString());
}

void SalesBillPrints::PMN_P_NoPriceClick()
{
    printPanel(3, QString());
}

// Chooses the line kind from ShowDiscount just as variants 0 to 2 do, so the template and the
// panel show the lines alike.
QString SalesBillPrints::linesHtml()
{
    return DocumentPrint::linesHtml(
        DocumentPrint::linesOf(*m_editor->frame()->lines(), session().ShowDiscount == 0 ? 0 : 1));
}

// Nothing is read when this returns. The function it hands back reads the form when the template
// is filled, and it holds this object's pointer, so it must not outlive it.
TemplatePrint::Fill SalesBillPrints::htmlFill()
{
    return [this](const QString &page, const QVariantMap &row) {
        // The totals are refreshed first, because the sums and the amount in words are read from
        // the form right after.
        m_editor->refreshTotals(true);
        SaleBillTemplate::Totals t;
        ProductLineModel *m = m_editor->frame()->lines();
        t.amount = m->GetTotal(2);
        t.quantity = m->GetTotal(4);
        t.discounted = m->GetTotal(3);
        t.moneyWords = m_editor->Edt_sBigMoney->text();
        t.linesHtml = linesHtml();
        return SaleBillTemplate::fill(page, row, t);
    };
}

bool SalesBillPrints::FillHtmlTemplate(const QString &TemplateFile, QString &Html)
{
    return SaleBillTemplate::print().fill(TemplateFile, m_editor->RecordId, htmlFill(), &Html);
}

void SalesBillPrints::PMN_P_ZDY_Html01Click()
{
    // The template needs right 14. printToPdf does not pass through this handler and so checks the
    // same right itself.
    if (!Rights::check(m_editor->RightsText, 14, false))
        return;
    SaleBillTemplate::print().print(m_editor->RecordId, htmlFill());
}

bool SalesBillPrints::printToPdf(int variant, const QString &path)
{
    // Variants below 4 are panel prints, the rest use the template.
    if (variant < 4)
        return printPanel(variant, path);
    if (!Rights::check(m_editor->RightsText, 14, false))
        return false;
    const TemplatePrint print = SaleBillTemplate::print();
    // The plain template is installed before its path is used for filling.
    print.installPlainTemplate();
    QString html;
    // If filling fails, no PDF is begun.
    if (!FillHtmlTemplate(print.templatePath(), html))
        return false;
    return BillFormParts::htmlToPdf(html, path);
}

