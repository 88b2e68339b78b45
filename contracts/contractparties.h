#pragma once
#include <QObject>

class ContractForm;

// The contract editor's two parties: party A's and party B's fields in the
// panel, the pick of a party (the counterpart among the partners, the own
// side among the own companies) and the filling of a party from the
// record chosen, with its bank and tax numbers where the data keeps them.
class ContractParties : public QObject
{
    Q_OBJECT
public:
    explicit ContractParties(ContractForm *editor);

    // The parties' fields from the panel's row.
    void build(int row);

    void SBtn_ConCompanyClick();       // party A
    void SBtn_ServiceConpanyClick();   // party B
    // Fills one party from a customer, dealer (party A) or supplier (party
    // B) record, with its main contact as the representative.
    void FillPartyFromPartner(int Id, int PartnerModuleNo);

private:
    void fillParty(int partnerModule, int id, bool partyA, bool withRepresentative);
    void pickParty(bool partyA);

    ContractForm *m_editor;
};
