#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// "编辑账户": a money account (table tlledgermanage) of one of three kinds:
// bank or other, the company's own cash, or a customer's or dealer's
// prepayment account (at most one per unit). The balance is typed only as
// the opening balance of a new account; afterwards receipts, slips and
// transfers move it, and a save of the account never writes it.
class AccountEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit AccountEditor(QWidget *parent = nullptr);

    int OwnerCompanyId = -1;
    int CustomerId = -1;
    int DealerId = -1;

    // A new account of the kind (type text), as the "新增" menu starts it.
    void newOfKind(const QString &type);
    // Adapts the form to the type chosen.
    void applyAccountType();
    // Prints the panel with or without the balance and credit line: in the
    // preview or, given pdfPath, as a PDF file. False when refused or not
    // written.
    bool printBalance(bool withBalance, const QString &pdfPath = QString());

    QLabel *Lbl_Tit = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sbankreg = nullptr;
    QLineEdit *Edt_sbankAdd = nullptr;
    QLineEdit *Edt_sbankphone = nullptr;
    QDateEdit *DTP_dregdate = nullptr;
    QLineEdit *Edt_fremain = nullptr;
    QLabel *LBl_fremain = nullptr;
    QComboBox *Cbb_sType = nullptr;
    QToolButton *Sbtn_sType = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sComOwner = nullptr;
    QToolButton *SBtn_sComOwner = nullptr;
    QLineEdit *Edt_fcremoney = nullptr;
    QToolButton *SBtn_SelectCom = nullptr;
    QMenu *PMN_New = nullptr;
    QMenu *PMN_Print = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeCategory() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;

private:
    void fillTypes(bool withBasic);
    void pickPartner();
    void pickOwner();
    bool prepaymentKind() const;
};
