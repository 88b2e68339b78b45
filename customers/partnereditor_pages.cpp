// The pages and tools of the partner editor: contacts and the main contact,
// the contact panel, business contacts, quote lines, sharing, web and mail.
#include "partnereditor.h"

#include "customermodules.h"
#include "partneractivity.h"
#include "partnercontacts.h"
#include "partnerstore.h"
#include "contacteditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <dialogs.h>
#include <formlauncher.h>
#include <session.h>
#include <shellopener.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <recordopener.h>
#include <rights.h>
#include <rightsstring.h>
#include <moduledispatcher.h>
#include <attachments.h>
#include <itemroles.h>
#include <customtitles.h>
#include <windowopeners.h>

namespace {
// Shows activity rows in a list. The old rows go first, so an empty result leaves an empty list.
void fillList(QTreeWidget *list, const QList<PartnerActivity::Row> &rows)
{
    list->clear();
    for (const PartnerActivity::Row &r : rows) {
        // Giving the list as parent appends the item and hands its ownership to the list.
        auto *item = new QTreeWidgetItem(list, r.cells);
        // The record id travels with the row, out of sight, so that a row can be traced back to
        // its record.
        item->setData(0, ItemRoles::Data, r.id);
    }
}

bool pageGranted(const QString &rights, int position)
{
    return Rights::check(rights, position, false);
}
} // namespace

// Loads what a page needs when it is turned to. Pages are recognized by object name, so tabs may
// be reordered, but renaming a page's object would silently stop its loading.
void PartnerEditor::PgeCol_CustomerChange(int index)
{
    QWidget *page = PgeCol_Customer->widget(index);
    // An index out of range, such as -1 when no tab is current, gives a null page.
    if (!page)
        return;
    if (page->objectName() == QLatin1String("Tab_Custom")) {
        static const char *const applied = "titlesApplied";
        // The flag lives on the page as a dynamic property. Before it is set, property() returns
        // an invalid variant, which reads as false, so the titles are applied exactly on the first
        // visit.
        if (!page->property(applied).toBool()) {
            CustomTitles::apply(ModuleNo, this, 1);
            page->setProperty(applied, true);
        }
    } else if (page->objectName() == QLatin1String("Tab_Contacts")) {
        WaitCursor wait;
        LoadContactList();
    }
}

// Business contacts are read again on each visit, whereas quote lines and attachments are read
// only while their list is empty. A partner without quotes is therefore queried on each visit, and
// a filled quote list stays until something reloads it.
void PartnerEditor::Pctrl_BottomChange(int index)
{
    QWidget *page = Pctrl_Bottom->widget(index);
    if (!page)
        return;
    const QString name = page->objectName();
    if (name == QLatin1String("Tab_Business"))
        LoadBusinessContacts();
    else if (name == QLatin1String("Tab_Quotes") && LV_SaleChance->topLevelItemCount() == 0)
        LoadRecentQuoteLines();
    else if (name == QLatin1String("Pnl_Att") && lvAtt && lvAtt->topLevelItemCount() == 0)
        Attachments::list(lvAtt, ModuleNo, RecordId, AttachList::Plain);
}

void PartnerEditor::LoadContactList()
{
    // Cleared before the id is tested, so an unsaved partner shows an empty list and not
    // leftovers.
    LV_LMList->clear();
    if (RecordId <= 0)
        return;
    const auto contacts =
        PartnerContacts::list(kind(), RecordId, nullptr, QStringLiteral("访问数据出现错误-提取客户单位联系人20100428-01！"));
    for (const PartnerContacts::Contact &c : contacts) {
        // Columns 0 to 8 are name, sex, dept, duty, mobile, tel, fax, icq and mail. LV_LMListClick
        // depends on these numbers, so change both together.
        auto *item = new QTreeWidgetItem(LV_LMList, {c.name, c.sex, c.dept, c.duty, c.mobile, c.tel, c.fax, c.icq, c.mail});
        // Editing, deleting and clicking a row take the contact id from here.
        item->setData(0, ItemRoles::Data, c.id);
    }
}

