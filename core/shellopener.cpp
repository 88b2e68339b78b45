/*
 * Hands addresses, files and the calculator to the desktop, or to an installed handler in its
 * place. Failures to open end in a message and false, and openPath is only a local-file form of
 * open. The handlers are shared by the whole process and stay until they are replaced.
 */
#include "shellopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <dialogs.h>

namespace {
ShellOpener::Handler g_handler;
ShellOpener::ProgramHandler g_programHandler;
}

bool ShellOpener::open(const QUrl &url)
{
    // Tested before the handler is asked, so a missing local file is reported even when a handler
    // is installed.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        Dialogs::info(QStringLiteral("找不到：") + QDir::toNativeSeparators(url.toLocalFile()));
        return false;
    }
    if (g_handler ? g_handler(url) : QDesktopServices::openUrl(url))
        return true;
    // Without a desktop program for it the click would pass in silence.
    const QString suffix = url.isLocalFile() ? QFileInfo(url.toLocalFile()).suffix().toLower() : QString();
    // The prefix covers "https" as well. A local "a.HTML" also counts as web, since its suffix was
    // lowered, and gets the message about a missing browser.
    const bool web = url.scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive)
                     || suffix == QLatin1String("htm") || suffix == QLatin1String("html");
    const QString target = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    Dialogs::info((web ? QStringLiteral("没有找到网页浏览器，无法打开：") : QStringLiteral("没有找到可以打开它的程序："))
                  + target);
    return false;
}

bool ShellOpener::openPath(const QString &path)
{
    return open(QUrl::fromLocalFile(path));
}

void ShellOpener::setHandler(Handler handler)
{
    // An empty function tests as false in open(), which then uses the desktop again.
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
        // The first program found decides the result; if it fails to start, the later names are
        // not tried.
        return g_programHandler ? g_programHandler(path) : QProcess::startDetached(path, {});
    }
    Dialogs::info(QStringLiteral("没有找到计算器程序"));
    return false;
}

void ShellOpener::setProgramHandler(ProgramHandler handler)
{
    g_programHandler = std::move(handler);
}
