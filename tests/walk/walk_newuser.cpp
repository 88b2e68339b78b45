// Walks the program as a new user would on a fresh demonstration database:
// logs in as the administrator and opens every module of the left tree, then
// follows every link of the home page, clicks every label of the top bar and
// every button of the start-here window, grabbing each window and each modal
// window that comes up on the way and noting every message shown.
// It fails on a click that brings up nothing and says nothing, on a window
// that shows Qt's own English texts, and on an editor without a field. To
// look at the pictures and at look.txt (messages shown per module):
//   QUENDA_LOOK_DIR=/tmp/look build/tests/walk_newuser
#include <QtTest>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <logwatch.h>
#include <moduleroute.h>
#include <programwindows.h>
#include <moduletree.h>
#include <session.h>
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
    // Grabs a window and notes what is wrong with it.
    void look(QWidget *w, const QString &name);
    QStringList m_notes;
    QStringList m_problems;
};

namespace {
// Texts that only Qt's own untranslated dialogs and buttons show.
bool qtEnglish(QString text)
{
    static const QStringList words = {"OK", "Cancel", "Yes", "No", "Open", "Save", "Close", "Apply", "Reset", "Help",
                                      "Discard", "Abort", "Retry", "Ignore", "Look in:", "File name:", "Files of type:",
                                      "Print", "Page Setup", "Save As", "Yes to All", "No to All", "Restore Defaults"};
    text.remove(QLatin1Char('&'));
    return words.contains(text.trimmed());
}

QStringList englishTexts(QWidget *w)
{
    QStringList found;
    if (qtEnglish(w->windowTitle()))
        found << w->windowTitle();
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(w))
            continue;
        QStringList texts;
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            texts << b->text();
        else if (auto *l = qobject_cast<QLabel *>(c))
            texts << l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(c))
            texts << g->title();
        else if (auto *t = qobject_cast<QTabBar *>(c))
            for (int i = 0; i < t->count(); ++i)
                texts << t->tabText(i);
        for (const QString &t : std::as_const(texts))
            if (qtEnglish(t))
                found << t;
    }
    return found;
}

// An editor is a dialog that saves a record; it needs something to type in.
bool fieldLess(QWidget *w)
{
    if (!qobject_cast<QDialog *>(w) && !w->inherits("RecordEditor"))
        return false;
    if (!w->findChild<QAbstractButton *>(QStringLiteral("SBtn_Save")))
        return false;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractSpinBox *>(c)
            || qobject_cast<QTextEdit *>(c) || qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QTableWidget *>(c))
            return false;
    return true;
}
} // namespace

void WalkNewUser::look(QWidget *w, const QString &name)
{
    TestEnv::lookAt(w, name);
    const QStringList english = englishTexts(w);
    if (!english.isEmpty())
        m_problems << QStringLiteral("%1: English text %2").arg(name, english.join(QLatin1Char(',')));
    if (fieldLess(w))
        m_problems << QStringLiteral("%1: an editor without fields (%2)").arg(name, w->metaObject()->className());
}

void WalkNewUser::note(const QString &line)
{
    m_notes << line;
    qInfo().noquote() << line;
}

