#pragma once
#include "contractrecordeditor.h"

class QDateTimeEdit;
class QPlainTextEdit;
class QTabWidget;

// One step in carrying out a contract (7007 sales, 7018 purchase): the
// stage reached, what was done, when and by whom, with notes and files.
class ProgressEditor : public ContractRecordEditor
{
    Q_OBJECT
public:
    explicit ProgressEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sWritePeople = nullptr;
    QPlainTextEdit *Cbb_sProPlan = nullptr;
    QDateTimeEdit *DTP_dPlanDate = nullptr;
    QComboBox *CBB_sResponsePeople = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLineEdit *Edit_sConCompany = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;

protected:
    void showContract(const QVariantMap &contract) override;
    void updateCaption(bool withParty) override;
};
