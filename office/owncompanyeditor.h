#pragma once
#include <recordeditor.h>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class OptionalDateEdit;

// "编辑本单位信息": one own company (head office or branch, table
// tlselfcompany). A successful save shows "保存完毕" instead of a message
// and leaves SavedResult 10; the warehouse address follows the office
// address until the warehouse box is entered.
class OwnCompanyEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit OwnCompanyEditor(QWidget *parent = nullptr);

    QTabWidget *PCtrl_Main = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sCEO = nullptr;
    OptionalDateEdit *DTP_dbegdate = nullptr;
    OptionalDateEdit *DTP_denddate = nullptr;
    QLineEdit *Edt_sNoManagLic = nullptr;
    QLineEdit *Edt_sComBoss = nullptr;
    QLineEdit *Edt_sAddReg = nullptr;
    QLineEdit *Edt_sAllowLic = nullptr;
    QLineEdit *Edt_sNoorgcode = nullptr;
    QLineEdit *Edt_sNoTaxNat = nullptr;
    QLineEdit *Edt_sNoTaxLoc = nullptr;
    QLineEdit *Edt_sBankBase = nullptr;
    QLineEdit *Edt_sBankNoBase = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sAddoffice = nullptr;
    QLineEdit *Edt_sComLm = nullptr;
    QLineEdit *Edt_sPhone = nullptr;
    QLineEdit *Edt_sFax = nullptr;
    QLineEdit *Edt_sValueadtaxNo = nullptr;
    QLineEdit *Edt_sAddwareh = nullptr;

    // Whether the warehouse address still follows the office address.
    bool warehouseFollows() const { return !m_warehouseEdited; }

protected:
    void afterNewRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_warehouseEdited = false;
};
