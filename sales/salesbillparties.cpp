// The sales bill's buyer and links: the buyer and its contact, the related
// contract, the marketing plan and the selling company, each picked and
// filled in from its record.
#include "salesbillparties.h"

#include "salesbillform.h"
#include "salesmodules.h"
#include "salesreads.h"

#include <QComboBox>
#include <QLineEdit>
#include <dialogs.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <rowset.h>
#include <waitcursor.h>

using namespace SalesModules;

SalesBillParties::SalesBillParties(SalesBillForm *editor) : QObject(editor), m_editor(editor)
{
}

// For a customer or a dealer the work ends with the form's loadParty. Only a contract's row is
// read further here, for the selling company and the buyer it names.
void SalesBillParties::LoadPartner(int Id, int Kind)
{
    // Every Kind other than a contract or a dealer counts as a customer, so a Kind of 0 loads Id
    // as a customer.
    const int module = Kind == SalesContract ? SalesContract : Kind == Dealer ? Dealer : Customer;
    const std::optional<RowSet> r = m_editor->loadParty(module, Id);
    if (!r || Kind != SalesContract)
        return;
    // Only a positive key replaces the selling company. A contract without one leaves the bill's
    // company and its text as they were.
    if (r->integer(0, QStringLiteral("iFk6063")) > 0) {
        m_editor->setParentId(OwnCompany, r->integer(0, QStringLiteral("iFk6063")));
        m_editor->Edt_sSaleCompany->setText(r->text(0, QStringLiteral("sServiceCompany")));
    }
    const int customer = r->integer(0, QStringLiteral("iFk6061")), dealer = r->integer(0, QStringLiteral("iFk6066"));
    // Each positive key gets its own call, the dealer's last: keys 5 and 8 run setBuyer(5, -1) and
    // then setBuyer(-1, 8). With neither key positive the bill's buyer is not touched.
    if (customer > 0)
        m_editor->setBuyer(customer, -1);
    if (dealer > 0)
        m_editor->setBuyer(-1, dealer);
}

// A quote hands both keys over in one call, without the tests for positive values that LoadPartner
// makes. When loadParty returns nothing, the buyer stays as it was.
void SalesBillParties::LoadQuoteHeader(int QuoteId)
{
    if (const std::optional<RowSet> r = m_editor->loadParty(Quote, QuoteId))
        m_editor->setBuyer(r->integer(0, QStringLiteral("iFK6061")), r->integer(0, QStringLiteral("iFK6066")));
}

void SalesBillParties::Sbtn_sCustComClick()
{
    // The picker starts on the kind of the present buyer. A bill whose buyer is not a dealer
    // starts with the customers.
    const RecordPick::Picked p = m_editor->pickRecord({m_editor->buyerModule() == Dealer ? Dealer : Customer,
                                 QStringLiteral("购买单位名称,主联系人,拼音码,业务员,客服"),
                                 QStringLiteral("sName,sMainlm,sSpelling,sResponPeople,sWritePeople")});
    // The kind comes from the pick's result, not from the module asked for, and -1 stands for no
    // partner.
    const int id = p.id > 0 ? p.id : -1, kind = p.moduleNo;
    // A cancelled pick keeps the buyer's texts and links no partner.
    if (kind == Dealer)
        m_editor->setBuyer(-1, id);
    else
        m_editor->setBuyer(id, -1);
    if (id < 1)
        return;
    // Only the text before the first comma goes into the buyer's field: "A,B" gives "A".
    m_editor->Edt_sCustom->setText(p.names.section(QLatin1Char(','), 0, 0));
    LoadPartner(id, kind == Dealer ? Dealer : Customer);
}

// Links the chosen contract first, then loads it and the buyer, and last offers to take over its
// lines.
void SalesBillParties::SBtn_sRelContClick()
{
    const RecordPick::Picked p = m_editor->pickRecord({SalesContract, QStringLiteral("状态,合同编号,销售合同名称,合同甲方,合同乙方"),
                                 QStringLiteral("shabitus,sNo,sName,sConCompany,sServiceCompany"),
                                 QStringLiteral("进行中销售合同"), QStringLiteral(" (shabitus='进行中') AND "), {}, 0,
                                 QStringLiteral("1")});
    const int id = p.id;
    // A cancelled pick empties the contract and unlinks it.
    m_editor->Edt_sRelCont->setText(id > 0 ? p.names.trimmed() : QString());
    m_editor->setParentId(SalesContract, id > 0 ? id : -1);
    if (id < 1)
        return;
    {
        // The braces end this WaitCursor before the question below is put to the user.
        WaitCursor wait;
        LoadPartner(id, SalesContract);
        // The links are read only after the contract was loaded, because that step may have set
        // another buyer. If the contract names none, a buyer linked earlier is loaded again.
        if (m_editor->parentId(Customer) > 0)
            LoadPartner(m_editor->parentId(Customer), Customer);
        if (m_editor->parentId(Dealer) > 0)
            LoadPartner(m_editor->parentId(Dealer), Dealer);
    }
    // The lines are offered only to a new bill whose quantities add up to 0 or less. The question
    // stands last in the condition, so a bill with a total of 3 never asks it.
    if (m_editor->isNewRecord() && m_editor->frame()->lines()->quantityTotal() <= 0
        && Dialogs::confirm(QStringLiteral("您是否需要将此销售合同的产品信息导入销售单?是[Yes],否[No]"))) {
        WaitCursor wait;
        m_editor->importLines(id, SalesContract, QStringLiteral("tjConProLit"));
    }
}

