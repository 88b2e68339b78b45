/*
 * Edits one contact of a customer, dealer or supplier in a single form; rolesApplied() takes the
 * table, the number module and the parent link from kind(). A new contact gets its first values
 * from a draft given to prefill() and from the partner's own record, which LoadParentInfo() reads
 * at the first showing. prefill() and fixCategory() only leave their data for afterNewRecord(), so
 * they have to be called before the new record is begun. The photo is an attachment and needs a
 * stored contact, so a double click on its place saves a new contact first.
 */
#include "contacteditor.h"

#include "customermodules.h"
#include "partnerstore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <shellopener.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <rights.h>
#include <rightsstring.h>
#include <attachments.h>
#include <itemroles.h>

namespace {
QLineEdit *lineEdit(QWidget *parent)
{
    return new QLineEdit(parent);
}

// The user may type a value that is not listed. NoInsert keeps such text out of the list when
// Enter is pressed.
QComboBox *comboBox(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

bool granted(const QString &rights, int position)
{
    return Rights::check(rights, position, false);
}
} // namespace

ContactEditor::ContactEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcustlm"), Module::CustomerContact, parent)
{
    setObjectName(QStringLiteral("FmEditLm"));
    setWindowTitle(QStringLiteral("编辑联系人"));
    Sbtn_Print->hide();
    setKeepGivenCategories(true);
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);

    Edt_sReserve1 = lineEdit(Pnl_Topc);
    Edt_sReserve1->setObjectName(QStringLiteral("Edt_sReserve1"));
    Edt_sReserve1->setReadOnly(true);
    Edt_sReserve1->setMaximumWidth(120);
    Sbtn_sUser = dotsButton(QStringLiteral("Sbtn_sUser"));
    Sbtn_sUser->setParent(Pnl_Topc);
    // The cast checks nothing, so Pnl_Topc must carry a QHBoxLayout.
    auto *top = static_cast<QHBoxLayout *>(Pnl_Topc->layout());
    top->addWidget(new QLabel(QStringLiteral("业务员："), Pnl_Topc));
    top->addWidget(Edt_sReserve1);
    top->addWidget(Sbtn_sUser);
    // Never meant to be seen on the form: it is the widget behind the dDate column, which is bound
    // below to start with today's date.
    DTP_dDate = new OptionalDateEdit(this);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->hide();

    auto *row = new QHBoxLayout;
    body()->addLayout(row, 1);
    row->addWidget(Pnl_Print, 1);
    Img_male = new QLabel(this);
    Img_male->setObjectName(QStringLiteral("Img_male"));
    Img_male->setFixedSize(120, 150);
    Img_male->setFrameShape(QFrame::Box);
    Img_male->setAlignment(Qt::AlignCenter);
    Img_male->setText(QStringLiteral("照片"));
    Img_male->setToolTip(QStringLiteral("双击鼠标添加照片"));
    // A QLabel has no signal for a double click, so eventFilter() catches it.
    Img_male->installEventFilter(this);
    auto *side = new QVBoxLayout;
    side->addWidget(Img_male);
    side->addStretch(1);
    row->addLayout(side);

