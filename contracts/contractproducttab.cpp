// The contract editor's product tab: the contract's product lines, stored
// at once with "保存产品", and their import from a quote or a sales bill.
#include "contractproducttab.h"

#include "contractform.h"
#include "contractstore.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <billformparts.h>
#include <coremodules.h>
#include <dialogs.h>
#include <moneyamount.h>
#include <productlineframe.h>
#include <productmodules.h>
#include <session.h>
#include <waitcursor.h>
#include <rights.h>

namespace {
// Position in the editor's RightsText that adding products and storing lines both ask for.
const int ProductEditRight = 12;

bool productGranted(const QString &rights, int position)
{
    return Rights::check(rights, position, false);
}
} // namespace

ContractProductTab::ContractProductTab(ContractForm *editor) : QObject(editor), m_editor(editor)
{
}

// Moves the editor's one line frame into the new tab rather than making a second, so code that
// goes through m_editor->frame() works on the lines shown here. The editor's PageContract_Edit and
// frame must exist before this runs.
void ContractProductTab::build()
{
    Tab_Products = new QWidget(m_editor->PageContract_Edit);
    Tab_Products->setObjectName(QStringLiteral("Tab_Products"));
    auto *pl = new QVBoxLayout(Tab_Products);
    pl->setContentsMargins(4, 4, 4, 4);
    auto *tools = new QHBoxLayout;
    // Takes the pointer by reference so that the public member itself is set, and returns it so
    // that the button can be added to the row in the same call.
    auto button = [this](QToolButton *&b, const char *name, const char *text, const char *hint) {
        b = new QToolButton(Tab_Products);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    tools->addWidget(button(SBtn_ProSav, "SBtn_ProSav", "保存产品", "保存产品明细"));
    tools->addWidget(button(SBtn_AddSelCh, "SBtn_AddSelCh", "从报价单导入", "从报价单导入产品明细"));
    tools->addWidget(button(SBtn_InportFromSaleBill, "SBtn_InportFromSaleBill", "从销售单导入", "从销售单导入产品明细"));
    CHB_showzkj = new QCheckBox(QStringLiteral("不显折扣价"), Tab_Products);
    CHB_showzkj->setObjectName(QStringLiteral("CHB_showzkj"));
    CHB_showzkj->setToolTip(QStringLiteral("不显示产品折扣价"));
    tools->addWidget(CHB_showzkj);
    tools->addStretch(1);
    pl->addLayout(tools);
    m_editor->body()->removeWidget(m_editor->frame());
    m_editor->frame()->setParent(Tab_Products);
    pl->addWidget(m_editor->frame(), 1);
    m_editor->PageContract_Edit->addTab(Tab_Products, QStringLiteral("产品"));

    connect(SBtn_ProSav, &QToolButton::clicked, this, &ContractProductTab::SBtn_ProSavClick);
    connect(SBtn_AddSelCh, &QToolButton::clicked, this, &ContractProductTab::SBtn_AddSelChClick);
    connect(SBtn_InportFromSaleBill, &QToolButton::clicked, this, &ContractProductTab::SBtn_InportFromSaleBillClick);
    // Connected to clicked, which Qt emits for the user's action but not for setChecked, so
    // setting the box from code does not run the handler.
    connect(CHB_showzkj, &QCheckBox::clicked, this,
            [this] { BillFormParts::discountBoxClicked(CHB_showzkj, m_editor->frame()); });
    // The frame's own add and delete buttons are led through the handlers here, which check the
    // contract first and only then call the frame's click methods.
    m_editor->takeFrameButton(QStringLiteral("SBtn_AddPro"), [this] { AddProductsClick(); });
    m_editor->takeFrameButton(QStringLiteral("SBtn_Del"), [this] { DeleteLineClick(); });
}

// The checks run in order and stop at the first that refuses: locked contract, unsaved contract,
// missing right. Storing afterwards goes through SBtn_ProSavClick, which asks for the last two
// again because it is also a button of its own.
void ContractProductTab::AddProductsClick()
{
    if (m_editor->refuseWhenLocked() || m_editor->refuseUnsaved() || !productGranted(m_editor->RightsText, ProductEditRight))
        return;
    m_editor->frame()->SBtn_AddProClick();
    // Whatever the picker did, lines in the grid are stored now: imported
    // ones too, which otherwise wait for "保存产品".
    if (m_editor->frame()->lines()->lineCount() > 0)
        SBtn_ProSavClick();
}

void ContractProductTab::DeleteLineClick()
{
    if (m_editor->refuseWhenLocked())
        return;
    m_editor->frame()->SBtn_DelClick();
}

// Does not ask refuseWhenLocked itself: a lock comes back from ContractStore::saveLines as a
// refusal, so it is judged when the lines are stored and not by what the editor shows.
void ContractProductTab::SBtn_ProSavClick()
{
    if (m_editor->refuseUnsaved() || !productGranted(m_editor->RightsText, ProductEditRight))
        return;
    WaitCursor wait;
    std::optional<MoneyAmount::Cents> newAmount;
    const StoreResult r = ContractStore::saveLines(*m_editor->m_kind, m_editor->RecordId, m_editor->frame()->lines(),
                                                   m_editor->lineArgs(), &newAmount);
    if (!r.ok()) {
        // A refusal whose text is the lock message is shown as plain information; every other
        // failure goes through tell. Either way the return leaves the shown amount, the hint and
        // the edit snapshot untouched.
        if (r.outcome == StoreResult::Refused && r.text == ContractStore::lockMessage())
            Dialogs::info(r.text);
        else
            m_editor->tell(r);
        return;
    }
    // The amount shown is the one now stored with the contract.
    if (newAmount
        || MoneyAmount::parse(m_editor->amountText()) != MoneyAmount::parse(m_editor->frame()->lines()->GetTotal(3))) {
        // Reached when the store handed back a new amount, or when the amount shown differs from
        // the lines' total. Those two are compared as parsed amounts, not as texts. The hint below
        // reads amountText, so the amount must be taken over first.
        m_editor->takeAmountFromLines();
        m_editor->Lbl_SaveHit->setText(QStringLiteral("合同产品已保存 更新金额为：") + m_editor->amountText());
        m_editor->Lbl_SaveHit->show();
    }
    // Taken last, so that the snapshot holds the amount just taken from the lines.
    m_editor->takeEditSnapshot();
}

// Shared path of both imports: pick a document, append its lines to the frame, then recalculate
// the sums. The caller chooses the source by the pick's module and lineTable, and how the lines
// are taken over by loadMode.
void ContractProductTab::importLines(const RecordPick &pick, int loadMode, const QString &lineTable)
{
    if (m_editor->refuseWhenLocked())
        return;
    const RecordPick::Picked p = m_editor->pickRecord(pick);
    // An id of 0 or below means that nothing was picked, and the grid stays as it is.
    if (p.id <= 0)
        return;
    m_editor->tell(m_editor->frame()->lines()->appendLines(p.id, pick.moduleNo, loadMode, lineTable));
    m_editor->RecalcContractSums();
}

void ContractProductTab::SBtn_AddSelChClick()
{
    // Quotes are imported into sales contracts only; for a purchase contract the click does
    // nothing.
    if (!m_editor->m_kind->sales)
        return;
    // Titles, columns and widths are comma lists matched by position, six entries each here, so a
    // column is added or removed in all three. The condition ends in AND because more of the WHERE
    // clause follows it.
    importLines({ProductModules::Quote, QStringLiteral("相关单位名称,联系人,主题,报价单号,预销日期,状态"),
                 QStringLiteral("sCustom,sCusLM,sName,sNo,destisale,shabitus"), QStringLiteral("进行中的销售机会报价"),
                 QStringLiteral(" (shabitus='进行中') AND "), QStringLiteral("218,68,120,140,96,55"), 0,
                 QStringLiteral("3")},
                ProductModules::LoadCopyAsNew, QStringLiteral("tlsalchprolit"));
}

void ContractProductTab::SBtn_InportFromSaleBillClick()
{
    // The reverse of the quote import: only a purchase contract takes a sales bill's lines, and
    // only while the session's ExtendedLineMode is ExtendedLines.
    if (m_editor->m_kind->sales || session().ExtendedLineMode != ProductModules::ExtendedLines)
        return;
    // The bill's lines come at their cost price.
    importLines({ProductModules::SalesBill, QStringLiteral("相关单位名称,联系人,报价单号,交货期限,销售日期,业务员,状态"),
                 QStringLiteral("sCustom,sCusLM,sNo,dInPro,dDate,sEmSale,shabitus"), QStringLiteral("进行中的销售单"),
                 QStringLiteral(" (shabitus='进行中') AND "), QStringLiteral("200,68,140,96,96,68,55"), 0,
                 QStringLiteral("3")},
                ProductModules::LoadAtCost, QStringLiteral("tlsaleprolit"));
}

