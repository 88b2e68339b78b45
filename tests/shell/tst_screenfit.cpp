// Every window and editor the program can open fits a 1366x768 screen less
// its task bar: inside the logged-in main window (less its bars and tabs) a
// module window's least size is no larger than the area left, and a window
// of its own is no larger than the screen once fitted, with its title bar
// on it, so no control lies beyond an edge that the user cannot reach.
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <memory>
#include <mainwindow.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <windowfitter.h>
#include <windowregistry.h>

#include "shellfixture.h"

namespace {
// The title bar the fitter leaves room for before a window is framed.
int titleBar(const QWidget *w)
{
    return w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<MainWindow> main;
    // A 1366x768 screen less a task bar at its foot.
    const QRect available{0, 0, 1366, 728};

private slots:
    // One logged-in main window serves every row.
    void initTestCase()
    {
        // The test runs on a 1366x768 screen less its task bar, with a
        // taller screen beside it.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), available);
        registerShippedWindows();
        env = new TestEnv;
        QVERIFY(env->startProgram());
        main.reset(static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr)));
        {
            fixture::LoginDriver driver([](QDialog *d) { fixture::typeLogin(d, QStringLiteral("admin"), QString()); });
            main->resize(available.size());
            main->show();
            QVERIFY(QTest::qWaitFor([this] { return !main->FirstShow; }, 10000));
        }
        // The test screen is smaller than the one asked for: the window
        // is given that screen's size instead of filling its own.
        main->showNormal();
        main->resize(available.size() - QSize(0, 30));
        QTest::qWait(20);
        // A window that asks something as it opens is answered at once.
        ModalRunner::setRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase()
    {
        ModalRunner::setRunner({});
        main.reset();
        delete env;
        env = nullptr;
    }

