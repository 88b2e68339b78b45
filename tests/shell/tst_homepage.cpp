/*
 * Tests the shell's home page through QtTest, from the parsing of VAREX links up to clicks in the
 * opened window. Before a test row runs, init() builds a new test environment, logs in the
 * administrator and diverts outgoing links into m_opened; cleanup() takes this down in an order
 * that lets windows go before their environment. Tests that need the page get it from openPage(),
 * drive its child widgets by object name, and then compare dialogs, files, database rows or
 * m_opened. What the page shows is settled while it opens, so files, grants and bookmarks have to
 * be in place beforehand.
 */
#include "shellfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTest>
#include <listgestures.h>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>
#include <customerswindows.h>
#include <formlauncher.h>
#include <groupmoduletree.h>
#include <homebookmarks.h>
#include <homepagelinks.h>
#include <logwatch.h>
#include <modulecatalogue.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <startpagemap.h>
#include <startpages.h>
#include <shellwindows.h>
#include <testenv.h>
#include <homepage.h>
#include <usersettings.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <windowopeners.h>

using namespace fixture;

namespace {
// Creates the parent folders first, since QFile does not, and replaces whatever the file held. A
// failed open ends the whole run, because later checks would otherwise compare against stale
// content. The QFile closes on return, so the data is on disk before the code under test opens the
// path.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(data);
}

// A missing or unreadable file yields an empty array, the same as an empty file. Callers therefore
// compare with non-empty content, where a missing file shows up as a failure.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads back what HomeBookmarks stored, as flag, name, address and default mark. Flag 80 rows are
// bookmarks and flag 21 rows are mail sites. Sorting by iID gives the order of saving, which lets
// tests compare whole lists and take last() as the newest row. It uses qFatal because QVERIFY
// returns without a value and so cannot stand in a function that returns a list.
QList<QVariantList> inisysRows()
{
    QList<QVariantList> rows;
    SqlQuery q(QStringLiteral("SELECT iflag,sPara1,sMemo,iPara2 FROM inisys WHERE iflag IN (21,80) ORDER BY iID"));
    if (!q.open())
        qFatal("inisys not readable");
    while (q.next())
        rows << QVariantList{q.integer("iflag"), q.str("sPara1"), q.str("sMemo"), q.integer("iPara2")};
    return rows;
}
} // namespace

// QtTest runs the private slots as tests in the order of declaration. A slot whose name ends in
// _data supplies the rows for the slot of the same name, and init() and cleanup() surround each
// row, not just each test function.
class TestHomePage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, ahead of the first init(). The window and trait registrations are not repeated
    // per row, so they have to be made here before any page is opened.
    void initTestCase()
    {
        ShellWindows::registerWindows();
        // The modules behind the main window's entry buttons declare them.
        SalesWindows::registerTraits();
        CustomersWindows::registerTraits();
    }
    void init();
    void cleanup();
    void linkGrammar_data();
    void linkGrammar();
    void homeTarget_data();
    void homeTarget();
    void startPagesCopiedWithoutOverwriting();
    void olderStartPageGainsNewLinksOnce_data();
    void olderStartPageGainsNewLinksOnce();
    void pageOpensOnTheStartPage();
    void startPageMapsTheGroupsTree_data();
    void startPageMapsTheGroupsTree();
    void linksOpenModulesOnlyFromOwnPages();
    void typedModuleAddressesOpenModules_data();
    void typedModuleAddressesOpenModules();
    void refusalsTellRightsFromNotAvailable_data();
    void refusalsTellRightsFromNotAvailable();
    void bookmarksAndMailSite();
    void bookmarkDoubleClicks_data();
    void bookmarkDoubleClicks();
    void blankAddressIsPointedOutAndSaved_data();
    void blankAddressIsPointedOutAndSaved();
    void enteringBoxOrBrowserClosesPanels_data();
    void enteringBoxOrBrowserClosesPanels();
    void mailButtonWithoutDefault();
    void homePageChoiceAndWallpaper();

private:
    HomePage *openPage();
    // Replaced for every row. Holding it by pointer lets cleanup() choose the moment of
    // destruction, after the windows are gone.
    std::unique_ptr<TestEnv> m_env;
    // Addresses handed to ShellOpener since the last clear, in order. An empty list proves that
    // nothing was sent to the desktop.
    QList<QUrl> m_opened;
};

// The program has to be started before the login, and the login has to come before openPage(),
// which reads the user from the session. If QVERIFY fails here, QtTest skips the test body for
// that row.
void TestHomePage::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    m_opened.clear();
    // Records the address instead of starting a browser, and returns true so the caller takes the
    // opening as done. The lambda holds this, so cleanup() removes it again.
    ShellOpener::setHandler([this](const QUrl &u) {
        m_opened << u;
        return true;
    });
}

// Windows go first, while the environment they were opened in still exists. The link handler and
// the picture chooser are static hooks that would otherwise carry over into the next row.
void TestHomePage::cleanup()
{
    SingleWindows::clear();
    ShellOpener::setHandler({});
    HomePage::setPictureChooser({});
    m_env.reset();
}