// Rebuilds the choices for the main contact without changing the text shown. With "A" shown and
// contacts B and C, the box ends up with A, B, C and A selected.
void PartnerEditor::LoadContactNames()
{
    // Must be read before clear(), which would lose it.
    const QString text = CBB_sMainlm->currentText();
    const auto contacts = PartnerContacts::list(kind(), RecordId);
    // Clearing and filling move the current index; blocked signals keep handlers from taking that
    // for a choice by the user.
    CBB_sMainlm->blockSignals(true);
    CBB_sMainlm->clear();
    // Contacts that share a name give a single entry, since the box works by name and not by id.
    for (const PartnerContacts::Contact &c : contacts)
        if (CBB_sMainlm->findText(c.name) < 0)
            CBB_sMainlm->addItem(c.name);
    // Without contacts there is nothing to pick, so the box becomes editable and a name can be
    // typed.
    if (CBB_sMainlm->count() == 0) {
        CBB_sMainlm->setEditable(true);
        CBB_sMainlm->setEditText(text);
    } else {
        // A stored main contact that names none of the contacts stays.
        if (!text.trimmed().isEmpty() && CBB_sMainlm->findText(text) < 0)
            CBB_sMainlm->insertItem(0, text);
        CBB_sMainlm->setEditable(false);
        // An empty text normally matches no entry; findText() then returns -1 and the box shows no
        // selection rather than the first contact.
        CBB_sMainlm->setCurrentIndex(CBB_sMainlm->findText(text));
    }
    CBB_sMainlm->blockSignals(false);
}

// Sets the id together with the fields, so that a later save writes to the contact whose data is
// on screen. It does not touch the main contact box.
void PartnerEditor::fillPanel(int id, const QString &name, const QString &dept, const QString &duty,
                                 const QString &tel, const QString &fax, const QString &mobile, const QString &icq,
                                 const QString &mail)
{
    ShownContactId = id;
    Lbl_LmName->setText(name);
    // Department and duty go in as edit text, so values that are missing from the pick lists are
    // shown too.
    Cbb_LMsDept->setEditText(dept);
    Cbb_LMsDuty->setEditText(duty);
    Edt_LMsTel->setText(tel);
    Edt_sLMFax->setText(fax);
    Edt_LMsMobel->setText(mobile);
    Edt_LMsICQ->setText(icq);
    Edt_LMsMail->setText(mail);
}

// Reads a stored contact into the panel and also selects its name in the main contact box. That
// selection is on screen only; storing it takes SBtn_SetMainLmClick or a save of the partner.
bool PartnerEditor::LoadContactDetails(bool byId, int id, const QString &name)
{
    const auto c = byId ? PartnerContacts::byId(kind(), id) : PartnerContacts::byName(kind(), RecordId, name);
    if (!c)
        return false;
    fillPanel(c->id, c->name, c->dept, c->duty, c->tel, c->fax, c->mobile, c->icq, c->mail);
    CBB_sMainlm->blockSignals(true);
    // An editable box takes the text directly. A fixed one can only show an entry it has, so a
    // missing name is added before it is selected.
    if (CBB_sMainlm->isEditable()) {
        CBB_sMainlm->setEditText(c->name);
    } else {
        if (CBB_sMainlm->findText(c->name) < 0)
            CBB_sMainlm->addItem(c->name);
        CBB_sMainlm->setCurrentIndex(CBB_sMainlm->findText(c->name));
    }
    CBB_sMainlm->blockSignals(false);
    return true;
}

// The panel shows neither id nor sex, so the result carries neither; UpdateContact adds the id
// itself.
PartnerContacts::Contact PartnerEditor::panelContact() const
{
    PartnerContacts::Contact c;
    c.name = Lbl_LmName->text();
    c.dept = Cbb_LMsDept->currentText();
    c.duty = Cbb_LMsDuty->currentText();
    c.tel = Edt_LMsTel->text();
    c.fax = Edt_sLMFax->text();
    c.mobile = Edt_LMsMobel->text();
    c.icq = Edt_LMsICQ->text();
    c.mail = Edt_LMsMail->text();
    return c;
}

