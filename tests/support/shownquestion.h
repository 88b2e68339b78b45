#pragma once
#include <QString>
#include <dialogs.h>

// What a recorded question put in front of the user, as one line to compare:
// its title, buttons, which answer was preselected, its icon and its text.
inline QString shownQuestion(const DialogCall &call)
{
    QString buttons;
    switch (call.kind) {
    case DialogCall::YesNo: buttons = QStringLiteral("Yes/No"); break;
    case DialogCall::YesNoCancel: buttons = QStringLiteral("Yes/No/Cancel"); break;
    case DialogCall::YesCancel: buttons = QStringLiteral("Yes/Cancel"); break;
    case DialogCall::OkCancel: buttons = QStringLiteral("OK/Cancel"); break;
    default: buttons = QStringLiteral("OK"); break;
    }
    return call.title + QStringLiteral(" | ") + buttons + QStringLiteral(" | ")
           + (call.defaultNo ? QStringLiteral("No preselected") : QStringLiteral("first preselected"))
           + QStringLiteral(" | ") + (call.warningIcon ? QStringLiteral("warning icon") : QStringLiteral("no warning icon"))
           + QStringLiteral(" | ") + call.text;
}
