#pragma once
#include "linedocumenteditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// "退货服务": goods that a customer, dealer or supplier returned (tlproback)
// with the returned lines (tlbackprolit). A return records; it moves no
// stock. Header and lines are written in one transaction: a save that
// fails leaves neither, and the return stays new.
class GoodsReturnEditor : public LineDocumentEditor
{
    Q_OBJECT
public:
    explicit GoodsReturnEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sName = nullptr;          // reason
    QLineEdit *Edt_sCustCom = nullptr;
    QToolButton *Sbtn_sCustCom = nullptr;
    QLineEdit *Edt_sCustLM = nullptr;
    QDateEdit *DTP_dproback = nullptr;
    QLineEdit *Edt_fsumback = nullptr;
    QLineEdit *Edt_fcouback = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QLineEdit *Edt_sEmagent = nullptr;
    QComboBox *Cbb_sprobadew = nullptr;      // handling
    QPlainTextEdit *Mem_sMemo = nullptr;
    // "退货信息" (the return's fields, selected at start) and "备注说明".
    QTabWidget *PCtrl_Return = nullptr;

    // The partner the return comes from: its name and main contact, its id
    // in the link of its kind and -1 in the two others.
    void choosePartner(int moduleNo, int id);

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;

private:
    void pickPartner();
    // The return's own lines (none for a new one) in the run's line mode.
    void showLines(int id);
    bool m_firstNew = true;
};
