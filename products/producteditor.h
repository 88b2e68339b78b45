#pragma once
#include <recordeditor.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

// "编辑产品": one product number in one warehouse with its prices, cost,
// stock, limits, sale state, descriptive and user fields and attachments.
class ProductEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ProductEditor(QWidget *parent = nullptr);

    // Description of the row that has Number (by the line mode's rule);
    // empty when none. FoundId receives that row's id.
    QString FindProductNumber(const QString &Number);
    void FitHeight();
    void RefillLookupCombo(QComboBox *Combo, int TypeId);

    void CHb_UnAotuNoClick();
    void Edt_sNameChange();
    void Edt_fEachPriceChange();
    void CbB_fdispPerChange();
    void Rbtn_UnAutoCalDispClick();
    void Edit_fwhminChange();
    void CBB_sMyiNoFoXSW_fChange();
    void CBB_sMyMoneyXSW_fChange();
    void PctrL_botChange(int index);
    void SBtn_RelCusComClick();
    void SBtn_TCalcClick();
    // The discount price the automatic rate gives for a unit price text.
    static QString discountPrice(const QString &unitPrice, const QString &rate);

    QString LoadedNumber;
    qint64 FoundId = 0;

    // The frame's controls this editor's users reach.
    using RecordEditor::Cbb_sSortName;
    using RecordEditor::Edt_sNo;
    using RecordEditor::Lbl_SaveHit;
    using RecordEditor::Pnl_Print;

    QComboBox *Edt_sName, *Cbb_specif, *CBB_smodel, *Cbb_sunit, *Edit_sReserve1, *CBB_sReserve2, *CbB_fdispPer;
    QLineEdit *Edit_swarehouse, *Edt_sSpelling;
    QCheckBox *CHb_UnAotuNo, *CHb_Discount, *CHb_Barcode;
    QLabel *Lbl_specif, *Lbl_smodel, *Lbl_sReserve1, *Lbl_sBarcode, *Lbl_PriceInfo, *Lbl_fdisprice;
    QToolButton *SBtn_sReserve1, *SBtn_RelCusCom, *BBtn_SelfField, *SBtn_TCalc;
    QLineEdit *Edt_fEachPrice, *Edt_fdisprice, *Edt_fReserve1, *Edit_fwhnow, *Edit_fwhmin, *Edit_fwhMax;
    QRadioButton *Rbtn_AutoCalDisp, *Rbtn_UnAutoCalDisp;
    QDateTimeEdit *DTP_dDate;
    QPlainTextEdit *Cbb_sMemo;
    QList<QComboBox *> SelfCombos;
    QWidget *Pnl_Self, *Pnl_PctrL_bot, *Pnl_SpecModel, *Pnl_dress, *Pnl_medicine, *Pnl_fact;
    QLineEdit *Edt_sBarcode, *Edt_scomponent, *Edt_splace, *Edt_sfactory, *Edt_sBatchNo, *Edt_svalidity;
    QComboBox *Edt_sSize, *Edt_sColor;
    QComboBox *CBB_sMyiNoFoXSW_f, *CBB_sMyMoneyXSW_f;
    QTabWidget *PctrL_bot;
    class IndustryLayoutTab *TS_HY = nullptr;

    // OpenMode of the industry layout settings, as NewProduct opens the
    // editor: the window shows the tab "行业设置" alone.
    static constexpr int LayoutSettingsMode = 1;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFields();
    QComboBox *lookupCombo(const char *name, int typeId);
    QWidget *buildTabs();
    void showMode();
    void showLayoutSettingsOnly();
    void showIndustryPanel(const QString &field);
    QString warehouseName() const;
    bool m_selfFilled = false;
    bool m_loading = false;
};