// Opens the page by way of the dispatcher, as module -1, and then looks it up by its registered
// name. The caller does not own the result. Calling again returns the same page until
// SingleWindows::clear() is called, so a test that wants the page built anew has to clear first.
HomePage *TestHomePage::openPage()
{
    Session &s = session();
    ModuleDispatcher().open(
        {.UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = -1, .UseCatalog = 0, .ShowMode = 0});
    auto *page = dynamic_cast<HomePage *>(SingleWindows::find("TFmQuendaexplore"));
    if (!page)
        qFatal("the home page did not open");
    return page;
}

// "varex" says that the prefix was recognised, "valid" that a usable number followed it.
// "VAREX:abc" has the first without the second, which later tests rely on: such a link is
// swallowed and not treated as a web address. The module column is compared just for valid rows,
// so its 0 elsewhere is a filler.
void TestHomePage::linkGrammar_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("varex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("module");
    QTest::newRow("upper case") << "VAREX:6061" << true << true << 6061;
    QTest::newRow("lower case") << "varex:6061" << true << true << 6061;
    QTest::newRow("negative") << "VaReX:-6075" << true << true << -6075;
    QTest::newRow("nothing after") << "VAREX:" << true << false << 0;
    QTest::newRow("letters after") << "VAREX:abc" << true << false << 0;
    QTest::newRow("web address") << "http://varex.example/6061" << false << false << 0;
    QTest::newRow("short") << "VARE" << false << false << 0;
}

void TestHomePage::linkGrammar()
{
    QFETCH(QString, address);
    QFETCH(bool, varex);
    QFETCH(bool, valid);
    QFETCH(int, module);
    const HomePageLinks::Link link = HomePageLinks::parse(address);
    QCOMPARE(link.varex, varex);
    QCOMPARE(link.valid, valid);
    if (valid)
        QCOMPARE(link.module, module);
    QString button;
    // These checks do not depend on the row. For 6025 the call also fills in the name of the entry
    // button; callers that do not need the name may pass nullptr, as the next two checks do.
    QCOMPARE(HomePageLinks::actionFor(6025, &button), HomePageLinks::Action::EntryModule);
    QCOMPARE(button, QString("TBtn_SalesBill"));
    QCOMPARE(HomePageLinks::actionFor(7003, nullptr), HomePageLinks::Action::ModuleList);
    QCOMPARE(HomePageLinks::actionFor(4975, nullptr), HomePageLinks::Action::StartHere);
}

// The columns say which files exist, and the target is what should be chosen. An own address made
// of blanks counts as none: with "  " and both files present, the result is startmf6.htm, because
// the .htm file is preferred to its .html twin.
void TestHomePage::homeTarget_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("htm");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("target");
    QTest::newRow("start page") << "" << true << false << "startmf6.htm";
    QTest::newRow("html twin") << "" << false << true << "startmf6.html";
    QTest::newRow("neither: the page itself") << "" << false << false << "startmf6.html";
    QTest::newRow("own home page wins") << "https://example.com/" << true << false << "https://example.com/";
    QTest::newRow("blank own home page") << "  " << true << true << "startmf6.htm";
}

// The function is always asked for startmf6.htm, so an .html result was derived by it. Rows need
// an empty folder: a startmf6.htm left by the first row would make the second one fail.
void TestHomePage::homeTarget()
{
    QFETCH(QString, own);
    QFETCH(bool, htm);
    QFETCH(bool, html);
    QFETCH(QString, target);
    const QString folder = m_env->root() + "/pages";
    QDir().mkpath(folder);
    if (htm)
        writeFile(folder + "/startmf6.htm", "<p>x</p>");
    if (html)
        writeFile(folder + "/startmf6.html", "<p>x</p>");
    const QString result = HomePageLinks::homeTarget(own, folder + "/startmf6.htm");
    // A target starting with "http" is expected unchanged, while a bare file name is expected
    // inside the test's folder.
    QCOMPARE(result, target.startsWith("http") ? target : folder + "/" + target);
}

void TestHomePage::startPagesCopiedWithoutOverwriting()
{
    const QString data = m_env->dataDir();
    const QString page = HomePageLinks::homePageFile(data);
    // Removing the page first makes the next install() prove that it writes the page, whatever the
    // start of the program has already copied.
    QFile::remove(page);
    QVERIFY(StartPages::install(data));
    QVERIFY(readFile(page).contains("VAREX:6061"));
    // The size limit tells a real picture from an empty or cut-off copy without tying the test to
    // an exact length.
    QVERIFY(QFileInfo(HomePageLinks::pictureFolder(data) + "/bg_first.jpg").size() > 1000);
    writeFile(page, "<p>我们自己的首页</p>");
    // One picture is missing while the page exists. install() has to decide file by file: it fills
    // this gap yet leaves the edited page alone.
    QFile::remove(HomePageLinks::pictureFolder(data) + "/ico_kh.png");
    QVERIFY(StartPages::install(data));
    QCOMPARE(readFile(page), QByteArray("<p>我们自己的首页</p>"));
    QVERIFY(QFileInfo::exists(HomePageLinks::pictureFolder(data) + "/ico_kh.png"));
    // Qt resources are read-only and QFile::copy() carries permissions along, so a copied page
    // could end up locked against the user's own edits.
    QVERIFY(QFileInfo(page).isWritable());
}

