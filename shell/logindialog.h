#pragma once
#include "loginservice.h"

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPaintEvent;
class QPushButton;
class QShowEvent;
class QToolButton;

// The login window: pick a user, type the password, log in. Also the lock
// screen (only the locking user may come back in), the password change and
// the start-at-login choice.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    // LockUser -1: the normal login; otherwise the id of the only user who
    // may log in (lock screen).
    explicit LoginDialog(int LockUser, QWidget *parent = nullptr);
    ~LoginDialog() override;

    int LockUser = -1;
    int BaseHeight = 280;

    bool CheckPassword(const QString &UserName, const QString &Password, int Unused, int UserId);
    bool SavePassword(const QString &NewPassword, int UserId);
    // Mode 0 writes (Checked) or removes the start-at-login entry; Mode 1
    // tells whether it is there. False (and the box unticked) on failure.
    bool AutorunSetting(bool Checked, int Mode);
    void LoadLoginUsers(QComboBox *UserCombo, QComboBox *GroupCombo);

public slots:
    void BitBtn_LoginClick();
    void BitBtn_CancelClick();
    void BitBtn_ModPwClick();
    void SBtn_ModPwOkClick();
    void SBtn_ModPwCloClick();
    void Img_SearchUserClick();
    void Sbtn_SearchClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormShow();
    void CbB_UserChange(int index);
    void setPasswordPanelShown(bool shown);
    int selectedUserId() const;

    QList<SysUserRow> m_users;
    QLabel *Img_Main = nullptr;
    QLabel *Lbl_prodver = nullptr;
    QLabel *Lbl_reminfo = nullptr;
    QLabel *Lb_UserCount = nullptr;
    QComboBox *CbB_User = nullptr;
    QComboBox *CBB_sUGroupName = nullptr;
    QLineEdit *Edit_sUGroupName = nullptr;
    QLineEdit *Edt_PassWord = nullptr;
    QToolButton *Img_SearchUser = nullptr;
    QLineEdit *Edit_SerachUser = nullptr;
    QToolButton *Sbtn_Search = nullptr;
    QCheckBox *Chb_hitloginfo = nullptr;
    QCheckBox *Chb_autorun = nullptr;
    QPushButton *BitBtn_Login = nullptr;
    QPushButton *BitBtn_Cancel = nullptr;
    QPushButton *BitBtn_ModPw = nullptr;
    QPushButton *BitBtn_Set = nullptr;
    QWidget *Pnl_ModPw = nullptr;
    QLineEdit *Edt_ModPw = nullptr;
    QLineEdit *Edt_ModPw2 = nullptr;
    QPushButton *SBtn_ModPwOk = nullptr;
    QToolButton *SBtn_ModPwClo = nullptr;
    bool m_shown = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
