#pragma once
#include <QList>
#include <recordeditor.h>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class OptionalDateEdit;

// "编辑": a dated record about a staff member (table tlhrextra): type,
// state, subject, period, amount and points, filed under the member's
// department. Several members picked at once for a new record get one
// record each (StaffChangeBatch) when it is saved.
class StaffChangeEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit StaffChangeEditor(QWidget *parent = nullptr);

    // The staff picker: one member for a saved record, any number for a
    // new one.
    void pickStaff();
    // The members a save adds records for; empty unless several are shown.
    const QList<int> &multiStaffIds() const { return m_multiStaff; }

    QComboBox *Cbb_sType = nullptr;
    QToolButton *Sbtn_sType = nullptr;
    QComboBox *Cbb_shabitus = nullptr;
    QToolButton *Sbtn_shabitus = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QToolButton *Sbtn_sName = nullptr;
    QLineEdit *Edt_sEmName = nullptr;
    QLineEdit *Edt_sEmNo = nullptr;
    QToolButton *Sbtn_sEmNo = nullptr;
    OptionalDateEdit *DTP_dBegDate = nullptr;
    OptionalDateEdit *DTP_dEndDate = nullptr;
    QLineEdit *Edt_fmoney = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QToolButton *Sbtn_sUser = nullptr;
    OptionalDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_fReserve1 = nullptr;

protected:
    void afterNewRecord() override;
    bool checkBeforeCategory() override;
    bool checkBeforeSave() override;
    ReportDocument panelReport() override;

private:
    // Shows member (name, number, department) as the record's one member.
    void showMember(int id);
    // Adds a record for each member picked; closes the window when added.
    void addForPicked();

    QList<int> m_multiStaff;
};
