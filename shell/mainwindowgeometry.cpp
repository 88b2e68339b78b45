/*
 * Carries the main window's place between the widget and the per-user settings, where it is kept
 * as text. of() takes a Stored from a window and write() saves it; read() rebuilds it and apply()
 * puts it on a window. Unusable settings fall back to a default Stored, which means maximised.
 */
#include "mainwindowgeometry.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <clock.h>
#include <screenfit.h>
#include <usersettings.h>

namespace {
QString reg(const char *name)
{
    return UserSettings::read(QLatin1String(name));
}
void setReg(const char *name, const QString &value)
{
    UserSettings::write(QLatin1String(name), value);
}
} // namespace

MainWindowGeometry::Stored MainWindowGeometry::read()
{
    Stored g;
    // A mode other than "0", or a blank left value, returns the default before the four numbers
    // are parsed.
    if (reg("qvmianfcm") != QLatin1String("0") || reg("qvmianfcl").trimmed().isEmpty())
        return g;
    // One flag per number, so a single bad value rejects the whole place.
    bool ok[4] = {};
    const int l = reg("qvmianfcl").trimmed().toInt(&ok[0]);
    const int t = reg("qvmianfct").trimmed().toInt(&ok[1]);
    const int h = reg("qvmianfch").trimmed().toInt(&ok[2]);
    const int w = reg("qvmianfcw").trimmed().toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return g; // a value that is not a number: maximised
    g.maximised = false;
    g.rect = QRect(l, t, w, h);
    return g;
}

void MainWindowGeometry::write(const Stored &g)
{
    setReg("qvmianfcm", g.maximised ? QStringLiteral("1") : QStringLiteral("0"));
    setReg("qvmianfcl", QString::number(g.rect.left()));
    setReg("qvmianfct", QString::number(g.rect.top()));
    setReg("qvmianfch", QString::number(g.rect.height()));
    setReg("qvmianfcw", QString::number(g.rect.width()));
}

void MainWindowGeometry::apply(QWidget *window, const Stored &g)
{
    if (g.maximised) {
        // Changes the maximised bit alone, so other state bits stay as they are.
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    // The stored place may come from another screen or be damaged: the
    // window always comes back whole on the screen it will show on.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // The size floor is at least 320 x 240: a minimum of 200 x 300 becomes 320 x 300.
    const QRect place = screen ? ScreenFit::fit(g.rect, screen->availableGeometry(),
                                                          window->minimumSize().expandedTo(QSize(320, 240))) : g.rect;
    window->move(place.topLeft());
    window->resize(place.size());
}

MainWindowGeometry::Stored MainWindowGeometry::of(const QWidget *window)
{
    Stored g;
    g.maximised = window->isMaximized();
    // A maximised window keeps the place it returns to.
    const QRect normal = window->isMaximized() ? window->normalGeometry() : window->geometry();
    // pos() includes the window frame, as move() in apply() expects; geometry() leaves it out.
    g.rect = QRect(window->isMaximized() ? normal.topLeft() : window->pos(), normal.size());
    return g;
}

void MainWindowGeometry::stampLastLogout()
{
    setReg("dlastlg", Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}
