#include "loginsplash.h"

#include "windowregistry.h"

#include <QPointer>
#include <QWidget>

namespace {
// Guarded: the notice may be closed and deleted by its own window too.
QPointer<QWidget> &shown()
{
    static QPointer<QWidget> splash;
    return splash;
}
} // namespace

void LoginSplash::show()
{
    QPointer<QWidget> &splash = shown();
    if (!splash) {
        const auto factory = WindowRegistry::instance().named(QStringLiteral("TFmMsgWaitByLogin"));
        if (factory)
            splash = factory(nullptr);
    }
    if (splash) {
        splash->show();
        splash->repaint();
    }
}

void LoginSplash::close()
{
    QPointer<QWidget> &splash = shown();
    if (!splash)
        return;
    splash->close();
    delete splash.data();
}
