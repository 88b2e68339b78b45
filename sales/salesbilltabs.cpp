// The sales bill's lower tabs: remarks, the summary of what was received,
// invoiced and shipped, the buyer's gifts and the business contacts.
#include "salesbilltabs.h"

#include "businesscontactlist.h"
#include "salesbillform.h"
#include "salesbillparties.h"
#include "salesmodules.h"
#include "salesreads.h"

#include <amountbox.h>
#include <reportdocument.h>
#include <formbits.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <billformparts.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <linenumber.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <windowregistry.h>
#include <rights.h>

using namespace SalesModules;

namespace {
// Makes a flat list with striped rows and the given column titles. The parent owns the list, so
// callers need not delete it.
QTreeWidget *listView(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setAlternatingRowColors(true);
    lv->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #EEEEEE; }"));
    lv->setHeaderLabels(titles);
    return lv;
}
} // namespace

SalesBillTabs::SalesBillTabs(SalesBillForm *editor) : QObject(editor), m_editor(editor)
{
}

// Builds the four pages and hangs them below the lines. The remarks and summary fields are stored
// in the form, where its other helpers reach them, while the gift and contact widgets are kept
// here. The form's body() and parties() must be ready before the call.
void SalesBillTabs::build()
{
    m_editor->PCtrl_Botm = new QTabWidget(m_editor);
    m_editor->PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    m_editor->Cbb_sMemo = new QPlainTextEdit(m_editor->PCtrl_Botm);
    m_editor->Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    m_editor->PCtrl_Botm->addTab(m_editor->Cbb_sMemo, QStringLiteral("备注"));

    m_editor->Tab_Summary = new QWidget(m_editor->PCtrl_Botm);
    m_editor->Tab_Summary->setObjectName(QStringLiteral("Tab_Summary"));
    auto *g = new QGridLayout(m_editor->Tab_Summary);
    // The pointer comes in by reference, so one call creates the box, stores it in the form's
    // field and returns it for addWidget.
    auto money = [this](QLineEdit *&e, const char *name) {
        e = new QLineEdit(m_editor->Tab_Summary);
        e->setObjectName(QLatin1String(name));
        m_editor->numericKeys(e, true, true);
        AmountBox::fit(e);
        return e;
    };
    // The caption holds Chinese text and is read as UTF-8; the object name is plain ASCII, for
    // which Latin-1 is enough.
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), m_editor->Tab_Summary);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_editor->Cbb_sName = new QComboBox(m_editor->Tab_Summary);
    m_editor->Cbb_sName->setObjectName(QStringLiteral("Cbb_sName"));
    m_editor->Cbb_sName->setEditable(true);
    // The form makes the button, so it is moved under the summary page it belongs to.
    m_editor->Sbtn_stitle = m_editor->dotsButton(QStringLiteral("Sbtn_stitle"));
    m_editor->Sbtn_stitle->setParent(m_editor->Tab_Summary);
    g->addWidget(label("Lbl_sName", "市场计划："), 0, 0);
    g->addWidget(m_editor->Cbb_sName, 0, 1, 1, 3);
    g->addWidget(m_editor->Sbtn_stitle, 0, 4);
    m_editor->Lbl_zcbTit = label("Lbl_zcbTit", "- 成本总价：");
    m_editor->Lbl_MlrTit = label("Lbl_MlrTit", "=毛利：");
    g->addWidget(m_editor->Lbl_zcbTit, 1, 0);
    g->addWidget(money(m_editor->Edt_fReserve1, "Edt_fReserve1"), 1, 1);
    g->addWidget(m_editor->Lbl_MlrTit, 1, 2);
    g->addWidget(money(m_editor->Edt_fReserve2, "Edt_fReserve2"), 1, 3);
    // Cost and margin cannot be typed in. The other amount boxes are not locked here.
    m_editor->Edt_fReserve1->setReadOnly(true);
    m_editor->Edt_fReserve2->setReadOnly(true);
    m_editor->Sbtn_CountMlr = new QToolButton(m_editor->Tab_Summary);
    m_editor->Sbtn_CountMlr->setObjectName(QStringLiteral("Sbtn_CountMlr"));
    m_editor->Sbtn_CountMlr->setText(QStringLiteral("核算"));
    g->addWidget(m_editor->Sbtn_CountMlr, 1, 4);
    g->addWidget(label("Lbl_fgetmoney", "已收金额："), 2, 0);
    g->addWidget(money(m_editor->Edt_fgetmoney, "Edt_fgetmoney"), 2, 1);
    g->addWidget(label("Lbl_fungetmoney", "未收余额："), 2, 2);
    g->addWidget(money(m_editor->Edit_fungetmoney, "Edit_fungetmoney"), 2, 3);
    g->addWidget(label("Lbl_fMoneyloss", "坏账："), 2, 4);
    g->addWidget(money(m_editor->Edit_fMoneyloss, "Edit_fMoneyloss"), 2, 5);
    g->addWidget(label("Lbl_fwritinvo", "已开票："), 3, 0);
    g->addWidget(money(m_editor->Edt_fwritinvo, "Edt_fwritinvo"), 3, 1);
    g->addWidget(label("Lbl_fExpoprocou", "已出库："), 3, 2);
    g->addWidget(money(m_editor->Edt_fExpoprocou, "Edt_fExpoprocou"), 3, 3);
    m_editor->Chb_CanReMoney_BYEm = new QCheckBox(QStringLiteral("可手动修改应收总额"), m_editor->Tab_Summary);
    m_editor->Chb_CanReMoney_BYEm->setObjectName(QStringLiteral("Chb_CanReMoney_BYEm"));
    g->addWidget(m_editor->Chb_CanReMoney_BYEm, 3, 4, 1, 2);
    m_editor->PCtrl_Botm->addTab(m_editor->Tab_Summary, QStringLiteral("概要"));

    Tab_Gifts = new QWidget(m_editor->PCtrl_Botm);
    Tab_Gifts->setObjectName(QStringLiteral("Tab_Gifts"));
    auto *gl = new QVBoxLayout(Tab_Gifts);
    LV_profelit = listView(Tab_Gifts, "LV_profelit",
                           {QStringLiteral("状态"), QStringLiteral("赠品"), QStringLiteral("数量"), QStringLiteral("价值"),
                            QStringLiteral("获赠人"), QStringLiteral("日期"), QStringLiteral("相关促销")});
    gl->addWidget(LV_profelit);
    PMN_profelit = new QMenu(m_editor);
    PMN_profelit->setObjectName(QStringLiteral("PMN_profelit"));
    PMN_profelit->addAction(QStringLiteral("添加赠品"), this, &SalesBillTabs::PMN_NewprofelitClick);
    PMN_profelit->addAction(QStringLiteral("编辑赠品"), this, &SalesBillTabs::PMN_EditprofelitClick);
    PMN_profelit->addAction(QStringLiteral("删除赠品"), this, &SalesBillTabs::PMN_DelprofelitClick);
    // With the custom policy Qt only sends a signal on a right click, and the handler below opens
    // the menu itself.
    LV_profelit->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the point is given in the viewport's coordinates, so it is the viewport
    // that maps it to the screen. Mapping from the list itself would shift the menu by the height
    // of the header.
    connect(LV_profelit, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_profelit->popup(LV_profelit->viewport()->mapToGlobal(p)); });
    // A double click edits the gift it selects; one beside the gifts
    // selects none and adds a gift.
    ClickWatcher::onDoubleClick(LV_profelit, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            PMN_EditprofelitClick();
        else
            PMN_NewprofelitClick();
    });
    m_editor->PCtrl_Botm->addTab(Tab_Gifts, QStringLiteral("赠品"));

    Tab_Business = new QWidget(m_editor->PCtrl_Botm);
    Tab_Business->setObjectName(QStringLiteral("Tab_Business"));
    auto *bl = new QVBoxLayout(Tab_Business);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("商务联系记录"), Tab_Business));
    head->addStretch(1);
    SpeedButton2 = new QToolButton(Tab_Business);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("添加"));
    head->addWidget(SpeedButton2);
    bl->addLayout(head);
    LV_Business = BusinessContactList::createView(Tab_Business);
    bl->addWidget(LV_Business);
    m_editor->PCtrl_Botm->addTab(Tab_Business, QStringLiteral("跟进联系"));
    // The limit leaves the remaining height of the form to what stands above the tabs.
    m_editor->PCtrl_Botm->setMaximumHeight(150);
    m_editor->body()->addWidget(m_editor->PCtrl_Botm);

    // Connected after the last addTab: adding the first page already changes the current one, and
    // that change should not reach PCtrl_BotmChange while the pages are being built.
    connect(m_editor->PCtrl_Botm, &QTabWidget::currentChanged, this, &SalesBillTabs::PCtrl_BotmChange);
    // The plan's button is answered by the parties helper, since picking a plan also sets the
    // bill's link to it.
    connect(m_editor->Sbtn_stitle, &QToolButton::clicked, m_editor->parties(), &SalesBillParties::Sbtn_stitleClick);
    connect(m_editor->Sbtn_CountMlr, &QToolButton::clicked, m_editor, &SalesBillForm::Sbtn_CountMlrClick);
    connect(m_editor->Chb_CanReMoney_BYEm, &QCheckBox::clicked, m_editor, &SalesBillForm::Chb_CanReMoney_BYEmClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &SalesBillTabs::SpeedButton2Click);
    // A double click beside the contacts passes a null item, which LV_BusinessDblClick takes as a
    // new contact.
    ClickWatcher::onDoubleClick(LV_Business, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) { LV_BusinessDblClick(item); });
}

