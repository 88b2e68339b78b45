#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "编辑仓库产品调拨": moves one product row whole to another warehouse and
// records what moved (tlwhprochang). The record and the move are written
// in one transaction (WarehouseTransfer); a saved transfer is read-only.
class TransferEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit TransferEditor(QWidget *parent = nullptr);

    int productId() const { return m_productId; }
    // The product row to move; fills the fields it copies.
    bool chooseProduct(int id);
    // The warehouse the picker returned (code and "code|name" item).
    void chooseTarget(const QString &code, const QString &name);

    QToolButton *SBtn_Product = nullptr;   // "选择调拨产品"
    QLineEdit *Edt_sName = nullptr;
    QLineEdit *Edt_specif = nullptr;
    QLineEdit *Edt_sUnit = nullptr;
    QLineEdit *Edt_fEachPrice = nullptr;
    QLineEdit *Edt_fdisprice = nullptr;
    QLineEdit *Edt_swhSour = nullptr;
    QLineEdit *Edt_swhnow = nullptr;
    QToolButton *Sbtn_swhnow = nullptr;
    QComboBox *Cbb_Target = nullptr;       // hidden: the warehouse picker's combo
    QLineEdit *Edt_sEmagent = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Mem_sMemo = nullptr;

protected:
    void afterNewRecord() override;
    void afterLoad(const QVariantMap &row) override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterSave(bool inserted) override;

private:
    void pickProduct();
    void pickTarget();
    int m_productId = -1;
    QString m_targetCode = QStringLiteral("00");
};