bool PartnerEditor::UpdateContact(int id)
{
    PartnerContacts::Contact c = panelContact();
    c.id = id;
    if (!PartnerContacts::update(kind(), c)) {
        // Told, a deliberate departure from failing silently: the user
        // would take the contact for saved.
        Dialogs::error(QStringLiteral("保存联系人信息出错！"));
        return false;
    }
    // Matters when the contact was found by name: from now on the panel is tied to its id and the
    // next save needs no lookup.
    ShownContactId = id;
    return true;
}

bool PartnerEditor::requireSavedPartner(const QString &text)
{
    if (RecordId > 0)
        return true;
    Dialogs::info(text);
    return false;
}

// Runs the contact editor modally and takes over its result. Callers make sure that the partner is
// saved before they ask for a new contact, because ParentId comes from RecordId.
void PartnerEditor::OpenContactEditor(int contactId)
{
    const PartnerKind &k = kind();
    auto *e = new ContactEditor(this);
    e->ModuleNo = k.contactModule;
    e->TableName = k.contactTable;
    e->Caption = k.contactCaption;
    e->RecordId = contactId;
    e->RightsText = QString::fromLatin1(CustomerModules::AllRights);
    e->SortTypeNo = k.sortType;
    // Only a new contact gets the partner's category, company name and parent link; an existing
    // one is opened by its id without these presets.
    if (contactId <= 0) {
        const QString item = Cbb_sSortName->currentText();
        e->PresetCategory = item;
        e->fixCategory(item, Lbl_sSortNo->text());
        e->Edt_sCompany->setText(Edt_sName->text().trimmed());
        e->ParentModuleNo = k.module;
        e->ParentId = RecordId;
    }
    e->rolesApplied();
    // The editor is a child of this window and can be destroyed while the modal loop runs. The
    // pointer then turns null, and the method leaves without touching the editor or this window.
    QPointer<ContactEditor> guard(e);
    FormLauncher::runModal(e);
    if (!guard)
        return;
    // Result and id are copied before the editor is deleted. For a new contact the id is useful
    // only now, since it was opened with zero or less.
    const bool saved = e->SavedResult == Saved;
    const int id = e->RecordId;
    delete e;
    afterContactEdit(id, saved);
}

void PartnerEditor::afterContactEdit(int contactId, bool saved)
{
    // A cancelled edit leaves panel and main contact box alone. A saved one becomes the shown
    // contact, and the names are rebuilt first because the edit may have changed one.
    if (saved && contactId > 0) {
        ShownContactId = contactId;
        LoadContactNames();
        LoadContactDetails(true, contactId, QString());
    }
    // Reread only while the page is visible; otherwise PgeCol_CustomerChange does it on the next
    // visit.
    if (PgeCol_Customer->currentWidget() && PgeCol_Customer->currentWidget()->objectName() == QLatin1String("Tab_Contacts"))
        LoadContactList();
}

void PartnerEditor::Sbtn_NewLmClick()
{
    if (!pageGranted(RightsText, RightsString::New))
        return;
    if (!requireSavedPartner(QStringLiteral("请先保存单位信息")))
        return;
    OpenContactEditor(0);
}

void PartnerEditor::Sbtn_EditLmClick()
{
    if (!pageGranted(RightsText, RightsString::Edit))
        return;
    if (!requireSavedPartner(QStringLiteral("请先保存单位信息")))
        return;
    QTreeWidgetItem *item = LV_LMList->currentItem();
    OpenContactEditor(item ? item->data(0, ItemRoles::Data).toInt() : 0);
}

