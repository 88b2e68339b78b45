// Walks the program as a new user would on a fresh demonstration database:
// logs in as the administrator and opens every module of the left tree, then
// follows every link of the home page, clicks every label of the top bar and
// every button of the start-here window, grabbing each window and each modal
// window that comes up on the way and noting every message shown.
// Not a test of the CI (it opens a hundred windows); run it by hand:
//   QUENDA_LOOK_DIR=/tmp/look build/tests/walk_newuser
// and look at the pictures and at look.txt (messages shown per module).
#include <QtTest>

#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <calendarwindows.h>
#include <contractswindows.h>
#include <corewindows.h>
#include <customerswindows.h>
#include <shippedwindows.h>
#include <moduleroute.h>
#include <moduletree.h>
#include <officewindows.h>
#include <productswindows.h>
#include <saleswindows.h>
#include <session.h>
#include <shellwindows.h>
#include <moduleservices.h>
#include <testenv.h>
#include <homepage.h>
#include <homepagelinks.h>
#include <mainwindow.h>
#include <modulewindowtabs.h>
#include <sharedservices.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <topbarlabel.h>
#include <windowregistry.h>

#include "../shell/shellfixture.h"

using namespace fixture;

class WalkNewUser : public QObject
{
    Q_OBJECT

private slots:
    void walk();

private:
    void note(const QString &line);
    QStringList m_notes;
};

void WalkNewUser::note(const QString &line)
{
    m_notes << line;
    qInfo().noquote() << line;
}

