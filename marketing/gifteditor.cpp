/*
 * Lays out the gift form, binds its widgets to record columns and keeps the links from a gift to
 * its promotion and partner. Opening from a sales bill is detected in rolesApplied, and the flag
 * then steers the new record's state and recipient and the closing of the window. New records with
 * links and the partner picker both show names through showLinked. A flag cleared by checkFirst
 * and set by afterSave tells the closing step whether this save wrote the gift.
 */
#include "gifteditor.h"

#include "marketinglinks.h"
#include "marketingmodules.h"
#include "marketingrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>

namespace {
// The modules a recipient can come from. The constructor declares a parent link for each, and
// pickPartner walks the same list so that at most one stays set.
constexpr int PartnerModules[] = {Module::Customer, Module::Dealer, Module::Supplier};
}

GiftEditor::GiftEditor(QWidget *parent)
    : MarketingEditor(QStringLiteral("tlsprofferlit"), Module::Gift, parent)
{
    using namespace MarketingLists;
    setObjectName(QStringLiteral("FmEdittlsprofelit"));
    setWindowTitle(QStringLiteral("赠品记录"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("赠送类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 0, 1);
    Cbb_sName = listField("Cbb_sName", "赠品名称:", 1, 0, GiftNames, "Sbtn_sName");
    SEdt_icount = new QSpinBox(Pnl_Print);
    SEdt_icount->setRange(0, 999999);
    placeField(SEdt_icount, QStringLiteral("SEdt_icount"), QStringLiteral("数量:"), 1, 1);
    Cbb_sHabitus = listField("Cbb_sHabitus", "状态:", 2, 0, GiftStates, "Sbtn_sSertat");
    // listField returns only the combo, so its button is fetched by object name; rolesApplied has
    // to disable it together with the combo.
    Sbtn_sSertat = findChild<QToolButton *>(QStringLiteral("Sbtn_sSertat"));
    Edt_fmoeny = amountField("Edt_fmoeny", "赠品价值:", 2, 1, "元");
    Edt_sCustcom = new QLineEdit(Pnl_Print);
    Sbtn_sCustcom = dotsButton(QStringLiteral("Sbtn_sCustcom"));
    placeField(Edt_sCustcom, QStringLiteral("Edt_sCustcom"), QStringLiteral("获赠单位:"), 3, 0, 2, Sbtn_sCustcom);
    Edt_sCustLm = textField("Edt_sCustLm", "获赠人:", 4, 0);
    DTP_sBegDate = dateField("DTP_sBegDate", "赠送时间:", 4, 1);
    Edt_sEmAgent = personField("Edt_sEmAgent", "经办人:", 5, 0, "Sbtn_sEmAgent");
    DTP_dDate = dateField("DTP_dDate", "日期:", 5, 1);
    Edt_sRepromang = new QLineEdit(Pnl_Print);
    // The name is filled in by picking or from a link rather than typed, which keeps it in step
    // with the promotion link.
    Edt_sRepromang->setReadOnly(true);
    SBtn_sRepromang = dotsButton(QStringLiteral("SBtn_sRepromang"));
    placeField(Edt_sRepromang, QStringLiteral("Edt_sRepromang"), QStringLiteral("相关促销:"), 6, 0, 2, SBtn_sRepromang);
    CBB_sMemo = memoField("CBB_sMemo", "备注说明:", 7, 0);
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(recipientsPanel(QStringLiteral("qvprofelitmsg")));
    resize(620, 470);
    // A gift that cannot be read leaves the form as it was, without a word.
    setLoadErrorsSilent(true);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("icount"), SEdt_icount).startsAs(0);
    field(QStringLiteral("shabitus"), Cbb_sHabitus);
    // The start value of 0 gives a new gift a number from the outset, since a blank value would be
    // refused by the check registered below.
    field(QStringLiteral("fmoeny"), Edt_fmoeny).title(QStringLiteral("赠品价值")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sCustcom"), Edt_sCustcom);
    field(QStringLiteral("sCustLm"), Edt_sCustLm);
    field(QStringLiteral("sBegDate"), DTP_sBegDate).kind(RecordField::Date).today();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent);
    field(QStringLiteral("sRepromang"), Edt_sRepromang);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    parentLink(Module::Promotion);
    for (int m : PartnerModules)
        parentLink(m);
    requireNumber(Edt_fmoeny, QStringLiteral("赠品价值"));
    connect(Sbtn_sCustcom, &QToolButton::clicked, this, &GiftEditor::pickPartner);
    connect(SBtn_sRepromang, &QToolButton::clicked, this, &GiftEditor::pickPromotion);
    // Connected after the frame's save: a bill learns of a gift that was
    // written, and of nothing else.
    connect(SBtn_Save, &QToolButton::clicked, this, [this] {
        // Qt calls slots in the order they were connected, so the flag already reflects this
        // click. After a refused save it is false and the window stays open for corrections.
        if (m_fromBill && m_savedNow)
            accept();
    });
}

void GiftEditor::rolesApplied()
{
    MarketingEditor::rolesApplied();
    // afterNewRecord reads this flag and the recipient, so both have to be set before a new record
    // is started.
    m_fromBill = OpenMode == Module::SalesBill;
    if (!m_fromBill)
        return;
    // If the opener did not set the property, this yields an empty recipient.
    m_recipient = property("Recipient").toString().trimmed();
    // The bill's buyer receives the gift; the bill decides the state.
    for (QWidget *w : {static_cast<QWidget *>(Edt_sCustcom), static_cast<QWidget *>(Sbtn_sCustcom),
                       static_cast<QWidget *>(Cbb_sHabitus), static_cast<QWidget *>(Sbtn_sSertat)})
        w->setEnabled(false);
    Sbtn_sSortName->hide();
    setCategoryFill(LookupFill::GroupCategoriesOrAll);
}

// Returns false only for a database error. A record that no longer exists is no error: a missing
// promotion empties the name field, whereas a missing partner leaves the recipient texts as they
// are.
bool GiftEditor::showLinked(int moduleNo, int id)
{
    if (moduleNo == Module::Promotion) {
        const std::optional<QString> name = MarketingLinks::promotionName(id);
        if (!name) {
            Dialogs::dbError();
            return false;
        }
        Edt_sRepromang->setText(*name);
        return true;
    }
    const std::optional<MarketingLinks::Partner> p = MarketingLinks::partner(moduleNo, id);
    if (!p) {
        Dialogs::dbError();
        return false;
    }
    // Without this test a missing or nameless partner would wipe the buyer's name that
    // afterNewRecord has just entered for a bill.
    if (!p->name.isEmpty()) {
        Edt_sCustcom->setText(p->name);
        Edt_sCustLm->setText(p->mainContact);
    }
    return true;
}

void GiftEditor::afterNewRecord()
{
    Cbb_sHabitus->setEditText(MarketingRules::newGiftState(m_fromBill));
    // Set before the links are shown, so the name from a linked partner's record replaces the one
    // the bill passed in.
    if (m_fromBill)
        Edt_sCustcom->setText(m_recipient);
    for (int m : {int(Module::Promotion), int(Module::Customer), int(Module::Dealer), int(Module::Supplier)}) {
        // Stops at the first database error, so the user is not told again for each remaining
        // link.
        if (parentId(m) > 0 && !showLinked(m, parentId(m)))
            break;
    }
}

bool GiftEditor::checkFirst()
{
    // Cleared on every attempt; otherwise a refused save following a successful one would still
    // count as written.
    m_savedNow = false;
    return true;
}

// New and changed gifts count alike, so the parameter is ignored.
void GiftEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    m_savedNow = true;
}

// Composes the note from what the form shows now. An empty message is returned when the gift's
// state does not call for one.
RecordEditor::Message GiftEditor::afterSaveMessage() const
{
    if (!MarketingRules::giftNoteWanted(Cbb_sHabitus->currentText()))
        return {};
    Message m;
    m.text = MarketingRules::giftNote(DTP_dDate->date(), Cbb_sName->currentText().trimmed(), SEdt_icount->value(),
                                      Edt_sCustcom->text().trimmed(), Edt_sCustLm->text().trimmed());
    m.kind = QStringLiteral("已送赠品");
    m.ask = true;
    return m;
}

void GiftEditor::pickPartner()
{
    const Picked p = pickRecord({.moduleNo = Module::Customer,
                                 .titles = QStringLiteral("单位名称,主联系人,拼音码"),
                                 .fields = QStringLiteral("sName,sMainlm,sSpelling"),
                                 .nameColumns = QStringLiteral("0,1")});
    // The picker reports the module along with the record. If dealer 12 is chosen, the dealer link
    // becomes 12 and the customer and supplier links become -1.
    const int kind = p.moduleNo;
    const int id = p.id;
    // The list finally used decides the link; the others are cleared, and a
    // pick without a choice keeps the texts but links no partner.
    for (int m : PartnerModules)
        setParentId(m, m == kind && id > 0 ? id : -1);
    // The name and contact are read again from the partner's own table instead of being cut out of
    // the picked text.
    if (id > 0)
        showLinked(kind, id);
}

void GiftEditor::pickPromotion()
{
    const Picked p = pickRecord({.moduleNo = Module::Promotion,
                                 .titles = QStringLiteral("促销活动名称,状态,开始日期,截止日期"),
                                 .fields = QStringLiteral("sName,shabitus,dBegDate,dEndDate")});
    const int id = p.id;
    // Unlike pickPartner, a pick without a choice clears the text as well as the link, which makes
    // it the way to detach a gift from its promotion.
    Edt_sRepromang->setText(id > 0 ? p.names.trimmed() : QString());
    setParentId(Module::Promotion, id > 0 ? id : -1);
}
