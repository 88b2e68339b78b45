#pragma once
#include "popupwindow.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

// The pop-up of a reminder that rings ("TRemindForm"): borderless, on top,
// centred, with the reminder's text in blue. It plays the ring when the
// user wants one and can be closed only after that; it frees itself when
// closed. Dragging its background moves it.
class ReminderPopup : public PopupWindow
{
    Q_OBJECT
public:
    explicit ReminderPopup(const QString &content, QWidget *parent = nullptr);

    QPlainTextEdit *Mem_Content = nullptr;
    QToolButton *SBtn_Close = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_rang = false;
};
