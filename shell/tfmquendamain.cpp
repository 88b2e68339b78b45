/*
 * Builds the main window around an MDI area and registers it in the session for as long as it
 * lives.
 */
#include "tfmquendamain.h"

#include <QLabel>
#include <QMdiArea>
#include <session.h>

TFmQuendaMain::TFmQuendaMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FmQuendaMain"));
    setWindowTitle(QStringLiteral("Varnello企管软件"));
    auto *mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi);
    resize(1024, 700);
    session().FmQuendaMain = this;
}

TFmQuendaMain::~TFmQuendaMain()
{
    // Another window registered since then stays registered.
    if (session().FmQuendaMain == this)
        session().FmQuendaMain = nullptr;
}
