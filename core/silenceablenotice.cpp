#include "silenceablenotice.h"

#include "desktopplacement.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <usersettings.h>
#include <modalrunner.h>

namespace {
const QSize kSize(374, 178);
const int kLabelHeight = 117;
}

SilenceableNotice::SilenceableNotice(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FMMyMessageDlg"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(kSize);

    Lbl_info = new QLabel(this);
    Lbl_info->setObjectName(QStringLiteral("Lbl_info"));
    Lbl_info->setWordWrap(true);
    Lbl_info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Lbl_info->setFixedSize(359, kLabelHeight);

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
    connect(CHB_NoRemind, &QCheckBox::clicked, this, &SilenceableNotice::CHB_NoRemindClick);
}

QString SilenceableNotice::valueName(int dialogNo)
{
    return dialogNo == 20001 ? QStringLiteral("qvmymesdlg20001") : QString();
}

void SilenceableNotice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

namespace {

// Chinese text wraps between any two characters, but a run of Latin
// letters, digits and signs (a long file name, a path) wraps only at blanks
// and would be cut off at the label's edge. Such a run gets break chances
// (zero-width spaces) between its characters.
QString breakLongRuns(const QString &text, const QFontMetrics &fm, int width)
{
    const QChar breakChance(0x200B);
    // Blanks, break chances already there and Chinese characters end a run.
    const auto breaks = [&](QChar c) { return c.isSpace() || c == breakChance || c.unicode() >= 0x2E80; };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (breaks(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !breaks(text.at(end)))
            ++end;
        const QString run = text.mid(i, end - i);
        if (fm.horizontalAdvance(run) <= width) {
            out += run;
        } else {
            for (qsizetype k = 0; k < run.size(); ++k) {
                out += run.at(k);
                if (k + 1 < run.size())
                    out += breakChance;
            }
        }
        i = end;
    }
    return out;
}

} // namespace

void SilenceableNotice::fitText()
{
    const QString text = Lbl_info->text();
    const QString broken = breakLongRuns(text, Lbl_info->fontMetrics(), Lbl_info->width());
    if (broken != text)
        Lbl_info->setText(broken);
    // A notice too long for its label makes the window taller, never cut.
    const int need = Lbl_info->heightForWidth(Lbl_info->width());
    const int extra = need - kLabelHeight;
    if (extra > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().height() - kSize.height() - 60 : extra;
        const int grow = qBound(0, extra, qMax(0, room));
        Lbl_info->setFixedHeight(kLabelHeight + grow);
        setFixedSize(kSize.width(), kSize.height() + grow);
    }
}

void SilenceableNotice::FormShow()
{
    fitText();
    // On the desktop's centre, whatever window opened it.
    DesktopPlacement::centre(this);
    const QString name = valueName(DialogNo);
    const QString value = name.isEmpty() ? QString() : UserSettings::read(name);
    CHB_NoRemind->setChecked(value == QLatin1String("1"));
}

void SilenceableNotice::CHB_NoRemindClick(bool checked)
{
    const QString name = valueName(DialogNo);
    if (!name.isEmpty())
        UserSettings::write(name, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SilenceableNotice::confirm(const QString &Text, int DialogNo)
{
    SilenceableNotice dlg;
    dlg.Lbl_info->setText(Text);
    dlg.DialogNo = DialogNo;
    return ModalRunner::run(&dlg) == QDialog::Accepted;
}
