#include "shellopener.h"

#include <QDesktopServices>

namespace {
ShellOpener::Handler g_handler;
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
