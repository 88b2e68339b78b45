#pragma once
#include <QDialog>
#include <moduleform.h>

class CategoryComboBox;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

// "编辑产品": one product number in one warehouse with its prices, cost,
// stock, limits, sale state, descriptive and user fields and attachments.
class TFmEditproductinfo : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit TFmEditproductinfo(QWidget *parent = nullptr);

    void rolesApplied() override;
    void FormShow();
    void InitNewRecord();
    void LoadRecord(qint64 Id);
    bool SaveRecord(qint64 Id);
    // Description of the row that has Number (per the line mode's rule);
    // empty when none. FoundId receives that row's id.
    QString FindProductNumber(const QString &Number);
    void FitHeight();
    void RefillLookupCombo(QComboBox *Combo, int TypeId);

    void SBtn_NewClick();
    void SBtn_SaveClick();
    void CHb_UnAotuNoClick();
    void Cbb_sSortNameChange();
    void Edt_sNameChange();
    void Edt_fEachPriceChange();
    void CbB_fdispPerChange();
    void Rbtn_UnAutoCalDispClick();
    void Edit_fwhminChange();
    void CBB_sMyiNoFoXSW_fChange();
    void CBB_sMyMoneyXSW_fChange();
    void PctrL_botChange(int index);
    void SBtn_RelCusComClick();
    // The proposed number of a new product: "CP" + yymmdd + "-" + the next
    // counter value, which is not taken yet.
    QString previewNumber() const;
    // The discount price the automatic rate gives for a unit price text.
    static QString discountPrice(const QString &unitPrice, const QString &rate);

    QString LoadedNumber;
    qint64 FoundId = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildTabs();
    QComboBox *lookupCombo(const char *name, int typeId);
    QString warehouseName() const;
    QVariantMap formValues() const;
    void fillForm(const QVariantMap &row);
    bool saveFlow();

public:
    // Controls, by the names the tests and the layout settings use.
    QWidget *Pnl_Topc, *Pnl_Print, *Pnl_PctrL_bot, *Pnl_SpecModel, *Pnl_dress, *Pnl_medicine, *Pnl_fact;
    CategoryComboBox *Cbb_sSortName;
    QToolButton *Sbtn_sSortName;
    QLabel *Lbl_SortCode;
    QLineEdit *Edit_swarehouse;
    QLineEdit *Edt_sNo;
    QCheckBox *CHb_UnAotuNo;
    QComboBox *Edt_sName;
    QLineEdit *Edt_sSpelling;
    QComboBox *Cbb_specif, *CBB_smodel, *Cbb_sunit, *Edit_sReserve1, *CBB_sReserve2, *CbB_fdispPer;
    QLabel *Lbl_specif, *Lbl_smodel, *Lbl_sReserve1, *Lbl_sBarcode;
    QToolButton *SBtn_sReserve1;
    QLineEdit *Edt_fEachPrice, *Edt_fdisprice, *Edt_fReserve1, *Edit_fwhnow, *Edit_fwhmin, *Edit_fwhMax;
    QRadioButton *Rbtn_AutoCalDisp, *Rbtn_UnAutoCalDisp;
    QLabel *Lbl_PriceInfo, *Lbl_fdisprice;
    QCheckBox *CHb_Discount, *CHb_Barcode;
    QDateTimeEdit *DTP_dDate;
    QPlainTextEdit *Cbb_sMemo;
    QList<QComboBox *> SelfCombos;
    QWidget *Pnl_Self;
    QLineEdit *Edt_sBarcode, *Edt_scomponent, *Edt_splace, *Edt_sfactory, *Edt_sBatchNo, *Edt_svalidity;
    QComboBox *Edt_sSize, *Edt_sColor;
    QComboBox *CBB_sMyiNoFoXSW_f, *CBB_sMyMoneyXSW_f;
    QTabWidget *PctrL_bot;
    QTreeWidget *LV_Attach;
    QToolButton *SBtn_New, *SBtn_Save, *SBtn_Close, *SBtn_RelCusCom, *BBtn_SelfField;
    QLabel *Lbl_Saved;

private:
    bool m_shown = false;
    bool m_selfFilled = false;
    bool m_loading = false;
};
