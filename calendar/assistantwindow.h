#pragma once
#include <QDate>
#include <QWidget>
#include <moduleform.h>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTimer;
class QTreeWidget;

// The personal assistant "我的助理提醒工具" (-1800): a small window that
// stays above the others and greets the user with the business contacts he
// performs today, each opened in the business-contact editor by a
// double-click. It follows the day: opened again, after a contact was
// edited and when midnight passes it lists the contacts anew (a deliberate
// departure from a list filled once: left open overnight, it would greet
// the user with yesterday's contacts).
class AssistantWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit AssistantWindow(QWidget *parent = nullptr);
    ~AssistantWindow() override;

    // Fills the list with the user's contacts of the current day.
    void LoadTodayContacts();
    // Opens the selected contact, then lists the day again.
    void openSelected();
    // Called when the window is opened while it exists.
    void reopen();
    QDate listDate() const { return m_day; }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TbS_Main_Hello = nullptr;
    QCheckBox *chk_AutoRemind = nullptr;
    QTreeWidget *LV_HelloBoss = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QDate m_day;
    QTimer *m_dayWatch = nullptr;
    int m_sortColumn = 0;
    bool m_reversed = false;   // the list's direction flag: on, the order is reversed
};
