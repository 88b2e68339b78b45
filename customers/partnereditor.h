/*
 * Declares the editing window of one partner record, with its fields and contact list on upper
 * tabs and a one-contact panel plus activity lists on lower tabs. Contacts travel through that
 * panel: finding or clicking one fills it and sets ShownContactId, and saving reads the fields
 * back into a PartnerContacts::Contact. Contacts belong to a stored partner, so RecordId must be
 * positive before one can be added or changed. The contact, business and quote lists are read when
 * their tab is turned to, and reread by the operations that may have changed them.
 */
#pragma once
#include "partnercontacts.h"
#include "partnerkind.h"

#include <QVariantMap>
#include <namedrecordform.h>
#include <recordeditor.h>

// Forward declarations are enough because the header only keeps pointers to these widgets. A
// source file that calls into one of them has to include its header itself.
class OptionalDateEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

// "编辑单位信息": one customer, dealer or supplier (by ModuleNo; opened from
// a personal view RequestedModuleNo is the view). Besides the frame's save
// it asks for a salesman, tests the number and similar records, makes the
// main contact of a new partner in the same transaction and tells chosen
// colleagues. Its pages show the partner's contacts, business contacts,
// newest quote lines and attachments.
class PartnerEditor : public RecordEditor, public NamedRecordForm
{
    Q_OBJECT
public:
    explicit PartnerEditor(QWidget *parent = nullptr);

    QString recordName() const override;
    // Looked up from ModuleNo on each call and not cached, so ModuleNo must be set before any
    // method that reaches contacts or activity data.
    const PartnerKind &kind() const { return PartnerKind::of(ModuleNo); }

    // ---- the header and the upper pages ----
    QToolButton *Sbtn_InBaInfo = nullptr;   // "载入选项"
    QCheckBox *ChB_AtuoSameInfo = nullptr;  // "重复判断"
    QComboBox *Cbb_sReserve1 = nullptr;     // stage
    QLabel *Lbl_sReserve1 = nullptr;
    QCheckBox *CHb_NextBus = nullptr;       // "下次联系："
    OptionalDateEdit *DTP_dBegDateNext = nullptr;
    QLabel *Lbl_NextDays = nullptr;
    QLabel *Lbl_LastBus = nullptr;
    QTabWidget *PgeCol_Customer = nullptr;
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_sSimpleName = nullptr;
    QLineEdit *Edt_sSpelling = nullptr;     // hidden search key
    QLineEdit *Edt_sPhone = nullptr;
    QLineEdit *Edt_sFax = nullptr;
    QLineEdit *Edt_sEmail = nullptr;
    QLineEdit *Edt_sWeb = nullptr;
    QLineEdit *Edt_sAddress = nullptr;
    QLineEdit *Edt_sPostCode = nullptr;
    QComboBox *Cbb_sCountry = nullptr;
    QComboBox *Cbb_sProvince = nullptr;
    QComboBox *Cbb_sCity = nullptr;
    QComboBox *Cbb_sArea = nullptr;
    QComboBox *Cbb_sZone = nullptr;
    QComboBox *Cbb_sOringal = nullptr;
    // The partner's main contact, stored as sMainlm. LoadContactNames makes it a free text field
    // while the partner has no contacts and a fixed pick list once there are some, so code that
    // sets its text must check isEditable() first.
    QComboBox *CBB_sMainlm = nullptr;
    QToolButton *SBtn_SetMainLm = nullptr;
    QComboBox *Cbb_sAttribution = nullptr;
    QComboBox *Cbb_sHonorStage = nullptr;
    QComboBox *Cbb_sImportant = nullptr;
    QLineEdit *Edt_sLawMan = nullptr;
    QComboBox *Cbb_sBankName = nullptr;
    QLineEdit *Edt_sBankNo = nullptr;
    QLineEdit *Edt_sTaxNo = nullptr;
    QComboBox *Cbb_sTypeinvo = nullptr;
    QLineEdit *Edt_sComInvo = nullptr;
    QToolButton *SBtn_sComInvo = nullptr;
    QLineEdit *Edt_sNoManagLic = nullptr;
    QLineEdit *Edt_fmarkmoney = nullptr;
    QLineEdit *Edt_smarkadd = nullptr;
    QLineEdit *SEdt_iemcount = nullptr;
    QComboBox *Cbb_stradefame = nullptr;
    QLineEdit *Edt_sceoname = nullptr;
    QComboBox *Cbb_smainwork = nullptr;
    // Its titles are applied by PgeCol_CustomerChange the first time the custom page is shown, not
    // when the window is built.
    QComboBox *Cbb_sSelf[10] = {};
    QPushButton *BBtn_SelfField = nullptr;    // "修改自定义标题"
    QPushButton *BBtn_SelfList = nullptr;     // "设置自定义选项内容"
    // Each row keeps its contact id under ItemRoles::Data in column 0. LV_LMListClick reads the
    // other cells by column number, so the column order is fixed by LoadContactList.
    QTreeWidget *LV_LMList = nullptr;
    QPushButton *Sbtn_NewLm = nullptr;
    QPushButton *Sbtn_EditLm = nullptr;
    QPushButton *Sbtn_DeletLm = nullptr;
    QPushButton *SBtn_LM_Refresh = nullptr;

