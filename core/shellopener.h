#pragma once
#include <QUrl>
#include <functional>

// Opens files, folders and addresses with the desktop's default program.
// Tests install a handler so that nothing is launched. A missing file or a
// missing program is told to the user; the result says whether it opened.
class ShellOpener
{
public:
    using Handler = std::function<bool(const QUrl &)>;
    using ProgramHandler = std::function<bool(const QString &program)>;
    static bool open(const QUrl &url);
    static bool openPath(const QString &path);
    // Starts the first desktop calculator found on the search path; false
    // when there is none (which is told) or it cannot be started.
    static bool startCalculator();
    // An empty handler restores the desktop.
    static void setHandler(Handler handler);
    static void setProgramHandler(ProgramHandler handler);
};
