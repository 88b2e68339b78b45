/*
 * Keeps a record tied to its sales or purchase contract and guards its audit state. rolesApplied
 * picks the contract kind from ModuleNo, and table, link and picker follow from that kind. After a
 * load, a new record or a pick, loadContract reads the contract's row and passes it to the
 * subclass through showContract. Saving passes checkFirst, checkBeforeSave and beforeWrite, which
 * test the audit right, insist on a contract and drop the other kind's link. m_shownJudge holds
 * the audit state last loaded or saved, and showAuditLock refreshes it after each of these.
 */
#include "contractrecordeditor.h"

#include <QComboBox>
#include <QLabel>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>
#include <lookupcombofill.h>
#include <rights.h>

namespace {
// The audit state is compared as text with the combo's current entry, so these must match the
// entries of lookup list -3004 exactly.
const QString kRecordAudited = QStringLiteral("已审核");
const QString kRecordUnaudited = QStringLiteral("未审核");
const int RecordAuditRight = 4;
} // namespace

// Starts as a sales record, with the sales table and kind, because ModuleNo is not applied yet;
// rolesApplied corrects both, so m_kind is never null.
ContractRecordEditor::ContractRecordEditor(const Texts &texts, int numberModule, QWidget *parent)
    : RecordEditor(texts.salesTable, numberModule, parent), m_texts(texts), m_kind(&ContractKind::salesKind())
{
    Edt_sConNo = new QLineEdit(Pnl_Print);
    Edt_sConNo->setReadOnly(true);
    Edt_sConName = new QLineEdit(Pnl_Print);
    Edt_sConName->setReadOnly(true);
    SBtn_sConNo = dotsButton(QStringLiteral("SBtn_sConNo"));
    SBtn_sConNo->setToolTip(QStringLiteral("请选择合同"));
    Cbb_sJudge = new QComboBox(Pnl_Print);
    // A record nobody linked to a contract has 0 in its link.
    parentLink(Module::SalesContract, 0);
    // Both links are declared because the kind is still unknown here; beforeWrite removes the one
    // that does not apply.
    parentLink(Module::PurchaseContract, 0);
    setResultOnSave(true);
    setBlankNumberKept(true);
    connect(SBtn_sConNo, &QToolButton::clicked, this, &ContractRecordEditor::SBtn_sConNoClick);
    // Only the user's choice: a loaded record shows its state unasked.
    connect(Cbb_sJudge, &QComboBox::activated, this, [this] {
        if (!m_settingJudge)
            Cbb_sJudgeChange();
    });
}

// The kind, number module and table are settled before the base class's rolesApplied runs, so that
// it already works with the right table. A ModuleNo that belongs to no kind keeps the kind set
// before.
void ContractRecordEditor::rolesApplied()
{
    if (const ContractKind *k = ContractKind::of(ModuleNo)) {
        m_kind = k;
        // Numbered with the prefix of the module whose counter numbers it.
        setNumberModule(ModuleNo);
    }
    useTable(m_kind->sales ? m_texts.salesTable : m_texts.purchaseTable, ModuleNo);
    RecordEditor::rolesApplied();
    QString unused;
    m_settingJudge = true;
    LookupComboFill::fill(Cbb_sJudge, ModuleNo, -3004, LookupFill::Fill, false, unused);
    m_settingJudge = false;
}

int ContractRecordEditor::contractId() const
{
    return parentId(m_kind->moduleNo);
}

// Walks the whole row because QVariantMap looks keys up case-sensitively, while the case of a
// column name may differ from the one asked for. A column that is not there gives an empty string.
QString ContractRecordEditor::value(const QVariantMap &row, const char *column)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return QString();
}

bool ContractRecordEditor::loadContract(int id)
{
    if (id < 1)
        return false;
    const StoreResult r = RecordStore::readLinked(
        m_kind->table,
        {QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("fMoney"), QStringLiteral("sConCompany"),
         QStringLiteral("sServiceCompany"), QStringLiteral("sSortNo"), QStringLiteral("sSortName")},
        id);
    if (r.outcome == StoreResult::Missing)
        return false;
    if (!r.ok()) {
        Dialogs::dbError();
        return false;
    }
    // The contract is shown before the caption is set, since the caption names the party that the
    // record shows.
    showContract(r.row);
    updateCaption(true);
    return true;
}

void ContractRecordEditor::takeCategory(const QVariantMap &contract)
{
    const QString code = value(contract, "sSortNo");
    Lbl_sSortNo->setText(code);
    // Entries of the category combo read code|name: code 01 with name Service looks for
    // 01|Service. Without an exact match findText gives -1 and no category is selected, though the
    // label still shows the code.
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(code + QLatin1Char('|') + value(contract, "sSortName")));
}