    // ---- the lower pages ----
    QTabWidget *Pctrl_Bottom = nullptr;
    QLineEdit *Edt_sResponPeople = nullptr;
    QToolButton *Sbtn_sResponPeople = nullptr;
    QLineEdit *Edt_sWritePeople = nullptr;
    QToolButton *SBtn_sWritePeople = nullptr;
    QComboBox *Cbb_sJudge = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    // The text "联系人姓名" in it means that no contact is shown, and SBtn_SavelMClick then does
    // nothing.
    QPushButton *Lbl_LmName = nullptr;        // the shown contact's name (clickable)
    QComboBox *Cbb_LMsDept = nullptr;
    QComboBox *Cbb_LMsDuty = nullptr;
    QLineEdit *Edt_LMsTel = nullptr;
    QLineEdit *Edt_sLMFax = nullptr;
    QLineEdit *Edt_LMsMobel = nullptr;
    QLineEdit *Edt_LMsICQ = nullptr;
    QLineEdit *Edt_LMsMail = nullptr;
    QPushButton *Lbl_11 = nullptr;            // "邮件:" (clickable)
    QPushButton *SBtn_FindGetLmInfo = nullptr;
    QPushButton *SBtn_FindEditLmInfo = nullptr;
    QPushButton *SBtn_SavelM = nullptr;
    QPushButton *Sbtn_AddLm = nullptr;
    QPushButton *Sbtn_ShareCust = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;
    QLabel *Lbl_Business = nullptr;
    QTreeWidget *LV_Business = nullptr;
    QPushButton *SBtn_AddBusiness = nullptr;
    QLabel *Lbl_Quote = nullptr;
    QTreeWidget *LV_SaleChance = nullptr;
    QPushButton *SBtn_AddSaleChance = nullptr;

    // Zero or less means that no stored contact stands behind the panel; saving then looks the
    // name up before it updates or creates anything.
    int ShownContactId = -1;                  // the contact of the panel
    int AcceptedAuditIndex = 0;
    bool PickListsLoaded = false;

    // ---- operations (the buttons call them; tests may too) ----
    void InitNewRecord();
    void LoadPickLists(bool keepItems);
    void LoadContactList();
    void LoadContactNames();
    // With byId set, id decides and name is ignored; otherwise name is searched among the contacts
    // of this partner. On false the panel keeps what it showed.
    bool LoadContactDetails(bool byId, int id, const QString &name);
    // Writes the panel's fields over the contact with this id. False means that nothing was taken
    // over and the user has been told.
    bool UpdateContact(int id);
    // An id of zero or less starts a new contact tied to this partner.
    void OpenContactEditor(int contactId);
    void LoadBusinessContacts();
    void LoadRecentQuoteLines();
    void FillCityList(const QString &province);
    // Updates the shown contact, or one of the same name, or offers to create it.
    void SBtn_SavelMClick();
    void SBtn_SetMainLmClick();
    void Sbtn_DeletLmClick();
    void Sbtn_NewLmClick();
    void Sbtn_EditLmClick();
    void SBtn_FindGetLmInfoClick();
    void SBtn_FindEditLmInfoClick();
    // Only changes the field on screen; the record still has to be saved.
    void Sbtn_ShareCustClick();
    void Edt_sWebDblClick();
    void Edt_sEmailDblClick();
    void Lbl_11Click();
    void LV_LMListClick();
    void PgeCol_CustomerChange(int index);
    void Pctrl_BottomChange(int index);
    void Edt_sNameExit();
    void Edt_sSimpleNameExit();
    void CHb_NextBusClick(bool on);
    void Cbb_sJudgeChange(int index);
    void attachmentAction(int command);
    // Whether the fields differ from what was last loaded or saved.
    bool hasUnsavedEdits() const override;

    void rolesApplied() override;

protected:
    void showEvent(QShowEvent *event) override;
    void afterNewRecord() override;
    bool checkFirst() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildHeader();
    void buildBasicPage();
    void buildRegisterPage();
    void buildCustomPage();
    void buildContactsPage();
    void buildLowerPages();
    void buildContactPanel(QWidget *page);
    void declareFields();
    void wireRules();
    void updateNextLabel();
    void setContactButtonsEnabled(bool on);
    // Eight strings in a row share one type, so the compiler cannot notice swapped arguments.
    // Mobile comes after fax here, while in the contact list it comes before tel.
    void fillPanel(int id, const QString &name, const QString &dept, const QString &duty, const QString &tel,
                   const QString &fax, const QString &mobile, const QString &icq, const QString &mail);
    // Returns true when the partner has an id; otherwise it shows text and returns false, so that
    // callers can simply leave.
    bool requireSavedPartner(const QString &text);
    void afterContactEdit(int contactId, bool saved);
    void openMail(const QString &address);
    void markClean();
    // The contact panel's fields as a contact (name from the name label).
    PartnerContacts::Contact panelContact() const;
    void gridField(QGridLayout *grid, int row, int pair, const QString &name, const QString &label, QWidget *w,
                   int span = 1);
    QComboBox *lookupField(QGridLayout *grid, const char *name, int type, int row, int pair, const QString &label);
    int entryModule(const char *buttonName, int fallback) const;
    // Opens a business contact or quote of this partner (0: a new one).
    void openSalesEditor(int moduleNo, const char *entryButton, int recordId);

    // Field values by name, as the baseline for unsaved edits. Code that stores a field outside
    // the frame's save must update its entry here, as the main contact operations do with sMainlm.
    QVariantMap m_clean;
    QVariant m_storedEntryDate;
    bool m_inserted = false;
    int m_newContactId = 0;
    bool m_shownOnce = false;
};
