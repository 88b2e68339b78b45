#pragma once
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class OptionalDateEdit;

// "编辑物品管理": one item of the office goods (table tlcommomanag) with its
// stock. Issues move the stock while the item is open elsewhere, so a save
// applies only the change typed here to the stored stock.
class OfficeGoodsEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit OfficeGoodsEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QComboBox *Cbb_specif = nullptr;
    QToolButton *Sbtn_specif = nullptr;
    QComboBox *Cbb_sunit = nullptr;
    QToolButton *Sbtn_sunit = nullptr;
    QSpinBox *SEdt_icount = nullptr;
    OptionalDateEdit *DTP_ddatebuy = nullptr;
    QLineEdit *Edt_sEmCharg = nullptr;
    QToolButton *Sbtn_sEmCharg = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QToolButton *Sbtn_sHabitus = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_fReserve1 = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;

private:
    // The stock as last read from the record (what the typed change is
    // measured from).
    qint64 m_loadedCount = 0;
};
