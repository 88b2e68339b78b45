#pragma once
#include <QDialog>

// The small "please wait" window shown while the main window prepares the
// user's view after the login.
class LoginWaitNotice : public QDialog
{
    Q_OBJECT
public:
    explicit LoginWaitNotice(QWidget *parent = nullptr);
};
