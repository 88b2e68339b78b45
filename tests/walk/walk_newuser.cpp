// Walks the program as a new user would on a fresh demonstration database:
// logs in as the administrator and opens every module of the left tree,
// grabbing each window and each modal window that comes up on the way.
// Not a test of the CI (it opens a hundred windows); run it by hand:
//   QUENDA_LOOK_DIR=/tmp/look build/tests/walk_newuser
// and look at the pictures and at look.txt (messages shown per module).
#include <QtTest>

#include <QMdiArea>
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
#include <mainwindow.h>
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
