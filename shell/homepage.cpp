/*
 * Shows the user's start page in a text browser, with an address bar, a bookmark list and a panel
 * for adding bookmarks. Typed addresses, bookmarks and the home button all go through navigate,
 * which opens modules, hands web addresses and folders to the desktop and loads local files
 * itself. Links clicked in a page pass WebBrow_MainAnchorClicked first, which checks the page
 * before a module link is followed. m_address holds the current address for refresh, new bookmarks
 * and the home page setting. A show by the program fills the list and the default mail address,
 * then opens the home page.
 */
#include "homepage.h"

#include "homebookmarks.h"
#include "homepagelinks.h"
#include "startpagemap.h"
#include "startpages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <dialogs.h>
#include <filelisttexts.h>
#include <modalrunner.h>
#include <mainwindowhost.h>
#include <session.h>
#include <shellopener.h>
#include <waitcursor.h>
#include <moduleroute.h>
#include <coremodules.h>
#include <usersettings.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <modulecatalogue.h>
#include <windowopeners.h>
#include <datafolder.h>
#include <attachments.h>
#include <itemroles.h>
#include <usermessages.h>
#include <voicecalls.h>

namespace {

const QString kMailSiteName = QStringLiteral("Gmail");
const QString kMailSiteAddress = QStringLiteral("https://mail.google.com/");
const QString kSearchAddress = QStringLiteral("https://www.baidu.com/");

// Returns an empty string both for a cancelled dialog and for an empty selection, since value(0)
// on an empty list gives one; callers need a single test.
QString pictureDialog(const QString &folder)
{
    QFileDialog dlg;
    dlg.setObjectName(QStringLiteral("OpenPictureDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    FileListTexts::apply(&dlg);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDirectory(folder);
    dlg.setNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

// The chooser lives in a function-local static handed out by reference, so replacing it through
// setPictureChooser affects every HomePage in the process. It starts as pictureDialog.
HomePage::PictureChooser &pictureChooser()
{
    static HomePage::PictureChooser c = pictureDialog;
    return c;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint.isEmpty() ? text : hint);
    b->setAutoRaise(true);
    return b;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// An empty chooser puts the standard dialog back. A replacement receives the picture folder and
// must return the path of a picture, or an empty string for no choice.
void HomePage::setPictureChooser(PictureChooser chooser)
{
    pictureChooser() = chooser ? std::move(chooser) : PictureChooser(pictureDialog);
}

HomePage::HomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FmQuendaexplore"));
    setWindowTitle(QStringLiteral("导航首页"));
    // The page deletes itself once closed, so a plain pointer kept elsewhere dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);
    bool ok = false;
    // A setting that is blank or no whole number leaves WindowShowMode at its initial value, while
    // "2" makes it 2. openList passes the mode on to the module windows.
    const int mode = UserSettings::read(QStringLiteral("qvhumwind")).trimmed().toInt(&ok);
    if (ok)
        WindowShowMode = mode;
    // The pages are ours; a user's changed copy stays as it is.
    StartPages::install(DataFolder::path());
    HomePageFile = HomePageLinks::homePageFile(DataFolder::path());
    // The page opens right after login: its map shows this user's tree.
    StartPageMap::completeFile(HomePageFile, session().CurrentUserGroupNo);

    auto *bar = new QHBoxLayout;
    SBtn_MainViewMap = toolButton(this, "SBtn_MainViewMap", QStringLiteral("首页"));
    CbB_WebAdd = new QComboBox(this);
    CbB_WebAdd->setObjectName(QStringLiteral("CbB_WebAdd"));
    CbB_WebAdd->setEditable(true);
    CbB_WebAdd->setInsertPolicy(QComboBox::NoInsert);
    CbB_WebAdd->lineEdit()->setPlaceholderText(QStringLiteral("录入网址"));
    CbB_WebAdd->setMinimumWidth(320);
    SBtn_View = toolButton(this, "SBtn_View", QStringLiteral("浏览"));
    Sbtn_Webrefresh = toolButton(this, "Sbtn_Webrefresh", QStringLiteral("刷新"));
    // Stays hidden until there is an address to reload; navigate and SBtn_MainViewMapClick show
    // it.
    Sbtn_Webrefresh->hide();
    SBtn_Web_Goback = toolButton(this, "SBtn_Web_Goback", QStringLiteral("后退"));
    SBtn_Web_GoForward = toolButton(this, "SBtn_Web_GoForward", QStringLiteral("前进"));
    // Both start disabled and then follow the browser's history through backwardAvailable and
    // forwardAvailable, connected below.
    SBtn_Web_Goback->setEnabled(false);
    SBtn_Web_GoForward->setEnabled(false);
    SBtn_Web_GoSearch = toolButton(this, "SBtn_Web_GoSearch", QStringLiteral("搜索"), QStringLiteral("默认搜索引擎"));
    Sbtn_MyDeskTop = toolButton(this, "Sbtn_MyDeskTop", QStringLiteral("桌面"), QStringLiteral("电脑桌面"));
    Sbtn_SetHomePag = toolButton(this, "Sbtn_SetHomePag", QStringLiteral("首页设置"), QStringLiteral("设置当前页面为默认首页"));
    SBtn_email = toolButton(this, "SBtn_email", QStringLiteral("邮箱"), QStringLiteral("我的默认邮箱"));
    SBtn_MyNoteUrl = toolButton(this, "SBtn_MyNoteUrl", QStringLiteral("收藏夹"), QStringLiteral("网址收藏夹"));
    SBtn_InNoteUrl = toolButton(this, "SBtn_InNoteUrl", QStringLiteral("添加收藏"));
    // The checked state mirrors whether the panel is open. A click flips it and passes the new
    // state on; showListPanel and showEditPanel set it as well, so a panel closed in another way
    // also releases its button.
    SBtn_MyNoteUrl->setCheckable(true);
    SBtn_InNoteUrl->setCheckable(true);
    bar->addWidget(SBtn_MainViewMap);
    bar->addWidget(SBtn_Web_Goback);
    bar->addWidget(SBtn_Web_GoForward);
    bar->addWidget(CbB_WebAdd, 1);
    for (QToolButton *b : {SBtn_View, Sbtn_Webrefresh, SBtn_Web_GoSearch, Sbtn_MyDeskTop, Sbtn_SetHomePag, SBtn_email,
                           SBtn_MyNoteUrl, SBtn_InNoteUrl})
        bar->addWidget(b);

    PMN_SetHomePag = new QMenu(this);
    PMN_SetHomePag->setObjectName(QStringLiteral("PMN_SetHomePag"));
    QAction *setCurrent = PMN_SetHomePag->addAction(QStringLiteral("设定当前网页为首页"));
    setCurrent->setObjectName(QStringLiteral("PMN_SHP_SetCurrent"));
    QAction *restore = PMN_SetHomePag->addAction(QStringLiteral("恢复默认首页"));
    restore->setObjectName(QStringLiteral("PMN_SHP_Restore"));
    QAction *wallpaper = PMN_SetHomePag->addAction(QStringLiteral("设置壁纸_默认首页有效"));
    wallpaper->setObjectName(QStringLiteral("PMN_SHP_SetBgFirst"));
    // showEvent finds this action by its object name in order to show it, so the name here and the
    // one there must stay the same.
    wallpaper->setVisible(false);

    // The bookmark list.
    Pnl_WebList = new QFrame(this);
    Pnl_WebList->setObjectName(QStringLiteral("Pnl_WebList"));
    Pnl_WebList->setFrameShape(QFrame::StyledPanel);
    LV_webList = new QTreeWidget(Pnl_WebList);
    LV_webList->setObjectName(QStringLiteral("LV_webList"));
    // Column 1 must remain the address: the double click and Sbtn_SetFirstEmailClick read it with
    // text(1), while the row id is kept under ItemRoles::Data in column 0.
    LV_webList->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("网址")});
    LV_webList->setRootIsDecorated(false);
    LV_webList->setAlternatingRowColors(true);
    LV_webList->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #FFFFFF; background: #E1F0FF; }"));
    LV_webList->header()->resizeSection(0, 180);
    auto *listButtons = new QHBoxLayout;
    QToolButton *refresh = toolButton(Pnl_WebList, "SBtn_RefreshWebList", QStringLiteral("刷新"));
    QPushButton *setFirst = pushButton(Pnl_WebList, "Sbtn_SetFirstEmail", QStringLiteral("设为默认邮件网址"));
    QPushButton *del = pushButton(Pnl_WebList, "BitBtn_SaveUrlDel", QStringLiteral("删除记录"));
    QToolButton *closeList = toolButton(Pnl_WebList, "SBtn_CloseWebList", QStringLiteral("关闭列表"));
    listButtons->addWidget(refresh);
    listButtons->addStretch();
    listButtons->addWidget(setFirst);
    listButtons->addWidget(del);
    listButtons->addWidget(closeList);
    auto *listLayout = new QVBoxLayout(Pnl_WebList);
    listLayout->addWidget(LV_webList);
    listLayout->addLayout(listButtons);
    Pnl_WebList->setFixedHeight(260);
    Pnl_WebList->hide();

    // The add panel.
    Pnl_EditUrl = new QFrame(this);
    Pnl_EditUrl->setObjectName(QStringLiteral("Pnl_EditUrl"));
    Pnl_EditUrl->setFrameShape(QFrame::StyledPanel);
    Edit_WebName = new QLineEdit(Pnl_EditUrl);
    Edit_WebName->setObjectName(QStringLiteral("Edit_WebName"));
    Edit_WebUrl = new QLineEdit(Pnl_EditUrl);
    Edit_WebUrl->setObjectName(QStringLiteral("Edit_WebUrl"));
    QPushButton *save = pushButton(Pnl_EditUrl, "BitBtn_SaveUrl", QStringLiteral("确定"));
    QPushButton *saveMail = pushButton(Pnl_EditUrl, "Sbtn_SetFirstEmail2", QStringLiteral("设为默认邮件网址"));
    QPushButton *cancel = pushButton(Pnl_EditUrl, "BitBtn_SaveUrlCancel", QStringLiteral("取消"));
    auto *edit = new QHBoxLayout(Pnl_EditUrl);
    edit->addWidget(new QLabel(QStringLiteral("名称"), Pnl_EditUrl));
    edit->addWidget(Edit_WebName, 1);
    edit->addWidget(new QLabel(QStringLiteral("网址"), Pnl_EditUrl));
    edit->addWidget(Edit_WebUrl, 2);
    edit->addWidget(save);
    edit->addWidget(saveMail);
    edit->addWidget(cancel);
    Pnl_EditUrl->hide();

    WebBrow_Main = new QTextBrowser(this);
    WebBrow_Main->setObjectName(QStringLiteral("WebBrow_Main"));
    // Links are followed here, so that "VAREX:" links never navigate.
    WebBrow_Main->setOpenLinks(false);

    auto *webPage = new QWidget(this);
    webPage->setObjectName(QStringLiteral("NB_Main_Web"));
    auto *web = new QVBoxLayout(webPage);
    web->setContentsMargins(0, 0, 0, 0);
    web->addLayout(bar);
    web->addWidget(Pnl_WebList);
    web->addWidget(Pnl_EditUrl);
    web->addWidget(WebBrow_Main, 1);
    // The order of the pages matters: the map page becomes index 0 and the web page index 1, the
    // number SBtn_MainViewMapClick and SBtn_ViewClick switch to.
    Nb_Main = new QStackedWidget(this);
    Nb_Main->setObjectName(QStringLiteral("Nb_Main"));
    auto *mapPage = new QWidget(this);
    mapPage->setObjectName(QStringLiteral("NB_Main_Map"));
    Nb_Main->addWidget(mapPage);
    Nb_Main->addWidget(webPage);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(Nb_Main);

    connect(SBtn_MainViewMap, &QToolButton::clicked, this, &HomePage::SBtn_MainViewMapClick);
    connect(SBtn_View, &QToolButton::clicked, this, &HomePage::SBtn_ViewClick);
    connect(CbB_WebAdd->lineEdit(), &QLineEdit::returnPressed, this, &HomePage::SBtn_ViewClick);
    // Reloading goes through navigate, so a web address is opened in the desktop's browser again
    // and a missing file is looked for again.
    connect(Sbtn_Webrefresh, &QToolButton::clicked, this, [this] {
        if (!m_address.isEmpty())
            navigate(m_address);
    });
    // Back and forward act on the browser directly and bypass navigate; the sourceChanged handler
    // below brings m_address into line with the file then shown.
    connect(SBtn_Web_Goback, &QToolButton::clicked, WebBrow_Main, &QTextBrowser::backward);
    connect(SBtn_Web_GoForward, &QToolButton::clicked, WebBrow_Main, &QTextBrowser::forward);
    connect(WebBrow_Main, &QTextBrowser::backwardAvailable, SBtn_Web_Goback, &QToolButton::setEnabled);
    connect(WebBrow_Main, &QTextBrowser::forwardAvailable, SBtn_Web_GoForward, &QToolButton::setEnabled);
    connect(WebBrow_Main, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        if (url.isLocalFile())
            m_address = url.toLocalFile();
    });
    connect(SBtn_Web_GoSearch, &QToolButton::clicked, this, [this] { navigate(kSearchAddress); });
    connect(Sbtn_MyDeskTop, &QToolButton::clicked, this, [] {
        ShellOpener::openPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    });
    connect(Sbtn_SetHomePag, &QToolButton::clicked, this, [this] {
        PMN_SetHomePag->popup(Sbtn_SetHomePag->mapToGlobal(QPoint(0, Sbtn_SetHomePag->height())));
    });
    connect(setCurrent, &QAction::triggered, this, &HomePage::setCurrentAsHome);
    connect(restore, &QAction::triggered, this, &HomePage::restoreDefaultHome);
    connect(wallpaper, &QAction::triggered, this, &HomePage::setWallpaper);
    connect(WebBrow_Main, &QTextBrowser::anchorClicked, this, &HomePage::WebBrow_MainAnchorClicked);
    connect(SBtn_email, &QToolButton::clicked, this, &HomePage::SBtn_emailClick);
    // Connected to clicked and not to toggled: the panel methods call setChecked, which emits
    // toggled but not clicked, so they do not trigger themselves through the button.
    connect(SBtn_MyNoteUrl, &QToolButton::clicked, this, [this](bool on) { showListPanel(on); });
    connect(SBtn_InNoteUrl, &QToolButton::clicked, this, [this](bool on) { showEditPanel(on, false); });
    connect(refresh, &QToolButton::clicked, this, &HomePage::reloadList);
    connect(closeList, &QToolButton::clicked, this, [this] { showListPanel(false); });
    connect(setFirst, &QPushButton::clicked, this, &HomePage::Sbtn_SetFirstEmailClick);
    connect(del, &QPushButton::clicked, this, &HomePage::BitBtn_SaveUrlDelClick);
    // A row's double click goes to its address; beside the rows the list
    // marks none and nothing happens.
    ClickWatcher::onDoubleClick(LV_webList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (!item)
            return;
        showListPanel(false);
        navigate(item->text(1));
    });
    connect(save, &QPushButton::clicked, this, &HomePage::BitBtn_SaveUrlClick);
    connect(Edit_WebName, &QLineEdit::returnPressed, this, &HomePage::BitBtn_SaveUrlClick);
    connect(saveMail, &QPushButton::clicked, this, &HomePage::Sbtn_SetFirstEmail2Click);
    connect(cancel, &QPushButton::clicked, this, [this] { showEditPanel(false, false); });
    // The filters come last, when the panels and buttons that eventFilter works on exist.
    CbB_WebAdd->installEventFilter(this);
    WebBrow_Main->installEventFilter(this);
}

