#pragma once
#include "contractrecordeditor.h"

class QDateTimeEdit;
class QPlainTextEdit;
class QTabWidget;

// One change to a contract (7006 sales, 7019 purchase): subject, reason,
// basis and effect, date and approver, with notes and files. It keeps the
// contract's number, name and party in its own row, and shows those when
// it is opened again, whatever became of the contract since.
class ChangeEditor : public ContractRecordEditor
{
    Q_OBJECT
public:
    explicit ChangeEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sChangeReason = nullptr;
    QComboBox *Cbb_sChangeBase = nullptr;
    QPlainTextEdit *Cbb_sChangeEffect = nullptr;
    QComboBox *CBB_sResponsePeople = nullptr;
    QComboBox *CBB_sWritePeople = nullptr;
    QDateTimeEdit *DTP_dChangeDate = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLineEdit *Edt_sConCompany = nullptr;
    QLineEdit *Edt_sFile = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;

protected:
    void showContract(const QVariantMap &contract) override;
    void updateCaption(bool withParty) override;
    bool readsContractOnLoad() const override { return false; }
};
