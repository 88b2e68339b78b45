#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "编辑产品调价": one change of a product's unit and discounted price
// (tlchangpric). The save that first puts the change into "已调价" writes
// the new prices into the product row in the same transaction
// (PriceChangeStore); from then on the state and the product are locked.
class PriceChangeEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit PriceChangeEditor(QWidget *parent = nullptr);

    int productId() const;

    QLineEdit *Edt_sProduct = nullptr;
    QToolButton *SBtn_Product = nullptr;    // "选产品"
    QLineEdit *Edt_specif = nullptr;
    QLineEdit *Edt_sunit = nullptr;
    QLineEdit *Edt_sNoPro = nullptr;
    QLineEdit *Edt_fEachPrice = nullptr;
    QLineEdit *Edt_fdisprice = nullptr;
    QLineEdit *Edt_fChEachPrice = nullptr;
    QLineEdit *Edt_fchdisprice = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *Cbb_sReason = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QLineEdit *Edt_sRemrkmiss = nullptr;
    QLineEdit *Edt_sRepromomang = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;

    // Fills the product fields and the old prices from product row id.
    bool showProduct(int id);

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;

private:
    void lockApplied(bool locked);
    void pickProduct();
    QString m_productType;
};