bool HomePage::eventFilter(QObject *watched, QEvent *e)
{
    // Moving into the address box or the browser closes both panels; the
    // address box starts empty. Coming back from its own drop-down or from
    // another window is no move into it.
    if (e->type() == QEvent::FocusIn) {
        // A mouse click or Tab into the address box closes the panels and clears the text; the end
        // of its drop-down arrives as PopupFocusReason and so keeps the entry just picked.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && (watched == CbB_WebAdd || watched == WebBrow_Main)) {
            showListPanel(false);
            showEditPanel(false, false);
            if (watched == CbB_WebAdd)
                CbB_WebAdd->clearEditText();
        }
    }
    return QWidget::eventFilter(watched, e);
}

int HomePage::currentPage() const
{
    return Nb_Main->currentIndex();
}

void HomePage::setCurrentPage(int page)
{
    Nb_Main->setCurrentIndex(page);
}

QString HomePage::browserAddress() const
{
    return m_address;
}

void HomePage::navigate(const QString &address)
{
    // Every navigation is looked at before it leaves, whatever asked for
    // it: an address the user typed opens its module as a link would. The
    // user typed it, so it needs no page of our own.
    if (const HomePageLinks::Link link = HomePageLinks::parse(address.trimmed()); link.varex) {
        // An address in module form without a valid number ends here too, without a message.
        // m_address keeps its earlier value in both cases.
        if (link.valid)
            openModuleLink(link.module);
        return;
    }
    // Plain URL parsing would take the drive letter of C:/docs/a.htm for a scheme, so an absolute
    // path is turned into a file URL directly.
    const QUrl url = QFileInfo(address).isAbsolute() ? QUrl::fromLocalFile(address) : HomePageLinks::fromTyped(address);
    // Recorded before the outcome is known, so refresh, the add panel and setCurrentAsHome also
    // work on a web address, a folder or a file that was not found.
    m_address = address;
    Sbtn_Webrefresh->show();
    if (HomePageLinks::isWebAddress(url)) {
        // Web pages open in the desktop's browser.
        ShellOpener::open(url);
        return;
    }
    const QString file = url.toLocalFile();
    // Folders are tested before existence, because exists is true for a folder as well and would
    // let it through to setSource.
    if (QFileInfo(file).isDir()) {
        ShellOpener::openPath(file);
        return;
    }
    if (!QFileInfo::exists(file)) {
        WebBrow_Main->setHtml(QStringLiteral("<h3>无法显示此页</h3><p>找不到文件：%1</p>").arg(file.toHtmlEscaped()));
        return;
    }
    WebBrow_Main->setSource(url);
}

