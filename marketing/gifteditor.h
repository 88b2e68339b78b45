#pragma once
#include "marketingeditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// "赠品记录": one gift handed to a customer, dealer or supplier (table
// tlsprofferlit): what, how many, its value, to whom, when, by whom and
// under which promotion. Opened by a sales bill (OpenMode = the sales-bill
// module, the buyer's name in the dynamic property "Recipient") the
// recipient and the state are fixed, a new gift starts pending, and the
// window ends with Accepted only after a save that wrote the gift.
class GiftEditor : public MarketingEditor
{
    Q_OBJECT
public:
    explicit GiftEditor(QWidget *parent = nullptr);

    bool openedFromBill() const { return m_fromBill; }
    void rolesApplied() override;

    QComboBox *Cbb_sName = nullptr;
    QSpinBox *SEdt_icount = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_sSertat = nullptr;
    QLineEdit *Edt_fmoeny = nullptr;
    QLineEdit *Edt_sCustcom = nullptr;
    QToolButton *Sbtn_sCustcom = nullptr;
    QLineEdit *Edt_sCustLm = nullptr;
    QDateEdit *DTP_sBegDate = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QLineEdit *Edt_sRepromang = nullptr;
    QToolButton *SBtn_sRepromang = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;

protected:
    bool checkFirst() override;
    void afterNewRecord() override;
    void afterSave(bool inserted) override;
    Message afterSaveMessage() const override;

private:
    void pickPartner();
    void pickPromotion();
    // Shows the linked promotion or partner of a new gift; false after a
    // database error, which the user is told.
    bool showLinked(int moduleNo, int id);

    bool m_fromBill = false;
    bool m_savedNow = false;
    QString m_recipient;
};
