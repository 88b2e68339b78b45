// The contract editor's two parties: their fields on the tab "甲乙方", the
// pick of a party (the counterpart among the partners, the own side among
// the own companies) and the filling of a party from the record chosen.
#include "contractparties.h"

#include "contractform.h"
#include "contractkind.h"
#include "contractstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <coremodules.h>
#include <optionaldateedit.h>
#include <rowset.h>
#include <session.h>
#include <sqlerrortext.h>

namespace {
// Editable, so a representative can be typed as well as picked. build() also hands the combo's
// lineEdit() to the user picker, and a combo that is not editable has none.
QComboBox *partyCombo(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    return c;
}

// The partner fields a party takes from a customer, dealer or supplier
// record, and those of the own company.
struct PartyColumns
{
    // The two constants below fill these members by position, so a column added or moved here must
    // be added or moved in both.
    const char *name, *address, *phone, *fax, *bank, *account, *tax;
};
const PartyColumns kPartner{"sName", "sAddress", "sPhone", "sFax", "sBankName", "sBankNo", "sTaxNo"};
// The own company's table names its address, bank and tax columns differently, such as sBankBase
// where a partner has sBankName. pickParty() lists the same columns for its picker, so a renamed
// column has to change there too.
const PartyColumns kOwnCompany{"sName", "sAddoffice", "sPhone", "sFax", "sBankBase", "sBankNoBase", "sValueadtaxNo"};
} // namespace

ContractParties::ContractParties(ContractForm *editor) : QObject(editor), m_editor(editor)
{
}

// Creates the controls of both parties and keeps the ones used directly in the editor's members.
// The other text fields have no member: fillParty() and the contract prints find them under
// TabSheet3 by object name, so both need this to have run.
void ContractParties::build()
{
    // The first tab, "甲乙方": party A on the left, party B on the right.
    TabSheet3 = new QWidget(m_editor->PageContract_Edit);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    m_grid = new QGridLayout(TabSheet3);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(4);
    // Row and pair give the cell: pair 0 is party A on the left, pair 1 party B on the right. The
    // captions are UTF-8 literals, the object names plain Latin-1.
    auto place = [this](QWidget *control, const char *name, const char *label, int row, int pair,
                        QToolButton *dots = nullptr) {
        m_editor->placeField(m_grid, control, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, dots);
    };
    m_editor->SBtn_ConCompany = m_editor->dotsButton(QStringLiteral("SBtn_ConCompany"));
    m_editor->SBtn_ServiceConpany = m_editor->dotsButton(QStringLiteral("SBtn_ServiceConpany"));
    place(m_editor->Edt_sConCompany = new QLineEdit(TabSheet3), "Edt_sConCompany", "甲方：", 0, 0,
          m_editor->SBtn_ConCompany);
    place(m_editor->Edt_sServiceCompany = new QLineEdit(TabSheet3), "Edt_sServiceCompany", "乙方：", 0, 1,
          m_editor->SBtn_ServiceConpany);
    // These names are looked up exactly as spelled, capitals included: "EDt_sTaxNoJF" with its
    // capital D stands in the same spelling in fillParty() and in the prints. Both arrays follow
    // the order of the labels.
    const char *a[] = {"Edt_sConCompAddr", "Edt_sConCompPho", "Edt_sConCompFax", "Edt_sBankNameJF", "Edt_sBankNoJF",
                       "EDt_sTaxNoJF"};
    const char *b[] = {"Edt_sSerCompAddr", "Edt_sSerCompPho", "Edt_sSerCompFax", "Edt_sBankNameYF", "Edt_sBankNoYF",
                       "Edt_sTaxNoYF"};
    const char *labels[] = {"地址：", "电话：", "传真：", "开户行：", "账号：", "税号："};
    // Row 0 holds the names of the parties, so the six details take rows 1 to 6; the
    // representatives follow in row 7 and the signing dates in row 8.
    for (int i = 0; i < 6; ++i) {
        place(new QLineEdit(TabSheet3), a[i], labels[i], 1 + i, 0);
        place(new QLineEdit(TabSheet3), b[i], labels[i], 1 + i, 1);
    }
    m_editor->SBtn_sConRep = m_editor->dotsButton(QStringLiteral("SBtn_sConRep"));
    m_editor->SBtn_sServiceRep = m_editor->dotsButton(QStringLiteral("SBtn_sServiceRep"));
    m_editor->Edt_sConsignRepresent = partyCombo(TabSheet3);
    m_editor->Edt_sServiceRepresent = partyCombo(TabSheet3);
    place(m_editor->Edt_sConsignRepresent, "Edt_sConsignRepresent", "甲方代表：", 7, 0, m_editor->SBtn_sConRep);
    place(m_editor->Edt_sServiceRepresent, "Edt_sServiceRepresent", "乙方代表：", 7, 1, m_editor->SBtn_sServiceRep);
    m_editor->userPicker(m_editor->SBtn_sConRep, m_editor->Edt_sConsignRepresent->lineEdit(), 1);
    m_editor->userPicker(m_editor->SBtn_sServiceRep, m_editor->Edt_sServiceRepresent->lineEdit(), 1);
    place(m_editor->DTP_dConSignDate = new OptionalDateEdit(TabSheet3), "DTP_dConSignDate", "签订日期：", 8, 0);
    place(m_editor->DTP_dServiceSignDate = new OptionalDateEdit(TabSheet3), "DTP_dServiceSignDate", "签订日期：", 8, 1);
    // The empty row below the last fields takes the spare height, which keeps the fields together
    // at the top.
    m_grid->setRowStretch(9, 1);
    m_editor->PageContract_Edit->insertTab(0, TabSheet3, QStringLiteral("甲乙方"));
}

