/*
 * Builds a small white notice with an hourglass beside four lines of text, all in the constructor;
 * it runs no timer and does not close itself.
 */
#include "loginwaitnotice.h"

#include "topbarart.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

LoginWaitNotice::LoginWaitNotice(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FmMsgWaitByLogin"));
    setWindowTitle(QStringLiteral("登陆中：请稍等>>>"));
    // Closing deletes the notice, so it has to be created with new and its pointer must not be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(281, 110);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Img_Wait"));
    picture->setPixmap(TopBarArt::hourglass());
    picture->setFixedSize(40, 40);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (const char *t : {"请稍等", "正在提取使用配置信息", "", "请稍等>>>>>"})
        texts->addWidget(new QLabel(QString::fromUtf8(t), this));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 10, 18, 10);
    row->setSpacing(16);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);

    // On a free area of 1920 x 1040 at 0,0 the centre is 959,519 and half the notice 140,54, so it
    // moves to 819,465.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
