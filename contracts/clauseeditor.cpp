/*
 * Edits one clause, either of the clause library or of a single contract, in the same form. The
 * constructor sets up the form for both uses; rolesApplied() then decides by ModuleNo which one it
 * is, and a null m_kind stands for the library from there on. The parent link holds the clause's
 * contract, while m_contract remembers it for the next new clause. Before a save,
 * checkBeforeSave() may refuse, and beforeWrite() trims the fields and links to those the chosen
 * table has.
 */
#include "clauseeditor.h"

#include "contractstore.h"
#include "contracttext.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>

ClauseEditor::ClauseEditor(QWidget *parent) : RecordEditor(QStringLiteral("tjConBaseItems"), Module::ContractClause, parent)
{
    setObjectName(QStringLiteral("FmEdittjConItems"));
    setWindowTitle(QStringLiteral("编辑 合同条款"));
    // Takes the member pointer by reference, so one call both creates the edit, stores it in the
    // member and hands it to placeField().
    auto edit = [this](QLineEdit *&e) { return e = new QLineEdit(Pnl_Print); };
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("No."), 0, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 1, 1, Sbtn_sSortName);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择类别"));
    placeField(edit(Edt_sName), QStringLiteral("Edt_sName"), QStringLiteral("标题:"), 1, 0, 2);
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->addItems({QStringLiteral("未使用"), QStringLiteral("使用中"), QStringLiteral("已作废")});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态:"), 2, 0);
    auto *agentDots = dotsButton(QStringLiteral("SBtn_sEmGetMoney"));
    placeField(edit(Edt_sEmAgent), QStringLiteral("Edt_sEmAgent"), QStringLiteral("更新人:"), 2, 1, 1, agentDots);
    userPicker(agentDots, Edt_sEmAgent, 1);
    placeField(edit(Edt_sKeyWords), QStringLiteral("Edt_sKeyWords"), QStringLiteral("关键字:"), 3, 0);
    DTP_dDate = new QDateTimeEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 3, 1);
    Sbtn_RelCon = dotsButton(QStringLiteral("Sbtn_RelCon"));
    placeField(edit(Edt_sRelCont), QStringLiteral("Edt_sRelCont"), QStringLiteral("相关合同:"), 4, 0, 1, Sbtn_RelCon);
    // The number cannot be typed: it is looked up from the linked contract, so text and link stay
    // together.
    Edt_sRelCont->setEnabled(false);
    CBB_sMemo = new QPlainTextEdit(Pnl_Print);
    placeField(CBB_sMemo, QStringLiteral("CBB_sMemo"), QStringLiteral("条款内容：(单条条款)"), 5, 0, 2);
    Edt_sItems = new QPlainTextEdit(Pnl_Print);
    Edt_sItems->setMaximumHeight(70);
    placeField(Edt_sItems, QStringLiteral("Edt_sItems"), QStringLiteral("使用说明"), 6, 0, 2);
    body()->addWidget(Pnl_Print);
    // A clause is neither printed nor audited and has no attachments.
    Sbtn_Print->hide();
    resize(620, 520);

    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("使用中"));
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("sKeywords"), Edt_sKeyWords);
    field(QStringLiteral("sItems"), Edt_sItems);
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("日期")).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    field(QStringLiteral("sSortinfo"), Edt_sRelCont);
    // Both links are declared because the kind is not known yet; beforeWrite() drops the one that
    // does not apply.
    parentLink(Module::SalesContract);
    parentLink(Module::PurchaseContract);

    connect(Sbtn_RelCon, &QToolButton::clicked, this, &ClauseEditor::Sbtn_RelConClick);
    // textChanged also fires when code sets the text, as Edt_sNameExit() does, and not just on
    // typing.
    connect(CBB_sMemo, &QPlainTextEdit::textChanged, this, &ClauseEditor::CBB_sMemoChange);
    connect(Edt_sName, &QLineEdit::editingFinished, this, &ClauseEditor::Edt_sNameExit);
}

