#pragma once
#include <QDateTime>

// An editor whose new record starts at a moment its opener chooses: the
// calendars preset the day and hour the user clicked.
class StartPresetForm
{
public:
    virtual ~StartPresetForm() = default;
    virtual void presetStart(const QDateTime &when) = 0;
};
