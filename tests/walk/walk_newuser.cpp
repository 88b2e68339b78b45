// Walks the program as a new user would on a fresh demonstration database,
// clicking only what a user sees: the links of the start page, the home
// page's buttons, the top bar, the start-here window's buttons, and in every
// list that opens its "new" button and its tools menu. For each module of
// the administrator's tree it notes the path of clicks that first opened it.
// It fails on a module no click reaches, on a click that brings up nothing
// and says nothing, on a message that a function is not there, on an empty
// list of a missing table and on Qt's own English texts.
// A second pass logs in as a user whose group holds about half the modules
// and clicks the same entries: none may open a module the group lacks; such
// an entry is hidden or answers the no-rights message.
// To look at the pictures and the paths (look.txt):
//   QUENDA_LOOK_DIR=$(mktemp -d) build/tests/walk_newuser
#include <QtTest>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <coremodules.h>
#include <formlauncher.h>
#include <groupmoduletree.h>
#include <homepage.h>
#include <homepagelinks.h>
#include <logwatch.h>
#include <mainwindow.h>
#include <modulecatalogue.h>
#include <moduledispatcher.h>
#include <moduleform.h>
#include <moduletree.h>
#include <modulewindowtabs.h>
#include <programwindows.h>
#include <session.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <startpagemap.h>
#include <testenv.h>
#include <topbarlabel.h>
#include <windowregistry.h>

#include "../shell/shellfixture.h"
#include <datafolder.h>

using namespace fixture;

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

// Messages that say a function is not there, or a list that has no table.
bool brokenMessage(const QString &text)
{
    return text == FormLauncher::NotAvailableText || text.contains(QStringLiteral("不存在，无法列出"))
           || text.contains(QStringLiteral("列表的表名或列名无效"));
}

// Answers every question No, so that the walk changes nothing on its way,
// and keeps what was said.
class CautiousUser : public DialogHandler
{
public:
    CautiousUser() : m_previous(Dialogs::handler()) { Dialogs::setHandler(this); }
    ~CautiousUser() override { Dialogs::setHandler(m_previous); }
    DialogCall::Answer show(const DialogCall &call) override
    {
        texts << call.text;
        switch (call.kind) {
        case DialogCall::YesNo:
        case DialogCall::YesNoCancel:
            return DialogCall::No;
        case DialogCall::YesCancel:
            return DialogCall::Cancel;
        default:
            return DialogCall::Ok;
        }
    }
    QStringList texts;

private:
    DialogHandler *m_previous;
};

// The module a window belongs to, 0 for windows of no module.
int moduleOf(QWidget *w)
{
    const ModuleForm *f = FormLauncher::form(w);
    if (!f)
        return 0;
    return f->RequestedModuleNo != 0 ? f->RequestedModuleNo : f->ModuleNo;
}

struct PageLink
{
    int module = 0;
    QString path;   // how the user finds it on the page
    bool inMap = false;
};

// The VAREX links of the start page as the browser shows them: the map's
// rows give each module its group.
QList<PageLink> pageLinks(const QString &html)
{
    QList<PageLink> links;
    static const QRegularExpression link(QStringLiteral("href=\"[Vv][Aa][Rr][Ee][Xx]:(-?\\d+)\">([^<]*)<"));
    static const QRegularExpression row(QStringLiteral("<tr><td[^>]*><b>(.*?)</b></td><td[^>]*>(.*?)</td></tr>"));
    const qsizetype begin = html.indexOf(StartPageMap::beginMark());
    const qsizetype end = html.indexOf(StartPageMap::endMark());
    const QString handMade = begin < 0 ? html : html.left(begin) + html.mid(end);
    for (auto it = link.globalMatch(handMade); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        links << PageLink{m.captured(1).toInt(), QStringLiteral("首页 › ") + m.captured(2), false};
    }
    if (begin < 0 || end < begin)
        return links;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto r = row.globalMatch(html.mid(begin, end - begin)); r.hasNext();) {
        const QRegularExpressionMatch rm = r.next();
        // A group is a heading; a module above every group is a link.
        const QString group = QStringLiteral("首页 › 全部功能 › ") + QString(rm.captured(1)).remove(tag);
        if (const QRegularExpressionMatch g = link.match(rm.captured(1)); g.hasMatch())
            links << PageLink{g.captured(1).toInt(), group, true};
        for (auto it = link.globalMatch(rm.captured(2)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            links << PageLink{m.captured(1).toInt(), group + QStringLiteral(" › ") + m.captured(2), true};
        }
    }
    return links;
}
} // namespace

class WalkNewUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void administratorReachesEveryModule();
    void restrictedUserMeetsNoDeniedModule();

private:
    struct Seen
    {
        QList<int> modules;    // of the windows that came up
        QStringList windows;   // what came up, for the notes
        QStringList messages;
        bool silent = true;
    };
    // A fresh data folder and nothing noted yet.
    bool startAfresh();
    // Logs in through the login window; the main window is left open.
    MainWindow *login(const QString &user);
    void logout();
    // Clicks and notes what came up; every window that came up is closed
    // again, so that the next click starts from the home page.
    Seen click(const QString &path, const std::function<void()> &act);
    void look(QWidget *w, const QString &name);
    void note(const QString &line);
    void closeModuleWindows();
    // Every entry a user sees, in the order a newcomer tries them; the
    // lists that open get their "new" button and tools menu clicked.
    void clickEverything();
    void clickInsideList(QWidget *list, const QString &path);
    void writeNotes(const QString &file);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<CautiousUser> m_user;
    MainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    QStringList m_notes;
    QStringList m_problems;
    QHash<int, QString> m_reached;     // module -> the first path that opened it
    QSet<int> m_lists;                 // lists whose tools were clicked already
    QSet<int> m_denied;                // restricted pass: modules the group lacks
    QList<QPointer<QDialog>> m_modals; // shown during the current click
    QList<int> m_modalModules;
    QString m_lookDir;
    int m_pictures = 0;
};

void WalkNewUser::initTestCase()
{
    ProgramWindows::registerAll();
    m_lookDir = qEnvironmentVariable("QUENDA_LOOK_DIR");
}

void WalkNewUser::note(const QString &line)
{
    m_notes << line;
}

void WalkNewUser::look(QWidget *w, const QString &name)
{
    const QStringList english = englishTexts(w);
    if (!english.isEmpty())
        m_problems << QStringLiteral("%1: English text %2").arg(name, english.join(QLatin1Char(',')));
    if (fieldLess(w))
        m_problems << QStringLiteral("%1: an editor without fields (%2)").arg(name, w->metaObject()->className());
    // Pictures only for whoever looks at them: grabbing costs time.
    if (!m_lookDir.isEmpty()) {
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[/ ›:]+")), QStringLiteral("_"));
        w->grab().save(QStringLiteral("%1/%2-%3.png").arg(m_lookDir).arg(++m_pictures, 4, 10, QLatin1Char('0')).arg(file.left(80)));
    }
}

MainWindow *WalkNewUser::login(const QString &user)
{
    m_main = static_cast<MainWindow *>(WindowRegistry::instance().named("TFmQuendaMain")(nullptr));
    {
        LoginDriver driver([&](QDialog *d) { typeLogin(d, user, QString()); });
        m_main->resize(1366, 768);
        m_main->show();
        if (!QTest::qWaitFor([this] { return !m_main->FirstShow; }, 10000))
            return nullptr;
    }
    m_area = qobject_cast<QMdiArea *>(m_main->windowArea());
    m_user = std::make_unique<CautiousUser>();
    // Every modal window shown meanwhile is looked at and closed.
    ModalRunner::setRunner([this](QDialog *d) {
        d->show();
        QTest::qWait(20);
        m_modals << d;
        m_modalModules << moduleOf(d);
        look(d, QStringLiteral("modal-") + d->objectName());
        return int(QDialog::Rejected);
    });
    ShellOpener::setHandler([this](const QUrl &u) {
        m_user->texts << QStringLiteral("desktop:") + u.toString();
        return true;
    });
    return m_main;
}