void HomePage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and leave the page as it is. A show by the program runs the rest and returns to
    // the home page, whatever was displayed before.
    if (e->spontaneous())
        return;
    WaitCursor wait;
    Attachments::listLinks(LV_webList, HomeBookmarks::Bookmark);
    DefaultMailUrl = HomeBookmarks::defaultMailUrl(session().LoginUserId);
    PMN_SetHomePag->findChild<QAction *>(QStringLiteral("PMN_SHP_SetBgFirst"))->setVisible(true);
    SBtn_MainViewMapClick();
}

void HomePage::SBtn_MainViewMapClick()
{
    Nb_Main->setCurrentIndex(1);
    if (HomePageFile.trimmed().isEmpty())
        return;
    Sbtn_Webrefresh->show();
    // Read afresh each time, so a home page set or removed through the menu counts at the next
    // click, without opening the window anew.
    const QString own = UserSettings::read(QStringLiteral("qvhepeplore"));
    if (!own.trimmed().isEmpty())
        CbB_WebAdd->clearEditText();
    navigate(HomePageLinks::homeTarget(own, HomePageFile));
}

void HomePage::SBtn_ViewClick()
{
    Nb_Main->setCurrentIndex(1);
    showListPanel(false);
    showEditPanel(false, false);
    const QString text = CbB_WebAdd->currentText();
    if (text.trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请录入网址"));
        CbB_WebAdd->setFocus();
        return;
    }
    navigate(text.trimmed());
    // findText compares the whole text including case, so an address entered again gets no second
    // entry.
    if (CbB_WebAdd->findText(text) < 0)
        CbB_WebAdd->addItem(text);
}

