// Every big window fits a 1366x768 screen: inside the logged-in main window
// (less its bars and tabs) a module window's least size is no larger than
// the area left, and a plain window's no larger than the screen, so no
// control lies beyond an edge that the user cannot reach.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>
#include <memory>
#include <mainwindow.h>
#include <moduleform.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <windowregistry.h>

#include "shellfixture.h"

class TestScreenFit : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<MainWindow> main;
    // A 1366x768 screen less the caption bar.
    const QSize screen{1366, 738};

private slots:
    void initTestCase() { registerShippedWindows(); }
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        main.reset(static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr)));
        fixture::LoginDriver driver([](QDialog *d) { fixture::typeLogin(d, QStringLiteral("admin"), QString()); });
        main->resize(screen);
        main->show();
        QVERIFY(QTest::qWaitFor([this] { return !main->FirstShow; }, 10000));
        // The test screen is smaller than the one asked for: the window
        // is given that screen's size instead of filling its own.
        main->showNormal();
        main->resize(screen);
        QTest::qWait(20);
    }
    void cleanup()
    {
        main.reset();
        delete env;
        env = nullptr;
    }

    void bigWindowsFit_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("inMain"); // a module window in the main window
        for (const char *name : {"TFMcustdevelop", "TFmRemindCRMWork", "TfrmCalendar", "TFmBusinessCalendar",
                                 "TfrmCusMain", "TFmMyFormModal_f2", "TFmQuendaexplore", "TFmsaleacoremag",
                                 "TFmUtlSalejournal", "TFmUtlmaktrept", "TFmmyextrafile", "TFmannounce",
                                 "TFmServiceCalendar", "TFmMyNoteList"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name : {"TFmMyNewCustCall", "TFMEmsalechange", "TFmMyCustShare", "TFmCustomer_Edit",
                                 "TFmEdittlsalebill", "TFmEditproductinfo", "TFmEditHuMan", "TFmMySysUserLicense",
                                 "TFmBaseInfoSet", "TFmMyTimeRemind", "TFmMysupperasis_f", "TFmSalesFunnel",
                                 "TFmExlDataInport", "TFmBackup", "TFmUsenavigte"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void bigWindowsFit()
    {
        QFETCH(QString, window);
        QFETCH(bool, inMain);
        // Inside the main window: what a maximised module window (the home
        // page, open since login) has inside its frame.
        QSize area = screen;
        if (inMain) {
            const QMdiSubWindow *home = qobject_cast<QMdiArea *>(main->windowArea())->activeSubWindow();
            QVERIFY(home && home->isMaximized());
            area = home->widget()->size();
            QVERIFY(area.height() < screen.height() - 100);
        }
        const WindowRegistry::Factory make = WindowRegistry::instance().named(window);
        QVERIFY(make);
        std::unique_ptr<QWidget> w(make(nullptr));
        QVERIFY(w);
        if (auto *f = dynamic_cast<ModuleForm *>(w.get()))
            f->rolesApplied();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        w->resize(area.boundedTo(w->sizeHint().expandedTo(least)));
        TestEnv::lookAt(w.get(), QStringLiteral("fit-") + window);
        QVERIFY2(least.width() <= area.width() && least.height() <= area.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(least.width()).arg(least.height())
                                .arg(area.width()).arg(area.height())));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
