#include "shellopener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {
ShellOpener::Handler g_handler;
ShellOpener::ProgramHandler g_programHandler;
}

bool ShellOpener::open(const QUrl &url)
{
    return g_handler ? g_handler(url) : QDesktopServices::openUrl(url);
}

bool ShellOpener::openPath(const QString &path)
{
    return open(QUrl::fromLocalFile(path));
}

void ShellOpener::setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

bool ShellOpener::startCalculator()
{
    // The calculators of the common desktops, the plainest last.
    static const char *const programs[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                           "qalculate-gtk", "xcalc"};
    for (const char *name : programs) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (path.isEmpty())
            continue;
        return g_programHandler ? g_programHandler(path) : QProcess::startDetached(path, {});
    }
    return false;
}

void ShellOpener::setProgramHandler(ProgramHandler handler)
{
    g_programHandler = std::move(handler);
}