    QWidget *panel = Pnl_Print;
    Edt_sName = lineEdit(panel);
    Cbb_sSex = new QComboBox(panel);
    Cbb_sSex->setObjectName(QStringLiteral("Cbb_sSex"));
    Cbb_sSex->addItems({QString(), QStringLiteral("女"), QStringLiteral("男")});
    // Name and sex share one cell. placeField() gets the cell and names that, so the two widgets
    // inside are given their object names by hand.
    auto *nameCell = new QWidget(panel);
    auto *nameRow = new QHBoxLayout(nameCell);
    nameRow->setContentsMargins(0, 0, 0, 0);
    Edt_sName->setObjectName(QStringLiteral("Edt_sName"));
    nameRow->addWidget(Edt_sName, 1);
    nameRow->addWidget(Cbb_sSex);
    Edt_sNo->setParent(panel);
    Cbb_sSortName->setParent(panel);
    Sbtn_sSortName->setParent(panel);
    Sbtn_sSortName->setText(QStringLiteral("选择类别"));
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("No."), 0, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 0, 1, 1, Sbtn_sSortName);
    placeField(nameCell, QStringLiteral("Pnl_sName"), QStringLiteral("姓名："), 1, 0);
    Edt_sCompany = lineEdit(panel);
    Sbtn_sCompany = dotsButton(QStringLiteral("Sbtn_sCompany"));
    placeField(Edt_sCompany, QStringLiteral("Edt_sCompany"), QStringLiteral("单位："), 1, 1, 1, Sbtn_sCompany);
    Cbb_sDept = comboBox(panel);
    QToolButton *deptDots = dotsButton(QStringLiteral("Sbtn_sDept"));
    placeField(Cbb_sDept, QStringLiteral("Cbb_sDept"), QStringLiteral("部门："), 2, 0, 1, deptDots);
    Cbb_sDuty = comboBox(panel);
    QToolButton *dutyDots = dotsButton(QStringLiteral("Sbtn_sDuty"));
    placeField(Cbb_sDuty, QStringLiteral("Cbb_sDuty"), QStringLiteral("职务："), 2, 1, 1, dutyDots);
    Edt_sTel = lineEdit(panel);
    placeField(Edt_sTel, QStringLiteral("Edt_sTel"), QStringLiteral("办公电话："), 3, 0);
    Edt_sPhone = lineEdit(panel);
    placeField(Edt_sPhone, QStringLiteral("Edt_sPhone"), QStringLiteral("分机："), 3, 1);
    Edt_sFax = lineEdit(panel);
    placeField(Edt_sFax, QStringLiteral("Edt_sFax"), QStringLiteral("传真："), 4, 0);
    Edt_sMobel = lineEdit(panel);
    placeField(Edt_sMobel, QStringLiteral("Edt_sMobel"), QStringLiteral("手机："), 4, 1);
    Edt_sMail = lineEdit(panel);
    placeField(Edt_sMail, QStringLiteral("Edt_sMail"), QStringLiteral("电子邮件:"), 5, 0);
    Edt_sHome = lineEdit(panel);
    placeField(Edt_sHome, QStringLiteral("Edt_sHome"), QStringLiteral("住宅电话："), 5, 1);
    Edt_sICQ = lineEdit(panel);
    placeField(Edt_sICQ, QStringLiteral("Edt_sICQ"), QStringLiteral("QQ："), 6, 0);
    Edt_sCode = lineEdit(panel);
    placeField(Edt_sCode, QStringLiteral("Edt_sCode"), QStringLiteral("邮政编码："), 6, 1);
    Edt_sAddr1 = lineEdit(panel);
    placeField(Edt_sAddr1, QStringLiteral("Edt_sAddr1"), QStringLiteral("家庭地址："), 7, 0, 2);
    DTP_dtBirth = new OptionalDateEdit(panel);
    placeField(DTP_dtBirth, QStringLiteral("DTP_dtBirth"), QStringLiteral("生日："), 8, 0);
    DTP_dMedate = new OptionalDateEdit(panel);
    placeField(DTP_dMedate, QStringLiteral("DTP_dMedate"), QStringLiteral("纪念日："), 8, 1);
    Cbb_sBlood = comboBox(panel);
    QToolButton *bloodDots = dotsButton(QStringLiteral("Sbtn_sBlood"));
    placeField(Cbb_sBlood, QStringLiteral("Cbb_sBlood"), QStringLiteral("血型："), 9, 0, 1, bloodDots);
    Mem_sMemo = new QPlainTextEdit(panel);
    placeField(Mem_sMemo, QStringLiteral("Mem_sMemo"), QStringLiteral("备注："), 10, 0, 2);
    // The mail field's caption is itself the command that writes to the contact.
    Lbl_11 = panel->findChild<QLabel *>(QStringLiteral("Lbl_sMail"));
    // The search for "Lbl_sMail" must come after the mail field is placed and before this
    // renaming. The label has to exist under that name, as findChild() returns null otherwise.
    Lbl_11->setObjectName(QStringLiteral("Lbl_11"));
    Lbl_11->setStyleSheet(QStringLiteral("color:#0000c0;text-decoration:underline;"));
    Lbl_11->setCursor(Qt::PointingHandCursor);
    Lbl_11->installEventFilter(this);
    body()->addWidget(attachmentPanel());
    attachmentPanel()->hide();

    lookup(Cbb_sDept, CustomerModules::ContactDept, deptDots);
    lookup(Cbb_sDuty, CustomerModules::ContactDuty, dutyDots);
    lookup(Cbb_sBlood, CustomerModules::BloodGroup, bloodDots);
    userPicker(Sbtn_sUser, Edt_sReserve1, 1);

    field(QStringLiteral("sName"), Edt_sName).title(QStringLiteral("姓名"));
    field(QStringLiteral("sSex"), Cbb_sSex);
    field(QStringLiteral("sMobel"), Edt_sMobel);
    field(QStringLiteral("sPhone"), Edt_sPhone);
    field(QStringLiteral("sFax"), Edt_sFax);
    field(QStringLiteral("sHome"), Edt_sHome);
    field(QStringLiteral("sTel"), Edt_sTel);
    field(QStringLiteral("sBlood"), Cbb_sBlood);
    field(QStringLiteral("sMail"), Edt_sMail);
    field(QStringLiteral("sICQ"), Edt_sICQ);
    field(QStringLiteral("sDept"), Cbb_sDept);
    field(QStringLiteral("sDuty"), Cbb_sDuty);
    field(QStringLiteral("sCode"), Edt_sCode);
    field(QStringLiteral("sAddr1"), Edt_sAddr1);
    field(QStringLiteral("dtBirth"), DTP_dtBirth).title(QStringLiteral("生日"));
    field(QStringLiteral("dMedate"), DTP_dMedate).title(QStringLiteral("纪念日"));
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Mem_sMemo);
    field(QStringLiteral("sCompany"), Edt_sCompany);
    field(QStringLiteral("sReserve1"), Edt_sReserve1).currentUser();

    // Hands the present company and parent id to the picker and leaves the judgement of the answer
    // to companyPicked(), a cancelled pick included.
    connect(Sbtn_sCompany, &QToolButton::clicked, this, [this] {
        const PartnerKind &k = kind();
        const Picked p = pickRecord({.moduleNo = k.module,
                                     .titles = QStringLiteral("单位名称,编号"),
                                     .fields = QStringLiteral("sName,sNo"),
                                     .widths = QStringLiteral("218,140")},
                                    0, {Edt_sCompany->text(), parentId(k.module)});
        companyPicked(p.moduleNo, p.names, p.id);
    });
    // "新增" keeps the partner the contact was opened for.
    disconnect(SBtn_New, nullptr, nullptr, nullptr);
    // The button has lost its former slots, so this one must call newClicked() itself.
    // NamePrefilled is cleared before that, or an afterNewRecord() in its course would put the old
    // draft into the next contact. The parent is set last, so that it stands whatever newClicked()
    // did to it.
    connect(SBtn_New, &QToolButton::clicked, this, [this] {
        NamePrefilled = false;
        newClicked();
        if (m_openedParent > 0)
            setParentId(kind().module, m_openedParent);
    });
    resize(620, 520);
}