void HomePage::WebBrow_MainAnchorClicked(const QUrl &url)
{
    // Module links must be settled here: navigate opens a module for any address of that form and
    // does not ask which page it came from.
    const HomePageLinks::Link link = HomePageLinks::parse(url.toString());
    if (!link.varex) {
        const QUrl target = WebBrow_Main->source().resolved(url);
        navigate(target.isLocalFile() ? target.toLocalFile() : target.toString());
        return;
    }
    // Only our own pages may open modules, and only with a number.
    if (!link.valid || !HomePageLinks::maySourceOpenModules(WebBrow_Main->source(), DataFolder::path()))
        return;
    openModuleLink(link.module);
}

// Asks about no rights itself: openModuleLink has consulted the tree or the entry button before it
// calls this.
void HomePage::openList(int module)
{
    const Session &s = session();
    ModuleDispatcher().open(OpenModuleRequest{.ParentId = 0,
                                              .UserId = s.LoginUserId,
                                              .UserName = s.CurrentUserName,
                                              .ModuleNo = module,
                                              .ShowMode = WindowShowMode});
}

void HomePage::openModuleLink(int module)
{
    const Session &s = session();
    QString button;
    switch (HomePageLinks::actionFor(module, &button)) {
    case HomePageLinks::Action::VoiceCall:
        if (s.DataVersionDate > 20085)
            VoiceCalls::start(QStringLiteral("对方名称"), QStringLiteral("SDBY"));
        return;
    case HomePageLinks::Action::InstantMessage:
        UserMessages::send(QString(), QString(), QString(), -1, 0);
        return;
    case HomePageLinks::Action::NewNote:
        ModuleDispatcher().open(OpenModuleRequest{.ParentId = 0,
                                                  .UserId = s.LoginUserId,
                                                  .UserName = s.CurrentUserName,
                                                  .ModuleNo = Module::MemoNote,
                                                  .RecordId = 0,
                                                  .ShowMode = 0});
        return;
    case HomePageLinks::Action::Workbench:
        WindowOpeners::showWorkbench();
        return;
    case HomePageLinks::Action::StartHere:
        // Made when missing: a user who turned off its showing at login
        // still gets it from here.
        WindowOpeners::showNavigator(3, 0);
        return;
    case HomePageLinks::Action::CustomerSearch: {
        // Without a main window host the search is refused too, with the same message as when the
        // quick search is not shown.
        if (s.MainHost && s.MainHost->quickSearchShown())
            WindowOpeners::showCustomerSearch(QString(), 0, 0, 0);
        else
            Dialogs::info(QStringLiteral("您没有客户管理权限\r请到[辅助系统]之[系统用户授权]模块授权"));
        return;
    }
    case HomePageLinks::Action::EntryModule: {
        // The module itself when the tree holds it; its entry button may
        // have been turned to another view of the area (the user's own
        // business contacts open the calendar there).
        const int entry = Rights::inTree(module, 0) ? module : s.MainHost ? s.MainHost->entryModule(button) : 0;
        // The number comes from the link when the tree holds the module, else from the entry
        // button, else it is 0 because there is no host. With 0 there is nothing to open, and
        // refuse is given the link's own module.
        if (entry != 0)
            openList(entry);
        else
            refuse(module);
        return;
    }
    case HomePageLinks::Action::ModuleList:
        if (Rights::inTree(module, 0))
            openList(module);
        else
            refuse(module);
        return;
    }
}