void WalkNewUser::logout()
{
    ModalRunner::setRunner({});
    ShellOpener::setHandler({});
    m_user.reset();
    delete m_main;
    m_main = nullptr;
    SingleWindows::clear();
}

void WalkNewUser::closeModuleWindows()
{
    if (!m_area)
        return;
    for (QMdiSubWindow *sub : m_area->subWindowList())
        if (!qobject_cast<HomePage *>(sub->widget()))
            sub->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != m_main && !w->inherits("QMenu"))
            w->hide();
    QTest::qWait(10);
    ModuleWindowTabs::bringForward(QString::number(Module::NavigationHome));
}

WalkNewUser::Seen WalkNewUser::click(const QString &path, const std::function<void()> &act)
{
    Seen seen;
    m_user->texts.clear();
    m_modals.clear();
    m_modalModules.clear();
    QSet<QWidget *> topsBefore;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            topsBefore << w;
    QSet<QWidget *> insideBefore;
    QHash<QLabel *, QString> labelsBefore;
    for (QWidget *top : std::as_const(topsBefore)) {
        for (QWidget *c : top->findChildren<QWidget *>())
            if (c->isVisible() && !c->objectName().isEmpty())
                insideBefore << c;
        for (QLabel *l : top->findChildren<QLabel *>())
            if (l->isVisible())
                labelsBefore.insert(l, l->text());
    }
    const QStringList tabsBefore = session().OpenWindowList;
    const QMdiSubWindow *activeBefore = m_area->activeSubWindow();

    act();
    QTest::qWait(30);

    QMdiSubWindow *active = m_area->activeSubWindow();
    if (session().OpenWindowList != tabsBefore || active != activeBefore) {
        if (active && active != activeBefore && qobject_cast<HomePage *>(active->widget()))
            seen.windows << QStringLiteral("forward:HomePage");
        if (active && active->widget() && !qobject_cast<HomePage *>(active->widget())) {
            QWidget *w = active->widget();
            if (const int m = moduleOf(w))
                seen.modules << m;
            seen.windows << QStringLiteral("tab:") + w->metaObject()->className();
            look(w, path);
        }
        for (const QString &e : session().OpenWindowList)
            if (!tabsBefore.contains(e) && e.toInt() != 0 && !seen.modules.contains(e.toInt()))
                seen.modules << e.toInt();
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !topsBefore.contains(w) && w != m_main && !w->inherits("QMenu")) {
            seen.windows << QStringLiteral("top:") + w->metaObject()->className();
            if (const int m = moduleOf(w))
                seen.modules << m;
            look(w, path);
        }
    }
    for (int i = 0; i < m_modals.size(); ++i) {
        seen.windows << QStringLiteral("modal:") + (m_modals.at(i) ? m_modals.at(i)->objectName() : QString());
        if (m_modalModules.value(i) != 0)
            seen.modules << m_modalModules.value(i);
    }
    if (seen.windows.isEmpty()) {
        // A panel shown or a text changed in a window already open.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (QWidget *c : top->findChildren<QWidget *>())
                if (c->isVisible() && !c->objectName().isEmpty() && !insideBefore.contains(c)) {
                    seen.windows << QStringLiteral("shown:") + c->objectName();
                    break;
                }
            for (QLabel *l : top->findChildren<QLabel *>())
                if (l->isVisible() && labelsBefore.contains(l) && labelsBefore.value(l) != l->text()) {
                    seen.windows << QStringLiteral("text changed");
                    break;
                }
        }
    }
    seen.messages = m_user->texts;
    seen.silent = seen.windows.isEmpty() && seen.messages.isEmpty();
    if (seen.silent)
        m_problems << path + QStringLiteral(": nothing came up and nothing was said");
    for (const QString &t : std::as_const(seen.messages))
        if (brokenMessage(t))
            m_problems << QStringLiteral("%1: \"%2\"").arg(path, t);
    for (int m : std::as_const(seen.modules)) {
        if (m_denied.contains(m))
            m_problems << QStringLiteral("%1: opened module %2, which the group may not use").arg(path).arg(m);
        else if (!m_reached.contains(m))
            m_reached.insert(m, path);
    }
    QStringList modules;
    for (int m : std::as_const(seen.modules))
        modules << QString::number(m);
    note(QStringLiteral("%1%2 => %3 [%4] | %5")
             .arg(seen.silent ? "SILENT " : "", path, seen.windows.join(' '), modules.join(','),
                  seen.messages.join(QStringLiteral(" / "))));
    return seen;
}

