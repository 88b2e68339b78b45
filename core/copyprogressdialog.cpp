/*
 * Builds a fixed-size frameless window with a progress bar, which ProgressHandler() moves and
 * repaints while the caller's work keeps the event loop waiting.
 */
#include "copyprogressdialog.h"

#include "desktopplacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>

CopyProgressDialog::CopyProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmProcess"));
    setWindowTitle(QStringLiteral("进度"));
    // Closing deletes the dialog, so it must be created with new, and pointers to it are invalid
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(313, 46);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xC7)); // stored colour $C7E2E2
    setPalette(pal);
    setAutoFillBackground(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(16, 16, 281, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Button1 = new QPushButton(QStringLiteral("取消"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->hide();

    DesktopPlacement::centre(this);
}

void CopyProgressDialog::ProgressHandler(int Percent)
{
    ProgressBar1->setValue(qBound(0, Percent, 100));
    // Lets pending paint events through but leaves clicks and keys queued, so the user cannot
    // start another action in the middle of the copy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
