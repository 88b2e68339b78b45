#pragma once
#include "cooperationrules.h"

#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "协作单": a request of one colleague (the requester) to another (the
// undertaker) for a piece of work (table tlcooperlit). The requester moves
// its state and judges the result, the undertaker answers with his
// department; each save offers to note the other side and the copy-to
// users.
class CooperationEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit CooperationEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QComboBox *Cbb_sImport = nullptr;
    QComboBox *Cbb_sPri = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QLineEdit *Edt_sEmcopraspon = nullptr;
    QToolButton *SBtn_sEmcopraspon = nullptr;
    QComboBox *Cbb_sDeptcopraspon = nullptr;
    QToolButton *Sbtn_sDeptcopraspon = nullptr;
    QLineEdit *Edt_sEmtakeOn = nullptr;
    QToolButton *Sbtn_sEmtakeOn = nullptr;
    QComboBox *Cbb_sDepttakeOn = nullptr;
    QToolButton *Sbtn_sDepttakeOn = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QComboBox *CBB_sResultEv = nullptr;
    QToolButton *Sbtn_sResultEv = nullptr;
    QLineEdit *Edt_sReserve1 = nullptr;
    QToolButton *Sbtn_sReserve1 = nullptr;

    CooperationRules::Request request() const;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    QList<Message> afterSaveMessages() const override;

private:
    // The state box's part of the form, locked for all but the requester.
    static constexpr int StatePart = 1;
    void lockState();
};
