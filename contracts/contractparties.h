#pragma once
#include <QObject>
#include <recordeditor.h>

class QGridLayout;
class ContractForm;

// The contract editor's two parties: party A's and party B's fields on the
// tab "甲乙方" (printed below the panel), the pick of a party (the
// counterpart among the partners, the own side among the own companies)
// and the filling of a party from the record chosen, with its bank and tax
// numbers where the data keeps them.
class ContractParties : public QObject
{
    Q_OBJECT
public:
    explicit ContractParties(ContractForm *editor);

    // The tab "甲乙方" with the parties' fields, made the first tab.
    void build();
    // The parties' fields as they print, below the panel's.
    QList<RecordEditor::PrintedField> printedFields() const;

    void SBtn_ConCompanyClick();       // party A
    void SBtn_ServiceConpanyClick();   // party B
    // Fills one party from a customer, dealer (party A) or supplier (party
    // B) record, with its main contact as the representative.
    void FillPartyFromPartner(int Id, int PartnerModuleNo);

    QWidget *TabSheet3 = nullptr;

private:
    void fillParty(int partnerModule, int id, bool partyA, bool withRepresentative);
    void pickParty(bool partyA);

    ContractForm *m_editor;
    QGridLayout *m_grid = nullptr;
};
