#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class OptionalDateEdit;

// "编辑用品领用记录": one issue of office goods to a person and its return
// (table tlcommoshoin). Its save moves the goods item's stock (GoodsStock)
// in the same transaction; Save stays off after a save until New.
class GoodsIssueEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit GoodsIssueEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QToolButton *Sbtn_SelesName = nullptr;
    QSpinBox *SEdt_icount = nullptr;
    QLineEdit *Edt_sEmshowin = nullptr;
    QToolButton *SBtn_sEmshowin = nullptr;
    QComboBox *Cbb_stype = nullptr;
    QToolButton *Sbtn_stype = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QToolButton *Sbtn_sEmAgent = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_sHabitus = nullptr;
    OptionalDateEdit *DTP_dReturn = nullptr;
    QSpinBox *SEdt_iCret = nullptr;

    // The quantity boxes take any whole number.
    static QSpinBox *quantityBox(QWidget *parent);

protected:
    void afterNewRecord() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;
};