// A start page copied by an earlier version lacks the board's link: it gains
// it once, after "写便签", in the page's own encoding, and keeps every change
// the user made; a page of the user's own design, one that has the link,
// or one whose user took the added link out again stays as it is.
void TestHomePage::olderStartPageGainsNewLinksOnce_data()
{
    QFile shippedFile(":/startpages/uxmuikhcc/startmf6.htm");
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    const QByteArray link = " &nbsp;|&nbsp; <a href=\"VAREX:6076\">内部公告</a>";
    // Guards the replacements below. If the shipped page worded this link differently, replace()
    // would change nothing and the "older" copy would equal the current one.
    QVERIFY(shipped.contains(link));
    QByteArray older = shipped;
    older.replace(link, "");
    // The changed title stands for a user's own edit and has to survive when the link is added.
    older.replace("<title>应用导航</title>", "<title>我们公司的导航</title>");
    // This marker is how a later start knows that the link was already added once. A page with the
    // marker but without the link is one whose user took it out, which is the takenOut case.
    const QByteArray note = "<!-- added link VAREX:6076 -->\n";
    QByteArray gained = older;
    gained.replace("<a href=\"VAREX:-6075\">写便签</a>", "<a href=\"VAREX:-6075\">写便签</a>" + link);
    // GBK is not among QStringConverter's built-in encodings, so this row depends on a Qt build
    // that can supply it.
    QStringEncoder gbk("GBK");
    const QByteArray gbkPage = gbk("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head>"
                                   "<body><p><a href=\"VAREX:-6075\">写便签</a></p></body></html>");
    QByteArray gbkGained = gbkPage;
    // The 4 is the length of "</a>", so the link lands right after the first anchor. Searching
    // bytes works here because the second byte of a GBK character starts at 0x40, above "<" at
    // 0x3C, so no half character can match.
    gbkGained.insert(gbkGained.indexOf("</a>") + 4, gbk(QString(" &nbsp;|&nbsp; <a href=\"VAREX:6076\">内部公告</a>")));
    QByteArray takenOut = note + older;

    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("older copy with the user's title") << older << note + gained;
    QTest::newRow("GBK page") << gbkPage << note + gbkGained;
    // A byte-order mark counts only at the very start of a file, so the marker comment has to go
    // behind its three bytes and not in front of them.
    QTest::newRow("with a byte-order mark") << "\xEF\xBB\xBF" + older << "\xEF\xBB\xBF" + note + gained;
    QTest::newRow("the current page") << shipped << shipped;
    QTest::newRow("link taken out after it was added") << takenOut << takenOut;
    QTest::newRow("a page of the user's own") << QByteArray("<p>我们自己的首页</p>") << QByteArray("<p>我们自己的首页</p>");
}

void TestHomePage::olderStartPageGainsNewLinksOnce()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, expected);
    const QString data = m_env->dataDir();
    const QString file = HomePageLinks::homePageFile(data);
    writeFile(file, page);
    QVERIFY(StartPages::install(data));
    QCOMPARE(readFile(file), expected);
    QVERIFY(StartPages::install(data));   // the next start adds nothing
    QCOMPARE(readFile(file), expected);
    // A page the user made read-only is not rewritten.
    writeFile(file, page);
    // Restoring the old page first matters, since the file already held the expected text. This
    // part tells something in the rows where page and expected differ. install() still returns
    // true, so a locked page does not count as a failed start.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QVERIFY(StartPages::install(data));
    // Write permission returns before the comparison, because QCOMPARE leaves the function on
    // failure and a read-only file can hinder the removal of the folder on some systems.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(readFile(file), page);
}