void HomePage::refuse(int module)
{
    // The page's links have their own text for a module the group may not
    // use; a module the catalogue does not hold is not a question of rights.
    if (ModuleCatalogue::listed(module))
        Dialogs::info(QStringLiteral("您没有被授予打开此模块的权限\r请到[辅助系统]之[系统用户授权]模块授权"));
    else
        Rights::inTree(module, 1);
}

// Opening one panel closes the other, so at most one is open. The two methods cannot call each
// other endlessly: each calls its partner with false, and the closing branch calls nothing back.
void HomePage::showListPanel(bool open)
{
    SBtn_MyNoteUrl->setChecked(open);
    if (open) {
        showEditPanel(false, false);
        Pnl_WebList->show();
    } else {
        Pnl_WebList->hide();
    }
}

void HomePage::showEditPanel(bool open, bool mailSite)
{
    SBtn_InNoteUrl->setChecked(open);
    if (!open) {
        Pnl_EditUrl->hide();
        return;
    }
    showListPanel(false);
    m_mailSiteMode = mailSite;
    // Each opening starts from these presets, so text left behind by a cancelled entry is dropped.
    // Outside mail-site mode the current address is offered for saving.
    Edit_WebName->setText(mailSite ? kMailSiteName : QStringLiteral("未命名"));
    Edit_WebUrl->setText(mailSite ? kMailSiteAddress : m_address);
    Pnl_EditUrl->show();
}