QList<RecordEditor::PrintedField> ContractParties::printedFields() const
{
    return m_editor->gridFields(m_grid);
}

// Pairs the columns of a party's record with the controls of one side, registers the pairs and the
// query under the partner's module, then loads the record with the given id. It sets neither the
// contract's link nor the window title; pickParty() does that.
void ContractParties::fillParty(int partnerModule, int id, bool partyA, bool withRepresentative)
{
    const PartyColumns &c = partnerModule == Module::OwnCompany ? kOwnCompany : kPartner;
    // The bank and tax columns are filled only when the data's version is above
    // BankColumnsVersion, not when it equals it. Otherwise those three fields are left out and
    // keep their text.
    const bool bank = session().DataStructureVersion > ContractStore::BankColumnsVersion;
    auto named = [this](const char *name) { return TabSheet3->findChild<QWidget *>(QLatin1String(name)); };
    QList<std::pair<QString, QWidget *>> fills{
        {QLatin1String(c.name), partyA ? m_editor->Edt_sConCompany : m_editor->Edt_sServiceCompany},
        {QLatin1String(c.address), named(partyA ? "Edt_sConCompAddr" : "Edt_sSerCompAddr")},
        {QLatin1String(c.phone), named(partyA ? "Edt_sConCompPho" : "Edt_sSerCompPho")},
        {QLatin1String(c.fax), named(partyA ? "Edt_sConCompFax" : "Edt_sSerCompFax")}};
    if (bank) {
        fills.append({QLatin1String(c.bank), named(partyA ? "Edt_sBankNameJF" : "Edt_sBankNameYF")});
        fills.append({QLatin1String(c.account), named(partyA ? "Edt_sBankNoJF" : "Edt_sBankNoYF")});
        fills.append({QLatin1String(c.tax), named(partyA ? "EDt_sTaxNoJF" : "Edt_sTaxNoYF")});
    }
    // The main contact is taken over only through FillPartyFromPartner(). A pick by button passes
    // false, so a representative already entered stays.
    if (withRepresentative)
        fills.append({QStringLiteral("sMainlm"), partyA ? m_editor->Edt_sConsignRepresent : m_editor->Edt_sServiceRepresent});
    // A table name cannot be bound as a parameter, so it is joined into the statement while the id
    // is bound. The lambda holds its own copy of the name and does not depend on the locals of
    // this call.
    const QString table = ContractKind::partyTable(partnerModule);
    m_editor->partySource(partnerModule, {fills, SqlErrorText::standard(), [table](int id) {
                                    return RowSet::read(QStringLiteral("SELECT * FROM ") + table
                                                            + QStringLiteral(" WHERE iID=:id"),
                                                        {{QStringLiteral("id"), id}});
                                }});
    m_editor->loadParty(partnerModule, id);
}

