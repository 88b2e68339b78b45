#pragma once
#include "partnercontacts.h"
#include "partnerkind.h"

#include <recordeditor.h>

class OptionalDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "编辑[客户联系人]" and its dealer and supplier kin: one contact person of a
// partner (ModuleNo 6067, 6068 or 6069). A contact made from its partner
// belongs to that partner, takes its category, company, telephone and fax,
// and keeps that link through "新增"; its photo is its first attachment.
class ContactEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ContactEditor(QWidget *parent = nullptr);

    const PartnerKind &kind() const { return PartnerKind::ofContact(ModuleNo); }

    QLineEdit *Edt_sName = nullptr;
    QComboBox *Cbb_sSex = nullptr;
    QLineEdit *Edt_sCompany = nullptr;
    QToolButton *Sbtn_sCompany = nullptr;
    QComboBox *Cbb_sDept = nullptr;
    QComboBox *Cbb_sDuty = nullptr;
    QLineEdit *Edt_sTel = nullptr;
    QLineEdit *Edt_sPhone = nullptr;
    QLineEdit *Edt_sFax = nullptr;
    QLineEdit *Edt_sMobel = nullptr;
    QLineEdit *Edt_sMail = nullptr;
    QLabel *Lbl_11 = nullptr;            // "电子邮件:", the mail field's caption (clickable)
    QLineEdit *Edt_sHome = nullptr;
    QLineEdit *Edt_sICQ = nullptr;
    QLineEdit *Edt_sAddr1 = nullptr;
    QLineEdit *Edt_sCode = nullptr;
    OptionalDateEdit *DTP_dtBirth = nullptr;
    OptionalDateEdit *DTP_dMedate = nullptr;
    QComboBox *Cbb_sBlood = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;
    QLineEdit *Edt_sReserve1 = nullptr;  // salesman
    QToolButton *Sbtn_sUser = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QLabel *Img_male = nullptr;          // the photo

    // Set by the partner editor, and by the record opener for a contact
    // opened from a record: the contact keeps the category it is given.
    bool CategoryFixed = false;
    bool NamePrefilled = false;

    // The partner editor fixes the category of a contact it makes.
    void fixCategory(const QString &item, const QString &code);
    // The partner editor hands over what its contact panel holds; the
    // editor then skips its own new-record defaults.
    void prefill(const PartnerContacts::Contact &c);
    // Company, telephone, fax and category of the parent partner.
    void LoadParentInfo(int parentId, int parentModule);
    // The company picker's answer: the module the user picked from, the
    // name and the id (-1 when cancelled).
    void companyPicked(int pickedModule, const QString &name, int id);
    void Img_maleDblClick();
    void Lbl_11Click();

    void rolesApplied() override;

protected:
    void showEvent(QShowEvent *event) override;
    void afterNewRecord() override;
    bool checkBeforeCategory() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPhoto();
    bool ensureCategoryItem();

    PartnerContacts::Contact m_prefill;
    bool m_shownOnce = false;
    int m_openedParent = -1;   // the partner the editor was opened for
};
