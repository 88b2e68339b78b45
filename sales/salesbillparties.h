#pragma once
#include <QObject>
#include <QString>

class SalesBillForm;

// The sales bill's buyer and links: the buyer (a customer or a dealer) and
// its contact with the contact's mobile, the related sales contract with
// its parties and lines, the marketing plan and the selling company, each
// picked and filled in from its record. A cancelled pick changes nothing.
class SalesBillParties : public QObject
{
    Q_OBJECT
public:
    explicit SalesBillParties(SalesBillForm *editor);

    void LoadPartner(int Id, int PartnerModuleNo);
    void LoadQuoteHeader(int QuoteId);
    void Sbtn_sCustComClick();
    void SBtn_sRelContClick();
    void Sbtn_stitleClick();
    void SBtn_sSaleCompanyClick();
    void SBtn_SelCustLinkClick();
    void SBtn_GetLM_MBNoClick();
    void FetchContactMobile(const QString &Name, int PartnerId, int PartnerModuleNo);

private:
    SalesBillForm *m_editor;
};