    // Each window registered by name, each module's editor and each
    // module's own window.
    void everyWindowFits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("editor");   // a module's editor, 0 for a named window
        QTest::addColumn<int>("window");   // a module's own window
        const WindowRegistry &r = WindowRegistry::instance();
        for (const QString &name : r.names())
            if (name != QLatin1String("TFmQuendaMain"))   // the window the others open in
                QTest::newRow(qPrintable(name)) << name << 0 << 0;
        for (int m : r.editorModules())
            QTest::newRow(qPrintable(QStringLiteral("editor %1").arg(m))) << QString() << m << 0;
        for (int m : r.windowModules())
            QTest::newRow(qPrintable(QStringLiteral("window %1").arg(m))) << QString() << 0 << m;
    }
    void everyWindowFits()
    {
        QFETCH(QString, name);
        QFETCH(int, editor);
        QFETCH(int, window);
        const WindowRegistry &r = WindowRegistry::instance();
        const WindowRegistry::Factory make = editor ? r.editor(editor) : window ? r.moduleWindow(window) : r.named(name);
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(nullptr));
        if (!w)
            QSKIP("the factory makes no window here");
        if (auto *f = dynamic_cast<ModuleForm *>(w.get())) {
            if (editor)
                f->ModuleNo = editor;
            f->rolesApplied();
        }
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        // A window that is no dialog opens as a module window inside the
        // main window, unless it is one of those shown on their own: what a
        // maximised one (the home page, open since login) has inside its
        // frame.
        static const QStringList ownWindows{"TFMEmsalechange", "TFmMyCustShare", "TFmMyNewCustCall", "TFmSalesFunnel",
                                            "TFmMysupperasis_f"};
        if (!qobject_cast<QDialog *>(w.get()) && !ownWindows.contains(name)) {
            const QMdiSubWindow *home = qobject_cast<QMdiArea *>(main->windowArea())->activeSubWindow();
            QVERIFY(home && home->isMaximized());
            const QSize area = home->widget()->size();
            QVERIFY(area.height() < available.height() - 100);
            QVERIFY2(least.width() <= area.width() && least.height() <= area.height(),
                     qPrintable(sizeText(least) + QStringLiteral(" in ") + sizeText(area)));
            return;
        }
        // A window of its own is small enough for the screen inside a frame
        // with a title bar, and fitted as it is shown it lies on the screen
        // whole, inside the frame the fitter takes for it.
        const QSize room = available.size() - QSize(8, titleBar(w.get()) + 8);
        QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                 qPrintable(sizeText(least) + QStringLiteral(" in ") + sizeText(room)));
        // Pop-ups and frameless notices place themselves.
        if (!WindowFitter::fits(w.get()))
            return;
        w->move(0, 0);
        WindowFitter::fit(w.get(), available);
        const QRect g = w->geometry();
        QVERIFY2(available.contains(g.marginsAdded(WindowFitter::frame(w.get()))),
                 qPrintable(QStringLiteral("%1,%2 %3").arg(g.x()).arg(g.y()).arg(sizeText(g.size()))));
    }

    // An editor whose controls are taller than the screen allows shows
    // them all at their size on a screen with room, and scrolls them on
    // the low one, every field in reach; one that fits the room the low
    // screen leaves inside the frame measured around it shows whole there.
    void tallEditorsScroll_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("last");   // the control at the foot of the body
        QTest::addColumn<bool>("tallest");   // taller than the low screen, whatever its frame
        QTest::newRow("products") << 7003 << "PctrL_bot" << false;
        QTest::newRow("service orders") << 6012 << "Pctrl_Bot" << true;
    }
    void tallEditorsScroll()
    {
        QFETCH(int, editor);
        QFETCH(QString, last);
        QFETCH(bool, tallest);
        WindowFitter::install();
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        // The tall screen first: what the controls ask with room.
        QSize full;
        for (QScreen *screen : {screens.last(), screens.first()}) {
            std::unique_ptr<QWidget> w(WindowRegistry::instance().editor(editor)(nullptr));
            QVERIFY(w);
            auto *f = dynamic_cast<ModuleForm *>(w.get());
            QVERIFY(f);
            f->ModuleNo = editor;
            f->rolesApplied();
            // An editor yet to be shown lies on the screen its place is on.
            w->move(screen->availableGeometry().topLeft() + QPoint(20, 60));
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            w->show();
            QTest::qWait(20);
            auto *body = w->findChild<QScrollArea *>(QStringLiteral("Scb_Body"));
            auto *foot = w->findChild<QWidget *>(last);
            QVERIFY(body && foot && body->isAncestorOf(foot));
            const QRect free = screen->availableGeometry();
            QVERIFY2(free.contains(w->frameGeometry()), qPrintable(sizeText(w->size())));
            TestEnv::lookAt(w.get(), QStringLiteral("scroll-%1-%2").arg(editor).arg(screen->name()));
            const QScrollBar *bar = body->verticalScrollBar();
            if (screen == screens.last()) {
                // With room nothing scrolls.
                full = least;
                QVERIFY(!bar->isVisible());
                QCOMPARE(bar->maximum(), 0);
            } else if (full.height() > WindowFitter::room(w.get()).height()) {
                QVERIFY2(least.height() < full.height(), qPrintable(sizeText(least)));
                QVERIFY(bar->isVisible() && bar->maximum() > 0);
                // Scrolled to its end the body shows its foot whole.
                body->verticalScrollBar()->setValue(bar->maximum());
                const QRect shown(foot->mapTo(body->viewport(), QPoint(0, 0)), foot->size());
                QVERIFY2(body->viewport()->rect().contains(shown), qPrintable(sizeText(shown.size())));
            } else {
                // Fits: whole, its foot in view without scrolling.
                QVERIFY(!tallest);
                QVERIFY(!bar->isVisible());
                const QRect shown(foot->mapTo(body->viewport(), QPoint(0, 0)), foot->size());
                QVERIFY2(body->viewport()->rect().contains(shown), qPrintable(sizeText(shown.size())));
            }
            w->close();
        }
    }

    // A window of its own is fitted inside the frame measured around it: a
    // window that has not been framed yet takes the frame the last one got
    // (the main window's here), not a guess, so that a window as tall as
    // the screen ends exactly at the task bar.
    void fittedInsideTheMeasuredFrame()
    {
        WindowFitter::install();
        const QRect outer = main->frameGeometry(), inner = main->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        QVERIFY(!frame.isNull());
        QDialog unframed;
        QCOMPARE(WindowFitter::frame(&unframed), frame);
        unframed.resize(800, 2000);
        WindowFitter::fit(&unframed, available);
        QCOMPARE(unframed.geometry().bottom() + frame.bottom(), available.bottom());
        QCOMPARE(unframed.geometry().top() - frame.top(), available.top());
        // Shown, its own frame measured, it lies on the screen to its edge.
        unframed.show();
        QTest::qWait(20);
        QCOMPARE(WindowFitter::frame(&unframed), frame);
        QCOMPARE(unframed.frameGeometry().bottom(), available.bottom());
        QVERIFY(available.contains(unframed.frameGeometry()));
    }

    // A window that grows past the task bar once it was fitted (its
    // contents laid out again, fonts that came late) shrinks back to the
    // free area; an editor opened for the first time lies on it whole.
    void grownWindowsShrinkBack_data()
    {
        QTest::addColumn<int>("editor");   // 0: a plain dialog grown by hand
        QTest::newRow("a plain dialog") << 0;
        QTest::newRow("service order editor") << 6012;
    }
    void grownWindowsShrinkBack()
    {
        QFETCH(int, editor);
        WindowFitter::install();
        std::unique_ptr<QWidget> w(editor ? WindowRegistry::instance().editor(editor)(nullptr) : new QDialog);
        QVERIFY(w);
        if (auto *f = dynamic_cast<ModuleForm *>(w.get())) {
            f->ModuleNo = editor;
            f->rolesApplied();
        }
        const QRect screen = w->screen()->availableGeometry();
        if (!editor)
            w->resize(400, 300);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(screen.contains(w->frameGeometry()));
        w->resize(w->width(), screen.height() + 200);
        QTRY_VERIFY2(screen.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("bottom %1 below %2").arg(w->frameGeometry().bottom()).arg(screen.bottom())));
        QCOMPARE(w->frameGeometry().bottom(), screen.bottom());
        w->close();
    }

    // A window shown larger than its screen, or above it, is fitted to the
    // screen it is shown on, also one that centres itself once shown (the
    // telephone-sales workbench).
    void shownWindowsFitTheirScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("telephone sales workbench") << "TFMEmsalechange";
        QTest::newRow("a plain dialog") << QString();
    }
    void shownWindowsFitTheirScreen()
    {
        QFETCH(QString, name);
        WindowFitter::install();
        const WindowRegistry &r = WindowRegistry::instance();
        std::unique_ptr<QWidget> w(name.isEmpty() ? new QDialog : r.named(name)(nullptr));
        QVERIFY(w);
        if (auto *f = dynamic_cast<ModuleForm *>(w.get()))
            f->rolesApplied();
        const QRect screen = w->screen()->availableGeometry();
        w->resize(screen.size() + QSize(100, 100));
        w->move(screen.topLeft());
        w->show();
        QTest::qWait(20);
        // Its frame, as measured, lies on the screen and fills it.
        const QRect g = w->frameGeometry();
        QVERIFY2(g == screen,
                 qPrintable(QStringLiteral("%1,%2 %3 on %4").arg(g.x()).arg(g.y()).arg(sizeText(g.size()), sizeText(screen.size()))));
        TestEnv::lookAt(w.get(), QStringLiteral("fit-shown-") + name);
        w->close();
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
