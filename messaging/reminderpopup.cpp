/*
 * Shows the text of a ringing reminder in the middle of the primary screen. The window starts with
 * its close button disabled; the first show event plays the ring if the user setting asks for it
 * and then enables the button. The close event uses that button's state as its only sign that
 * closing is allowed.
 */
#include "reminderpopup.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <usersettings.h>
#include <usermessages.h>

ReminderPopup::ReminderPopup(const QString &content, QWidget *parent)
    : PopupWindow(QColor(0xFF, 0xF4, 0xD6), parent)
{
    setObjectName(QStringLiteral("TRemindForm"));
    // Closing deletes the object, so it must be created with new and not be used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("定时提醒:") + Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    setFixedSize(201, 130);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    SBtn_Close = addTitleRow(layout, QStringLiteral("定时提醒"), QStringLiteral("关闭"));
    SBtn_Close->setEnabled(false);
    Mem_Content = new QPlainTextEdit(this);
    Mem_Content->setObjectName(QStringLiteral("Mem_Content"));
    Mem_Content->setReadOnly(true);
    Mem_Content->setPlainText(content);
    QPalette blue = Mem_Content->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    Mem_Content->setPalette(blue);
    layout->addWidget(Mem_Content);
    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::close);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // On an available area of 1920 by 1040 at (0, 0) the centre is (959, 519), which puts the
        // corner at (859, 454).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void ReminderPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window that is hidden and shown again gets another show event; it must not ring twice.
    if (m_rang)
        return;
    m_rang = true;
    if (UserSettings::read(QStringLiteral("qvring")) == QLatin1String("1"))
        UserMessages::playSound(QStringLiteral("ring"), 0);
    // Outside the condition above, since without a ring the window could otherwise not be closed
    // at all.
    SBtn_Close->setEnabled(true);
}

void ReminderPopup::closeEvent(QCloseEvent *event)
{
    // Not before the ring has been given.
    if (!SBtn_Close->isEnabled()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
