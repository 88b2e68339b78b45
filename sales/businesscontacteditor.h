#pragma once
#include <recordeditor.h>
#include <startpresetform.h>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;
class OptionalDateEdit;

// One business contact "商务联系" (6019; the user's own 6108): a call, a
// meeting or a mail with a customer, dealer or supplier, who performed it,
// when, at what cost, how it went, and the quote, sales bill or contract it
// concerns. It may plan the next contact as a follow-up row, set a timed
// reminder and tell colleagues by a memo note. A save writes the contact,
// its follow-up row and the partner's last-contact date in one
// transaction, then closes the window.
class BusinessContactEditor : public RecordEditor, public StartPresetForm
{
    Q_OBJECT
public:
    explicit BusinessContactEditor(QWidget *parent = nullptr);
    ~BusinessContactEditor() override;

    void rolesApplied() override;

    // Links of the contact (-1 none); they are the editor's parent-link slots.
    int customerId() const { return parentId(6061); }
    int dealerId() const { return parentId(6066); }
    int supplierId() const { return parentId(7002); }
    int followUpId() const { return m_followUpId; }
    int reminderId() const { return m_reminderId; }

    // The contact names of a partner into the contact combo (its text stays).
    void FillContactNames(int Module, int PartnerId);
    // Shows the details of the contact person on the tab "联系信息".
    void ShowContactPerson();
    // The buttons' work (tests call them too).
    void SBtn_RelCusComClick();
    void SBtn_RelCusComLmClick();
    void CHb_RemindClick(bool down);
    // "保存并关闭": saves and closes; a failed save keeps the window open.
    bool saveAndClose();
    // The start as one date and time.
    QDateTime startsAt() const;
    void setStartsAt(const QDateTime &when);
    void presetStart(const QDateTime &when) override { setStartsAt(when); }

    QTabWidget *PageControl1 = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sType = nullptr;
    QLabel *Lbl_5 = nullptr;
    QLineEdit *Edt_sRelCustom = nullptr;
    QComboBox *Edt_sRelCuLm = nullptr;
    QLineEdit *Edt_sRelChance = nullptr;
    QLineEdit *Edt_sRelCont = nullptr;
    QLineEdit *Edt_sRelSales = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QDateEdit *DTP_dBegDate = nullptr;
    QTimeEdit *DTP_dBegdateTime = nullptr;
    OptionalDateEdit *DTP_dEndDate = nullptr;
    QTimeEdit *DTP_dEndTime = nullptr;
    QLineEdit *Edt_fhowlong = nullptr;
    QCheckBox *ChB_sHab = nullptr;
    QLineEdit *Edt_performer = nullptr;
    QLineEdit *Edt_fSpend = nullptr;
    QDateTimeEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *CBB_sgift = nullptr;
    QLineEdit *Edt_igiftcou = nullptr;
    QComboBox *CBB_sadd = nullptr;
    QComboBox *CBB_sefftevalu = nullptr;
    QPlainTextEdit *Memo_ComInof = nullptr;
    QPlainTextEdit *Memo_LmInof = nullptr;
    QWidget *Pnl_bot = nullptr;
    QCheckBox *CHb_NextBus = nullptr;
    OptionalDateEdit *DTP_NextDate = nullptr;
    QTimeEdit *DTP_NextTime = nullptr;
    QComboBox *CBB_sNameNext = nullptr;
    QToolButton *Sbtn_sUser = nullptr;
    QToolButton *SBtn_InportRemind = nullptr;
    QToolButton *Sbtn_showOther = nullptr;
    QToolButton *SBtn_RelCusCom = nullptr;
    QToolButton *SBtn_RelCusComLm = nullptr;
    QToolButton *Sbtn_RelSaleChanc = nullptr;
    QToolButton *Sbtn_RelCon = nullptr;
    QToolButton *SBtn_sRelSales = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;
    void done(int result) override;

private:
    void buildForm();
    void buildLinks();
    void buildBottom();
    void showCaption();
    QString stateToWrite() const;
    void endOfActivity(bool ended);
    void followUpTicked(bool on);
    void applyRelated(int module, int id);
    // The partner whose contacts the contact person is (supplier, dealer,
    // then customer).
    int contactPartnerModule() const;
    void setPartnerLinks(int module, int id);
    bool salesBillRow() const;

    int m_followUpId = -1;
    int m_pendingFollowUpId = -1;
    int m_reminderId = -1;
    bool m_reminderKept = false;
    QString m_loadedState;
};