void WalkNewUser::walk()
{
    TestEnv env;
    CoreWindows::registerWindows();
    ShellWindows::registerWindows();
    registerGenericWindows();
    ProductsWindows::registerWindows();
    CalendarWindows::registerWindows();
    OfficeWindows::registerWindows();
    SalesWindows::registerWindows();
    CustomersWindows::registerWindows();
    ContractsWindows::registerWindows();
    QVERIFY(env.startProgram());

    auto *main = static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr));
    {
        LoginDriver driver([&](QDialog *d) {
            TestEnv::lookAt(d, "00-login");
            typeLogin(d, "admin", QString());
        });
        main->resize(1280, 800);
        main->show();
        QVERIFY(QTest::qWaitFor([main] { return !main->FirstShow; }, 5000));
    }
    QCOMPARE(session().LoggedIn, 1);
    QTest::qWait(200);
    TestEnv::lookAt(main, "01-main");
    note("login: " + env.dialogs.texts().join(" / "));
    env.dialogs.clear();

    // Every modal window shown meanwhile is grabbed and closed.
    QString current;
    int modal = 0;
    ModalRunner::setRunner([&](QDialog *d) {
        d->show();
        QTest::qWait(50);
        TestEnv::lookAt(d, QStringLiteral("%1-modal%2-%3").arg(current).arg(++modal).arg(d->objectName()));
        note(QStringLiteral("  modal %1 \"%2\"").arg(d->objectName(), d->windowTitle()));
        return int(QDialog::Rejected);
    });

    // What one click brings up: the windows that were not there before are
    // grabbed and closed, the messages and the addresses handed to the
    // desktop are noted; a click that brings up nothing is marked SILENT.
    QStringList handed;
    ShellOpener::setHandler([&](const QUrl &u) {
        handed << u.toString();
        return true;
    });
    const auto visibleTops = [] {
        QSet<QWidget *> s;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                s << w;
        return s;
    };
    auto *mdiArea = qobject_cast<QMdiArea *>(main->windowArea());
    const auto click = [&](const QString &what, const std::function<void()> &act) {
        current = what;
        modal = 0;
        env.dialogs.clear();
        handed.clear();
        const QSet<QWidget *> before = visibleTops();
        const QMdiSubWindow *subBefore = mdiArea ? mdiArea->activeSubWindow() : nullptr;
        const int subsBefore = mdiArea ? int(mdiArea->subWindowList().size()) : 0;
        act();
        QTest::qWait(80);
        QStringList seen;
        QMdiSubWindow *sub = mdiArea ? mdiArea->activeSubWindow() : nullptr;
        if (sub && (sub != subBefore || mdiArea->subWindowList().size() != subsBefore) && sub->widget()) {
            seen << QStringLiteral("tab:") + sub->widget()->metaObject()->className();
            TestEnv::lookAt(main, what);
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w) && w != main) {
                seen << QStringLiteral("top:") + w->metaObject()->className();
                TestEnv::lookAt(w, what + "-top-" + w->objectName());
                w->hide();
            }
        }
        if (modal > 0)
            seen << QStringLiteral("modal x%1").arg(modal);
        if (!handed.isEmpty())
            seen << QStringLiteral("desktop:") + handed.join(',');
        const QString messages = env.dialogs.texts().join(" / ");
        const bool silent = seen.isEmpty() && messages.isEmpty();
        note(QStringLiteral("%1%2: %3 | messages: %4").arg(silent ? "SILENT " : "", what, seen.join(' '), messages));
    };

    // The home page's links, as its browser hands them over.
    auto *home = qobject_cast<HomePage *>(SingleWindows::find(QStringLiteral("TFmQuendaexplore")));
    QVERIFY(home);
    QFile page(HomePageLinks::homePageFile(dmNormal->ExeFolder));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    static const QRegularExpression link(QStringLiteral("href=\"(VAREX:-?\\d+)\">([^<]*)<"));
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        auto *browser = home->findChild<QTextBrowser *>(QStringLiteral("WebBrow_Main"));
        if (ModuleWindowTabs::bringForward(QStringLiteral("-1")))
            QTest::qWait(20);
        click(QStringLiteral("home-") + m.captured(2), [&] { emit browser->anchorClicked(QUrl(m.captured(1))); });
    }
    // The home page's own tool buttons.
    for (const char *b : {"Sbtn_MyDeskTop", "SBtn_email", "SBtn_Web_GoSearch"})
        click(QStringLiteral("home-") + QLatin1String(b), [&] { home->findChild<QToolButton *>(QLatin1String(b))->click(); });

    // The top bar's labels and buttons.
    for (TopBarLabel *l : main->findChildren<TopBarLabel *>())
        click(QStringLiteral("bar-") + l->objectName(), [&] { QTest::mouseClick(l, Qt::LeftButton); });
    for (const char *b : {"SBtn_Toptool_CC_MyRemind", "SBtn_Toptool_CC_Mynote"})
        click(QStringLiteral("bar-") + QLatin1String(b), [&] { main->findChild<QToolButton *>(QLatin1String(b))->click(); });

    // The start-here window's buttons, page by page.
    DM->ShowNavigator(3, 0);
    auto *navigator = SingleWindows::find(QStringLiteral("TFmUsenavigte"));
    QVERIFY(navigator);
    TestEnv::lookAt(navigator, "start-here");
    for (QPushButton *b : navigator->findChildren<QPushButton *>()) {
        const QString name = b->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("Lbl_")) || !b->isEnabled()
            || name == QLatin1String("SBtn_XSSL_DataIniClear"))
            continue;
        click(QStringLiteral("start-") + b->text().trimmed(), [&] {
            navigator->show();
            b->click();
        });
    }
    ShellOpener::setHandler({});
    note(QString());

    QList<QPair<int, QString>> modules;
    for (QTreeWidgetItemIterator it(main->moduleTree()); *it; ++it) {
        const int m = (*it)->data(0, ModuleTree::DataRole).toInt();
        if (m != 0)
            modules << qMakePair(m, (*it)->text(0));
    }
    note(QStringLiteral("modules in the tree: %1").arg(modules.size()));
    auto *area = qobject_cast<QMdiArea *>(main->windowArea());
    for (const auto &[m, caption] : std::as_const(modules)) {
        current = QStringLiteral("m%1").arg(m);
        modal = 0;
        env.dialogs.clear();
        const QSet<QWidget *> before = [] {
            QSet<QWidget *> s;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    s << w;
            return s;
        }();
        OpenModuleRequest r;
        r.ModuleNo = m;
        r.UserId = session().LoginUserId;
        r.UserName = session().CurrentUserName;
        DM->OpenModule(r);
        QTest::qWait(100);
        QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
        QString shown;
        if (sub && sub->widget()) {
            shown = sub->widget()->metaObject()->className();
            TestEnv::lookAt(main, current + "-" + caption);
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w) && w != main) {
                shown += QStringLiteral(" top:") + w->metaObject()->className();
                TestEnv::lookAt(w, current + "-top-" + w->objectName());
                w->close();
            }
        }
        note(QStringLiteral("%1 %2: %3 | messages: %4").arg(m).arg(caption, shown, env.dialogs.texts().join(" / ")));
        if (sub)
            sub->close();
        QTest::qWait(20);
    }
    ModalRunner::setRunner({});
    const QString dir = qEnvironmentVariable("QUENDA_LOOK_DIR");
    if (!dir.isEmpty()) {
        QFile f(dir + "/look.txt");
        if (f.open(QIODevice::WriteOnly))
            f.write(m_notes.join('\n').toUtf8());
    }
    delete main;
}

QTEST_MAIN(WalkNewUser)
#include "walk_newuser.moc"