void WalkNewUser::clickInsideList(QWidget *list, const QString &path)
{
    const int module = moduleOf(list);
    if (m_lists.contains(module))
        return;
    m_lists << module;
    // The list's own "new" button: every module that makes records makes
    // one from here.
    if (auto *add = list->findChild<QToolButton *>(QStringLiteral("TBtn_New")); add && add->isVisible()) {
        const Seen s = click(path + QStringLiteral(" › ") + add->text(), [add] { add->click(); });
        if (add->isEnabled() && s.modules.isEmpty() && s.messages.isEmpty())
            m_problems << path + QStringLiteral(": its new button opens no editor");
    }
    // The list's tools menu, entry by entry.
    auto *tools = list->findChild<QToolButton *>(QStringLiteral("TBtn_Tools"));
    if (!tools || !tools->isVisible() || !tools->menu())
        return;
    QList<QPair<QAction *, QString>> actions;
    std::function<void(QMenu *, const QString &)> collect = [&](QMenu *menu, const QString &at) {
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                continue;
            const QString caption = at + QStringLiteral(" › ") + a->text().remove(QLatin1Char('&'));
            if (a->menu())
                collect(a->menu(), caption);
            else
                actions << qMakePair(a, caption);
        }
    };
    collect(tools->menu(), path + QStringLiteral(" › 工具"));
    for (const auto &[action, caption] : std::as_const(actions)) {
        // The column display settings change only how the list looks.
        if (action->objectName().startsWith(QLatin1String("MMN_T_XSMS")))
            continue;
        QPointer<QAction> guard(action);
        if (!guard || !list->isVisible())
            break;
        click(caption, [guard] {
            if (guard)
                guard->trigger();
        });
        // A tool may open another window over the list: back to the list.
        for (QMdiSubWindow *sub : m_area->subWindowList())
            if (sub->widget() != list && !qobject_cast<HomePage *>(sub->widget()))
                sub->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != m_main && !w->inherits("QMenu"))
                w->hide();
        if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget()))
            m_area->setActiveSubWindow(sub);
        QTest::qWait(5);
    }
}

