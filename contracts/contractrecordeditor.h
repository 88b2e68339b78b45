#pragma once
#include "contractkind.h"

#include <recordeditor.h>

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;
class QTabWidget;
class QLineEdit;
class QToolButton;

// What the records kept under a contract share (its settlements, progress
// entries and changes, each of a sales or a purchase contract as ModuleNo
// says): the link to the contract with its number and name on show, the
// picker of running contracts, the question when no contract is chosen,
// and the audit state that locks a record for users without the audit
// right. The contract is read by its id, so names holding commas stay
// whole; a cancelled picker leaves the link as it was; every save hands
// the caller a result, so that an open contract refreshes.
class ContractRecordEditor : public RecordEditor
{
    Q_OBJECT
public:
    const ContractKind &kind() const { return *m_kind; }
    // The contract the record belongs to (0 or below: none).
    int contractId() const;
    void rolesApplied() override;

    // The running-contract picker; true when a contract was chosen.
    bool SBtn_sConNoClick();
    void Cbb_sJudgeChange();

    QLineEdit *Edt_sConNo = nullptr;
    QLineEdit *Edt_sConName = nullptr;
    QToolButton *SBtn_sConNo = nullptr;
    QComboBox *Cbb_sJudge = nullptr;

protected:
    // What differs between the three kinds of record.
    struct Texts
    {
        QString salesTable, purchaseTable;
        QString what;          // "结算", "进展", "变更": names the record in the questions
    };
    // numberModule: the sales kind's module of the record, whose declared
    // prefix numbers it until the editor knows its own module.
    ContractRecordEditor(const Texts &texts, int numberModule, QWidget *parent);

    // The contract's row as the record shows it: the record takes over
    // what it copies of the contract (parties, category), replacing what
    // it held, so that a save stores the contract as it is now.
    virtual void showContract(const QVariantMap &contract) = 0;
    // Reads contract id and shows it; false (told) when it cannot be read,
    // false silently when it is gone.
    bool loadContract(int id);
    // The kind's caption with the party the record shows (withParty: a
    // stored record, or one that has its contract), or the plain caption
    // of a new record without a contract.
    virtual void updateCaption(bool withParty) { Q_UNUSED(withParty) }
    // The contract's category selected in the category combo.
    void takeCategory(const QVariantMap &contract);
    static QString value(const QVariantMap &row, const char *column);
    // Whether an existing record shows its contract as read now (else it
    // shows the copy it stored).
    virtual bool readsContractOnLoad() const { return true; }
    // Controls of the print panel: a date box, an editable combo.
    QDateTimeEdit *dateBox();
    QComboBox *editableCombo();
    // A combo of the login names at row, pair of the panel, with its "..."
    // button that picks one user.
    QComboBox *userField(const QString &objectName, const QString &label, int row, int pair);
    // An editable combo over lookup list typeId with its "..." button.
    QComboBox *lookupField(const QString &objectName, const QString &label, int typeId, int row, int pair);
    // The first rows of the panel: the record's number and category, the
    // contract's number (with the picker) and name.
    void placeHead(const QString &numberLabel, int firstRow = 0);
    // What progress entries and changes end with: the state (list -3001)
    // beside what the editor put at row, pair 0; the entry person and date;
    // the audit; then the panel, and the tabs "备注" and "附件" below it.
    // Neither kind prints.
    struct Tail
    {
        QComboBox *state = nullptr;
        QComboBox *writer = nullptr;
        QDateTimeEdit *date = nullptr;
        QPlainTextEdit *memo = nullptr;
        QTabWidget *tabs = nullptr;
    };
    Tail placeTail(int row, const QString &writerObject);
    // A hidden edit the record keeps a value in.
    QLineEdit *hiddenEdit(const QString &objectName);

    bool checkFirst() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterNewRecord() override;
    void afterSave(bool inserted) override;

private:
    void showAuditLock();

    Texts m_texts;
    const ContractKind *m_kind;
    QString m_shownJudge;
    bool m_settingJudge = false;
};
