/*
 * Shows the latest message in a small notice and lets the user answer it with one click.
 * showMessage stores the sender, which reply and openMessages later address, and fills the text;
 * the first call slides the window in, later ones just show it. The place is read from the user
 * settings on construction and written back only by closeClicked.
 */
#include "messagepopup.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <usersettings.h>
#include <usermessages.h>

const QStringList MessagePopup::Replies = {QStringLiteral("收到"), QStringLiteral("好的"), QStringLiteral("了解"),
                                           QStringLiteral("请稍等"), QStringLiteral("谢谢"), QStringLiteral("不用谢")};

MessagePopup::MessagePopup(QWidget *parent)
    : PopupWindow(QColor(0xE3, 0xEE, 0xFB), parent)
{
    setObjectName(QStringLiteral("TFmMyRemdFm"));
    setWindowTitle(QStringLiteral("内部即时消息"));
    setFixedSize(240, 160);
    // A notice: it appears without taking the focus from what the user types.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 4, 3, 4);
    layout->setSpacing(3);
    SBtn_Open = new QToolButton(this);
    SBtn_Open->setObjectName(QStringLiteral("SBtn_Open"));
    SBtn_Open->setText(QStringLiteral("打开消息通"));
    SBtn_Open->setToolTip(QStringLiteral("打开消息管理"));
    SBtn_Open->setAutoRaise(true);
    // addTitleRow hands back the close button; the open button must exist by now, as it is passed
    // in to sit in the same row.
    SBtn_Close = addTitleRow(layout, QStringLiteral("内部即时消息"), QStringLiteral("关闭窗口并下次从现在位置打开"), {SBtn_Open});
    MemMain = new QPlainTextEdit(this);
    MemMain->setObjectName(QStringLiteral("MemMain"));
    MemMain->setReadOnly(true);
    layout->addWidget(MemMain, 1);
    // Six replies in the width of the pop-up: a size smaller, no gaps.
    auto *replies = new QHBoxLayout;
    replies->setSpacing(6);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    auto *replyLabel = new QLabel(QStringLiteral("回复："), this);
    replyLabel->setFont(small);
    replies->addWidget(replyLabel);
    int n = 0;
    for (const QString &r : Replies) {
        // Reply labels: a click on one sends its text.
        auto *l = new QLabel(QStringLiteral("<a href=\"%1\" style=\"text-decoration:none\">%1</a>").arg(r), this);
        l->setObjectName(QStringLiteral("Lbl_Reply%1").arg(++n));
        l->setFont(small);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The lambda keeps its own copy of the reply, because r ends with each turn of the loop.
        connect(l, &QLabel::linkActivated, this, [this, r] { reply(r); });
        replies->addWidget(l);
    }
    replies->addStretch();
    layout->addLayout(replies);
    connect(SBtn_Open, &QToolButton::clicked, this, &MessagePopup::openMessages);
    connect(SBtn_Close, &QToolButton::clicked, this, &MessagePopup::closeClicked);

    bool okLeft = false;
    bool okTop = false;
    const int left = UserSettings::read(QStringLiteral("qvmsgrl")).toInt(&okLeft);
    const int topEdge = UserSettings::read(QStringLiteral("qvmsgrt")).toInt(&okTop);
    // Both numbers must be readable, otherwise the default place is used. On a 1920 x 1080 screen
    // that is (1670, 880), which leaves 10 pixels to the right of the window and 40 below it.
    if (okLeft && okTop) {
        move(left, topEdge);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move(r.width() - 250, r.height() - 200);
    }
}

void MessagePopup::showMessage(const QString &sender, const QString &text, const QDateTime &when)
{
    // Each new message replaces the sender, so a reply goes to whoever wrote the message now
    // shown.
    PopupSenderName = sender;
    MemMain->setPlainText(text + QStringLiteral("\n----------------\n") + when.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    // The slide happens once in the life of the window. After that a hidden pop-up reappears where
    // it was, and a visible one only changes its text.
    if (!m_slid) {
        m_slid = true;
        slideIn();
    } else if (isHidden()) {
        show();
    }
    raise();
}

void MessagePopup::slideIn()
{
    // Read before the window is moved to the bottom edge, as the place would otherwise be lost.
    const QPoint target = pos();
    QScreen *screen = QGuiApplication::primaryScreen();
    // A duration of zero or less turns the slide off.
    if (!screen || PopupAnimationMs <= 0) {
        show();
        return;
    }
    // Up from the bottom edge to its place; the messages go on meanwhile.
    move(target.x(), screen->geometry().bottom());
    show();
    m_slide = new QPropertyAnimation(this, "pos", this);
    m_slide->setDuration(PopupAnimationMs);
    m_slide->setStartValue(pos());
    m_slide->setEndValue(target);
    // The animation deletes itself when it ends; m_slide is a QPointer and becomes null then,
    // which is how closeClicked knows that no slide is left.
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void MessagePopup::changeEvent(QEvent *event)
{
    // A notice the user has clicked on goes once he turns elsewhere.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        hide();
    PopupWindow::changeEvent(event);
}

void MessagePopup::reply(const QString &text)
{
    // Replies are memo notes: they reach the sender also when he has gone.
    UserMessages::send(QString(), text, PopupSenderName, 0, -2);
    // Shown under the message as a record of the answer; the next showMessage replaces the whole
    // text.
    MemMain->appendPlainText(QStringLiteral(" [回复:") + PopupSenderName + QStringLiteral("]:") + text);
}

void MessagePopup::openMessages()
{
    // Takes the same way as a reply, but with an empty text and -1 where reply passes -2.
    UserMessages::send(QString(), QString(), PopupSenderName, 0, -1);
}

void MessagePopup::closeClicked()
{
    // Closed while it slides in: its place is where it was going.
    if (m_slide) {
        // Taken before the stop, since the animation is deleted afterwards. Without the move, a
        // place halfway up the screen would be saved.
        const QPoint target = m_slide->endValue().toPoint();
        m_slide->stop();
        move(target);
    }
    UserSettings::write(QStringLiteral("qvmsgrl"), QString::number(x()));
    UserSettings::write(QStringLiteral("qvmsgrt"), QString::number(y()));
    hide();
}
