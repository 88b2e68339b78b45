#pragma once
#include "contractprinttext.h"

#include <QObject>
#include <QStringList>

class ContractForm;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class ReportDocument;

// The contract editor's prints: the print menu, the report forms of the
// contract with its clauses and products, the contract as text, the fax
// header, the captions renamed for an order or an agreement, and the HTML
// template filled with the stored contract.
class ContractPrints : public QObject
{
    Q_OBJECT
public:
    explicit ContractPrints(ContractForm *editor);

    // The print list, the fax lines in the panel and the print menu.
    void build();

    enum class PrintForm {
        ClauseList,        // "打印合同信息和条款."
        ProductList,       // "打印合同信息和产品."
        CombinedGrid,      // "打印合同信息条款产品" with grid lines
        CombinedPlain,     // the same without
        TextSmall,         // the contract text in 9 points
        TextNormal,        // the contract text in 10 points
        ClausesAlone,      // "单独打印合同条款."
    };
    // The report of a print form as the preview shows it (the print list
    // and totals are left as the print put them).
    ReportDocument contractReport(PrintForm form);
    // After the print right: the preview, or the PDF file when pdfPath is
    // given. False when refused or not written.
    bool printContract(PrintForm form, const QString &pdfPath = QString());
    // The contract as text lines, as the text prints put them.
    QStringList contractTextLines();
    void PMN_P_ConToTextClick();
    void PMN_P_NametoDDClick();
    void PMN_P_NametoXYClick();
    void CHB_ShowFaxTClick();
    // Fills the HTML template of the kind (put into the data folder when
    // missing) into its output file; the file written, empty when refused
    // or failed. open: hand the file to the system's program.
    QString PMN_P_ZDY_Html01Click(bool open = true);
    QString templatePath() const;
    QString htmlOutputPath() const;

    QTreeWidget *LV_Print = nullptr;
    QLabel *Lbl_PrintCount = nullptr;
    QLineEdit *Edt_FaxTo = nullptr;
    QLineEdit *Edt_FaxcFrom = nullptr;
    QMenu *PMN_Print = nullptr;

private:
    QString templateName() const;
    bool showDiscount() const;
    QList<QStringList> productGridRows() const;
    QList<ContractPrintText::Clause> clauseRows() const;
    void fillPrintList(const QStringList &lines, const QString &title, bool withColumns);
    ReportDocument listReport(bool panel, int points, bool grid);

    ContractForm *m_editor;
};
