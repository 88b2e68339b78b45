#pragma once
#include <documentprint.h>
#include <templateprint.h>

#include <QObject>
#include <QString>

class QMenu;
class SalesBillForm;

// The sales bill's prints: the panel printed directly, with the own
// company's account, with account and tax number, or without prices, and
// the HTML template filled with the saved bill.
class SalesBillPrints : public QObject
{
    Q_OBJECT
public:
    explicit SalesBillPrints(SalesBillForm *editor);

    // The print menu.
    void build();

    // Printing: 0 "直接打印", 1 with the account, 2 with account and tax
    // number, 3 without prices, 4 the HTML template.
    void PMN_P_PrintClick();
    void PMN_P_BankInfoClick();
    void PMN_P_TaxInfoClick();
    void PMN_P_NoPriceClick();
    void PMN_P_ZDY_Html01Click();
    bool FillHtmlTemplate(const QString &TemplateFile, QString &Html);
    // The bill's values and lines put into the template's page.
    TemplatePrint::Fill htmlFill();
    // The same forms written as PDF files (what the preview prints).
    bool printToPdf(int variant, const QString &path);
    // What variant 0 to 3 prints (its pickers run first).
    DocumentPrint variantPrint(int variant);

    QMenu *PMN_Print = nullptr;

private:
    bool printPanel(int variant, const QString &pdfPath);
    QString linesHtml();

    SalesBillForm *m_editor;
};