// Sets the table, number module and parent link before the base class does its part, so that part
// already meets the right ones. A SortTypeNo above 0 that is already there wins over the one of
// the partner kind. An invalid kind leaves the settings of the constructor in place.
void ContactEditor::rolesApplied()
{
    const PartnerKind &k = kind();
    if (k.valid()) {
        store().setTable(k.contactTable);
        setNumberModule(k.contactModule);
        parentLink(k.module);
        if (SortTypeNo <= 0)
            SortTypeNo = k.sortType;
    }
    RecordEditor::rolesApplied();
    // Remembers the partner the form was opened for; "新增" returns to it even after companyPicked()
    // has linked the contact to another.
    if (k.valid() && ParentModuleNo == k.module && ParentId > 0)
        m_openedParent = ParentId;
    setWindowTitle(QStringLiteral("编辑[") + (Caption.isEmpty() ? k.contactCaption : Caption) + QLatin1Char(']'));
}

// Replaces the category list by one entry at most. With an item the count is 1 and index 0 becomes
// current; with a blank one the count is 0, the index is -1, and afterNewRecord() supplies an
// entry. An empty code becomes "0001".
void ContactEditor::fixCategory(const QString &item, const QString &code)
{
    CategoryFixed = true;
    Cbb_sSortName->clear();
    if (!item.trimmed().isEmpty())
        Cbb_sSortName->addItem(item);
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->count() - 1);
    Lbl_sSortNo->setText(code.isEmpty() ? QStringLiteral("0001") : code);
}