bool ContractRecordEditor::SBtn_sConNoClick()
{
    const bool sales = m_kind->sales;
    // For a purchase contract the two party columns change places, in the titles and the column
    // names alike, so that the other party comes first for either kind. Both lists must keep the
    // same order.
    const Picked p = pickRecord({m_kind->moduleNo,
                                 sales ? QStringLiteral("状态,合同编号,销售合同名称,合同甲方,合同乙方")
                                       : QStringLiteral("状态,合同编号,采购合同名称,合同乙方,合同甲方"),
                                 sales ? QStringLiteral("shabitus,sNo,sName,sConCompany,sServiceCompany")
                                       : QStringLiteral("shabitus,sNo,sName,sServiceCompany,sConCompany"),
                                 sales ? QStringLiteral("进行中销售合同") : QStringLiteral("进行中采购合同"),
                                 QStringLiteral(" (shabitus='进行中') AND "), QStringLiteral("70,140,120,180,180"), 0,
                                 QStringLiteral("1")});
    // A cancelled pick keeps the contract the record had.
    if (p.id <= 0)
        return false;
    setParentId(m_kind->moduleNo, p.id);
    return loadContract(p.id);
}

// Questions only the step to audited. m_shownJudge is the state last loaded or saved, so choosing
// audited again on a record already shown as audited asks nothing, and neither does choosing
// another state.
void ContractRecordEditor::Cbb_sJudgeChange()
{
    const QString chosen = Cbb_sJudge->currentText().trimmed();
    // Goes back to the unaudited entry, not to whatever was selected before.
    auto back = [this] {
        m_settingJudge = true;
        Cbb_sJudge->setCurrentIndex(Cbb_sJudge->findText(kRecordUnaudited));
        m_settingJudge = false;
    };
    if (chosen != kRecordAudited || m_shownJudge == kRecordAudited)
        return;
    if (!Rights::check(RightsText, RecordAuditRight, false)) {
        back();
        return;
    }
    if (RecordId < 1) {
        Dialogs::info(QStringLiteral("您的该合同") + m_texts.what + QStringLiteral("记录还没有保存，请先保存！"));
        back();
        return;
    }
    // Agreeing only leaves the entry selected; the state is stored when the record is saved.
    if (!Dialogs::okOrCancel(
            QStringLiteral("您要设为[已审核]吗?保存后,如果您没有[解除审核]权限,将不能修改此记录!")))
        back();
}

bool ContractRecordEditor::checkFirst()
{
    // An audited record is saved only with the audit right.
    return Cbb_sJudge->currentText().trimmed() != kRecordAudited || Rights::check(RightsText, RecordAuditRight, false);
}

// Goes by the contract number on show, not by the link. Without one the user may pick a contract
// at once; declining ends the save.
bool ContractRecordEditor::checkBeforeSave()
{
    if (!Edt_sConNo->text().trimmed().isEmpty())
        return true;
    const QString failed = QStringLiteral("保存失败");
    if (!Dialogs::confirm(QStringLiteral("你没有选择需要记录") + m_texts.what
                              + QStringLiteral("的相关合同，现在就选择？是[Yes]选择，否[No]不选择"),
                          QStringLiteral("提示："))) {
        Dialogs::info(failed);
        return false;
    }
    SBtn_sConNoClick();
    // The field is tested again instead of the picker's result, because the save depends on a
    // number being shown.
    if (Edt_sConNo->text().trimmed().isEmpty()) {
        Dialogs::info(failed);
        return false;
    }
    return true;
}

void ContractRecordEditor::beforeWrite(RecordSave &save)
{
    // The table of the kind has only its own contract's link.
    const int other = m_kind->sales ? Module::PurchaseContract : Module::SalesContract;
    // For a sales record this drops the purchase link, and the reverse for a purchase record; left
    // in, the save would name a column the table lacks.
    save.parentLinks.remove(other);
}

void ContractRecordEditor::afterLoad(const QVariantMap &)
{
    showAuditLock();
    if (readsContractOnLoad())
        loadContract(contractId());
    // A stored record names its party whatever its link holds.
    updateCaption(true);
}