// The links of a page's map, in order, as "number caption".
static QStringList mapLinks(const QString &page)
{
    const qsizetype begin = page.indexOf(StartPageMap::beginMark());
    const qsizetype end = page.indexOf(StartPageMap::endMark());
    // indexOf() gives -1 for a missing mark. With no end mark, end is -1 and lies below begin, so
    // the second condition covers that case as well as marks in the wrong order.
    if (begin < 0 || end < begin)
        return {};
    QStringList links;
    // Takes an optional minus sign, the digits, and the caption up to the next "<". For
    // href="VAREX:6061">客户单位< the entry is "6061 客户单位". Entities are not decoded, so escaped
    // captions appear in the result as they stand in the file.
    static const QRegularExpression link(QStringLiteral("href=\"VAREX:(-?\\d+)\">([^<]*)<"));
    // Only the text between the marks is searched, which keeps the links of the hand-made sections
    // out of the result.
    for (auto it = link.globalMatch(page.mid(begin, end - begin)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        links << m.captured(1) + ' ' + m.captured(2);
    }
    return links;
}

// The program's own start page, and an older copy of it, carry the map of
// the logged-in group's tree below their hand-made sections, made anew at
// each opening; a company's own page stays as it is.
void TestHomePage::startPageMapsTheGroupsTree_data()
{
    QFile shippedFile(":/startpages/uxmuikhcc/startmf6.htm");
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    const QString shipped = QString::fromUtf8(shippedFile.readAll());
    QString older = shipped;
    // Works because the two marks stand on adjoining lines in the shipped page, with an empty map
    // between them. Without them the program has to recognise the page as its own by other means
    // and put the marks back.
    older.remove(StartPageMap::beginMark() + "\n" + StartPageMap::endMark() + "\n");
    older.replace(QRegularExpression("<p class=\"tip\">[^<]*</p>"),
                  "<p class=\"tip\">提示：点击链接即可打开对应模块；没有授权的模块会提示您到[辅助系统]之[系统用户授权]模块授权。</p>");
    QString stale = shipped;
    // Leaves a link to a module that this test does not grant. It has to disappear, which shows
    // that the map is replaced and not merely extended.
    stale.replace(StartPageMap::endMark(), "<a href=\"VAREX:7003\">产品库存</a>" + StartPageMap::endMark());
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("ours");
    QTest::newRow("shipped page") << shipped << true;
    QTest::newRow("older copy without the map") << older << true;
    QTest::newRow("a map of another group") << stale << true;
    QTest::newRow("a company's own page") << QString("<p><a href=\"VAREX:6061\">客户</a></p>") << false;
}

void TestHomePage::startPageMapsTheGroupsTree()
{
    QFETCH(QString, page);
    QFETCH(bool, ours);
    const int group = session().CurrentUserGroupNo;
    // The exact link lists below hold only when the tree contains nothing but the modules added
    // here.
    bareDatabase();
    // Groups carry the tree's folder picture, as in the shipped catalogue.
    addModule(-10, "01", "客户管理", QString(), 1, 0, 14);
    addModule(6061, "0101", "客户单位");
    // The characters <, > and & have a meaning in HTML. The page must show them as text, so the
    // expected caption further down is "商机&lt;报价&gt;&amp;".
    addModule(6017, "0102", "商机<报价>&");
    addModule(-11, "02", "办公事务", QString(), 1, 0, 14);
    addModule(6043, "0201", "会议管理");
    addModule(-12, "03", "财务管理", QString(), 1, 0, 14);
    addModule(6028, "0301", "收支帐户");
    addModule(6031, "0302", "其它收支");
    // The third group, -12, and its modules 6028 and 6031 are left out, so its heading must be
    // absent from the first map.
    grant(group, {-10, 6061, 6017, -11, 6043});
    // The tree is held in memory, so a change of grants in the database takes effect for the page
    // only after a reload. Each later change in this test is followed by one too.
    GroupModuleTree::instance().reload(group);
    const QString file = HomePageLinks::homePageFile(m_env->dataDir());
    // The page has to be on disk before openPage(), because the map is written into the file while
    // the page opens.
    writeFile(file, page.toUtf8());

    openPage();
    const QString written = QString::fromUtf8(readFile(file));
    if (!ours) {
        QCOMPARE(written, page);
        return;
    }
    // Groups open nothing: they head their modules without being links.
    QCOMPARE(mapLinks(written), QStringList({"6061 客户单位", "6017 商机&lt;报价&gt;&amp;", "6043 会议管理"}));
    QVERIFY(written.contains("<b>客户管理</b>"));
    QVERIFY(written.contains("<b>办公事务</b>"));
    QVERIFY(!written.contains("财务管理"));
    // The hand-made sections stay above the map, the closing tip below it.
    QVERIFY(written.indexOf("从这里开始") < written.indexOf(StartPageMap::beginMark()));
    QVERIFY(written.indexOf("<p class=\"tip\">") > written.indexOf(StartPageMap::endMark()));
    // A second begin mark would mean that a new map had been added beside the old one.
    QCOMPARE(written.count(StartPageMap::beginMark()), 1);

    // The next login of a group with fewer rights sees only its own modules.
    SingleWindows::clear();
    // The grant for group -11 itself stays. The group is then allowed but has no module left, and
    // its heading has to go as well. Having cleared the windows, the next openPage() builds a new
    // page and not the one already open.
    QVERIFY(SqlQuery::run("DELETE FROM tllSysUserLicense WHERE iSerNo=6043"));
    GroupModuleTree::instance().reload(group);
    openPage();
    const QString fewer = QString::fromUtf8(readFile(file));
    QCOMPARE(mapLinks(fewer), QStringList({"6061 客户单位", "6017 商机&lt;报价&gt;&amp;"}));
    // A group left with nothing for this user is not shown.
    QVERIFY(!fewer.contains("办公事务"));

    // Modules granted without their group are headed by the group's caption,
    // not by one of them.
    SingleWindows::clear();
    // Grants the two modules but not -12, their group. The heading must still read 财务管理, which can
    // then come only from the catalogue and not from the user's rights.
    grant(group, {6028, 6031});
    GroupModuleTree::instance().reload(group);
    openPage();
    const QString single = QString::fromUtf8(readFile(file));
    QVERIFY2(single.contains("<tr><td valign=\"top\" nowrap><b>财务管理</b></td><td valign=\"top\">"
                             "<a href=\"VAREX:6028\">收支帐户</a> &nbsp;|&nbsp; <a href=\"VAREX:6031\">其它收支</a></td></tr>"),
             qPrintable(single));
}

void TestHomePage::pageOpensOnTheStartPage()
{
    HomePage *page = openPage();
    page->resize(1100, 700);
    page->show();
    auto *browser = child<QTextBrowser>(page, "WebBrow_Main");
    // Index 1 is the second page of the stack, and it has to be in front as soon as the page
    // opens, without any click.
    QCOMPARE(child<QStackedWidget>(page, "Nb_Main")->currentIndex(), 1);
    QCOMPARE(page->browserAddress(), HomePageLinks::homePageFile(m_env->dataDir()));
    QVERIFY(browser->toPlainText().contains("客户单位"));
    QVERIFY(page->findChild<QAction *>("PMN_SHP_SetBgFirst")->isVisible());
    QVERIFY(TestEnv::lookAt(page, "home_page"));
    // A second request shows the same page.
    openPage();
    QCOMPARE(SingleWindows::find("TFmQuendaexplore"), page);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// The signal is emitted directly, so the page's handler receives exactly the given address without
// any dependence on layout or mouse position. The same addresses are sent from the program's own
// page and then from a foreign one, and the results must differ.
void TestHomePage::linksOpenModulesOnlyFromOwnPages()
{
    HomePage *page = openPage();
    page->show();
    auto *browser = child<QTextBrowser>(page, "WebBrow_Main");

    // A module this program does not have is not a question of rights.
    {
        // The block limits the expected log entry to this one click, so the clicks that follow are
        // not covered by it.
        LogWatch::Expect logged(QStringLiteral("not available, nothing is registered for module 987654"));
        emit browser->anchorClicked(QUrl("VAREX:987654"));
    }
    QCOMPARE(m_env->dialogs.lastText(), FormLauncher::NotAvailableText);
    m_env->dialogs.clear();
    emit browser->anchorClicked(QUrl("varex:4973"));
    QCOMPARE(m_env->dialogs.lastText(), QString("您没有客户管理权限\r请到[辅助系统]之[系统用户授权]模块授权"));
    m_env->dialogs.clear();
    emit browser->anchorClicked(QUrl("VAREX:abc"));
    QVERIFY(m_env->dialogs.calls().isEmpty());
    // The start-here link shows that window when it exists.
    WindowOpeners::showNavigator(0, 0);
    emit browser->anchorClicked(QUrl("VAREX:4975"));
    QVERIFY(SingleWindows::find("TFmUsenavigte")->isVisible());
    // Hidden again so that the later visibility check can tell whether the foreign page brought it
    // back.
    SingleWindows::find("TFmUsenavigte")->hide();

    // A page from elsewhere cannot run the program's commands.
    const QString foreign = m_env->root() + "/downloads/page.htm";
    writeFile(foreign, "<a href=\"VAREX:4975\">x</a>");
    page->navigate(foreign);
    // Confirms that the foreign page is really the current one. Otherwise the silence checked
    // below could come from a page that had not loaded.
    QCOMPARE(browser->source(), QUrl::fromLocalFile(foreign));
    emit browser->anchorClicked(QUrl("VAREX:987654"));
    emit browser->anchorClicked(QUrl("VAREX:4975"));
    QVERIFY(m_env->dialogs.calls().isEmpty());
    QVERIFY(!SingleWindows::find("TFmUsenavigte")->isVisible());

    // Ordinary links: local pages show here, web pages in the desktop's browser.
    writeFile(m_env->root() + "/downloads/next.htm", "<p>第二页</p>");
    emit browser->anchorClicked(QUrl("next.htm"));
    QVERIFY(browser->toPlainText().contains("第二页"));
    emit browser->anchorClicked(QUrl("https://example.com/a"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl("https://example.com/a")});
}

// An address typed into the address box goes the way a link would: a
// module address opens the module, and the page stays where it was.
void TestHomePage::typedModuleAddressesOpenModules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter"); // Enter in the box instead of "浏览"
    QTest::addColumn<bool>("startHereShown");
    QTest::addColumn<QStringList>("messages");
    // Module 4973 is refused for the logged-in user with this text; the typed address has to give
    // the same message as a click on the link does.
    const QStringList noCustomers{"您没有客户管理权限\r请到[辅助系统]之[系统用户授权]模块授权"};
    QTest::newRow("start here") << "VAREX:4975" << false << true << QStringList();
    QTest::newRow("lower case, blanks around") << "  varex:4975 " << false << true << QStringList();
    QTest::newRow("no number") << "VAREX:abc" << false << false << QStringList();
    QTest::newRow("customer search without its panel") << "VAREX:4973" << false << false << noCustomers;
    // Enter goes once: the refusal is said once.
    QTest::newRow("start here, Enter") << "VAREX:4975" << true << true << QStringList();
    QTest::newRow("customer search, Enter") << "VAREX:4973" << true << false << noCustomers;
}

void TestHomePage::typedModuleAddressesOpenModules()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(bool, startHereShown);
    QFETCH(QStringList, messages);
    HomePage *page = openPage();
    page->show();
    auto *browser = child<QTextBrowser>(page, "WebBrow_Main");
    // Taken before typing, because a module address must leave both the loaded page and the
    // reported address untouched.
    const QUrl before = browser->source();
    const QString address = page->browserAddress();
    auto *box = child<QComboBox>(page, "CbB_WebAdd");
    if (enter) {
        // The keys go where the user's focus is: the box, which hands them
        // to its edit.
        QCOMPARE(box->lineEdit()->focusProxy(), box);
        // keyClicks() adds to what is in the field, so the address shown there has to be removed
        // first.
        box->clearEditText();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        box->setEditText(typed);
        child<QToolButton>(page, "SBtn_View")->click();
    }
    // find() gives null when the window was not opened in this row, hence the null test before
    // isVisible().
    QWidget *startHere = SingleWindows::find("TFmUsenavigte");
    QCOMPARE(startHere && startHere->isVisible(), startHereShown);
    // Joining the texts checks number and wording at once: a refusal given twice would read "X|X"
    // and not match "X".
    QCOMPARE(m_env->dialogs.texts().join('|'), messages.join('|'));
    QCOMPARE(browser->source(), before);
    QCOMPARE(page->browserAddress(), address);
    QVERIFY(!browser->toPlainText().contains("无法显示此页"));
    QVERIFY(m_opened.isEmpty());
}

