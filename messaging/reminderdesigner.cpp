/*
 * Edits one reminder in a dialog and writes it through RemindStore. The constructor builds the
 * boxes with defaults, which a preset or, for a RecordId above 0, the stored row then replaces.
 * Saving turns the boxes back into a row, keeps the id it gets and has an existing alarm window
 * load its list again. The sound box follows the user setting "qvring", which the pop-up of a
 * ringing reminder reads too.
 */
#include "reminderdesigner.h"

#include "alarmwindow.h"
#include "remindstore.h"
#include "tuneplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <singlewindows.h>
#include <usersettings.h>
#include <usermessages.h>

namespace {
// The only way of sounding the designer writes: a tune.
constexpr int TuneEvent = 10;
// Stored in RemindFile in place of a tune index; ReminderRules::eventText shows it as "无声音".
const QString NoSound = QStringLiteral("-1");
} // namespace

ReminderDesigner::ReminderDesigner(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TRemindDsgnForm"));
    setWindowTitle(QStringLiteral("我的定时提醒"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    memRemindContent = new QPlainTextEdit(this);
    memRemindContent->setObjectName(QStringLiteral("memRemindContent"));
    memRemindContent->setMaximumHeight(70);
    form->addRow(QStringLiteral("提醒内容(40字)"), memRemindContent);
    dtpRemindDate = new QDateEdit(Clock::today(), this);
    dtpRemindDate->setObjectName(QStringLiteral("dtpRemindDate"));
    dtpRemindDate->setCalendarPopup(true);
    dtpRemindDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(QStringLiteral("提醒日期"), dtpRemindDate);
    dtpRemindTime = new QTimeEdit(Clock::time(), this);
    dtpRemindTime->setObjectName(QStringLiteral("dtpRemindTime"));
    dtpRemindTime->setDisplayFormat(QStringLiteral("hh:mm"));
    form->addRow(QStringLiteral("提醒时间"), dtpRemindTime);

    auto *fixed = new QHBoxLayout;
    rbFixed = new QRadioButton(QStringLiteral("固定："), this);
    rbFixed->setObjectName(QStringLiteral("rbFixed"));
    cbbCycle = new QComboBox(this);
    cbbCycle->setObjectName(QStringLiteral("cbbCycle"));
    for (int i = 0; i < ReminderRules::CycleCount; ++i)
        cbbCycle->addItem(ReminderRules::fixedCycleText(i));
    fixed->addWidget(rbFixed);
    fixed->addWidget(cbbCycle, 1);
    form->addRow(QStringLiteral("循环提醒"), fixed);
    auto *custom = new QHBoxLayout;
    rbCustom = new QRadioButton(QStringLiteral("自定义："), this);
    rbCustom->setObjectName(QStringLiteral("rbCustom"));
    edtDays = new QLineEdit(QStringLiteral("20"), this);
    edtDays->setObjectName(QStringLiteral("edtDays"));
    // 0 is let through here so that leaving the box reaches checkDayCount, which tells the user
    // and puts 1.
    edtDays->setValidator(new QIntValidator(0, 36600, edtDays));
    edtDays->setMaximumWidth(60);
    custom->addWidget(rbCustom);
    custom->addWidget(edtDays);
    custom->addWidget(new QLabel(QStringLiteral("天一次"), this));
    custom->addStretch();
    form->addRow(QString(), custom);

    auto *sound = new QHBoxLayout;
    chbSound = new QCheckBox(QStringLiteral("播放声音："), this);
    chbSound->setObjectName(QStringLiteral("chbSound"));
    cbbTune = new QComboBox(this);
    cbbTune->setObjectName(QStringLiteral("cbbTune"));
    // The names count from 1 but the index counts from 0: "声音1" is index 0, and the index is what
    // is played and stored.
    for (int i = 1; i <= TunePlayer::TuneCount; ++i)
        cbbTune->addItem(QStringLiteral("声音%1").arg(i));
    sound->addWidget(chbSound);
    sound->addWidget(cbbTune, 1);
    form->addRow(QString(), sound);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    rbFixed->setChecked(true);
    // The toggled signal is connected only below, so the first state of the two boxes has to be
    // set by hand.
    chooseCustom(false);
    // Both radio buttons have the dialog as parent and exclude each other, so checking rbCustom
    // switches rbFixed off and this one signal covers both directions.
    connect(rbFixed, &QRadioButton::toggled, this, [this](bool on) { chooseCustom(!on); });
    connect(edtDays, &QLineEdit::editingFinished, this, &ReminderDesigner::checkDayCount);
    // clicked comes from the user only, so the setChecked in rolesApplied neither writes the
    // setting again nor plays the ring.
    connect(chbSound, &QCheckBox::clicked, this, [this](bool on) {
        UserSettings::write(QStringLiteral("qvring"), on ? QStringLiteral("1") : QStringLiteral("0"));
        if (on)
            UserMessages::playSound(QStringLiteral("ring"), 0);
    });
    // activated is sent for a choice by the user, not for setCurrentIndex, so loading a reminder
    // plays no tune.
    connect(cbbTune, &QComboBox::activated, this, [this](int index) {
        if (chbSound->isChecked())
            TunePlayer::instance()->play(index);
    });
    // The dialog closes only after a successful save; otherwise it stays open with what was
    // entered.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (saveClicked())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ReminderDesigner::chooseCustom(bool custom)
{
    cbbCycle->setEnabled(!custom);
    edtDays->setEnabled(custom);
}

// An invalid date or time leaves its box as it is, while the text is replaced in any case, also by
// an empty one.
void ReminderDesigner::presetReminder(const QDate &date, const QTime &time, const QString &content)
{
    if (date.isValid())
        dtpRemindDate->setDate(date);
    if (time.isValid())
        dtpRemindTime->setTime(time);
    memRemindContent->setPlainText(content);
}

void ReminderDesigner::rolesApplied()
{
    if (RecordId > 0)
        loadReminder();
    // Taken from the user's setting, not from the RemindFile of the loaded reminder.
    chbSound->setChecked(UserSettings::read(QStringLiteral("qvring")) == QLatin1String("1"));
}

void ReminderDesigner::loadReminder()
{
    const auto row = RemindStore::load(RecordId);
    // No value means a database error and is reported; a row without an id means that no such
    // reminder exists, and the boxes then keep what they show.
    if (!row) {
        Dialogs::error(QStringLiteral("访问定时提醒数据出现错误001！"));
        return;
    }
    if (row->RemindID <= 0)
        return;
    dtpRemindDate->setDate(ReminderRules::dateOf(row->RemindDate));
    // A stored 00:00 is no time: the box keeps the current time.
    if (row->RemindTime > 0)
        dtpRemindTime->setTime(QTime(row->RemindTime / 60 % 24, row->RemindTime % 60));
    // RecycRemind has two meanings: 4 is the weekly cycle for type 0, but "every 4 days" for type
    // 1.
    if (row->RecycRemindType == 1) {
        rbCustom->setChecked(true);
        edtDays->setText(QString::number(row->RecycRemind));
    } else {
        rbFixed->setChecked(true);
        // An index outside the list is pulled to its nearest end: 9 shows the last cycle, index 7,
        // and -1 the first.
        cbbCycle->setCurrentIndex(qBound(0, row->RecycRemind, cbbCycle->count() - 1));
    }
    memRemindContent->setPlainText(row->RemindContent);
    bool ok = false;
    const int tune = row->RemindFile.toInt(&ok);
    // RemindFile is a tune index only for such events. "3" selects "声音4"; "-1" or a text that is
    // no number leaves the choice alone.
    if (row->RemindEvent >= 9 && ok && tune >= 0 && tune < cbbTune->count())
        cbbTune->setCurrentIndex(tune);
}

void ReminderDesigner::checkDayCount()
{
    // An empty box counts as 0 and is corrected too.
    if (edtDays->text().toInt() < 1) {
        Dialogs::error(QStringLiteral("提醒时间至少等于1天！"), QStringLiteral("输入错误"));
        edtDays->setText(QStringLiteral("1"));
    }
}

bool ReminderDesigner::saveClicked()
{
    if (memRemindContent->toPlainText().isEmpty()) {
        Dialogs::error(QStringLiteral("提醒内容不能为空！"));
        return false;
    }
    const bool custom = rbCustom->isChecked();
    // Checked again because an empty box is not acceptable to the validator, so editingFinished is
    // not sent for it.
    if (custom)
        checkDayCount();
    RemindStore::Row row;
    // 0 makes RemindStore::save insert a new row and draw an id for it.
    row.RemindID = RecordId > 0 ? RecordId : 0;
    row.RemindDate = ReminderRules::dateMinutes(dtpRemindDate->date());
    row.RemindTime = ReminderRules::minuteOfDay(dtpRemindTime->time());
    row.RecycRemindType = custom ? 1 : 0;
    row.RecycRemind = custom ? edtDays->text().toInt() : cbbCycle->currentIndex();
    row.RemindEvent = TuneEvent;
    row.RemindFile = chbSound->isChecked() ? QString::number(cbbTune->currentIndex()) : NoSound;
    row.RemindContent = memRemindContent->toPlainText();
    const int id = RemindStore::save(session().CurrentUserId, row);
    if (id <= 0) {
        Dialogs::dbError();
        return false;
    }
    // Kept so that a further save updates this reminder instead of adding a second one.
    RecordId = id;
    // When there is no alarm window the cast gives null and there is nothing to reload.
    if (auto *alarm = qobject_cast<AlarmWindow *>(SingleWindows::find(QStringLiteral("TFmMyTimeRemind"))))
        alarm->reloadReminders();
    return true;
}