void WalkNewUser::clickEverything()
{
    auto *home = qobject_cast<HomePage *>(SingleWindows::find(QStringLiteral("TFmQuendaexplore")));
    QVERIFY(home);
    auto *browser = home->findChild<QTextBrowser *>(QStringLiteral("WebBrow_Main"));
    QFile page(HomePageLinks::homePageFile(DataFolder::path()));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY2(browser->toHtml().contains(QStringLiteral("全部功能")), "the home page does not show the map");
    const QList<PageLink> links = pageLinks(html);
    QVERIFY(!links.isEmpty());

    // The start page's links, as the browser hands a click over.
    for (const PageLink &l : links) {
        closeModuleWindows();
        const Seen s = click(l.path, [&] { emit browser->anchorClicked(QUrl(QStringLiteral("VAREX:%1").arg(l.module))); });
        if (!s.windows.isEmpty() && !m_denied.contains(l.module) && !m_reached.contains(l.module))
            m_reached.insert(l.module, l.path);
        if (l.inMap && m_denied.contains(l.module))
            m_problems << l.path + QStringLiteral(": the map shows a module the group may not use");
        // A denied module's link answers the no-rights message, or opens
        // the group's own view of it (the customers' link opens "我的客户单位"
        // for a group that has only that); click() reports a denied module
        // that opens.
        if (m_denied.contains(l.module) && s.modules.isEmpty() && !s.messages.contains(ModuleDispatcher::NoRightsText)
            && !s.messages.join(QString()).contains(QStringLiteral("权限")))
            m_problems << l.path + QStringLiteral(": a denied module's link does not answer the no-rights message");
        if (m_area->activeSubWindow() && !qobject_cast<HomePage *>(m_area->activeSubWindow()->widget())) {
            QWidget *w = m_area->activeSubWindow()->widget();
            if (w->findChild<QToolButton *>(QStringLiteral("TBtn_New")))
                clickInsideList(w, l.path);
        }
    }
    closeModuleWindows();

    // The home page's own tool buttons.
    for (const char *b : {"Sbtn_MyDeskTop", "SBtn_email", "SBtn_Web_GoSearch"}) {
        closeModuleWindows();
        click(QStringLiteral("首页 › ") + home->findChild<QToolButton *>(QLatin1String(b))->toolTip(),
              [&] { home->findChild<QToolButton *>(QLatin1String(b))->click(); });
    }

    // The top bar's pictures and buttons, as far as they are shown; each is
    // clicked with a list in front of the home page, as while a user works
    // ("导航首页" brings the home page forward).
    const auto listInFront = [&] {
        for (const PageLink &l : links)
            if (!m_denied.contains(l.module) && l.module > 0) {
                emit browser->anchorClicked(QUrl(QStringLiteral("VAREX:%1").arg(l.module)));
                if (m_area->activeSubWindow() && !qobject_cast<HomePage *>(m_area->activeSubWindow()->widget()))
                    return;
            }
    };
    for (TopBarLabel *l : m_main->findChildren<TopBarLabel *>()) {
        if (!l->isVisible())
            continue;
        closeModuleWindows();
        listInFront();
        const QString caption = l->text().isEmpty() ? l->toolTip() : l->text();
        click(QStringLiteral("顶栏 › ") + caption, [&] { QTest::mouseClick(l, Qt::LeftButton); });
    }
    for (const char *b : {"SBtn_Toptool_CC_MyRemind", "SBtn_Toptool_CC_Mynote"}) {
        auto *button = m_main->findChild<QToolButton *>(QLatin1String(b));
        if (!button->isVisible())
            continue;
        closeModuleWindows();
        click(QStringLiteral("顶栏 › ") + button->text(), [&] { button->click(); });
    }
    if (auto *team = m_main->findChild<QToolButton *>(QStringLiteral("SBtn_TeamTools")); team && team->isVisible() && team->menu())
        for (QAction *a : team->menu()->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled()) {
                closeModuleWindows();
                click(QStringLiteral("顶栏 › 团队工具 › ") + a->text(), [a] { a->trigger(); });
            }

    // The start-here window's buttons, page by page.
    closeModuleWindows();
    click(QStringLiteral("首页 › 常用业务导航"), [&] { emit browser->anchorClicked(QUrl(QStringLiteral("VAREX:4975"))); });
    QWidget *navigator = SingleWindows::find(QStringLiteral("TFmUsenavigte"));
    QVERIFY(navigator);
    const QList<QPushButton *> buttons = navigator->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        const QString name = b->objectName();
        // The demonstration data stays: clearing it is a step of its own.
        if (name.isEmpty() || name.startsWith(QLatin1String("Lbl_")) || name == QLatin1String("SBtn_XSSL_DataIniClear"))
            continue;
        closeModuleWindows();
        navigator->show();
        // A button on a page not shown is reached as a user reaches it:
        // its page is brought forward first.
        for (QWidget *w = b; w && w != navigator; w = w->parentWidget())
            if (auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget()))
                pages->setCurrentWidget(w);
        QTest::qWait(5);
        if (!b->isVisible() || !b->isEnabled())
            continue;
        const Seen s = click(QStringLiteral("常用业务导航 › ") + b->text().trimmed(), [&] { b->click(); });
        if (m_area->activeSubWindow() && !qobject_cast<HomePage *>(m_area->activeSubWindow()->widget())) {
            QWidget *w = m_area->activeSubWindow()->widget();
            if (w->findChild<QToolButton *>(QStringLiteral("TBtn_New")))
                clickInsideList(w, QStringLiteral("常用业务导航 › ") + b->text().trimmed());
        }
    }
    closeModuleWindows();
}