void TestHomePage::refusalsTellRightsFromNotAvailable_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("listed");   // the catalogue has a row for it
    // Links to modules this program does not have (the follow-up views of
    // receivables and payables, 6083 and 6112, it has since).
    QTest::newRow("known number, no module 6091") << 6091 << false;
    QTest::newRow("known number, no module 6074") << 6074 << false;
    // Modules of the catalogue that the group was not given.
    QTest::newRow("产品库存, not granted") << 7003 << true;
    QTest::newRow("其它收支, not granted") << 6031 << true;
}

void TestHomePage::refusalsTellRightsFromNotAvailable()
{
    QFETCH(int, module);
    QFETCH(bool, listed);
    // Checks the row's own assumption first. A module that entered or left the catalogue would
    // otherwise fail later with a misleading message.
    QCOMPARE(ModuleCatalogue::listed(module), listed);
    if (listed) {
        // Takes away any grant the group has and reloads the tree, so the refusal is caused by
        // rights alone.
        QVERIFY(SqlQuery::run("DELETE FROM tllSysUserLicense WHERE iSerNo=:m AND iUserGroupNo=:g",
                              {{"m", module}, {"g", session().CurrentUserGroupNo}}));
        GroupModuleTree::instance().reload(session().CurrentUserGroupNo);
    }
    // The expectation has to last until the end of the function, since the lookup in the tree also
    // runs under it, yet it may exist only for unlisted modules. An optional filled in place
    // allows both.
    std::optional<LogWatch::Expect> logged;
    if (!listed)
        logged.emplace(QStringLiteral("not available, nothing is registered for module %1").arg(module));
    // The home page's link and every other opener that checks the tree.
    HomePage *page = openPage();
    page->show();
    emit child<QTextBrowser>(page, "WebBrow_Main")->anchorClicked(QUrl(QStringLiteral("VAREX:%1").arg(module)));
    // Called for its message as much as for its result: it adds the second of the two texts
    // compared below.
    QVERIFY(!Rights::inTree(module, 1));
    // The page's own text first, then the dispatcher's of the other openers.
    const QStringList expected =
        listed ? QStringList{"您没有被授予打开此模块的权限\r请到[辅助系统]之[系统用户授权]模块授权",
                             "您没有使用该模块的权限，请到[系统功能]用户授权后使用！"}
               : QStringList{FormLauncher::NotAvailableText, FormLauncher::NotAvailableText};
    QCOMPARE(m_env->dialogs.texts(), expected);
    QCOMPARE(m_env->dialogs.calls().first().title, QStringLiteral("提示"));
}