void HomePage::BitBtn_SaveUrlClick()
{
    // The confirm button and Return in the name box both arrive here, so the mode chosen at
    // opening decides what kind of row is saved.
    if (m_mailSiteMode) {
        Sbtn_SetFirstEmail2Click();
        return;
    }
    // A blank address is pointed out, and the bookmark is kept all the same.
    if (Edit_WebUrl->text().trimmed().isEmpty())
        Edit_WebUrl->setFocus();
    // After an error the panel stays open with the entered text, so the user can try again.
    if (HomeBookmarks::save(HomeBookmarks::Bookmark, Edit_WebName->text(), Edit_WebUrl->text()) < 0)
        return;
    showEditPanel(false, false);
    reloadList();
}

void HomePage::Sbtn_SetFirstEmail2Click()
{
    if (Edit_WebUrl->text().trimmed().isEmpty())
        Edit_WebUrl->setFocus();
    if (HomeBookmarks::save(HomeBookmarks::MailSite, Edit_WebName->text(), Edit_WebUrl->text()) < 0)
        return;
    // Trimmed in the same way as save stores it, so the mail button uses the new address at once,
    // without another query.
    DefaultMailUrl = Edit_WebUrl->text().trimmed();
    showEditPanel(false, false);
    reloadList();
}

void HomePage::SBtn_emailClick()
{
    // With no default mail site the button opens the add panel in mail-site mode, so that one can
    // be entered.
    if (!DefaultMailUrl.trimmed().isEmpty())
        navigate(DefaultMailUrl);
    else
        showEditPanel(true, true);
}