// Shows nothing yet; afterNewRecord() puts the values into the widgets.
void ContactEditor::prefill(const PartnerContacts::Contact &c)
{
    NamePrefilled = true;
    m_prefill = c;
}

// Does its work at the first showing only. A window is also shown again after being hidden, and
// loading the partner's data then would overwrite what the user has entered. The flag is set ahead
// of the base class call, and afterNewRecord() reads it too.
void ContactEditor::showEvent(QShowEvent *event)
{
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    RecordEditor::showEvent(event);
    if (!first)
        return;
    if (RecordId > 0) {
        showPhoto();
        return;
    }
    // Each kind with a parent id is loaded in this order, so with more than one the last would
    // stand.
    for (const PartnerKind *k : {&PartnerKind::of(Module::Customer), &PartnerKind::of(Module::Dealer),
                                 &PartnerKind::of(Module::Supplier)})
        if (parentId(k->module) > 0)
            LoadParentInfo(parentId(k->module), k->module);
}

void ContactEditor::afterNewRecord()
{
    // An id of 0 or less means "not stored yet" to showEvent(), showPhoto() and
    // Img_maleDblClick().
    RecordId = -1;
    if (NamePrefilled) {
        // Handed over by the partner editor: its values stand.
        const PartnerContacts::Contact &p = m_prefill;
        Edt_sName->setText(p.name);
        Cbb_sDept->setEditText(p.dept);
        Cbb_sDuty->setEditText(p.duty);
        Edt_sTel->setText(p.tel);
        Edt_sFax->setText(p.fax);
        Edt_sMobel->setText(p.mobile);
        Edt_sICQ->setText(p.icq);
        Edt_sMail->setText(p.mail);
    }
    Sbtn_sSortName->setEnabled(!CategoryFixed);
    if (CategoryFixed) {
        // Steps in only when fixCategory() left the combo without an entry; a category given there
        // stays.
        if (Cbb_sSortName->currentText().trimmed().isEmpty() && Cbb_sSortName->count() == 0) {
            Cbb_sSortName->addItem(PresetCategory.trimmed().isEmpty() ? QStringLiteral("0001|所有客户") : PresetCategory);
            Cbb_sSortName->setCurrentIndex(0);
            Lbl_sSortNo->setText(QStringLiteral("0001"));
        }
    } else if (!m_shownOnce || parentId(kind().module) <= 0) {
        // Emptied before the first showing, where LoadParentInfo() fills it if there is a partner,
        // and later only when no partner is linked. A further contact of the same partner so keeps
        // the company name.
        Edt_sCompany->clear();
    }
    Img_male->setPixmap(QPixmap());
    Img_male->setText(QStringLiteral("照片"));
}

