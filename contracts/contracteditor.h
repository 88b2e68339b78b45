#pragma once
#include "contractform.h"
#include "contractsums.h"

#include <productlinemodel.h>

// The contract: one editor for sales contracts (7001, "HX-", the customer
// as party A) and purchase contracts (7015, "HC-", the supplier as party
// B), chosen by ModuleNo. Both parties with their bank and tax numbers,
// the amount in capital numerals, the audit state written at once and
// locking the contract, the product lines with imports from a quote or a
// sales bill and "保存产品", and the money figures of the contract (settled
// sums, business cost, product cost, margin or gross cost). The header,
// its lines and their deletions are saved in one transaction. The parties,
// the tabs of products, clauses and the records kept under the contract,
// and the prints are its collaborators.
class ContractEditor : public ContractForm
{
    Q_OBJECT
public:
    explicit ContractEditor(QWidget *parent = nullptr);
    ~ContractEditor() override;

    const ContractKind &kind() const { return *m_kind; }
    void rolesApplied() override;

    // ---- the commands of the window (tests call them too) ----
    void SBtn_sMarketmissClick();
    void SBtn_ComNameClick();
    void Sbtn_InBaInfoClick();
    void Cbb_sJudgeChange();
    // Recomputes the money figures; false (told) when they cannot be read.
    bool RecalcContractSums() override;
    const ContractFigures &figures() const { return m_figures; }
    void CentreContractName();

    void PageContract_EditChange(int index);

    // The business contacts added while the contract is not yet saved.
    const QList<int> &pendingContacts() const { return m_pendingContacts; }

protected:
    bool checkFirst() override;
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildPages();
    void declareFields();
    void prepareOnce();
    void showAuditLock(bool audited);
    void setCaption(bool afterSave);
    QString counterpartName() const override;
    bool audited() const;
    bool refuseWhenLocked() override;
    bool refuseUnsaved() override;
    void takeAmountFromLines() override;
    LineSaveArgs lineArgs() const override;
    QString amountText() const override;
    void amountChanged();

    ContractFigures m_figures;
    QToolButton *m_selfDots = nullptr;
    bool m_prepared = false;
    bool m_firstNew = true;
    bool m_productsTabOpened = false;
    // A new contract was saved with clauses in the grid that are not yet
    // stored; the save asks about them until they are.
    bool m_unsavedClauses = false;
    bool m_settingJudge = false;
    QString m_shownJudge;
    std::shared_ptr<ProductLineModel::State> m_lineState;
    bool m_clausesLoaded = false;
};
