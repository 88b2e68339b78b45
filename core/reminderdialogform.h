#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// The timed-reminder dialog ("TRemindDsgnForm", a window of the calendar
// subsystem) as its opener presets it: "dtpRemindDate", "dtpRemindTime"
// and "memRemindContent". The dialog is also a ModuleForm (RecordId).
class ReminderDialogForm
{
public:
    virtual ~ReminderDialogForm() = default;
    virtual void presetReminder(const QDate &date, const QTime &time, const QString &content) = 0;
};