void WalkNewUser::writeNotes(const QString &file)
{
    if (m_lookDir.isEmpty())
        return;
    QFile f(m_lookDir + QLatin1Char('/') + file);
    if (f.open(QIODevice::WriteOnly))
        f.write(m_notes.join('\n').toUtf8());
}

bool WalkNewUser::startAfresh()
{
    m_env = std::make_unique<TestEnv>();
    m_notes.clear();
    m_problems.clear();
    m_reached.clear();
    m_lists.clear();
    m_denied.clear();
    return m_env->startProgram();
}

void WalkNewUser::administratorReachesEveryModule()
{
    QVERIFY(startAfresh());
    QVERIFY(login(QStringLiteral("admin")));
    QCOMPARE(session().LoggedIn, 1);

    QList<QPair<int, QString>> modules;
    for (QTreeWidgetItemIterator it(m_main->moduleTree()); *it; ++it) {
        // Groups hold modules and open nothing: the map shows them as
        // headings, or leaves out one with nothing under it (a group's row
        // carries the folder picture).
        const int m = (*it)->data(0, ModuleTree::DataRole).toInt();
        const std::optional<CatalogueRow> row = ModuleCatalogue::read(m);
        if (m != 0 && (*it)->childCount() == 0 && !(m < 0 && row && row->iMgIndex == 14))
            modules << qMakePair(m, (*it)->text(0));
    }
    QVERIFY(!modules.isEmpty());
    clickEverything();

    note(QString());
    int reached = 0;
    for (const auto &[m, caption] : std::as_const(modules)) {
        if (m_reached.contains(m)) {
            ++reached;
            note(QStringLiteral("%1 %2: %3").arg(m).arg(caption, m_reached.value(m)));
        } else {
            m_problems << QStringLiteral("module %1 %2: no click reaches it").arg(m).arg(caption);
        }
    }
    note(QStringLiteral("reached %1 of the %2 modules of the tree").arg(reached).arg(modules.size()));
    qInfo().noquote() << m_notes.last();
    writeNotes(QStringLiteral("look.txt"));
    logout();
    m_env.reset();
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

void WalkNewUser::restrictedUserMeetsNoDeniedModule()
{
    QVERIFY(startAfresh());

    // A group with about half the administrator's modules: one top group in
    // three is left out whole, the others lose every second module.
    SqlQuery admin(QStringLiteral("SELECT iUserGroupNo FROM tllSysUser WHERE sUserName='admin'"));
    QVERIFY(admin.open() && admin.next());
    const std::optional<QList<ModuleTree::Row>> rows = ModuleTree::read(
        QString::number(admin.integer(QStringLiteral("iUserGroupNo"))), QStringLiteral("sOwnerSortNo"),
        QStringLiteral("sTableNameAli"), ModuleTree::GroupModules, QString());
    QVERIFY(rows && !rows->isEmpty());
    QList<int> granted;
    int group = -1;
    int member = 0;
    for (const ModuleTree::Row &r : *rows) {
        if (r.level <= 1) {
            ++group;
            member = 0;
        }
        const bool keep = group % 3 != 2 && (r.level <= 1 || member++ % 2 == 0);
        if (keep)
            granted << r.module;
        else
            m_denied << r.module;
    }
    addGroup(77, QStringLiteral("半数模块"));
    grant(77, granted);
    addUser(77, QStringLiteral("小半"), 77, QString());
    note(QStringLiteral("granted %1, denied %2").arg(granted.size()).arg(m_denied.size()));

    QVERIFY(login(QStringLiteral("小半")));
    QCOMPARE(session().CurrentUserGroupNo, 77);
    clickEverything();
    qInfo().noquote() << m_notes.first();
    writeNotes(QStringLiteral("look-restricted.txt"));
    logout();
    m_env.reset();
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WalkNewUser)
#include "walk_newuser.moc"