// Copies the partner's name, telephone, fax and category into the form and overwrites what stands
// there, with empty values too. An unknown kind, an id of 0 or less and a partner without a row
// change nothing; a failed query is reported.
void ContactEditor::LoadParentInfo(int parentId, int parentModule)
{
    const PartnerKind &k = PartnerKind::of(parentModule);
    if (!k.valid() || parentId <= 0)
        return;
    const std::optional<RowSet> r = PartnerStore::contactDefaults(k, parentId);
    if (!r) {
        Dialogs::dbError();
        return;
    }
    if (r->isEmpty())
        return;
    Edt_sCompany->setText(r->text(0, QStringLiteral("sName")));
    // The partner's sPhone goes to the contact's office telephone. The contact's own sPhone is the
    // extension and is left alone.
    Edt_sTel->setText(r->text(0, QStringLiteral("sPhone")));
    Edt_sFax->setText(r->text(0, QStringLiteral("sFax")));
    const QString code = r->text(0, QStringLiteral("sSortNo"));
    // Entries read code, bar, name, as in "0001|所有客户". The entry is added only if it is missing,
    // so the second findText() finds it in either case.
    const QString item = code + QLatin1Char('|') + r->text(0, QStringLiteral("sSortName"));
    if (Cbb_sSortName->findText(item) < 0)
        Cbb_sSortName->addItem(item);
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(item));
    Lbl_sSortNo->setText(code);
}

// A customer's contact refuses a dealer and a dealer's contact refuses a customer, each with a
// message. Any other pick puts its name into the company field.
void ContactEditor::companyPicked(int pickedModule, const QString &name, int id)
{
    // A cancelled pick changes nothing.
    if (id < 1)
        return;
    const PartnerKind &k = kind();
    if (k.module == Module::Customer && pickedModule == Module::Dealer) {
        Dialogs::info(QStringLiteral("请选择客户单位"));
        return;
    }
    if (k.module == Module::Dealer && pickedModule == Module::Customer) {
        Dialogs::info(QStringLiteral("请选择经销商单位"));
        return;
    }
    Edt_sCompany->setText(name);
    // An id is valid only within its own module, so the link moves only for a pick of the same
    // kind; otherwise just the name shown changes.
    if (pickedModule == k.module)
        setParentId(k.module, id);
}

// Helps a loaded contact whose category is not current in the combo: the entry is put together
// from the code in Lbl_sSortNo and the stored name, added if missing, and chosen. The label must
// hold the code by then.
void ContactEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row);
    if (Cbb_sSortName->currentIndex() < 0) {
        const QString item = Lbl_sSortNo->text() + QLatin1Char('|') + row.value(QStringLiteral("sSortName")).toString();
        if (Cbb_sSortName->count() == 0 || Cbb_sSortName->findText(item) < 0)
            Cbb_sSortName->addItem(item);
        Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(item));
    }
}

// Acts only on a combo without entries. One that has entries but no choice is left to the caller.
// The result is true in every case, so checkBeforeCategory() can return it directly.
bool ContactEditor::ensureCategoryItem()
{
    if (Cbb_sSortName->count() == 0) {
        Cbb_sSortName->addItem(QStringLiteral("0001|所有客户"));
        Cbb_sSortName->setCurrentIndex(0);
        Lbl_sSortNo->setText(QStringLiteral("0001"));
    }
    return true;
}

bool ContactEditor::checkBeforeCategory()
{
    // The name is asked for before the category; a contact of a group
    // without categories takes the one every contact may have.
    if (Edt_sName->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入姓名"));
        Edt_sName->setFocus();
        return false;
    }
    return ensureCategoryItem();
}

void ContactEditor::beforeWrite(RecordSave &save)
{
    save.newNumber = numberFromId(Clock::today());
}

// The mail caption acts when the left button is released over it; whoever moves off the label
// before letting go sends nothing. Handled events end here with true, and so does a release of
// another button on the caption; the rest goes to the base class.
bool ContactEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Img_male && event->type() == QEvent::MouseButtonDblClick) {
        Img_maleDblClick();
        return true;
    }
    if (watched == Lbl_11 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && Lbl_11->rect().contains(mouse->position().toPoint()))
            Lbl_11Click();
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

