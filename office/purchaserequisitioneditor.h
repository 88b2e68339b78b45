#pragma once
#include <QMap>
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑": a purchase requisition (table tlappbuyofpro) of a department for
// up to five items, rows A to E. Its pick lists are loaded when asked for
// ("载入可选信息"), and at once for a new requisition.
class PurchaseRequisitionEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit PurchaseRequisitionEditor(QWidget *parent = nullptr);

    // Fills every pick list from its lookup list (again, replacing what it
    // held), keeping the texts shown.
    void LoadPickLists();
    bool pickListsLoaded() const { return m_listsLoaded; }
    // The control of a column ("sProA", "fApCouC" ...).
    QWidget *control(const QString &column) const { return m_controls.value(column); }

    QToolButton *Sbtn_sProA = nullptr;
    QToolButton *Sbtn_sPecifA = nullptr;
    QToolButton *Sbtn_sUnitA = nullptr;
    QToolButton *SBtn_sPurpA = nullptr;
    QToolButton *Sbtn_InBaInfo = nullptr;
    QComboBox *CBB_Temp = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QLineEdit *Edt_fappMoney = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QToolButton *Sbtn_sEmAgent = nullptr;
    QLineEdit *Edt_sLmConfirm = nullptr;
    QToolButton *Sbtn_sLmConfirm = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;

protected:
    void afterNewRecord() override;
    ReportDocument panelReport() override;

private:
    void buildRows(int firstRow);

    QMap<QString, QWidget *> m_controls;
    bool m_listsLoaded = false;
};