// The order counts: m_kind picks the table, and the table is set before the base class does its
// part. contractId() needs m_kind too.
void ClauseEditor::rolesApplied()
{
    m_kind = ModuleNo == Module::ContractClause ? nullptr : ContractKind::of(ModuleNo);
    useTable(m_kind ? m_kind->clauseTable : QStringLiteral("tjConBaseItems"), ModuleNo);
    RecordEditor::rolesApplied();
    m_contract = contractId();
    // The library's clauses belong to no contract.
    for (QWidget *w : {static_cast<QWidget *>(Edt_sRelCont), static_cast<QWidget *>(Sbtn_RelCon),
                       static_cast<QWidget *>(Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sRelCont")))})
        w->setVisible(m_kind != nullptr);
}

// Gives -1 for a library clause; callers treat values below 1 as no contract.
int ClauseEditor::contractId() const
{
    return m_kind ? parentId(m_kind->moduleNo) : -1;
}

// Reads only the number of the linked contract. A contract that is gone is passed over without a
// message, and the field keeps its text; other failures are reported.
void ClauseEditor::showContractNumber()
{
    if (!m_kind || contractId() < 1)
        return;
    const StoreResult r = RecordStore::readLinked(m_kind->table, {QStringLiteral("sNo")}, contractId());
    if (r.ok())
        Edt_sRelCont->setText(r.row.value(QStringLiteral("sNo")).toString());
    else if (r.outcome != StoreResult::Missing)
        Dialogs::dbError();
}

// Remembers the loaded clause's contract, so that a new clause started from here belongs to the
// same one.
void ClauseEditor::afterLoad(const QVariantMap &)
{
    m_contract = contractId();
    showContractNumber();
    // The clause text is what one comes to edit.
    CBB_sMemo->setFocus();
}

void ClauseEditor::afterNewRecord()
{
    // "新增" keeps the contract the clause was opened for.
    if (m_kind && m_contract > 0)
        setParentId(m_kind->moduleNo, m_contract);
    showContractNumber();
    CBB_sMemo->setFocus();
}

void ClauseEditor::Sbtn_RelConClick()
{
    if (!m_kind)
        return;
    const bool sales = m_kind->sales;
    const Picked p = pickRecord({m_kind->moduleNo, QStringLiteral("合同编号,合同名称,甲方单位,乙方单位"),
                                 sales ? QStringLiteral("sNo,sName,sConCompany,sServiceCompany")
                                       : QStringLiteral("sNo,sName,sServiceCompany,sConCompany"),
                                 QString(), QString(), QString(), 0, QStringLiteral("0")});
    // A cancelled pick keeps the clause's contract.
    if (p.id <= 0)
        return;
    // The link is set first, because showContractNumber() finds the contract through it.
    setParentId(m_kind->moduleNo, p.id);
    m_contract = p.id;
    showContractNumber();
}

// When the text yields no title, the present one stays, so clearing the text does not wipe a typed
// title.
void ClauseEditor::CBB_sMemoChange()
{
    const QString title = ContractText::clauseTitle(CBB_sMemo->toPlainText());
    if (!title.isEmpty())
        Edt_sName->setText(title);
}

// Works the other way round, from title to text, but only while the text is blank. Setting the
// text runs CBB_sMemoChange(), which may set the title again; that does not come back here, as
// setText() does not emit editingFinished.
void ClauseEditor::Edt_sNameExit()
{
    if (CBB_sMemo->toPlainText().trimmed().isEmpty() && !Edt_sName->text().trimmed().isEmpty())
        CBB_sMemo->setPlainText(Edt_sName->text());
}

bool ClauseEditor::checkBeforeSave()
{
    // Tested first, since it needs no database access and holds for library clauses too.
    if (CBB_sMemo->toPlainText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("必须录入合同条款内容"));
        return false;
    }
    if (!m_kind)
        return true;
    // The clauses of an audited contract stay as they are.
    const StoreResult locked = ContractStore::clauseChangeRefusal(*m_kind, contractId());
    // A check that could not be carried out stops the save just as a refusal does; only the
    // message differs.
    if (!locked.ok()) {
        if (locked.outcome == StoreResult::Refused)
            Dialogs::info(locked.text);
        else
            tell(locked);
        return false;
    }
    return true;
}

void ClauseEditor::beforeWrite(RecordSave &save)
{
    if (!m_kind) {
        // The library has neither a contract number nor a link.
        QList<RecordField> fields;
        // Rebuilds the field list without sSortinfo, the column of the contract number.
        for (const RecordField &f : store().fields())
            if (f.column != QLatin1String("sSortinfo"))
                fields << f;
        store().setFields(fields);
        save.parentLinks.clear();
        return;
    }
    // A sales clause drops the purchase link, and a purchase clause the sales link.
    save.parentLinks.remove(m_kind->sales ? Module::PurchaseContract : Module::SalesContract);
    // An id below 1 means a new row. Its number can be given only once the save has an id for it,
    // hence the callback. It captures copies of the kind pointer and the contract id, so it does
    // not depend on the editor's state when it runs.
    if (save.id < 1) {
        const ContractKind *k = m_kind;
        const int contract = contractId();
        save.alsoWrite = [k, contract](int id) { return ContractStore::numberNewClause(*k, id, contract); };
    }
}