QDateTimeEdit *ContractRecordEditor::dateBox()
{
    auto *d = new QDateTimeEdit(Pnl_Print);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The button's name is built from what follows the first underscore of objectName: Cbb_sName gives
// SBtn_sName. The combo must be editable, since lineEdit() is null otherwise and the picker has
// nothing to write to.
QComboBox *ContractRecordEditor::userField(const QString &objectName, const QString &label, int row, int pair)
{
    QComboBox *c = editableCombo();
    QToolButton *dots = dotsButton(QStringLiteral("SBtn_") + objectName.section(QLatin1Char('_'), 1));
    placeField(c, objectName, label, row, pair, 1, dots);
    userCombo(c);
    userPicker(dots, c->lineEdit(), 1);
    return c;
}

// Names its button like userField, but with the prefix Sbtn_, so a search by object name must use
// the right spelling.
QComboBox *ContractRecordEditor::lookupField(const QString &objectName, const QString &label, int typeId, int row,
                                             int pair)
{
    QComboBox *c = editableCombo();
    QToolButton *dots = dotsButton(QStringLiteral("Sbtn_") + objectName.section(QLatin1Char('_'), 1));
    placeField(c, objectName, label, row, pair, 1, dots);
    lookup(c, typeId, dots);
    return c;
}

// Fills two rows, firstRow and the one after; a subclass places its own fields from firstRow + 2
// on.
void ContractRecordEditor::placeHead(const QString &numberLabel, int firstRow)
{
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), numberLabel, firstRow, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), firstRow, 1, 1, Sbtn_sSortName);
    placeField(Edt_sConNo, QStringLiteral("Edt_sConNo"), QStringLiteral("合同编号："), firstRow + 1, 0, 1, SBtn_sConNo);
    placeField(Edt_sConName, QStringLiteral("Edt_sConName"), QStringLiteral("合同名称："), firstRow + 1, 1);
}

// Takes three rows: with row 4, the state goes to row 4, writer and date to row 5 and the audit to
// row 6. Pair 0 of the first row is left for the caller.
ContractRecordEditor::Tail ContractRecordEditor::placeTail(int row, const QString &writerObject)
{
    Tail t;
    t.state = new QComboBox(Pnl_Print);
    placeField(t.state, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态："), row, 1);
    lookup(t.state, -3001);
    t.writer = userField(writerObject, QStringLiteral("录入："), row + 1, 0);
    placeField(t.date = dateBox(), QStringLiteral("DTP_dDate"), QStringLiteral("日期："), row + 1, 1);
    placeField(Cbb_sJudge, QStringLiteral("Cbb_sJudge"), QStringLiteral("审核："), row + 2, 0);
    body()->addWidget(Pnl_Print);
    t.tabs = new QTabWidget(this);
    t.tabs->setObjectName(QStringLiteral("PCtrl_Botm"));
    t.memo = new QPlainTextEdit(t.tabs);
    t.memo->setObjectName(QStringLiteral("Cbb_sMemo"));
    t.tabs->addTab(t.memo, QStringLiteral("备注"));
    t.tabs->addTab(attachmentPanel(), QStringLiteral("附件"));
    t.tabs->setMaximumHeight(150);
    body()->addWidget(t.tabs);
    Sbtn_Print->hide();
    resize(640, 540);
    return t;
}

// No layout holds this edit, but the editor is its parent and deletes it.
QLineEdit *ContractRecordEditor::hiddenEdit(const QString &objectName)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(objectName);
    e->hide();
    return e;
}

QComboBox *ContractRecordEditor::editableCombo()
{
    auto *c = new QComboBox(Pnl_Print);
    c->setEditable(true);
    return c;
}

// The number and name are cleared first: a number left from the record shown before would let
// checkBeforeSave pass without a contract.
void ContractRecordEditor::afterNewRecord()
{
    Edt_sConNo->clear();
    Edt_sConName->clear();
    showAuditLock();
    // A new record opened from a contract takes it over.
    if (!loadContract(contractId()))
        updateCaption(false);
}

// The state just stored becomes the one shown, so a record saved as audited is locked at once for
// a user whom the right check refuses.
void ContractRecordEditor::afterSave(bool)
{
    showAuditLock();
    updateCaption(true);
}

// The only place that sets m_shownJudge, so it must run whenever the stored state may have
// changed. The right is asked only for an audited record; any other state leaves both controls
// enabled.
void ContractRecordEditor::showAuditLock()
{
    m_shownJudge = Cbb_sJudge->currentText().trimmed();
    const bool open = m_shownJudge != kRecordAudited || Rights::check(RightsText, RecordAuditRight, true);
    SBtn_Save->setEnabled(open);
    // The combo is locked with the save button, so that without the right the audited state cannot
    // be changed on screen either.
    Cbb_sJudge->setEnabled(open);
}