// Replaces the photo in steps, each of which can end it: the name, the save of a new contact, the
// right to edit, the consent to drop the present photo, and the choice of a new one.
void ContactEditor::Img_maleDblClick()
{
    if (Edt_sName->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入姓名"));
        return;
    }
    if (RecordId <= 0) {
        // The photo belongs to a saved contact: save it first.
        if (!granted(RightsText, RightsString::New))
            return;
        // Entries without a choice are a question for the user; a combo without entries gets the
        // default from ensureCategoryItem() instead.
        if (Cbb_sSortName->count() > 0 && Cbb_sSortName->currentText().trimmed().isEmpty()) {
            Dialogs::info(QStringLiteral("请您先选择联系人类别"));
            return;
        }
        ensureCategoryItem();
        // This save is only a step towards the photo: it runs silently, and SavedResult gets its
        // former value back. The report mode and the result are restored before the outcome is
        // tested, so a failed save leaves them in order as well.
        const int before = SavedResult;
        setSaveReport(SaveReport::Silent);
        const bool saved = saveClicked();
        setSaveReport(SaveReport::Label);
        SavedResult = before;
        if (!saved)
            return;
    }
    // Asked for stored and new contacts alike; a new one has already passed the check for the
    // right to add.
    if (!granted(RightsText, RightsString::Edit))
        return;
    // Read afresh, because RecordId may just have come from the save above.
    Attachments::list(lvAtt, ModuleNo, RecordId, AttachList::Plain);
    if (lvAtt->topLevelItemCount() > 0) {
        if (!Dialogs::confirm(QStringLiteral("您确定要重新添加照片？(将清除现有照片)"), session().ProductTitle, true))
            return;
        // The first attachment is the one to replace, and it is also the one showPhoto() displays.
        lvAtt->setCurrentItem(lvAtt->topLevelItem(0));
        QString unused;
        Attachments::command(lvAtt, RecordId, ModuleNo, AttachCommand::DeleteUnasked, unused);
    }
    QString path;
    Attachments::command(lvAtt, RecordId, ModuleNo, AttachCommand::ChoosePhoto, path);
    // Fits the picture into the label of 120 by 150 without distortion: a photo of 600 by 600
    // becomes 120 by 120, one of 300 by 600 becomes 75 by 150. An empty path leaves the label as
    // it is.
    if (!path.trimmed().isEmpty())
        Img_male->setPixmap(QPixmap(path).scaled(Img_male->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Displays the first attachment as the photo. For a contact not stored, one without attachments or
// a fetch that fails, the label keeps what it shows.
void ContactEditor::showPhoto()
{
    if (RecordId <= 0)
        return;
    Attachments::list(lvAtt, ModuleNo, RecordId, AttachList::Plain);
    QTreeWidgetItem *first = lvAtt->topLevelItem(0);
    if (!first)
        return;
    lvAtt->setCurrentItem(first);
    QString path;
    if (Attachments::fetch(first->text(1), first->text(0), false, true, first->data(0, ItemRoles::Data).toInt(),
                           ModuleNo, path)
        && !path.isEmpty())
        Img_male->setPixmap(QPixmap(path).scaled(Img_male->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Builds a mailto address with subject and text and has it opened. For a contact named 甲 the query
// reads "Subject=甲,您好！&body=致礼！", then a carriage return and the current user's name. A blank
// address is asked for instead, with the focus put in its field.
void ContactEditor::Lbl_11Click()
{
    const QString mail = Edt_sMail->text().trimmed();
    if (mail.isEmpty()) {
        Dialogs::info(QStringLiteral("请录入邮件地址！"));
        Edt_sMail->setFocus();
        return;
    }
    QUrl url(QStringLiteral("mailto:") + mail);
    url.setQuery(QStringLiteral("Subject=") + Edt_sName->text() + QStringLiteral(",您好！&body=致礼！\r")
                 + session().CurrentUserName);
    ShellOpener::open(url);
}
