#pragma once
#include <QUrl>
#include <functional>

// Opens files, folders and addresses with the desktop's default program.
// Tests install a handler so that nothing is launched.
class ShellOpener
{
public:
    using Handler = std::function<bool(const QUrl &)>;
    static bool open(const QUrl &url);
    static bool openPath(const QString &path);
    // An empty handler restores the desktop.
    static void setHandler(Handler handler);
};
