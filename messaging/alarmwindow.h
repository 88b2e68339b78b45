#pragma once
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;
class ReminderClock;
class ReminderPopup;
struct ActiveReminder;

// The alarm window "定时提醒(闹钟)" ("TFmMyTimeRemind"): the user's timed
// reminders with add, edit, delete, clear and search, and the clock that
// rings them. Created once; closing only hides it, so the clock runs until
// the program ends.
class AlarmWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmWindow(QWidget *parent = nullptr);

    // Grid modes: every reminder, or those matching the search text.
    enum FillMode { AllRows = 0, SearchRows = 1 };

    ReminderClock *clock() const { return m_clock; }
    // Loads the active reminders again (after a save) and refills the box
    // of today's reminders; the clock stops meanwhile.
    void reloadReminders();
    void fillGrid(int mode = AllRows);
    int rowId(int row) const;
    // The row the grid marks, -1 when none is marked.
    int selectedRow() const;
    // The pop-ups that rang and are still open.
    QList<ReminderPopup *> popups() const;

    void newClicked();
    void editClicked();
    void deleteClicked();
    void clearClicked();
    void searchClicked();

    QPlainTextEdit *Mem_Today = nullptr;
    QTableWidget *SG_Remind = nullptr;
    QLineEdit *Edt_Search = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SBtn_Edit = nullptr;
    QToolButton *SBtn_Delete = nullptr;
    QToolButton *SBtn_Clear = nullptr;
    QToolButton *SBtn_Search = nullptr;
    QToolButton *SBtn_Refresh = nullptr;
    QToolButton *SBtn_Close = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ring(const ActiveReminder &reminder);
    void editReminder(int id);
    void refillToday();

    ReminderClock *m_clock = nullptr;
    QList<QPointer<ReminderPopup>> m_popups;
};