// Deletes the chosen contact, then brings the list, the main contact box and the panel in line
// with what is stored.
void PartnerEditor::Sbtn_DeletLmClick()
{
    if (!pageGranted(RightsText, RightsString::Delete))
        return;
    QTreeWidgetItem *item = LV_LMList->currentItem();
    if (!item) {
        Dialogs::info(QStringLiteral("请先选择要删除的联系人"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您确定要删除此联系人？是[Yes],否[No]"), QStringLiteral("提示"), true))
        return;
    // Kept in a local because the item is deleted below while the id is still needed to check the
    // panel.
    const int id = item->data(0, ItemRoles::Data).toInt();
    if (!PartnerContacts::remove(kind(), RecordId, id)) {
        Dialogs::error(QStringLiteral("删除联系人失败错误-20100428-003！"));
        return;
    }
    // Deleting an item also takes it out of its list, so no reload is needed.
    delete item;
    // A deleted main contact leaves the partner without one.
    const QString main = CBB_sMainlm->currentText();
    // This keeps the current text even if it names the deleted contact, which is why the stored
    // value is consulted next.
    LoadContactNames();
    // Unread, the main contact stays as shown rather than be saved away.
    const std::optional<QString> stored = PartnerStore::storedMainContact(kind(), RecordId);
    // Three outcomes: no value means the read failed and the box stays, a name means the partner
    // still has a main contact, and an empty string means that it has none, so the box is emptied.
    if (stored && stored->isEmpty() && !main.isEmpty()) {
        // Edit text can be set only on an editable box, so this has to come before setEditText().
        CBB_sMainlm->setEditable(true);
        CBB_sMainlm->setCurrentIndex(-1);
        CBB_sMainlm->setEditText(QString());
        // The stored value is already empty, so the emptied box must not count as an unsaved edit.
        m_clean.insert(QStringLiteral("sMainlm"), QString());
    }
    // A panel that still held the deleted id would later save to a missing contact. The id -1 and
    // the placeholder name turn the save button into a no-op.
    if (ShownContactId == id)
        fillPanel(-1, QStringLiteral("联系人姓名"), QString(), QString(), QString(), QString(), QString(), QString(),
                  QString());
}

// Shows the clicked contact from the cells already loaded, without a query. Unlike
// LoadContactDetails it leaves the main contact box as it is.
void PartnerEditor::LV_LMListClick()
{
    QTreeWidgetItem *item = LV_LMList->currentItem();
    if (!item)
        return;
    Pctrl_Bottom->setCurrentIndex(0);
    // Cells are picked in fillPanel's order: tel is column 5, fax 6 and mobile 4, and column 1,
    // the sex, is skipped because the panel has no field for it.
    fillPanel(item->data(0, ItemRoles::Data).toInt(), item->text(0), item->text(2), item->text(3), item->text(5),
              item->text(6), item->text(4), item->text(7), item->text(8));
}

// Stores the main contact at once, apart from the save of the whole record. This needs a saved
// partner and a stored contact in the panel.
void PartnerEditor::SBtn_SetMainLmClick()
{
    const QString name = CBB_sMainlm->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (!requireSavedPartner(QStringLiteral("请先录入并保存单位信息！")))
        return;
    if (ShownContactId > 0) {
        if (!PartnerContacts::setMain(kind(), RecordId, name)) {
            Dialogs::error(QStringLiteral("保存设置主联系人出错20100427-003！"));
            return;
        }
        // The name is in the database already, so the baseline follows; otherwise closing the
        // window could report an edit that has been stored.
        m_clean.insert(QStringLiteral("sMainlm"), CBB_sMainlm->currentText());
        Dialogs::info(QStringLiteral("已将[") + name + QStringLiteral("]设置为主联系人！"));
        return;
    }
    // With no stored contact in the panel, the contact save is started instead. This branch does
    // not call setMain itself.
    Dialogs::info(QStringLiteral("请先保存联系人信息！"));
    SBtn_SavelMClick();
}

void PartnerEditor::SBtn_FindGetLmInfoClick()
{
    const QString main = CBB_sMainlm->currentText().trimmed();
    // The lookup does the work as a side effect: when the name is found, the panel has been filled
    // and nothing is left to do.
    if (main.isEmpty() || LoadContactDetails(false, 0, main))
        return;
    // The panel's texts remain, but they no longer stand for a stored contact, so a later save
    // searches by name again.
    ShownContactId = -1;
    if (!Dialogs::confirm(QStringLiteral("[") + Edt_sName->text() + QStringLiteral("]没有联系人[") + main
                          + QStringLiteral("]的信息,新建？是[Yes],否[No]")))
        return;
    if (requireSavedPartner(QStringLiteral("请先录入并保存单位信息！")))
        OpenContactEditor(0);
}

void PartnerEditor::SBtn_FindEditLmInfoClick()
{
    if (!pageGranted(RightsText, RightsString::Edit))
        return;
    if (!requireSavedPartner(QStringLiteral("请先录入并保存单位信息！")))
        return;
    // Without a shown contact the id becomes 0, which opens the editor for a new one.
    OpenContactEditor(ShownContactId > 0 ? ShownContactId : 0);
}

// Saves the panel in one of three ways: a known id is updated directly, an unknown one is looked
// up by name and updated if found, and otherwise the contact editor opens with the typed values,
// after a question.
void PartnerEditor::SBtn_SavelMClick()
{
    const QString label = Lbl_LmName->text();
    // The placeholder name means that the panel is empty, so there is nothing to save.
    if (label == QStringLiteral("联系人姓名"))
        return;
    if (!requireSavedPartner(QStringLiteral("请先录入并保存单位信息！")))
        return;
    if (ShownContactId <= 0) {
        // Looking the name up first keeps a second contact of the same name from being created
        // when the panel has merely lost its id.
        const auto stored = PartnerContacts::byName(kind(), RecordId, label);
        if (!stored) {
            if (!Dialogs::confirm(QStringLiteral("[") + Edt_sName->text() + QStringLiteral("]没有联系人[") + label
                                  + QStringLiteral("]的信息,新建？是[Yes],否[No]")))
                return;
            const PartnerKind &k = kind();
            auto *e = new ContactEditor(this);
            e->ModuleNo = k.contactModule;
            e->TableName = k.contactTable;
            e->Caption = k.contactCaption;
            e->SortTypeNo = k.sortType;
            e->RecordId = -1;
            // This editor's own rights text is handed on here, while OpenContactEditor passes
            // AllRights.
            e->RightsText = RightsText;
            e->PresetCategory = Cbb_sSortName->currentText();
            e->ParentModuleNo = k.module;
            e->ParentId = RecordId;
            e->fixCategory(Cbb_sSortName->currentText(), Lbl_sSortNo->text());
            e->Edt_sCompany->setText(Edt_sName->text().trimmed());
            PartnerContacts::Contact typed = panelContact();
            // The name comes from the main contact box, the other values from the panel.
            typed.name = CBB_sMainlm->currentText().trimmed();
            e->prefill(typed);
            e->rolesApplied();
            QPointer<ContactEditor> guard(e);
            FormLauncher::runModal(e);
            if (guard) {
                const bool saved = e->SavedResult == Saved;
                const int id = e->RecordId;
                delete e;
                if (saved && id > 0) {
                    // Set before the reload, so the panel is tied to the new contact even if
                    // reading it back fails.
                    ShownContactId = id;
                    LoadContactDetails(true, id, QString());
                }
            }
        } else {
            // What the user typed into the panel is what is written.
            if (pageGranted(RightsText, RightsString::Edit))
                UpdateContact(stored->id);
        }
    } else if (pageGranted(RightsText, RightsString::Edit)) {
        UpdateContact(ShownContactId);
    }
    if (PgeCol_Customer->currentWidget() && PgeCol_Customer->currentWidget()->objectName() == QLatin1String("Tab_Contacts"))
        LoadContactList();
}

void PartnerEditor::LoadBusinessContacts()
{
    if (RecordId <= 0) {
        LV_Business->clear();
        return;
    }
    // Tells a failed read from a partner without business contacts. After a failure the label
    // keeps its old text instead of announcing a count of zero.
    bool ok = true;
    const auto rows = PartnerActivity::businessContacts(kind(), RecordId, &ok);
    fillList(LV_Business, rows);
    if (ok)
        Lbl_Business->setText(PartnerActivity::businessLabel(rows.size()));
}

void PartnerEditor::LoadRecentQuoteLines()
{
    if (RecordId <= 0)
        return;
    bool more = false;
    bool ok = true;
    // At most six lines are asked for; the label gets both the number of rows and the more flag,
    // so it can show that the list is not complete.
    const auto rows = PartnerActivity::recentQuoteLines(kind(), RecordId, 6, &more, &ok);
    fillList(LV_SaleChance, rows);
    if (ok)
        Lbl_Quote->setText(PartnerActivity::quoteLabel(rows.size(), more));
}

void PartnerEditor::Sbtn_ShareCustClick()
{
    Edt_sResponPeople->setText(QStringLiteral("团队共享"));
}

// The address is copied before the window closes. The method goes on after reject() returns,
// opening the navigation home first and then the page in it.
void PartnerEditor::Edt_sWebDblClick()
{
    const QString web = Edt_sWeb->text().trimmed();
    if (web.isEmpty()) {
        Dialogs::info(QStringLiteral("请录入网址！"));
        Edt_sWeb->setFocus();
        return;
    }
    reject();
    ModuleDispatcher().open({.ParentId = 0,
                             .UserId = session().LoginUserId,
                             .UserName = session().CurrentUserName,
                             .ModuleNo = Module::NavigationHome});
    WindowOpeners::showModuleGroupHelp(web, 1);
}

// Hands a prepared message to the system's mail program. Both mail fields use it, and the greeting
// names the main contact even when the address comes from the contact panel.
void PartnerEditor::openMail(const QString &address)
{
    if (address.trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请录入邮件地址！"));
        return;
    }
    QUrl url(QStringLiteral("mailto:") + address.trimmed());
    // The plain & separates subject and body. setQuery() encodes characters that a URL cannot
    // hold, so the Chinese text can be given as it is.
    url.setQuery(QStringLiteral("Subject=") + CBB_sMainlm->currentText() + QStringLiteral(",您好！&body=致礼！\r")
                 + session().CurrentUserName);
    ShellOpener::open(url);
}

void PartnerEditor::Edt_sEmailDblClick()
{
    // Only places the cursor; openMail tests the address again and shows the message.
    if (Edt_sEmail->text().trimmed().isEmpty())
        Edt_sEmail->setFocus();
    openMail(Edt_sEmail->text());
}

void PartnerEditor::Lbl_11Click()
{
    if (Edt_LMsMail->text().trimmed().isEmpty())
        Edt_LMsMail->setFocus();
    openMail(Edt_LMsMail->text());
}

// Opens a business contact or quote for this partner and then refreshes the matching list if its
// page is showing.
void PartnerEditor::openSalesEditor(int moduleNo, const char *entryButton, int recordId)
{
    const Session &s = session();
    // An unsaved partner's negative id is passed as 0. The module itself serves as the fallback
    // when entryModule finds no other for the button.
    RecordOpener::open(RecordId > 0 ? RecordId : 0, moduleNo, entryModule(entryButton, moduleNo), recordId, QString(),
                       QString::fromLatin1(CustomerModules::AllRights), ModuleNo);
    QWidget *page = Pctrl_Bottom->currentWidget();
    if (moduleNo == Module::BusinessContact && page && page->objectName() == QLatin1String("Tab_Business"))
        LoadBusinessContacts();
    // An explicit reload is needed because Pctrl_BottomChange leaves a filled quote list alone.
    if (moduleNo == Module::Quote && page && page->objectName() == QLatin1String("Tab_Quotes"))
        LoadRecentQuoteLines();
}
