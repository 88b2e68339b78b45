#pragma once
#include "serviceeditor.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// "回访管理": one follow-up contact with a customer, dealer or supplier
// after a service (table tlrevisit), optionally linked to the completed
// service order it follows up, whose partner it then takes.
class RevisitEditor : public ServiceEditor
{
    Q_OBJECT
public:
    explicit RevisitEditor(QWidget *parent = nullptr);

    int serviceOrderId() const { return parentId(6012); }

    // Copies what the linked record holds into the window: a partner's
    // name, contact and contact sheet, or a service order's number,
    // partner and partner links.
    void fillFromLink(int id, int linkModule);
    void pickPartner();
    void pickServiceOrder();

    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sReViMod = nullptr;
    QLineEdit *Edt_sCompanyCus = nullptr;
    QToolButton *SBtn_RelCusCom = nullptr;
    QLineEdit *Edt_sLmCus = nullptr;
    QLineEdit *Edt_sEmagent = nullptr;
    QComboBox *Cbb_sResult = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QLineEdit *Edt_sServi = nullptr;
    QToolButton *SBtn_sServi = nullptr;
    QTabWidget *PCtrl_Botm = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QPlainTextEdit *Memo_ComInof = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeCategory() override;
    Message afterSaveMessage() const override;

private:
    void buildPanel();
    void setPartnerCaption(const QString &caption);
    void fillContactSheet();
};
