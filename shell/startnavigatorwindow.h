#pragma once
#include <QDate>
#include <QHash>
#include <QWidget>
#include <moduleform.h>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

// The start-here window "从这里开始->常用业务导航": big buttons to the
// everyday work, the first-use checklist and the business check-up. It is
// never freed while the program runs: closing or leaving it only hides it.
class StartNavigatorWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit StartNavigatorWindow(QWidget *parent = nullptr);

    // 10: check-up, personal sheet; 11: all-users sheet; 12: base settings.
    int RequestedPage = 0;
    // The day the check-up counts from: today, at every show.
    QDate DTP_Today;

    void rolesApplied() override;
    // The group's rights text and chosen module (tests and buttons).
    QString groupRights(const QString &key) const { return m_rights.value(key); }
    int listModule(const QString &button) const { return m_listModules.value(button); }

    void LoadRights();
    void ShowLastCheckup();
    void CheckAll();
    void BusinessCheckupClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QWidget *buildDailyWork();
    QWidget *buildBaseSettings();
    QWidget *buildFirstUse();
    QWidget *buildCheckup();
    QWidget *buildWelcome();
    QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
    QPushButton *find(const QString &name) const;
    void showPage(int page);
    void applyRequest();
    void wireActions();
    void openList(int module);
    void newRecord(const QString &group, int moduleNo, int requestedModuleNo, int parentModuleNo);
    bool allowed(const QString &group, int position);
    // The user reaches the group's base module, not only its personal view.
    bool reachesBase(const QString &group) const;
    void runCheckupRow(QLabel *info, QLabel *bar, int module, int &score);

    QStackedWidget *Pctrl_Main;
    QTabWidget *Pctrl_RCJY, *PCtrl_baseSet, *Pctrl_YewuJiankan;
    QLabel *m_user, *m_moduleCount, *m_days, *m_daysTwin, *m_score, *m_scoreTwin, *m_personalScore, *m_allScore;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QString> m_rights;       // group key -> rights text
    QHash<QString, int> m_listModules;      // list button -> module
    bool m_loadingSheet = false;
};
