#pragma once
#include "salebillposting.h"

#include "salesbillform.h"

#include <rowset.h>
#include <memory>
#include <optional>


// The sales bill "编辑销售单" (module 6025, personal view 6102): buyer,
// selling company, salesman, dates, links to quote, contract and marketing
// plan, the product lines, the receivable with its capital amount and the
// summary of what was received, invoiced and shipped. A new bill may be
// saved in the combined mode, which writes its outbound bill and takes the
// goods out of stock; header, lines, the quote's state, the outbound bill
// and the stock are written in one transaction. Opened with a quote as
// parent (the quote's "转销售单") it copies the quote's party and lines and
// marks the quote won when it is saved. The buyer and links, the lower tabs
// and the prints are its collaborators.
class SalesBillEditor : public SalesBillForm
{
    Q_OBJECT
public:
    explicit SalesBillEditor(QWidget *parent = nullptr);
    ~SalesBillEditor() override;

    SaleBillPosting &posting() { return *m_posting; }

    // -1 while a new bill may still create its outbound bill, 1 after.
    int OutboundFlag = -1;

    // Header switches.
    void CHB_ShowFaxTClick();
    void Chb_CanReMoney_BYEmClick() override;
    void Edt_fRealTotalMoneyChange();

    // Lines and imports.
    void FramEditSelPro1SBtn_AddProClick();
    void FramEditSelPro1SBtn_DelClick();
    void PMN_Inport_BJDClick();
    void PMN_Inport_JGBClick();
    // Appends the lines of another document as new lines.
    void importLines(int SourceId, int SourceModuleNo, const QString &SourceTable) override;
    void CHB_showzkjClick();
    void refreshTotals(bool replaceReceivable) override;

    // Outbound bill, margin and summary.
    void chk_AndOutProClick();
    void RecalcSummary();
    void Sbtn_CountMlrClick() override;
    bool combinedSave() const;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void saveFailed(const StoreResult &r) override;
    Message afterSaveMessage() const override;

private:
    void buildForm();
    void prepareOnce();
    void lockFinished(bool locked);
    void offerCombinedMode();
    void applyMoneyRights();
    QString categoryOfOutbound() const;
    MoneyAmount::Cents money(const QLineEdit *edit) const;
    void setMoney(QLineEdit *edit, MoneyAmount::Cents value);
    // The shipped quantity, shown in the money format beside the sums.
    void setQuantity(QLineEdit *edit, double value);

    std::unique_ptr<SaleBillPosting> m_posting;
    bool m_prepared = false;
    bool m_closeAfterSave = false;
    bool m_combinedNow = false;
};