// Gifts and contacts are read when their page comes to the front, not when the bill opens, and are
// read again at each return to it. The remarks and the summary need no loading, and without a
// buyer's name no gifts are read.
void SalesBillTabs::PCtrl_BotmChange()
{
    QWidget *page = m_editor->PCtrl_Botm->currentWidget();
    if (page == Tab_Gifts && !m_editor->Edt_sCustom->text().trimmed().isEmpty()) {
        WaitCursor wait;
        LoadGiftList(m_editor->Edt_sCustom->text().trimmed());
    } else if (page == Tab_Business) {
        WaitCursor wait;
        LoadBusinessContacts(LV_Business, m_editor->RecordId, m_editor->ModuleNo);
    }
}

// Finds the gifts by the buyer's name together with the linked customer and dealer ids, and fills
// one row for each.
void SalesBillTabs::LoadGiftList(const QString &Buyer)
{
    // The list is emptied before the read, so after a failed read it does not go on showing the
    // gifts of an earlier buyer.
    LV_profelit->clear();
    const std::optional<RowSet> r = SalesReads::gifts(Buyer, m_editor->parentId(Customer), m_editor->parentId(Dealer));
    if (!r) {
        Dialogs::dbError();
        return;
    }
    for (qsizetype row = 0; row < r->size(); ++row) {
        const auto text = [&](const char *field) { return r->text(row, QLatin1String(field)); };
        auto *it = new QTreeWidgetItem(LV_profelit);
        it->setText(0, text("sHabitus"));
        it->setText(1, text("sName"));
        it->setText(2, text("icount"));
        it->setText(3, LineNumber::format(r->value(row, QStringLiteral("fmoeny")).toDouble(), QStringLiteral("0.00")));
        it->setText(4, text("sCustLm"));
        // Only the day is shown: 2024-03-05 09:30 becomes 2024-03-05. A missing or unreadable date
        // leaves the cell empty.
        const QDateTime d = r->dateTime(row, QStringLiteral("sBegDate"));
        it->setText(5, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        it->setText(6, text("sRepromang"));
        // The record's id travels with the row in column 0; the edit and delete handlers read it
        // back from there.
        it->setData(0, Qt::UserRole, r->integer(row, QStringLiteral("iID")));
    }
}

// Opens the gift's window as a modal dialog, filled in from the bill, and returns true only when
// it was accepted. A GiftId of -1 asks for a new gift.
bool SalesBillTabs::OpenGiftEditor(int GiftId)
{
    WindowRegistry &r = WindowRegistry::instance();
    // The editor registered for the Gift module is preferred, and the one registered by name
    // serves when there is none.
    WindowRegistry::Factory f = r.editor(Gift);
    if (!f)
        f = r.named(QStringLiteral("TFmEdittlsprofelit"));
    QWidget *w = f ? f(m_editor) : nullptr;
    auto *editor = qobject_cast<QDialog *>(w);
    auto *form = dynamic_cast<ModuleForm *>(w);
    // The window must be a dialog, to be run, and also a ModuleForm, to take the presets. A
    // missing factory ends here too, since deleting a null pointer does nothing.
    if (!editor || !form) {
        delete w;
        Dialogs::info(QStringLiteral("赠品记录窗口不可用"));
        return false;
    }
    form->ModuleNo = Gift;
    form->SortTypeNo = GiftCategories;
    form->RecordId = GiftId;
    form->PresetCategory.clear();
    form->RightsText = m_editor->RightsText;
    // The gift hangs on the customer if one is linked, otherwise on the dealer. With only dealer 8
    // linked the parent is Dealer with id 8; with neither it is module 0 with id -1.
    form->ParentModuleNo = m_editor->parentId(Customer) > 0 ? Customer : m_editor->parentId(Dealer) > 0 ? Dealer : 0;
    form->ParentId = form->ParentModuleNo ? m_editor->parentId(form->ParentModuleNo) : -1;
    // The gift editor shows the buyer as the receiver and keeps it fixed.
    form->OpenMode = SalesBill;
    w->setProperty("Recipient", m_editor->Edt_sCustom->text().trimmed());
    // Called once the presets and the Recipient property are in place, and before the dialog is
    // shown.
    form->rolesApplied();
    // The answer is kept before the window is deleted, because editor, form and w all point to the
    // same object.
    const bool ok = ModalRunner::run(editor) == QDialog::Accepted;
    delete w;
    // The list is read again whether or not the dialog was accepted, but only while its page is in
    // front. Otherwise PCtrl_BotmChange reads it when the user goes there.
    if (m_editor->PCtrl_Botm->currentWidget() == Tab_Gifts && !m_editor->Edt_sCustom->text().trimmed().isEmpty())
        LoadGiftList(m_editor->Edt_sCustom->text().trimmed());
    return ok;
}

// The row to remove is the list's current one and is not looked up by GiftId, so the caller must
// pass the id of that row, as PMN_DelprofelitClick does.
void SalesBillTabs::DeleteGift(int GiftId)
{
    if (!SalesReads::deleteGift(GiftId)) {
        Dialogs::dbError();
        return;
    }
    // The row goes only after the record was deleted, so a failed delete leaves it in view.
    // Deleting the item also takes it out of the tree.
    delete LV_profelit->currentItem();
}

QTreeWidgetItem *SalesBillTabs::selectedGift() const
{
    QTreeWidgetItem *it = LV_profelit->currentItem();
    return it && it->isSelected() ? it : nullptr;
}

// The right is checked before the buyer, so a user without right 11 is not asked to choose one. A
// gift needs the buyer's name because the editor shows it as the receiver.
void SalesBillTabs::PMN_NewprofelitClick()
{
    if (!Rights::check(m_editor->RightsText, 11, false))
        return;
    if (m_editor->Edt_sCustom->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择购买单位"));
        return;
    }
    OpenGiftEditor(-1);
}

void SalesBillTabs::PMN_EditprofelitClick()
{
    // A bill with a RecordId above 0 needs right 12. One without a record yet needs only right 11,
    // the same as adding a gift.
    if (!Rights::check(m_editor->RightsText, m_editor->RecordId > 0 ? 12 : 11, false))
        return;
    QTreeWidgetItem *it = selectedGift();
    if (!it) {
        Dialogs::info(QStringLiteral("请先选择要编辑的赠品记录"));
        return;
    }
    OpenGiftEditor(it->data(0, Qt::UserRole).toInt());
}

void SalesBillTabs::PMN_DelprofelitClick()
{
    if (!Rights::check(m_editor->RightsText, 13, false))
        return;
    QTreeWidgetItem *it = selectedGift();
    if (!it) {
        Dialogs::info(QStringLiteral("请先选择要删除的赠品记录"));
        return;
    }
    // The question comes after the checks of right and selection, so it is put only when there is
    // a gift to delete.
    if (!Dialogs::okOrCancel(QStringLiteral("确认删除选中记录,删除后无法恢复？请确认")))
        return;
    DeleteGift(it->data(0, Qt::UserRole).toInt());
}

// The arguments change places here: this method takes the id first, fill takes the module first.
// Both are int, so the compiler would not notice a mix-up.
void SalesBillTabs::LoadBusinessContacts(QTreeWidget *ListView, int Id, int Module)
{
    BusinessContactList::fill(ListView, Module, Id);
}

// Shows the contact's window for this bill, with 0 for a new contact, and then reads the list
// again if its page is in front.
void SalesBillTabs::openBusinessContact(int contactId)
{
    BusinessContactList::open(m_editor->RecordId, m_editor->ModuleNo, contactId);
    if (m_editor->PCtrl_Botm->currentWidget() == Tab_Business)
        LoadBusinessContacts(LV_Business, m_editor->RecordId, m_editor->ModuleNo);
}

void SalesBillTabs::SpeedButton2Click()
{
    openBusinessContact(0);
}

void SalesBillTabs::LV_BusinessDblClick(const QTreeWidgetItem *item)
{
    openBusinessContact(item ? item->data(0, Qt::UserRole).toInt() : 0);
}
