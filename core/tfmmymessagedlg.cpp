/*
 * Builds a fixed-size notice with a text, a "don't remind" box and two buttons, and keeps the
 * state of the box as a string stored through DM. The constructor only lays out and connects the
 * controls. Each show event goes through FormShow, which centres the window and loads the box, and
 * a click on the box writes it back. DialogNo picks the stored value, so it has to be set before
 * the window is shown.
 */
#include "tfmmymessagedlg.h"

#include "desktopplacement.h"
#include "tdm.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <usersettings.h>

TFMMyMessageDlg::TFMMyMessageDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FMMyMessageDlg"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(374, 178);

    Lbl_info = new QLabel(this);
    Lbl_info->setObjectName(QStringLiteral("Lbl_info"));
    Lbl_info->setWordWrap(true);
    Lbl_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Lbl_info->setFixedSize(359, 117);

    CHB_NoRemind = new QCheckBox(QStringLiteral("我明白了,不再提示"), this);
    CHB_NoRemind->setObjectName(QStringLiteral("CHB_NoRemind"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CHB_NoRemind);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(Lbl_info);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Written the moment it is clicked, whatever button closes the notice.
    connect(CHB_NoRemind, &QCheckBox::clicked, this, &TFMMyMessageDlg::CHB_NoRemindClick);
}

// Number 20001 is the only one with a stored value. For other numbers the empty name tells both
// FormShow and CHB_NoRemindClick to leave the storage alone.
QString TFMMyMessageDlg::valueName(int dialogNo)
{
    return dialogNo == 20001 ? QStringLiteral("qvmymesdlg20001") : QString();
}

void TFMMyMessageDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFMMyMessageDlg::FormShow()
{
    // On the desktop's centre, whatever window opened it.
    DesktopPlacement::centre(this);
    const QString name = valueName(DialogNo);
    const QString value = name.isEmpty() || !DM ? QString() : DM->ReadRegString(name);
    // A missing value, "0" or other text leaves the box clear. setChecked does not emit clicked,
    // so loading the state never writes it back.
    CHB_NoRemind->setChecked(value == QLatin1String("1"));
}

void TFMMyMessageDlg::CHB_NoRemindClick(bool checked)
{
    const QString name = valueName(DialogNo);
    if (!name.isEmpty() && DM)
        DM->WriteRegString(name, checked ? QStringLiteral("1") : QStringLiteral("0"));
}
