#pragma once
#include "contractkind.h"

#include <recordeditor.h>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// One contract clause: a standard clause of the library (7013) or a clause
// of one sales (7014) or purchase (7020) contract. Its title follows the
// first line of its text. A clause of an audited contract cannot be saved;
// a new clause of a contract comes after the contract's other clauses.
class ClauseEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ClauseEditor(QWidget *parent = nullptr);
    void rolesApplied() override;

    // The contract kind of a contract's clause; nullptr for the library.
    const ContractKind *kind() const { return m_kind; }
    int contractId() const;
    void Sbtn_RelConClick();
    void CBB_sMemoChange();
    void Edt_sNameExit();

    QLineEdit *Edt_sName = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QLineEdit *Edt_sKeyWords = nullptr;
    QPlainTextEdit *Edt_sItems = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QLineEdit *Edt_sRelCont = nullptr;
    QToolButton *Sbtn_RelCon = nullptr;

protected:
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterNewRecord() override;

private:
    void showContractNumber();
    const ContractKind *m_kind = nullptr;
    // The contract a clause keeps through "新增".
    int m_contract = -1;
};
