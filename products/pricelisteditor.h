#pragma once
#include "linedocumenteditor.h"

class OptionalDateEdit;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "产品价格表管理": a titled, printable list of products with prices
// (tlpriceform), valid from a start to an end date, perhaps tied to a
// marketing plan or a promotion; its lines are tlpriformprolit. Saving a
// list writes the list and its lines in one transaction and changes no
// product price and no stock, whatever its state.
class PriceListEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit PriceListEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    OptionalDateEdit *DTP_dBegDate = nullptr;
    OptionalDateEdit *DTP_dEndDate = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QComboBox *Cbb_sDept = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;
    QLineEdit *Edt_sMarkMis = nullptr;
    QLineEdit *Edt_sRepromomang = nullptr;
    QLineEdit *Edt_fCount = nullptr;
    QLineEdit *Edt_fMoney = nullptr;
    QLineEdit *Edt_fRealTotalMoney = nullptr;
    QCheckBox *CHB_showzkj = nullptr;      // "不显示折扣价"
    QCheckBox *CHB_ShowFaxT = nullptr;     // "传真头"
    QCheckBox *CHB_PrintNoTotal = nullptr; // "打印不显合计"

    // The list as it prints: the title (with the fax lines when shown),
    // the fields, the lines with or without the discount columns as the
    // discount box says, the totals line unless "打印不显合计" is ticked,
    // and the report footer with the page number on every page.
    DocumentPrint print() const;
    // The print as a PDF file, after the print right (14).
    bool printToPdf(const QString &path);
    void CHB_showzkjClick();
    void CHB_ShowFaxTClick();

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    ReportDocument panelReport() override;

private:
    void showOnce();
    // The list's own lines (none for a new one) in the run's line mode.
    void showLines(int id);
    void showLinks();
    bool m_formShown = false;
};