void HomePage::Sbtn_SetFirstEmailClick()
{
    QTreeWidgetItem *item = LV_webList->currentItem();
    if (!item) {
        Dialogs::info(QStringLiteral("请选择要设置成默认邮件地址的网址"));
        return;
    }
    // Taken before reloadList refills the list; item is not used after that.
    const QString address = item->text(1).trimmed();
    if (!HomeBookmarks::makeDefault(item->data(0, ItemRoles::Data).toInt()))
        return;
    // Changed only after makeDefault has succeeded, so after an error the mail button keeps the
    // former address.
    DefaultMailUrl = address;
    reloadList();
    showListPanel(false);
    navigate(address);
}

void HomePage::BitBtn_SaveUrlDelClick()
{
    QTreeWidgetItem *item = LV_webList->currentItem();
    if (!item) {
        Dialogs::info(QStringLiteral("请选择要删除的网址"));
        return;
    }
    // Deleting the item also takes it out of the tree widget, so the row disappears without a
    // reload. When deleteRow reports failure, the row stays listed.
    if (Attachments::deleteRow(item->data(0, ItemRoles::Data).toInt()))
        delete item;
}

void HomePage::reloadList()
{
    Attachments::listLinks(LV_webList, HomeBookmarks::Bookmark);
}

void HomePage::setCurrentAsHome()
{
    if (m_address.trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("设置失败：不能设置空页面为默认首页"));
        return;
    }
    // navigate returns before it records a module address, so what is stored here is a page, file
    // or folder address.
    UserSettings::write(QStringLiteral("qvhepeplore"), m_address);
    Dialogs::info(QStringLiteral("设置成功：您下次登陆将默认显示当前页面"));
}

void HomePage::restoreDefaultHome()
{
    // SBtn_MainViewMapClick reads the empty value as no home page of the user's own. The page on
    // display is not changed here.
    if (Dialogs::confirm(QStringLiteral("您需要恢复系统默认的登陆首页吗?确定")))
        UserSettings::write(QStringLiteral("qvhepeplore"), QString());
}

// The picture goes into the folder under its own name and from there onto the background file:
// D:/pics/sea.jpg becomes sea.jpg, then bg_first.jpg.new, then bg_first.jpg.
void HomePage::setWallpaper()
{
    const QString folder = HomePageLinks::pictureFolder(DataFolder::path());
    const QString chosen = pictureChooser()(folder);
    if (chosen.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString inFolder = QDir(folder).filePath(QFileInfo(chosen).fileName());
    bool ok = true;
    // A picture picked from the folder itself must skip this step, since remove would delete the
    // very file to be copied. For others the remove is needed because QFile::copy does not
    // overwrite.
    if (QFileInfo(chosen).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        QFile::remove(inFolder);
        ok = QFile::copy(chosen, inFolder);
    }
    const QString background = QDir(folder).filePath(QStringLiteral("bg_first.jpg"));
    // If bg_first.jpg in the folder was picked, both paths agree and nothing is copied. If no
    // background exists yet, its canonical path is empty, so the paths differ and the copy goes
    // ahead.
    if (ok && QFileInfo(inFolder).canonicalFilePath() != QFileInfo(background).canonicalFilePath()) {
        // Through a temporary name, so that a failed copy keeps the old picture.
        const QString temp = background + QStringLiteral(".new");
        QFile::remove(temp);
        ok = QFile::copy(inFolder, temp);
        if (ok) {
            // QFile::rename refuses an existing target, so the old picture has to go first, which
            // happens once the new copy is complete.
            QFile::remove(background);
            ok = QFile::rename(temp, background);
        }
    }
    if (!ok) {
        Dialogs::info(QStringLiteral("设置失败"));
        return;
    }
    // Opens the default home page even when the user has set another one.
    navigate(HomePageFile);
}
