#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShowEvent;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The login-user picker "选择登录用户": chooses users of the system, such as
// the receivers of a note. After OK UserNames and UserIds hold the choice;
// after Cancel they are as they were.
class LoginUserPicker : public QDialog
{
    Q_OBJECT
public:
    explicit LoginUserPicker(QWidget *parent = nullptr);

    // Runs the picker modally (Mode as MaxCount); Chosen is the picked list
    // after OK, Names after Cancel.
    static void choose(const QString &Names, int Mode, QString &Chosen);

    QString UserNames;   // in: preselected; out: chosen, joined by Separator
    QString UserIds;     // out: each id followed by Separator
    int MaxCount = 0;    // 1 single, 0 any, n > 1 at most n
    QChar Separator = QLatin1Char(',');

    // Other windows may call this on an open picker; it has no effect.
    void DoNothing() {}

    // Lists the users (all or only those allowed to log in).
    void loadUsers();
    // Selects and marks the users whose name contains Text.
    void search(const QString &Text);
    // OK: false (dialog stays) when the choice is refused.
    bool takeChoice();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void preselect();
    // The names of a multiple-choice preselection.
    QStringList preselectedNames() const;
    void setShowDisabled(bool on);
    void setAllChecks(int how); // 0 none, 1 all, 2 invert
    QList<QTreeWidgetItem *> items() const;

    QLineEdit *Edt_Spy = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *BitBtn_Ok2 = nullptr;
    QPushButton *BitBtn_Ok = nullptr;
    QPushButton *BitBtn_UnSel = nullptr;
    QTreeWidget *lvUsers = nullptr;
    QLabel *Lbl_info = nullptr;
    QCheckBox *CHB_ShowUnAll = nullptr;
    QToolButton *SBtn_SelectAllTitle = nullptr;
    QToolButton *SBtn_UnSelectAllTitle = nullptr;
    QMenu *PMN_Main = nullptr;
    QAction *m_all = nullptr;
    QAction *m_invert = nullptr;
    QAction *m_none = nullptr;
    QAction *m_showDisabled = nullptr;
    bool m_shown = false;
};
