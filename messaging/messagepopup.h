#pragma once
#include "popupwindow.h"

#include <QPointer>

class QPlainTextEdit;
class QToolButton;

// The small pop-up "内部即时消息" ("TFmMyRemdFm") at the bottom right of the
// screen: the latest message, quick replies filed as memo notes, and a
// button that opens the message window on the sender.
class MessagePopup : public PopupWindow
{
    Q_OBJECT
public:
    explicit MessagePopup(QWidget *parent = nullptr);

    static const QStringList Replies;

    QString PopupSenderName;
    // How long the first show slides in from the screen's bottom edge.
    int PopupAnimationMs = 200;
    void showMessage(const QString &sender, const QString &text, const QDateTime &when);
    // A reply label: the reply goes to the sender as a memo note.
    void reply(const QString &text);
    void openMessages();
    // The close button: remembers the place and hides.
    void closeClicked();

    QPlainTextEdit *MemMain = nullptr;
    QToolButton *SBtn_Open = nullptr;
    QToolButton *SBtn_Close = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void slideIn();
    bool m_slid = false;
    QPointer<class QPropertyAnimation> m_slide;
};
