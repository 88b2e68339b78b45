#pragma once
#include "colourcategories.h"
#include "scheduleentry.h"

#include <QDialog>
#include <moduleform.h>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

// The entry editor "编辑日程": creates or changes one schedule entry, a
// single-day appointment or a multi-day arrangement, with the users who
// share it. Opened modally by the calendar; ends with 1 after a save and 2
// after "关闭不保存".
class ScheduleEntryEditor : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    static constexpr int ResultSaved = 1;
    static constexpr int ResultClosed = 2;

    explicit ScheduleEntryEditor(QWidget *parent = nullptr);

    int EditMode = 0; // 0 new entry, 1 change the entry RecordId

    // Presets of the opener for a new entry.
    void presetStart(const QDate &date, const QTime &time = QTime(10, 0));
    void presetMultiDay(const QDate &start, const QDate &end);

    // The steps of the window (the buttons call them; tests may too).
    void FormShow();
    bool btnOKClick();
    void setMultiDay(bool on);
    void nextSign();
    void previousSign();
    void pickParticipants();
    int sign() const { return m_entry.sign; }
    int dayCount() const;

    QRadioButton *rbSigle = nullptr;
    QRadioButton *rbMulti = nullptr;
    QCheckBox *CHB_shabitus = nullptr;
    QComboBox *edtTitle = nullptr;
    QToolButton *SBtn_edtTitle = nullptr;
    QDateTimeEdit *dtpDate = nullptr;
    QDateTimeEdit *dtpTime = nullptr;
    QSpinBox *seDays = nullptr;
    QComboBox *edtPlace = nullptr;
    QToolButton *Sbtn_edtPlace = nullptr;
    QLineEdit *edtExecer = nullptr;
    QToolButton *btnExecer = nullptr;
    QComboBox *cbType = nullptr;
    QPlainTextEdit *memCont = nullptr;
    QLabel *imgSign = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QLabel *lblCreater = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void fillCategories();
    void loadEntry();
    void drawSign();
    void datesChanged();
    void setTimeField(const QDateTime &value);
    void daysChanged(int days);
    void refillLookup(QComboBox *combo, int type);

    ScheduleEntry m_entry;
    ColourCategories m_colours;
    bool m_shown = false;
    bool m_syncing = false;
    QLabel *m_daysLabel = nullptr;
    QLabel *m_typeLabel = nullptr;
};