// The representative is filled along with the rest. The link to the partner is not set here, so it
// is the caller's to see to.
void ContractParties::FillPartyFromPartner(int Id, int PartnerModuleNo)
{
    // A customer or dealer is party A, a supplier party B, whatever the
    // kind of contract.
    fillParty(PartnerModuleNo, Id, PartnerModuleNo != Module::Supplier, true);
}

void ContractParties::pickParty(bool partyA)
{
    // The counterpart is party A in a sales contract and party B in a purchase contract, so the
    // two flags agree just for that side. Sales with party A lists customers, purchase with party
    // B lists suppliers, and the other two cases list the own companies.
    const bool counterpart = partyA == m_editor->m_kind->sales;
    const int listed = counterpart ? (m_editor->m_kind->sales ? Module::Customer : Module::Supplier) : Module::OwnCompany;
    // Both lists name eight columns in the order of the eight titles and eight widths given to the
    // picker; a column added to one must be added to them all.
    const QString fields = listed == Module::OwnCompany
                               ? QStringLiteral("sName,sNo,sAddoffice,sPhone,sFax,sBankBase,sBankNoBase,sValueadtaxNo")
                               : QStringLiteral("sName,sNo,sAddress,sPhone,sFax,sBankName,sBankNo,sTaxNo");
    const RecordPick::Picked p = m_editor->pickRecord({listed, QStringLiteral("单位名称,单位编号,地址,电话,传真,开户行,账号,税号"), fields,
                                 partyA ? QStringLiteral("选择甲方") : QStringLiteral("选择乙方"), QStringLiteral(" "),
                                 QStringLiteral("150,104,200,105,105,105,105,105"), 0, QStringLiteral("0")});
    // A cancelled pick keeps the party and its link as they were. The
    // party's texts are read from the chosen record, so a name with a
    // comma stays whole.
    if (p.id <= 0)
        return;
    // The picker may report another module than the one listed, such as a dealer where customers
    // were asked for. Link, table and columns follow what was picked; a module number of 0 falls
    // back to the one listed.
    const int kindPicked = p.moduleNo > 0 ? p.moduleNo : listed;
    if (listed == Module::OwnCompany) {
        m_editor->setParentId(Module::OwnCompany, p.id);
    } else {
        // A contract keeps one partner link at a time. Picking dealer 12 sets the dealer link to
        // 12 and those of customer and supplier to -1; the link to the own company is left alone.
        for (int partner : {int(Module::Customer), int(Module::Dealer), int(Module::Supplier)})
            m_editor->setParentId(partner, partner == kindPicked ? p.id : -1);
    }
    fillParty(kindPicked, p.id, partyA, false);
    // Only the counterpart stands in the title. It is set after the fill, when the new name is
    // already in its field.
    if (counterpart)
        m_editor->setWindowTitle(QStringLiteral("编辑") + m_editor->m_kind->kindText
                       + (m_editor->m_kind->sales ? QStringLiteral(" 甲方：") : QStringLiteral(" 乙方：")) + m_editor->counterpartName());
}

void ContractParties::SBtn_ConCompanyClick()
{
    pickParty(true);
}

void ContractParties::SBtn_ServiceConpanyClick()
{
    pickParty(false);
}