void WalkNewUser::walk()
{
    TestEnv env;
    // Commands of windows this program does not have say so and log it.
    LogWatch::Expect notAvailable(QStringLiteral("not available"), LogWatch::MayAppear);
    LogWatch::Expect editorNotBuilt(QStringLiteral("which is not registered"), LogWatch::MayAppear);
    ProgramWindows::registerAll();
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
        look(d, QStringLiteral("%1-modal%2-%3").arg(current).arg(++modal).arg(d->objectName()));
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
    // What a click shows inside a window already open: a panel, a page.
    const auto visibleInside = [] {
        QSet<QWidget *> s;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QWidget *c : top->findChildren<QWidget *>())
                    if (c->isVisible() && !c->objectName().isEmpty())
                        s << c;
        return s;
    };
    // The texts of the labels in view, which a click may change in place.
    const auto labelTexts = [] {
        QHash<QLabel *, QString> texts;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QLabel *l : top->findChildren<QLabel *>())
                    if (l->isVisible())
                        texts.insert(l, l->text());
        return texts;
    };
    auto *mdiArea = qobject_cast<QMdiArea *>(main->windowArea());
    const auto click = [&](const QString &what, const std::function<void()> &act) {
        current = what;
        modal = 0;
        env.dialogs.clear();
        handed.clear();
        const QSet<QWidget *> before = visibleTops();
        const QSet<QWidget *> insideBefore = visibleInside();
        const QHash<QLabel *, QString> textsBefore = labelTexts();
        const QMdiSubWindow *subBefore = mdiArea ? mdiArea->activeSubWindow() : nullptr;
        const int subsBefore = mdiArea ? int(mdiArea->subWindowList().size()) : 0;
        act();
        QTest::qWait(80);
        QStringList seen;
        QMdiSubWindow *sub = mdiArea ? mdiArea->activeSubWindow() : nullptr;
        if (sub && (sub != subBefore || mdiArea->subWindowList().size() != subsBefore) && sub->widget()) {
            seen << QStringLiteral("tab:") + sub->widget()->metaObject()->className();
            TestEnv::lookAt(main, what);
            look(sub->widget(), what + "-tab");
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w) && w != main) {
                seen << QStringLiteral("top:") + w->metaObject()->className();
                look(w, what + "-top-" + w->objectName());
                w->hide();
            }
        }
        if (seen.isEmpty()) {
            QStringList shownInside;
            for (QWidget *c : visibleInside())
                if (!insideBefore.contains(c))
                    shownInside << c->objectName();
            int changed = 0;
            const QHash<QLabel *, QString> textsAfter = labelTexts();
            for (auto it = textsAfter.cbegin(); it != textsAfter.cend(); ++it)
                changed += textsBefore.contains(it.key()) && textsBefore.value(it.key()) != it.value();
            if (!shownInside.isEmpty()) {
                shownInside.sort();
                seen << QStringLiteral("shown:") + shownInside.mid(0, 3).join(',');
            } else if (changed > 0) {
                seen << QStringLiteral("texts changed x%1").arg(changed);
            }
            if (!seen.isEmpty())
                TestEnv::lookAt(QApplication::activeWindow() ? QApplication::activeWindow() : main, what);
        }
        if (modal > 0)
            seen << QStringLiteral("modal x%1").arg(modal);
        if (!handed.isEmpty())
            seen << QStringLiteral("desktop:") + handed.join(',');
        const QString messages = env.dialogs.texts().join(" / ");
        const bool silent = seen.isEmpty() && messages.isEmpty();
        if (silent)
            m_problems << QStringLiteral("%1: nothing came up and nothing was said").arg(what);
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
    for (TopBarLabel *l : main->findChildren<TopBarLabel *>()) {
        // "导航首页" brings the home page forward, which shows only when
        // another window is in front of it, as it is while a user works.
        if (mdiArea && mdiArea->activeSubWindow() && mdiArea->activeSubWindow()->widget() == home)
            mdiArea->activateNextSubWindow();
        click(QStringLiteral("bar-") + l->objectName(), [&] { QTest::mouseClick(l, Qt::LeftButton); });
    }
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
        navigator->show();
        // A button on a page not shown is reached as a user reaches it:
        // its page is brought forward first.
        for (QWidget *w = b; w && w != navigator; w = w->parentWidget())
            if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
                pages->setCurrentWidget(w);
        QTest::qWait(10);
        click(QStringLiteral("start-") + b->text().trimmed(), [&] { b->click(); });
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
            look(sub->widget(), current + "-tab");
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w) && w != main) {
                shown += QStringLiteral(" top:") + w->metaObject()->className();
                look(w, current + "-top-" + w->objectName());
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
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WalkNewUser)
#include "walk_newuser.moc"