void TestHomePage::bookmarksAndMailSite()
{
    const int user = session().LoginUserId;
    // A blank name is "未命名".
    const int a = HomeBookmarks::save(HomeBookmarks::Bookmark, " ", "https://a.example/");
    QVERIFY(a > 0);
    const int m1 = HomeBookmarks::save(HomeBookmarks::MailSite, "", "https://mail1.example/");
    const int m2 = HomeBookmarks::save(HomeBookmarks::MailSite, "工作邮箱", "https://mail2.example/");
    QVERIFY(m1 > a && m2 > m1);
    // The mail site saved last becomes the default without a separate call, until makeDefault()
    // chooses another.
    QCOMPARE(HomeBookmarks::defaultMailUrl(user), QString("https://mail2.example/"));
    QVERIFY(HomeBookmarks::makeDefault(m1));
    QCOMPARE(HomeBookmarks::defaultMailUrl(user), QString("https://mail1.example/"));
    // Making a bookmark the default keeps the bookmark and is found again.
    QVERIFY(HomeBookmarks::makeDefault(a));
    QCOMPARE(HomeBookmarks::defaultMailUrl(user), QString("https://a.example/"));
    const QList<QVariantList> expected{{80, "未命名", "https://a.example/", 0},
                                       {21, "未命名邮箱", "https://mail1.example/", 0},
                                       {21, "工作邮箱", "https://mail2.example/", 0},
                                       {21, "未命名", "https://a.example/", 1}};
    QCOMPARE(inisysRows(), expected);

    // The page lists them, and deletes the chosen one.
    HomePage *page = openPage();
    page->show();
    child<QToolButton>(page, "SBtn_MyNoteUrl")->click();
    QVERIFY(child<QFrame>(page, "Pnl_WebList")->isVisible());
    auto *list = child<QTreeWidget>(page, "LV_webList");
    QCOMPARE(list->topLevelItemCount(), 4);
    QCOMPARE(page->DefaultMailUrl, QString("https://a.example/"));
    // With no row chosen, the button only gives the message. The deletion that follows then brings
    // the count from 4 to 3 in the list and in the table alike.
    child<QPushButton>(page, "BitBtn_SaveUrlDel")->click();
    QCOMPARE(m_env->dialogs.lastText(), QString("请选择要删除的网址"));
    list->setCurrentItem(list->topLevelItem(2));
    child<QPushButton>(page, "BitBtn_SaveUrlDel")->click();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(inisysRows().size(), 3);
    // Adding from the page takes the current address.
    child<QToolButton>(page, "SBtn_InNoteUrl")->click();
    // The two panels exclude each other: opening the one for adding closes the list.
    QVERIFY(child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    QVERIFY(!child<QFrame>(page, "Pnl_WebList")->isVisible());
    QCOMPARE(child<QLineEdit>(page, "Edit_WebName")->text(), QString("未命名"));
    QCOMPARE(child<QLineEdit>(page, "Edit_WebUrl")->text(), page->browserAddress());
    child<QLineEdit>(page, "Edit_WebUrl")->setText("https://b.example/");
    child<QPushButton>(page, "BitBtn_SaveUrl")->click();
    // The new row has the highest iID and so comes last. It is saved as a plain bookmark because
    // the panel was opened by the add button.
    QCOMPARE(inisysRows().last(), (QVariantList{80, "未命名", "https://b.example/", 0}));
    QVERIFY(!child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    QCOMPARE(list->topLevelItemCount(), 4);
}

// A blank address does not stop the save: the row is stored all the same,
// as a bookmark or as the default mail site, and the panel closes.
void TestHomePage::blankAddressIsPointedOutAndSaved_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantList>("row");
    QTest::newRow("bookmark") << "BitBtn_SaveUrl" << QVariantList{80, "未命名", "", 0};
    QTest::newRow("mail site") << "Sbtn_SetFirstEmail2" << QVariantList{21, "未命名邮箱", "", 1};
}

void TestHomePage::blankAddressIsPointedOutAndSaved()
{
    QFETCH(QString, button);
    QFETCH(QVariantList, row);
    HomePage *page = openPage();
    page->show();
    // Keyboard focus is given only within an active window, so the test waits for it before using
    // the fields.
    QVERIFY(QTest::qWaitForWindowActive(page));
    child<QToolButton>(page, "SBtn_InNoteUrl")->click();
    auto *address = child<QLineEdit>(page, "Edit_WebUrl");
    child<QLineEdit>(page, "Edit_WebName")->clear();
    // Blanks count as an empty address: the expected rows hold "" and not the two spaces. The
    // cleared name gets the default name for its kind, 未命名 or 未命名邮箱.
    address->setText("  ");
    child<QPushButton>(page, button.toLatin1())->click();
    QCOMPARE(inisysRows(), QList<QVariantList>{row});
    QVERIFY(!child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    QCOMPARE(child<QTreeWidget>(page, "LV_webList")->topLevelItemCount(), 1);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

// Clicking into the address box or the browser closes whichever panel is
// open; the address box starts empty.
void TestHomePage::enteringBoxOrBrowserClosesPanels_data()
{
    QTest::addColumn<QString>("panelButton");
    QTest::addColumn<QString>("target");
    QTest::newRow("list, address box") << "SBtn_MyNoteUrl" << "CbB_WebAdd";
    QTest::newRow("list, browser") << "SBtn_MyNoteUrl" << "WebBrow_Main";
    QTest::newRow("add panel, address box") << "SBtn_InNoteUrl" << "CbB_WebAdd";
    QTest::newRow("add panel, browser") << "SBtn_InNoteUrl" << "WebBrow_Main";
}

void TestHomePage::enteringBoxOrBrowserClosesPanels()
{
    QFETCH(QString, panelButton);
    QFETCH(QString, target);
    HomePage *page = openPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowActive(page));
    auto *box = child<QComboBox>(page, "CbB_WebAdd");
    auto *browser = child<QTextBrowser>(page, "WebBrow_Main");
    // Somewhere else first, with an address left in the box.
    child<QToolButton>(page, "SBtn_MainViewMap")->setFocus();
    box->setEditText("https://typed.example/");
    auto *toggle = child<QToolButton>(page, panelButton.toLatin1());
    toggle->click();
    QVERIFY(toggle->isChecked());
    QVERIFY(child<QFrame>(page, "Pnl_WebList")->isVisible() || child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    // The mouse has to hit the widget that really receives it: the combo box's inner edit, or the
    // browser's viewport, since a scroll area takes its mouse events there.
    QWidget *into = target == "CbB_WebAdd" ? static_cast<QWidget *>(box->lineEdit()) : browser->viewport();
    QTest::mouseClick(into, Qt::LeftButton, {}, QPoint(20, 10));
    // Waits instead of checking once, as the focus change may need a turn of the event loop. The
    // panels are checked after it.
    QTRY_VERIFY(target == "CbB_WebAdd" ? box->hasFocus() : browser->hasFocus());
    QVERIFY(!child<QFrame>(page, "Pnl_WebList")->isVisible());
    QVERIFY(!child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    // The button has to follow its panel. If it stayed checked, the next click would uncheck it
    // and not open the panel.
    QVERIFY(!toggle->isChecked());
    // Only entering the box empties it; a click into the browser must leave the typed address
    // where it was.
    QCOMPARE(box->currentText().isEmpty(), target == "CbB_WebAdd");
}

// A double click on a bookmark closes the list and goes to its address;
// beside the rows the list marks none and stays.
void TestHomePage::bookmarkDoubleClicks_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("on a bookmark") << "row";
    QTest::newRow("beside the bookmarks") << "beside";
}

void TestHomePage::bookmarkDoubleClicks()
{
    QFETCH(QString, where);
    QVERIFY(HomeBookmarks::save(HomeBookmarks::Bookmark, "甲", "https://a.example/") > 0);
    HomePage *page = openPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    child<QToolButton>(page, "SBtn_MyNoteUrl")->click();
    auto *list = child<QTreeWidget>(page, "LV_webList");
    QCOMPARE(list->topLevelItemCount(), 1);
    // Selects the row first, so that the "beside" case has a selection to lose. m_opened is then
    // cleared, and what it holds afterwards comes from the double click.
    ListGestures::clickRow(list, list->topLevelItem(0));
    m_opened.clear();
    if (where == "row")
        ListGestures::doubleClickRow(list, list->topLevelItem(0));
    else
        QVERIFY(ListGestures::doubleClickEmpty(list));
    // One flag decides three results. On the row, the address is opened, the list closes and the
    // row stays selected; beside it, nothing is opened, the list stays and the selection is empty.
    const bool went = where == "row";
    QCOMPARE(m_opened, went ? QList<QUrl>{QUrl("https://a.example/")} : QList<QUrl>());
    QCOMPARE(child<QFrame>(page, "Pnl_WebList")->isVisible(), !went);
    QCOMPARE(list->selectedItems().isEmpty(), !went);
}

void TestHomePage::mailButtonWithoutDefault()
{
    HomePage *page = openPage();
    page->show();
    QVERIFY(page->DefaultMailUrl.isEmpty());
    // With no default there is nothing to open, so the button shows the edit panel with a
    // suggested site filled in.
    child<QToolButton>(page, "SBtn_email")->click();
    QVERIFY(child<QFrame>(page, "Pnl_EditUrl")->isVisible());
    QCOMPARE(child<QLineEdit>(page, "Edit_WebName")->text(), QString("Gmail"));
    const QString address = child<QLineEdit>(page, "Edit_WebUrl")->text();
    QVERIFY(address.startsWith("https://"));
    // The same button stores a plain bookmark when the panel was opened by the add button, so its
    // effect depends on how the panel was reached.
    child<QPushButton>(page, "BitBtn_SaveUrl")->click();   // saves as the default mail site
    QCOMPARE(page->DefaultMailUrl, address);
    QCOMPARE(HomeBookmarks::defaultMailUrl(session().LoginUserId), address);
    // The second click finds a default and opens it, which is why m_opened holds this one address
    // and the panel stays closed.
    child<QToolButton>(page, "SBtn_email")->click();
    QCOMPARE(m_opened, QList<QUrl>{QUrl(address)});
    QVERIFY(!child<QFrame>(page, "Pnl_EditUrl")->isVisible());
}

void TestHomePage::homePageChoiceAndWallpaper()
{
    HomePage *page = openPage();
    page->show();
    const QString start = HomePageLinks::homePageFile(m_env->dataDir());
    // Triggers the menu action directly, without opening the menu. The result of findChild() is
    // not tested, so a wrong name ends in a null access and not in a failed check.
    const auto trigger = [page](const char *name) { page->findChild<QAction *>(name)->trigger(); };

    const QString mine = m_env->root() + "/mine.htm";
    writeFile(mine, "<p>我的首页</p>");
    page->navigate(mine);
    trigger("PMN_SHP_SetCurrent");
    QCOMPARE(m_env->dialogs.lastText(), QString("设置成功：您下次登陆将默认显示当前页面"));
    QCOMPARE(UserSettings::read("qvhepeplore"), mine);
    child<QToolButton>(page, "SBtn_MainViewMap")->click();
    QCOMPARE(page->browserAddress(), mine);
    // The answer has to be queued before the trigger, because the question is asked, and has to be
    // answered, while the action is still running.
    m_env->dialogs.answerNext(DialogCall::Yes);
    trigger("PMN_SHP_Restore");
    QCOMPARE(UserSettings::read("qvhepeplore"), QString());
    child<QToolButton>(page, "SBtn_MainViewMap")->click();
    QCOMPARE(page->browserAddress(), start);

    // A picture from elsewhere is copied into the picture folder and
    // becomes the start page's background.
    const QString picture = m_env->root() + "/beach.jpg";
    // The content is not a real JPEG. Comparing it unchanged in both places shows that the picture
    // is copied byte for byte and not decoded or saved again.
    writeFile(picture, "JPEGDATA");
    // Stands in for the file dialog, which would otherwise wait for a user. The path is captured
    // by value, so the chooser does not depend on this function's variables.
    HomePage::setPictureChooser([picture](const QString &) { return picture; });
    trigger("PMN_SHP_SetBgFirst");
    const QString folder = HomePageLinks::pictureFolder(m_env->dataDir());
    QCOMPARE(readFile(folder + "/beach.jpg"), QByteArray("JPEGDATA"));
    QCOMPARE(readFile(folder + "/bg_first.jpg"), QByteArray("JPEGDATA"));
    // The earlier steps left the page at the start page, and changing the background has to keep
    // it there.
    QCOMPARE(page->browserAddress(), start);
    // A picture that cannot be read leaves the background as it was.
    HomePage::setPictureChooser([this](const QString &) { return m_env->root() + "/gone.jpg"; });
    trigger("PMN_SHP_SetBgFirst");
    QCOMPARE(m_env->dialogs.lastText(), QString("设置失败"));
    QCOMPARE(readFile(folder + "/bg_first.jpg"), QByteArray("JPEGDATA"));
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the generated meta-object code has to be included below it.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