void SalesBillParties::Sbtn_stitleClick()
{
    const RecordPick::Picked p = m_editor->pickRecord({MarketingPlan, QStringLiteral("状态,营销计划任务,开始日期,结束日期,计划编号"),
                                 QStringLiteral("sHabitus,sName,dBegdate,dEnddate,sNo"), QStringLiteral("进行的营销计划"),
                                 QStringLiteral(" (shabitus='进行中') AND "), {}, 0, QStringLiteral("1")});
    const int id = p.id;
    // A cancelled pick empties the plan and unlinks it.
    m_editor->Cbb_sName->setEditText(id > 0 ? p.names.trimmed() : QString());
    m_editor->setParentId(MarketingPlan, id > 0 ? id : -1);
}

void SalesBillParties::SBtn_sSaleCompanyClick()
{
    m_editor->pickOwnCompany();   // a cancelled pick keeps the selling company
}

void SalesBillParties::SBtn_SelCustLinkClick()
{
    const QString buyer = m_editor->Edt_sCustom->text().trimmed();
    // A linked customer goes before a linked dealer; with neither the module is 0.
    const int module = m_editor->parentId(Customer) > 0 ? CustomerContacts : m_editor->parentId(Dealer) > 0 ? DealerContacts : 0;
    // The buyer's name is bound to :abuyer rather than written into the condition, so a quote mark
    // in a name is not read as SQL.
    const RecordPick::Picked p = m_editor->pickRecord({module, QStringLiteral("联系人,办公电话,移动电话,所属部门,所属单位名称"),
                                 QStringLiteral("sName,sTel,sMobel,sDept,sCompany"), buyer + QStringLiteral(" 相关联系人"),
                                 QStringLiteral(" (sCompany=:abuyer) AND "), {}, 0, QStringLiteral("0,1,2"),
                                 {{QStringLiteral("abuyer"), buyer}}});
    if (p.id < 1)
        return;
    // Name, office telephone and mobile, joined by ",".
    const QStringList parts = p.names.split(QLatin1Char(','));
    // The numbers are taken from the end, so commas inside the name do no harm: "Li,A,010,139"
    // gives mobile 139, office 010 and the name "Li,A".
    const QString mobile = parts.value(parts.size() - 1).trimmed();
    const QString office = parts.value(parts.size() - 2).trimmed();
    m_editor->Edt_sCusLM->setText(parts.mid(0, qMax(1, int(parts.size()) - 2)).join(QLatin1Char(',')).trimmed());
    // The office telephone is used only when the contact has no mobile.
    m_editor->Edt_sPhoneCust->setText(mobile.isEmpty() ? office : mobile);
}

void SalesBillParties::SBtn_GetLM_MBNoClick()
{
    if (m_editor->Edt_sCustom->text().trimmed().isEmpty() || m_editor->Edt_sCusLM->text().trimmed().isEmpty())
        return;
    FetchContactMobile(m_editor->Edt_sCusLM->text().trimmed(), m_editor->buyerId(), m_editor->buyerModule());
}

void SalesBillParties::FetchContactMobile(const QString &Name, int PartnerId, int PartnerModuleNo)
{
    if (PartnerModuleNo != Customer && PartnerModuleNo != Dealer)
        return;
    // No result means the read failed and is reported. An empty result means no such contact and
    // ends quietly, as does a contact without a mobile.
    const std::optional<RowSet> r = SalesReads::partnerContact(Name, PartnerId, PartnerModuleNo);
    if (!r) {
        Dialogs::dbError();
        return;
    }
    if (r->isEmpty())
        return;
    const QString mobile = r->text(0, QStringLiteral("sMobel")).trimmed();
    if (mobile.isEmpty())
        return;
    const QString phone = m_editor->Edt_sPhoneCust->text().trimmed();
    // The mobile goes in front and the number already there is kept: 139 added to "010" gives
    // "139,010".
    m_editor->Edt_sPhoneCust->setText(phone.isEmpty() ? mobile : mobile + QLatin1Char(',') + phone);
}

